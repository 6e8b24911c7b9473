/*
 * Decides whether the text in a numeric edit box is usable as a switch value and what argument it
 * yields. A box is either the edit box of an up-down or a plain text box. An up-down's box takes
 * only whole numbers, with bounds from its setting description; a plain box uses the fixed range
 * table. NumberBoxRange picks between the two, NumberBoxTextUsed checks the trimmed text against
 * that range, and NumberBoxArgument turns the current text into an argument, falling back to the
 * up-down's stored number.
 */
#include "settings/number_boxes.h"

#include "settings/encoder_settings.h"
#include "settings/text_rules.h"

#include <QHash>
#include <QRegularExpression>

namespace sonwick {

namespace {

using namespace Qt::StringLiterals;

// Ranges measured with LAME 3.100: it refuses a filter frequency or width
// below 0.001 kHz or above 50000; the other switches take any number.
const QHash<QString, NumberRange> &textBoxRanges()
{
    constexpr double any = 1e9;
    // The third field is wholeNumbers; false lets these boxes take decimals.
    constexpr NumberRange frequency{0.001, 50000, false};
    constexpr NumberRange decimal{-any, any, false};
    constexpr NumberRange whole{-any, any, true};
    static const QHash<QString, NumberRange> ranges = {
        {u"edLFilter"_s, frequency},
        {u"edLFilterWidth"_s, frequency},
        {u"edHFilter"_s, frequency},
        {u"edHFilterWidth"_s, frequency},
        {u"edTonality"_s, frequency},
        {u"edScale"_s, decimal},
        {u"edScaleL"_s, decimal},
        {u"edScaleR"_s, decimal},
        {u"edMSTuning"_s, decimal},
        {u"edInterChannel"_s, decimal},
        {u"edNsBass"_s, decimal},
        {u"edNsAlto"_s, decimal},
        {u"edNsTreble"_s, decimal},
        {u"edNsSfb21"_s, decimal},
        {u"edShortBlockThresholdX"_s, decimal},
        {u"edShortBlockThresholdY"_s, decimal},
        {u"edExpXN"_s, whole},
        {u"edExpXM"_s, whole},
        {u"edExpZN"_s, whole},
    };
    return ranges;
}

// The up-down pair whose edit box this is; nullptr for any other name.
const SettingDescription *upDownOf(const QString &boxName)
{
    const SettingDescription *d = FindSetting(boxName);
    // FindSetting also resolves the up-down's own name or a choice option; only the edit box name
    // itself (textControl) counts here.
    return d && d->kind == SettingKind::Number && d->textControl == boxName ? d : nullptr;
}

std::optional<double> numberIn(const QString &text, const NumberRange &range)
{
    static const QRegularExpression wholeForm(u"^[-+]?[0-9]+$"_s);
    static const QRegularExpression decimalForm(u"^[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"_s);
    if (!(range.wholeNumbers ? wholeForm : decimalForm).match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Both bounds are inclusive: a frequency box takes "0.001" and "50000" but not "0.0005".
    if (!ok || value < range.minimum || value > range.maximum)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<NumberRange> NumberBoxRange(const QString &boxName)
{
    if (const SettingDescription *d = upDownOf(boxName))
        return NumberRange{double(d->minimum), double(d->maximum), true};
    const auto it = textBoxRanges().constFind(boxName);
    if (it == textBoxRanges().constEnd())
        return std::nullopt;
    return *it;
}

bool NumberBoxTextUsed(const QString &boxName, const QString &text)
{
    const auto range = NumberBoxRange(boxName);
    // A box with no known range is not checked, so any text counts as used.
    if (!range)
        return true;
    const QString trimmed = trimBlanksAndControls(text);
    // Empty text is acceptable in a plain text box but not in an up-down's edit box.
    if (trimmed.isEmpty())
        return !upDownOf(boxName);
    return numberIn(trimmed, *range).has_value();
}

QString NumberBoxArgument(const EncoderSettings &settings, const QString &boxName)
{
    const QString text = SettingValue(settings, boxName).toString();
    if (const SettingDescription *d = upDownOf(boxName)) {
        const auto whole = parseWholeNumber(trimBlanksAndControls(text));
        // A valid whole number typed in the box wins. Otherwise the up-down's last valid number is
        // used, so an up-down always yields a number: text "abc" with number 192 gives "192".
        if (whole && NumberBoxTextUsed(boxName, text))
            return QString::number(*whole);
        return QString::number((settings.*(d->numberField)).number);
    }
    // A plain box gives its trimmed text, or an empty string when that text is malformed or out of
    // range.
    return NumberBoxTextUsed(boxName, text) ? trimBlanksAndControls(text) : QString();
}

} // namespace sonwick
