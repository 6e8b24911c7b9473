/*
 * Reads and writes one setting at a time by control name, going through the description table and
 * accepting a QVariant only when its type fits the setting's kind. ApplySettingAsClick adds the
 * side rules that a click on a control runs, and runs them only when the value actually changed.
 * Restoring defaults replays each description's restored value as such a click. The rest are small
 * helpers for bitrates and slider captions.
 */
#include "settings/encoder_settings.h"
#include "settings/text_rules.h"

#include <algorithm>

namespace sonwick {

namespace {

// Only integer meta-types count, so a double or the string "5" is rejected where an integer is
// required.
bool isIntegerType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A bool, or an integer where any non-zero value means true.
std::optional<bool> asBool(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool || isIntegerType(value))
        return value.toBool();
    return std::nullopt;
}

std::optional<qint64> asInteger(const QVariant &value)
{
    if (!isIntegerType(value))
        return std::nullopt;
    return value.toLongLong();
}

// Only a QString is accepted; no other type is converted to text.
std::optional<QString> asText(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// The value is clamped in 64 bits before it is narrowed, so 1000 for udAbrBitrate becomes 310
// rather than wrapping.
int clamped(qint64 value, int minimum, int maximum)
{
    return static_cast<int>(std::clamp<qint64>(value, minimum, maximum));
}

void runCheckClickRule(EncoderSettings &settings, const QString &name)
{
    if (name == QLatin1String("chVbrQuality") || name == QLatin1String("chVbrMinMax"))
        chVbrQualityClick(settings, name);
    else if (name == QLatin1String("chPsyUseShort"))
        chPsyUseShortClick(settings);
    else if (name == QLatin1String("chPsyOnlyShort"))
        chPsyOnlyShortClick(settings);
}

} // namespace

// An option name gives whether that option is the selected one, e.g. "rbAbr" gives true while
// BitrateType holds "rbAbr". An edit box's name gives its raw text, which can differ from the
// stored number. An unknown name gives an invalid QVariant.
QVariant SettingValue(const EncoderSettings &settings, const QString &name)
{
    const SettingDescription *d = FindSetting(name);
    if (!d)
        return {};
    if (d->kind == SettingKind::Choice && name != d->name)
        return d->get(settings).toString() == name;
    if (d->kind == SettingKind::Number && name == d->textControl)
        return (settings.*(d->numberField)).text;
    return d->get(settings);
}

bool SetSettingValue(EncoderSettings &settings, const QString &name, const QVariant &value)
{
    const SettingDescription *d = FindSetting(name);
    if (!d)
        return false;

    if (d->kind == SettingKind::Choice && name != d->name) {
        const auto selected = asBool(value);
        if (!selected)
            return false;
        // false is accepted but changes nothing: an option is cleared only when another option is
        // selected.
        if (*selected)
            d->set(settings, name);
        return true;
    }
    // The text is always stored. The number changes only when the text parses as a whole number
    // within range; e.g. "400" in edAbrBitrate is kept as text while the number stays as it was.
    if (d->kind == SettingKind::Number && name == d->textControl) {
        const auto text = asText(value);
        if (!text)
            return false;
        NumberValue &field = settings.*(d->numberField);
        field.text = *text;
        const auto whole = parseWholeNumber(*text);
        if (whole && *whole >= d->minimum && *whole <= d->maximum)
            field.number = *whole;
        return true;
    }

    switch (d->kind) {
    case SettingKind::Check: {
        const auto checked = asBool(value);
        if (!checked)
            return false;
        d->set(settings, *checked);
        return true;
    }
    case SettingKind::Choice: {
        const auto option = asText(value);
        if (!option || !d->options.contains(*option))
            return false;
        d->set(settings, *option);
        return true;
    }
    case SettingKind::List: {
        const auto index = asInteger(value);
        if (!index)
            return false;
        const bool inList = *index >= 0 && *index < d->items.size();
        // An index outside the list is stored as NoSelection rather than rejected.
        d->set(settings, inList ? static_cast<int>(*index) : NoSelection);
        return true;
    }
    case SettingKind::Text: {
        const auto text = asText(value);
        if (!text)
            return false;
        d->set(settings, *text);
        return true;
    }
    case SettingKind::Number:
    case SettingKind::Slider: {
        const auto number = asInteger(value);
        if (!number)
            return false;
        d->set(settings, clamped(*number, d->minimum, d->maximum));
        return true;
    }
    }
    return false;
}

// before and after are read through the main description, so a click on an option or an edit box
// is compared as the choice's or number's value. The rules run only when that value changed.
bool ApplySettingAsClick(EncoderSettings &settings, const QString &name, const QVariant &value)
{
    const SettingDescription *d = FindSetting(name);
    if (!d)
        return false;
    const QVariant before = d->get(settings);
    if (!SetSettingValue(settings, name, value))
        return false;
    const QVariant after = d->get(settings);
    if (before == after)
        return true;
    if (d->kind == SettingKind::Check)
        runCheckClickRule(settings, d->name);
    else if (d->kind == SettingKind::Choice && d->name == QLatin1String("SettingsType"))
        rbLameCustomClick(settings, after.toString());
    return true;
}

QString ListText(const EncoderSettings &settings, const QString &name)
{
    const SettingDescription *d = FindSetting(name);
    if (!d || d->kind != SettingKind::List)
        return {};
    // items.value gives an empty string for NoSelection or any index outside the list.
    return d->items.value(d->get(settings).toInt());
}

void rbLameCustomClick(EncoderSettings &settings, const QString &sender)
{
    if (sender == QLatin1String("rbLameCustom"))
        settings.SettingsType = SettingsTypeChoice::rbLameCustom;
    else if (sender == QLatin1String("rbLamePresets"))
        settings.SettingsType = SettingsTypeChoice::rbLamePresets;
    else if (sender == QLatin1String("rbFreeBitstream"))
        settings.SettingsType = SettingsTypeChoice::rbFreeBitstream;
}

// Keeps at least one of the two VBR checks on. If the sender has just been unchecked while the
// other one is off, the sender is checked again.
void chVbrQualityClick(EncoderSettings &settings, const QString &sender)
{
    if (sender == QLatin1String("chVbrQuality") && !settings.chVbrQuality && !settings.chVbrMinMax)
        settings.chVbrQuality = true;
    else if (sender == QLatin1String("chVbrMinMax") && !settings.chVbrMinMax && !settings.chVbrQuality)
        settings.chVbrMinMax = true;
}

// Use-short and only-short blocks exclude each other: turning one on turns the other off.
void chPsyUseShortClick(EncoderSettings &settings)
{
    if (settings.chPsyUseShort)
        settings.chPsyOnlyShort = false;
}

void chPsyOnlyShortClick(EncoderSettings &settings)
{
    if (settings.chPsyOnlyShort)
        settings.chPsyUseShort = false;
}

void RestoreDefaultLameSettings(EncoderSettings &settings)
{
    // Restored values are applied in table order, as clicks, so the side rules run. Settings
    // without a restored value are skipped.
    for (const SettingDescription &d : SettingDescriptions()) {
        if (d.restored.isValid())
            ApplySettingAsClick(settings, d.name, d.restored);
    }
    settings.Mode = SettingsMode::Simple;
}

bool IsStandardBitrate(int kbps)
{
    // The fourteen standard bitrates in kbps.
    static constexpr int standard[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    return std::find(std::begin(standard), std::end(standard), kbps) != std::end(standard);
}

QString SimpleBitrateValueText(const EncoderSettings &settings)
{
    return QString::number(settings.tbSimpleBitrate);
}

QString SimpleQualityValueText(const EncoderSettings &settings)
{
    // The slider's 1 to 10 is shown as 10 to 100, e.g. 8 gives "80".
    return QString::number(settings.tbSimpleQuality * 10);
}

} // namespace sonwick
