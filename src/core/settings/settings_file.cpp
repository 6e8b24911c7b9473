#include "settings/encoder_settings.h"
#include "settings/text_rules.h"

#include "localization/string_catalogue.h"
#include "platform/checked_save.h"
#include "platform/profile_file.h"

#include <QFileInfo>

namespace sonwick {

namespace {

using namespace Qt::StringLiterals;

void writeSetting(ProfileFile &ini, const EncoderSettings &settings, const SettingDescription &d)
{
    const QVariant value = d.get(settings);
    switch (d.kind) {
    case SettingKind::Check:
        ini.writeBool(d.section, d.key, value.toBool());
        break;
    case SettingKind::List:
    case SettingKind::Number:
    case SettingKind::Slider:
        ini.writeInteger(d.section, d.key, value.toInt());
        break;
    case SettingKind::Text:
        ini.writeString(d.section, d.key, value.toString());
        break;
    case SettingKind::Choice:
        ini.writeString(d.section, d.key, d.writtenWords.value(d.options.indexOf(value.toString())));
        break;
    }
}

QString choiceFromText(const SettingDescription &d, const QString &text)
{
    const QString upper = text.trimmed().toUpper();
    if (!d.readWholeValue.isEmpty() && upper == d.readWholeValue)
        return d.readWholeOption;
    const QString letter = upper.left(1);
    for (qsizetype i = 0; i < d.options.size(); ++i) {
        if (!letter.isEmpty() && d.readLetters.value(i) == letter)
            return d.options.at(i);
    }
    return d.readFallback;
}

// The value a key's text gives its setting; invalid when the text is not of
// the setting's type (the setting then stays as it is).
QVariant valueFromText(const SettingDescription &d, const QString &text)
{
    switch (d.kind) {
    case SettingKind::Check:
        if (const auto number = parseProfileInteger(text))
            return *number != 0;
        return {};
    case SettingKind::List:
        // An index outside the list counts as missing: the choice stays as
        // it was, so no empty choice reaches the command line.
        if (const auto index = parseProfileInteger(text); index && *index >= 0 && *index < d.items.size())
            return *index;
        return {};
    case SettingKind::Number:
    case SettingKind::Slider:
        // Out-of-range values are clamped.
        if (const auto number = parseProfileInteger(text))
            return *number;
        return {};
    case SettingKind::Text:
        return trimBlanksAndControls(text);
    case SettingKind::Choice:
        return choiceFromText(d, text);
    }
    return {};
}

// The order in which keys are read: as written, except that part of the
// advanced section is read in an order of its own.
QList<const SettingDescription *> readOrder()
{
    static const QStringList advancedKeys = {
        u"UserParams"_s,    u"UseOnlyUserParams"_s, u"DisableBitR"_s,   u"ISO"_s,
        u"UseDeEmphasis"_s, u"DeEmphasis"_s,        u"RGMode"_s,        u"CRC"_s,
        u"Copyright"_s,     u"Original"_s,          u"LAMEPriority"_s,  u"RawPCM"_s,
        u"InputFreq"_s,     u"InputBitwidth"_s,     u"DownmixToMono"_s, u"Scaling"_s,
        u"ScalingVal"_s,    u"ScalingL"_s,          u"ScalingLVal"_s,   u"ScalingR"_s,
        u"ScalingRVal"_s,   u"DisableMMX"_s,        u"Disable3DNow"_s,  u"DisableSSE"_s};
    static const QStringList advancedLastKeys = {u"DisableWritingWAVHeader"_s, u"SwapBytes"_s,
                                                 u"UsePseudoSubstep"_s, u"PseudoSubstep"_s};
    const QString advanced = u"EXPERT_ADVANCED"_s;

    QList<const SettingDescription *> order;
    auto findKey = [&](const QString &key) -> const SettingDescription * {
        for (const SettingDescription &d : SettingDescriptions()) {
            if (d.section == advanced && d.key == key)
                return &d;
        }
        return nullptr;
    };
    for (const SettingDescription &d : SettingDescriptions()) {
        if (d.section != advanced)
            order << &d;
    }
    for (const QString &key : advancedKeys)
        order << findKey(key);
    for (const SettingDescription &d : SettingDescriptions()) {
        if (d.section == advanced && !advancedKeys.contains(d.key) && !advancedLastKeys.contains(d.key))
            order << &d;
    }
    for (const QString &key : advancedLastKeys)
        order << findKey(key);
    order.removeAll(nullptr);
    return order;
}

// The two VBR checks are set together and their rule (one of them stays on)
// runs once after the whole file, so a saved state with only the min/max
// range on comes back as saved, whatever was loaded before.
bool setTogether(const QString &name)
{
    return name == QLatin1String("chVbrQuality") || name == QLatin1String("chVbrMinMax");
}

void loadFromProfile(EncoderSettings &settings, const ProfileFile &ini)
{
    static const QList<const SettingDescription *> order = readOrder();
    for (const SettingDescription *d : order) {
        const std::optional<QString> text = ini.value(d->section, d->readKey);
        const QVariant value = text ? valueFromText(*d, *text) : d->whenMissing;
        if (!value.isValid())
            continue;
        if (setTogether(d->name))
            SetSettingValue(settings, d->name, value);
        else
            ApplySettingAsClick(settings, d->name, value);
    }
    chVbrQualityClick(settings, u"chVbrQuality"_s);
}

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// Whether a file is one of ours: text, with at least one of the sections
// the settings are kept in. Anything else (random bytes, some other INI
// file) would reset every setting to its default without a word.
bool holdsLameSettings(const ProfileFile &ini)
{
    if (ini.holdsBinary())
        return false;
    for (const SettingDescription &d : SettingDescriptions()) {
        if (ini.hasSection(d.section))
            return true;
    }
    return false;
}

// A file that exists but could not be read must not be taken for an empty one.
bool unreadable(const ProfileFile &ini, const QString &path)
{
    return !ini.existed() && QFileInfo::exists(path);
}

} // namespace

bool SaveLameSettings(const EncoderSettings &settings, const QString &path, QString *error)
{
    // A file that exists but cannot be read is never saved over.
    ProfileFile ini(path);
    for (const SettingDescription &d : SettingDescriptions())
        writeSetting(ini, settings, d);
    if (!ini.save()) {
        setError(error, SaveResult{false, path, ini.errorString()}.message());
        return false;
    }
    return true;
}

bool LoadLameSettings(EncoderSettings &settings, const QString &path, QString *error)
{
    const ProfileFile ini(path);
    if (unreadable(ini, path)) {
        setError(error, u"Cannot read %1"_s.arg(path));
        return false;
    }
    if (ini.existed() && !holdsLameSettings(ini)) {
        setError(error, CatalogueFormat(u"MAIN"_s, u"NotLameSettings"_s, path));
        return false;
    }
    loadFromProfile(settings, ini);
    return true;
}

void LoadLameSettingsFromText(EncoderSettings &settings, const QString &text)
{
    loadFromProfile(settings, ProfileFile::fromText(text));
}

} // namespace sonwick
