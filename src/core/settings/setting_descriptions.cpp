/*
 * Builds, once, a static table that describes every encoder setting: its name, kind (check, list,
 * text, number box, slider or choice), the settings-file section and key it is kept under, its
 * first-start and restored values, and get/set functions bound to one member of EncoderSettings
 * through a pointer-to-member template. The small builders (check, list, text, number, slider,
 * choice) fill the common parts through described and then call bindField last, so the lambdas see
 * the finished options. FindSetting indexes the table by setting name, by each choice option name
 * and by each number box's text-control name, so any of these names reaches the same description.
 * The other functions read the table for control names and list items.
 */
#include "settings/encoder_settings.h"

#include "localization/string_catalogue.h"

#include <type_traits>

namespace sonwick {

namespace {

using S = EncoderSettings;

// Section names of the settings file; every description is filed under one of these four.
const QString General = QStringLiteral("GENERAL");
const QString Simple = QStringLiteral("SIMPLE");
const QString ExpertBasic = QStringLiteral("EXPERT_BASIC");
const QString ExpertAdvanced = QStringLiteral("EXPERT_ADVANCED");

// Turns UTF-8 literals into a QStringList, e.g. {"0", "1", "2"} gives three items whose index 0 is
// "0".
QStringList words(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Built on the first call and shared by all three bitrate lists. Items run from highest to lowest,
// so index 0 is "320", index 3 is "192" and index 5 is "128".
const QStringList &bitrateItems()
{
    static const QStringList items =
        words({"320", "256", "224", "192", "160", "128", "112", "96", "80", "64", "56", "48", "40", "32"});
    return items;
}

const QStringList &frequencyItems()
{
    // Index 1 is "44.1", the index both frequency lists start and restore to.
    static const QStringList items = words({"48", "44.1", "32", "24", "22.05", "16", "12", "11.025", "8"});
    return items;
}

// Binds a description to its field of the record.
template <auto Member> void bindField(SettingDescription &d)
{
    using T = std::remove_cvref_t<decltype(std::declval<S &>().*Member)>;
    // The branch is chosen at compile time from the member's type. A number box stores a
    // NumberValue, whose number and text are kept side by side.
    if constexpr (std::is_same_v<T, NumberValue>) {
        // Only the number travels through get and set; the text is reached through numberField.
        d.get = [](const S &s) { return QVariant((s.*Member).number); };
        d.set = [](S &s, const QVariant &v) {
            (s.*Member).number = v.toInt();
            (s.*Member).text = QString::number(v.toInt());
        };
        // Stored so that SettingValue and SetSettingValue can reach the NumberValue's text when
        // the edit box's name is used.
        d.numberField = Member;
    } else if constexpr (std::is_enum_v<T>) {
        // The options are copied when the lambda is made, so they must already be filled in.
        // choice does that before it calls bindField. The enum's integer value is the index of its
        // option: value 1 gives options[1], and a value past the end gives an empty string.
        d.get = [options = d.options](const S &s) {
            return QVariant(options.value(static_cast<int>(s.*Member)));
        };
        d.set = [options = d.options](S &s, const QVariant &v) {
            // An option name that is not in the list gives -1 and leaves the field unchanged.
            const auto index = options.indexOf(v.toString());
            if (index >= 0)
                s.*Member = static_cast<T>(index);
        };
    } else {
        // Any other member type goes through QVariant's own conversion in both directions.
        d.get = [](const S &s) { return QVariant::fromValue(s.*Member); };
        d.set = [](S &s, const QVariant &v) { s.*Member = v.value<T>(); };
    }
}

// The parts every description has: its name, kind and settings-file key.
SettingDescription described(const char *name, SettingKind kind, const QString &section, const char *key)
{
    // The name is also the key under which FindSetting finds the description.
    SettingDescription d;
    d.name = QString::fromUtf8(name);
    d.kind = kind;
    d.section = section;
    // The read key starts equal to the written key. It is changed afterwards where the file is
    // read under another spelling.
    d.key = d.readKey = QString::fromUtf8(key);
    return d;
}

// A checkbox. When restored is nullopt, no restored value is set, and RestoreDefaultLameSettings
// then leaves this setting as it is.
template <auto Member>
SettingDescription check(const char *name, bool firstStart, std::optional<bool> restored,
                         const QString &section, const char *key)
{
    SettingDescription d = described(name, SettingKind::Check, section, key);
    d.firstStart = firstStart;
    if (restored)
        d.restored = *restored;
    bindField<Member>(d);
    return d;
}

// firstStart and restored are indexes into items, not item texts.
template <auto Member>
SettingDescription list(const char *name, const QStringList &items, bool translated, int firstStart,
                        std::optional<int> restored, const QString &section, const char *key)
{
    SettingDescription d = described(name, SettingKind::List, section, key);
    d.items = items;
    d.translatedItems = translated;
    d.firstStart = firstStart;
    if (restored)
        d.restored = *restored;
    bindField<Member>(d);
    return d;
}

// A list whose items the language files translate: its built-in items are
// those of its catalogue rows.
template <auto Member>
SettingDescription translatedList(const char *name, int firstStart, std::optional<int> restored,
                                  const QString &section, const char *key)
{
    // The built-in items come from the catalogue rows named after the list, so the list's name
    // must match its catalogue entry.
    return list<Member>(name, BuiltInItems(QString::fromLatin1(name)), true, firstStart, restored, section,
                        key);
}

// A free text box. Its first-start and restored texts are stored as QStrings, so an empty restored
// text is still a value that a restore applies.
template <auto Member>
SettingDescription text(const char *name, const char *firstStart, std::optional<const char *> restored,
                        const QString &section, const char *key)
{
    SettingDescription d = described(name, SettingKind::Text, section, key);
    d.firstStart = QString::fromUtf8(firstStart);
    if (restored)
        d.restored = QString::fromUtf8(*restored);
    bindField<Member>(d);
    return d;
}

// A number held by an up-down control together with the text of its edit box (textControl).
// minimum and maximum bound both the clamped number and the edit text that is accepted as a
// number.
template <auto Member>
SettingDescription number(const char *name, const char *textControl, int minimum, int maximum, int firstStart,
                          std::optional<int> restored, const QString &section, const char *key)
{
    SettingDescription d = described(name, SettingKind::Number, section, key);
    d.textControl = QString::fromUtf8(textControl);
    d.minimum = minimum;
    d.maximum = maximum;
    d.firstStart = firstStart;
    if (restored)
        d.restored = *restored;
    bindField<Member>(d);
    return d;
}

// A slider always has a restored value, so a restore always resets it.
template <auto Member>
SettingDescription slider(const char *name, int minimum, int maximum, int firstStart, int restored,
                          const QString &section, const char *key)
{
    SettingDescription d = described(name, SettingKind::Slider, section, key);
    d.minimum = minimum;
    d.maximum = maximum;
    d.firstStart = firstStart;
    d.restored = restored;
    bindField<Member>(d);
    return d;
}

// A choice. Each option: its objectName, the word written for it, and the
// first letter that selects it when read (empty: only as the fallback).
struct Option
{
    // The option's objectName; a stored choice value is one of these names.
    const char *name;
    // The word written to the settings file for this option.
    const char *written;
    // One capital letter matched against the first letter of the file's text. An empty letter
    // never matches, so that option is read only through readFallback or whenMissing.
    const char *letter;
};

// options, writtenWords and readLetters are three parallel lists filled in the same order, so one
// index picks the same option in each. readFallback is used when no letter matches; whenMissing,
// when given, is used when the key is absent.
template <auto Member>
SettingDescription choice(const char *name, std::initializer_list<Option> options, const char *firstStart,
                          std::optional<const char *> restored, const QString &section, const char *key,
                          const char *readFallback, std::optional<const char *> whenMissing)
{
    SettingDescription d = described(name, SettingKind::Choice, section, key);
    for (const Option &option : options) {
        d.options << QString::fromUtf8(option.name);
        d.writtenWords << QString::fromUtf8(option.written);
        d.readLetters << QString::fromUtf8(option.letter);
    }
    d.firstStart = QString::fromUtf8(firstStart);
    if (restored)
        d.restored = QString::fromUtf8(*restored);
    d.readFallback = QString::fromUtf8(readFallback);
    if (whenMissing)
        d.whenMissing = QString::fromUtf8(*whenMissing);
    bindField<Member>(d);
    return d;
}

QList<SettingDescription> buildTable()
{
    // off and on supply restored values for checks. keep (nullopt) gives no restored value at all,
    // and empty restores a text box to "".
    const auto off = std::optional<bool>(false);
    const auto on = std::optional<bool>(true);
    const auto keep = std::nullopt;
    const auto empty = std::optional<const char *>("");
    // Descriptions are appended in table order. This order is also the one in which they are
    // written to the file and restored.
    QList<SettingDescription> t;

    // GENERAL
    t << choice<&S::Mode>("Mode", {{"Simple", "Simple", "S"}, {"Expert", "Expert", ""}}, "Simple", "Simple",
                          General, "Mode", "Expert", "Simple");
    // keep: restoring defaults leaves the encoding/decoding choice untouched. A read text starting
    // with "E" gives rbCLEncoding; anything else gives rbCLDecoding.
    t << choice<&S::CLParams>("CLParams",
                              {{"rbCLEncoding", "Encoding", "E"}, {"rbCLDecoding", "Decoding", ""}},
                              "rbCLEncoding", keep, General, "CLParams", "rbCLDecoding", "rbCLEncoding");

    // SIMPLE
    t << choice<&S::Target>(
        "Target", {{"rbSimpleBitrate", "Bitrate", ""}, {"rbSimpleQuality", "Quality", "Q"}},
        "rbSimpleQuality", "rbSimpleQuality", Simple, "Target", "rbSimpleBitrate", "rbSimpleQuality");
    // List index 1 at first start and after a restore.
    t << translatedList<&S::cbSimpleAlgorithm>("cbSimpleAlgorithm", 1, 1, Simple, "EncodingAlgorithm");
    // Bitrate slider from 8 to 320, starting and restored at 192.
    t << slider<&S::tbSimpleBitrate>("tbSimpleBitrate", 8, 320, 192, 192, Simple, "Bitrate");
    t << check<&S::chSimpleCbr>("chSimpleCbr", false, off, Simple, "CBR");
    // Quality slider from 1 to 10, starting at 8, which SimpleQualityValueText shows as "80".
    t << slider<&S::tbSimpleQuality>("tbSimpleQuality", 1, 10, 8, 8, Simple, "Quality");
    t << translatedList<&S::cbSimpleVbrAlgorithm>("cbSimpleVbrAlgorithm", 1, 1, Simple, "VBRAlgorithm");
    t << check<&S::chSimpleMono>("chSimpleMono", false, off, Simple, "Mono");

    // EXPERT_BASIC
    t << choice<&S::SettingsType>(
        "SettingsType",
        {{"rbLamePresets", "Preset", ""}, {"rbLameCustom", "Custom", "C"}, {"rbFreeBitstream", "FB", "F"}},
        "rbLamePresets", "rbLamePresets", ExpertBasic, "SettingsType", "rbLamePresets", std::nullopt);
    // The free-bitstream number box accepts 8 to 640 and starts at 192. Its edit box
    // edFreeBitstream shares this description.
    t << number<&S::udFreeBitstream>("udFreeBitstream", "edFreeBitstream", 8, 640, 192, 192, ExpertBasic,
                                     "BitrateFB");
    t << translatedList<&S::cbPresets>("cbPresets", 1, 1, ExpertBasic, "Preset");
    // A read text beginning "V" or "A" selects VBR or ABR, and any other text selects rbCbr. With
    // no whenMissing given, an absent key leaves the choice as it was.
    t << choice<&S::BitrateType>("BitrateType",
                                 {{"rbVbr", "VBR", "V"}, {"rbAbr", "ABR", "A"}, {"rbCbr", "CBR", ""}},
                                 "rbVbr", keep, ExpertBasic, "BitrateType", "rbCbr", std::nullopt);
    t << check<&S::chVbrQuality>("chVbrQuality", true, on, ExpertBasic, "UseVbrQuality");
    // This check is written as "UseVbrQuality" but read back under "UseVBRQuality".
    t.back().readKey = QStringLiteral("UseVBRQuality");
    t << translatedList<&S::cbVbrQuality>("cbVbrQuality", 2, 2, ExpertBasic, "VBRQuality");
    t << check<&S::chVbrMinMax>("chVbrMinMax", false, off, ExpertBasic, "UseVBRMinMax");
    // Starts at index 5, i.e. "128"; the maximum list below starts at index 1, i.e. "256".
    t << list<&S::cbVbrMinBitrate>("cbVbrMinBitrate", bitrateItems(), false, 5, 5, ExpertBasic,
                                   "VBRMinBitrate");
    t << list<&S::cbVbrMaxBitrate>("cbVbrMaxBitrate", bitrateItems(), false, 1, 1, ExpertBasic,
                                   "VBRMaxBitrate");
    t << check<&S::chEnforceMinBitrate>("chEnforceMinBitrate", false, off, ExpertBasic, "EnforceMinBitrate");
    // ABR bitrate from 8 to 310, starting at 192.
    t << number<&S::udAbrBitrate>("udAbrBitrate", "edAbrBitrate", 8, 310, 192, 192, ExpertBasic,
                                  "BitrateABR");
    t << list<&S::cbCbrBitrate>("cbCbrBitrate", bitrateItems(), false, 3, 3, ExpertBasic, "BitrateCBR");
    // Each mode but Auto is written and read as its own letter. Auto has no letter, so a text such
    // as "AUTO" gives letter "A", which matches nothing, and the fallback rbChannelModeAuto is
    // chosen.
    t << choice<&S::ChannelMode>("ChannelMode",
                                 {{"rbStereo", "S", "S"},
                                  {"rbJointStereo", "J", "J"},
                                  {"rbForced", "F", "F"},
                                  {"rbDualChannels", "D", "D"},
                                  {"rbMono", "M", "M"},
                                  {"rbChannelModeAuto", "Auto", ""}},
                                 "rbChannelModeAuto", "rbChannelModeAuto", ExpertBasic, "ChannelMode",
                                 "rbChannelModeAuto", std::nullopt);
    t << translatedList<&S::cbAlgorithmQuality>("cbAlgorithmQuality", 2, 2, ExpertBasic, "AlgorithmQuality");
    t << translatedList<&S::cbVbrTag>("cbVbrTag", 0, 0, ExpertBasic, "VBRTag");
    t << translatedList<&S::cbVbrAlgorithm>("cbVbrAlgorithm", 1, 1, ExpertBasic, "VBRAlgorithm");

    // EXPERT_ADVANCED
    const QString &a = ExpertAdvanced;
    t << text<&S::edUserParams>("edUserParams", "", empty, a, "UserParams");
    // A missing UserParams key yields an empty QString. That is still a valid value, so loading a
    // file without the key clears the box.
    t.back().whenMissing = QString();
    t << check<&S::chUseOnlyUserParams>("chUseOnlyUserParams", false, off, a, "UseOnlyUserParams");
    // Likewise, a missing UseOnlyUserParams key unchecks the box.
    t.back().whenMissing = false;
    t << check<&S::chDisableBitR>("chDisableBitR", false, off, a, "DisableBitR");
    t << check<&S::chISO>("chISO", false, off, a, "ISO");
    t << check<&S::chDeEmphasis>("chDeEmphasis", false, off, a, "UseDeEmphasis");
    t << translatedList<&S::cbDeEmphasis>("cbDeEmphasis", 0, 0, a, "DeEmphasis");
    // "A" and "D" select Accurate and Disable. Fast and Auto have no letter, and any unmatched
    // text falls back to rbRGFast.
    t << choice<&S::RGMode>("RGMode",
                            {{"rbRGFast", "F", ""},
                             {"rbRGAccurate", "A", "A"},
                             {"rbRGDisable", "D", "D"},
                             {"rbRGAuto", "Auto", ""}},
                            "rbRGAuto", "rbRGAuto", a, "RGMode", "rbRGFast", std::nullopt);
    // The whole text is compared before the first letter. "Auto" becomes "AUTO" and gives
    // rbRGAuto, rather than matching "A" and giving rbRGAccurate.
    t.back().readWholeValue = QStringLiteral("AUTO");
    t.back().readWholeOption = QStringLiteral("rbRGAuto");
    t << check<&S::chCrc>("chCrc", false, off, a, "CRC");
    t << check<&S::chCopyright>("chCopyright", false, off, a, "Copyright");
    // One of the few checks that is on both at first start and after a restore.
    t << check<&S::chOriginal>("chOriginal", true, on, a, "Original");
    t << check<&S::chScale>("chScale", false, off, a, "Scaling");
    t << text<&S::edScale>("edScale", "", empty, a, "ScalingVal");
    t << check<&S::chScaleL>("chScaleL", false, off, a, "ScalingL");
    t << text<&S::edScaleL>("edScaleL", "", empty, a, "ScalingLVal");
    t << check<&S::chScaleR>("chScaleR", false, off, a, "ScalingR");
    t << text<&S::edScaleR>("edScaleR", "", empty, a, "ScalingRVal");
    t << check<&S::chRaw>("chRaw", false, off, a, "RawPCM");
    t << list<&S::cbInputFrequency>("cbInputFrequency", frequencyItems(), false, 1, 1, a, "InputFreq");
    // Index 2 is "16".
    t << list<&S::cbInputBitwidth>("cbInputBitwidth", words({"32", "24", "16", "8"}), false, 2, 2, a,
                                   "InputBitwidth");
    t << check<&S::chDownmix>("chDownmix", false, off, a, "DownmixToMono");
    t << translatedList<&S::cbPriority>("cbPriority", 5, 5, a, "LAMEPriority");
    t << check<&S::chDisableMmx>("chDisableMmx", false, off, a, "DisableMMX");
    t << check<&S::chDisable3dnow>("chDisable3dnow", false, off, a, "Disable3DNow");
    t << check<&S::chDisableSse>("chDisableSse", false, off, a, "DisableSSE");
    t << check<&S::chDisableWavHeader>("chDisableWavHeader", false, off, a, "DisableWritingWAVHeader");
    t << check<&S::chSwapBytes>("chSwapBytes", false, off, a, "SwapBytes");
    t << check<&S::chSubstep>("chSubstep", false, off, a, "UsePseudoSubstep");
    t << list<&S::cbSubstep>("cbSubstep", words({"0", "1", "2"}), false, 0, 0, a, "PseudoSubstep");
    // Only "D" and "C" are matched by letter. Every other text selects rbFiltersDefault.
    t << choice<&S::Filters>(
        "Filters",
        {{"rbFiltersDefault", "Auto", ""}, {"rbFiltersDisable", "D", "D"}, {"rbFiltersCustom", "C", "C"}},
        "rbFiltersDefault", "rbFiltersDefault", a, "Filters", "rbFiltersDefault", std::nullopt);
    t << check<&S::chLFilter>("chLFilter", false, off, a, "UseLFilter");
    t << text<&S::edLFilter>("edLFilter", "", empty, a, "LFilterVal");
    t << check<&S::chLFilterWidth>("chLFilterWidth", false, off, a, "UseLFilterWidth");
    t << text<&S::edLFilterWidth>("edLFilterWidth", "", empty, a, "LFilterWidthVal");
    t << check<&S::chHFilter>("chHFilter", false, off, a, "UseHFilter");
    t << text<&S::edHFilter>("edHFilter", "", empty, a, "HFilterVal");
    t << check<&S::chHFilterWidth>("chHFilterWidth", false, off, a, "UseHFilterWidth");
    t << text<&S::edHFilterWidth>("edHFilterWidth", "", empty, a, "HFilterWidthVal");
    t << check<&S::chOutputFrequency>("chOutputFrequency", false, off, a, "UseOutputFreq");
    t << list<&S::cbOutputFrequency>("cbOutputFrequency", frequencyItems(), false, 1, 1, a, "OutputFreq");
    t << check<&S::chAthDisable>("chAthDisable", false, off, a, "DisableATH");
    t << check<&S::chAthShort>("chAthShort", false, off, a, "ATHSBOnly");
    t << check<&S::chAthOnly>("chAthOnly", false, off, a, "OnlyATH");
    t << check<&S::chAthType>("chAthType", false, off, a, "UseATHType");
    t << list<&S::cbAthType>("cbAthType", words({"0", "1", "2"}), false, 2, 2, a, "ATHType");
    t << check<&S::chAthLower>("chAthLower", false, off, a, "LowersATH");
    // The number box accepts 0 to 500; the sensitivity box below accepts -100 to 100.
    t << number<&S::udAthLower>("udAthLower", "edAthLower", 0, 500, 0, 0, a, "LowersATHVal");
    t << check<&S::chAthAAType>("chAthAAType", false, off, a, "UseATHAAType");
    t << translatedList<&S::cbAthAAType>("cbAthAAType", 0, 0, a, "ATHAAType");
    t << check<&S::chAthAASensitivity>("chAthAASensitivity", false, off, a, "UseATHAASensitivity");
    t << number<&S::udAthAASensitivity>("udAthAASensitivity", "edAthAASensitivity", -100, 100, 0, 0, a,
                                        "ATHAASensitivity");
    t << check<&S::chExpX>("chExpX", false, off, a, "ExpX");
    t << text<&S::edExpXN>("edExpXN", "", empty, a, "ExpXN");
    t << text<&S::edExpXM>("edExpXM", "", empty, a, "ExpXM");
    t << check<&S::chExpY>("chExpY", false, off, a, "ExpY");
    t << check<&S::chExpZ>("chExpZ", false, off, a, "ExpZ");
    t << text<&S::edExpZN>("edExpZN", "", empty, a, "ExpZN");
    t << check<&S::chPsyNoShort>("chPsyNoShort", false, off, a, "NoShort");
    t << check<&S::chPsyUseShort>("chPsyUseShort", false, off, a, "UseShort");
    t << check<&S::chPsyOnlyShort>("chPsyOnlyShort", false, off, a, "OnlyShort");
    t << check<&S::chTonality>("chTonality", false, off, a, "UseTonality");
    // Starts as "8.8717", but a restore sets it to an empty text.
    t << text<&S::edTonality>("edTonality", "8.8717", empty, a, "TonalityVal");
    t << check<&S::chDisableTemporal>("chDisableTemporal", false, off, a, "DisableTemporal");
    t << check<&S::chMSCriterion>("chMSCriterion", false, off, a, "MSCriterion");
    t << check<&S::chMSTuning>("chMSTuning", false, off, a, "MSTuning");
    t << text<&S::edMSTuning>("edMSTuning", "", empty, a, "MSTuningVal");
    t << check<&S::chInterChannel>("chInterChannel", false, off, a, "UseICMasking");
    t << text<&S::edInterChannel>("edInterChannel", "", empty, a, "ICMaskingVal");
    t << check<&S::chNsBass>("chNsBass", false, off, a, "NsBass");
    t << text<&S::edNsBass>("edNsBass", "", empty, a, "NsBassVal");
    t << check<&S::chNsAlto>("chNsAlto", false, off, a, "NsAlto");
    t << text<&S::edNsAlto>("edNsAlto", "", empty, a, "NsAltoVal");
    t << check<&S::chNsTreble>("chNsTreble", false, off, a, "NsTreble");
    t << text<&S::edNsTreble>("edNsTreble", "", empty, a, "NsTrebleVal");
    t << check<&S::chNsSfb21>("chNsSfb21", false, off, a, "NsSfb21");
    t << text<&S::edNsSfb21>("edNsSfb21", "", empty, a, "NsSfb21Val");
    t << check<&S::chShortBlockThreshold>("chShortBlockThreshold", false, off, a, "SBThreshold");
    t << text<&S::edShortBlockThresholdX>("edShortBlockThresholdX", "", empty, a, "SBThresholdX");
    t << text<&S::edShortBlockThresholdY>("edShortBlockThresholdY", "", empty, a, "SBThresholdY");
    return t;
}

} // namespace

const QList<SettingDescription> &SettingDescriptions()
{
    // Built on the first call and never changed afterwards, so the pointers FindSetting keeps into
    // it stay valid.
    static const QList<SettingDescription> table = buildTable();
    return table;
}

const SettingDescription *FindSetting(const QString &name)
{
    // The index is built once from the table. A choice is also reached by each option's name, and
    // a number box by its edit box's name.
    static const QHash<QString, const SettingDescription *> byName = [] {
        QHash<QString, const SettingDescription *> names;
        for (const SettingDescription &d : SettingDescriptions()) {
            names.insert(d.name, &d);
            for (const QString &option : d.options)
                names.insert(option, &d);
            if (!d.textControl.isEmpty())
                names.insert(d.textControl, &d);
        }
        return names;
    }();
    // nullptr for a name that is in none of the three groups.
    return byName.value(name, nullptr);
}

// Lists every control name: each option of a choice (the choice's own name is not a control), and
// for a number box both the up-down and its edit box.
QStringList SettingControlNames()
{
    QStringList names;
    for (const SettingDescription &d : SettingDescriptions()) {
        if (d.kind == SettingKind::Choice) {
            // The mode is a page, not a control of its own.
            if (d.name != QLatin1String("Mode"))
                names << d.options;
            continue;
        }
        names << d.name;
        if (!d.textControl.isEmpty())
            names << d.textControl;
    }
    return names;
}

QStringList SettingItems(const QString &name)
{
    const SettingDescription *d = FindSetting(name);
    // An empty list for an unknown name or for any kind other than a list.
    return d && d->kind == SettingKind::List ? d->items : QStringList();
}

EncoderSettings FirstStartSettings()
{
    // A default-constructed record; nothing from the table is consulted here.
    return EncoderSettings{};
}

} // namespace sonwick
