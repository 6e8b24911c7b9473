/*
 * Checks which window controls InitControls enables for given settings and window inputs.
 * InitControls returns a hash from control name to enabled state and names only the controls its
 * rules can disable. The states() helper turns a list of names into a string of 1, 0 and '-', so a
 * whole row of controls is compared at once. Cases cover settings and bitrate types, the enforce
 * check that keeps its previous state, advanced checks, the simple page, output folder and tag,
 * and controls an encoder version lacks.
 */
#include "settings/encoder_settings.h"
#include "settings_printer.h"

#include <gtest/gtest.h>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

// Wrapper that lets inputs default to an empty ControlRuleInputs.
QHash<QString, bool> rules(const EncoderSettings &s, const ControlRuleInputs &inputs = {})
{
    return InitControls(s, inputs);
}

// "1" enabled, "0" disabled, "-" not named by the rules.
QString states(const QHash<QString, bool> &enabled, std::initializer_list<const char *> names)
{
    QString result;
    for (const char *name : names) {
        // constFind keeps an absent name distinct; value() would return false and make it look
        // disabled.
        const auto it = enabled.constFind(QString::fromUtf8(name));
        result += it == enabled.cend() ? u'-' : (*it ? u'1' : u'0');
    }
    return result;
}

} // namespace

// Each row fixes the type, the bitrate type and both VBR checks, then expects 18 states in the
// column order listed. Custom ABR, for instance, enables the three rate radios, both ABR boxes,
// gbVBRParams and cbVbrTag but not cbVbrAlgorithm.
TEST(ControlRules, SettingsTypeAndBitrateTypeTable)
{
    struct Case
    {
        const char *what;
        SettingsTypeChoice type;
        BitrateTypeChoice bitrate;
        bool quality;
        bool minMax;
        const char *expected;
    };
    // Columns: cbPresets edFreeBitstream udFreeBitstream rbVbr rbAbr rbCbr cbCbrBitrate edAbrBitrate
    // udAbrBitrate chVbrQuality chVbrMinMax cbVbrQuality cbVbrMinBitrate cbVbrMaxBitrate
    // chEnforceMinBitrate gbVBRParams cbVbrTag cbVbrAlgorithm
    const Case cases[] = {
        {"presets", SettingsTypeChoice::rbLamePresets, BitrateTypeChoice::rbCbr, true, true,
         "100000000000000111"},
        {"free bitstream", SettingsTypeChoice::rbFreeBitstream, BitrateTypeChoice::rbVbr, true, true,
         "011000000000000000"},
        {"custom CBR", SettingsTypeChoice::rbLameCustom, BitrateTypeChoice::rbCbr, true, true,
         "000111100000000000"},
        {"custom ABR", SettingsTypeChoice::rbLameCustom, BitrateTypeChoice::rbAbr, true, true,
         "000111011000000110"},
        {"custom VBR, quality only", SettingsTypeChoice::rbLameCustom, BitrateTypeChoice::rbVbr, true, false,
         "000111000111000111"},
        {"custom VBR, min/max only", SettingsTypeChoice::rbLameCustom, BitrateTypeChoice::rbVbr, false, true,
         "000111000110111111"},
    };
    for (const Case &c : cases) {
        EncoderSettings s;
        s.SettingsType = c.type;
        s.BitrateType = c.bitrate;
        s.chVbrQuality = c.quality;
        s.chVbrMinMax = c.minMax;
        // The enforce check keeps its previous state under CBR and ABR: pretend it was disabled.
        ControlRuleInputs inputs;
        // Under VBR this entry does not decide the result: the min/max row expects 1 and the
        // quality-only row expects 0.
        inputs.previousEnabled.insert(u"chEnforceMinBitrate"_s, false);
        EXPECT_EQ(
            states(rules(s, inputs), {"cbPresets", "edFreeBitstream", "udFreeBitstream", "rbVbr", "rbAbr",
                                      "rbCbr", "cbCbrBitrate", "edAbrBitrate", "udAbrBitrate", "chVbrQuality",
                                      "chVbrMinMax", "cbVbrQuality", "cbVbrMinBitrate", "cbVbrMaxBitrate",
                                      "chEnforceMinBitrate", "gbVBRParams", "cbVbrTag", "cbVbrAlgorithm"}),
            QString::fromUtf8(c.expected))
            << c.what;
    }
}

// Under custom CBR and ABR the enforce check takes whatever previousEnabled held, for false and
// for true alike.
TEST(ControlRules, EnforceMinimumBitrateIsKeptUnderCbrAndAbr)
{
    EncoderSettings s;
    s.SettingsType = SettingsTypeChoice::rbLameCustom;
    for (BitrateTypeChoice type : {BitrateTypeChoice::rbCbr, BitrateTypeChoice::rbAbr}) {
        s.BitrateType = type;
        for (bool previous : {false, true}) {
            ControlRuleInputs inputs;
            inputs.previousEnabled.insert(u"chEnforceMinBitrate"_s, previous);
            EXPECT_EQ(rules(s, inputs).value(u"chEnforceMinBitrate"_s), previous);
        }
    }
}

TEST(ControlRules, AdvancedChecksAndTheirBoxes)
{
    EncoderSettings s;
    s.chAthType = true;
    s.chAthLower = true;
    s.chAthAASensitivity = true;
    const char *ath[] = {"chAthShort",  "chAthOnly",          "chAthType",          "chAthLower",
                         "chAthAAType", "chAthAASensitivity", "cbAthType",          "edAthLower",
                         "udAthLower",  "cbAthAAType",        "edAthAASensitivity", "udAthAASensitivity"};
    auto athStates = [&](const QHash<QString, bool> &e) {
        QString r;
        for (const char *name : ath)
            r += e.value(QString::fromUtf8(name)) ? u'1' : u'0';
        return r;
    };
    // cbAthAAType is the only 0 because chAthAAType is unchecked; the other boxes follow their set
    // checks.
    EXPECT_EQ(athStates(rules(s)), u"111111111011"_s);
    s.chAthDisable = true;
    EXPECT_EQ(athStates(rules(s)), u"000000000000"_s);
    EXPECT_TRUE(s.chAthType); // values stay
    s.chAthDisable = false;
    EXPECT_EQ(athStates(rules(s)), u"111111111011"_s);

    // Filter checks and boxes need custom filters.
    s.chLFilter = true;
    // Under default filters all four stay off even with chLFilter set.
    EXPECT_EQ(states(rules(s), {"chLFilter", "edLFilter", "chHFilter", "edHFilter"}), u"0000"_s);
    s.Filters = FiltersChoice::rbFiltersCustom;
    // With custom filters edLFilter follows its set check, while edHFilter stays off with
    // chHFilter clear.
    EXPECT_EQ(states(rules(s), {"chLFilter", "edLFilter", "chHFilter", "edHFilter"}), u"1110"_s);

    // No-short disables both other short-block checks without changing them.
    s.chPsyUseShort = true;
    s.chPsyNoShort = true;
    // Both are disabled by no-short, yet chPsyUseShort keeps its true value.
    EXPECT_EQ(states(rules(s), {"chPsyUseShort", "chPsyOnlyShort"}), u"00"_s);
    EXPECT_TRUE(s.chPsyUseShort);

    // Boxes that follow their check alone.
    EXPECT_EQ(
        states(rules(s), {"cbOutputFrequency", "cbDeEmphasis", "cbInputFrequency", "chDownmix", "edScale",
                          "cbSubstep", "edTonality", "edMSTuning", "edNsSfb21", "edShortBlockThresholdY",
                          "edInterChannel", "edExpXM", "edExpZN", "chOutputFrequency", "chSwapBytes"}),
        u"000000000000011"_s);
    // Before this every box in the list was off except chOutputFrequency and chSwapBytes, which
    // are checks themselves. chRaw enables both cbInputFrequency and chDownmix,
    // chShortBlockThreshold the Y box, and chExpX the M box.
    s.chOutputFrequency = s.chDeEmphasis = s.chRaw = s.chScale = s.chSubstep = s.chTonality = true;
    s.chMSTuning = s.chNsSfb21 = s.chShortBlockThreshold = s.chInterChannel = s.chExpX = s.chExpZ = true;
    EXPECT_EQ(
        states(rules(s), {"cbOutputFrequency", "cbDeEmphasis", "cbInputFrequency", "chDownmix", "edScale",
                          "cbSubstep", "edTonality", "edMSTuning", "edNsSfb21", "edShortBlockThresholdY",
                          "edInterChannel", "edExpXM", "edExpZN", "chOutputFrequency", "chSwapBytes"}),
        u"111111111111111"_s);
}

// The default target enables the quality group, and the bitrate target flips both groups. A
// non-standard 200 also disables chSimpleCbr, matching the command line that then ignores CBR.
TEST(ControlRules, SimplePageFollowsTheTarget)
{
    EncoderSettings s;
    const std::initializer_list<const char *> names = {
        "tbSimpleBitrate",       "lblSimpleBitrate",      "lblSimpleBitrateValue", "gbSimpleBitrate",
        "chSimpleCbr",           "tbSimpleQuality",       "cbSimpleVbrAlgorithm",  "lblSimpleQuality",
        "lblSimpleQualityValue", "lblSimpleVbrAlgorithm", "gbSimpleQuality"};
    EXPECT_EQ(states(rules(s), names), u"00000111111"_s);
    s.Target = TargetChoice::rbSimpleBitrate;
    EXPECT_EQ(states(rules(s), names), u"11111000000"_s);
    s.tbSimpleBitrate = 200;
    s.chSimpleCbr = true;
    EXPECT_EQ(states(rules(s), names), u"11110000000"_s);
    EXPECT_EQ(GetEncodingParams(s, true), u"--preset 200"_s);
    s.tbSimpleBitrate = 192;
    EXPECT_EQ(states(rules(s), names), u"11111000000"_s);
    EXPECT_EQ(GetEncodingParams(s, true), u"--preset cbr 192"_s);
}

// The folder controls need rbUseBelow and the tag fields need chAddId3Tag. The two track boxes
// need the tag with auto numbering off.
TEST(ControlRules, WindowStatesForOutputFolderAndTag)
{
    EncoderSettings s;
    const std::initializer_list<const char *> names = {"edOutDir",  "btnBrowseOutDir",  "edArtist",
                                                       "meComment", "actEnterFileName", "chAutoNumbering",
                                                       "cbTrackNo", "cbTrackNo2"};
    ControlRuleInputs inputs;
    EXPECT_EQ(states(rules(s, inputs), names), u"00000000"_s);
    inputs.rbUseBelow = true;
    inputs.chAutoNumbering = true; // without the tag nothing of it is editable
    EXPECT_EQ(states(rules(s, inputs), names), u"11000000"_s);
    inputs.chAddId3Tag = true;
    EXPECT_EQ(states(rules(s, inputs), names), u"11111100"_s);
    inputs.chAutoNumbering = false;
    EXPECT_EQ(states(rules(s, inputs), names), u"11111111"_s);
}

TEST(ControlRules, ControlsNeverDisabledAreNotNamed)
{
    // Controls the rules never disable are not named at all; the window leaves them enabled.
    const QHash<QString, bool> enabled = InitControls(EncoderSettings{}, {});
    // contains() is used because value() would also give false for a name never in the hash.
    for (const char *name : {"chAthDisable", "cbPriority", "edUserParams", "rbCLDecoding", "chSimpleMono"})
        EXPECT_FALSE(enabled.contains(QString::fromUtf8(name))) << name;
}

// Without capabilities the tonality controls follow the check. With 3.100, which lacks --cwlimit,
// both are disabled even though chTonality stays true.
TEST(ControlRules, ASwitchTheEncoderLacksDisablesItsControls)
{
    EncoderSettings s;
    s.chTonality = true;
    ControlRuleInputs inputs;
    EXPECT_TRUE(rules(s, inputs).value(u"edTonality"_s));
    // The fallback of true treats a missing name as enabled, so this holds whether or not the
    // rules name chTonality.
    EXPECT_TRUE(rules(s, inputs).value(u"chTonality"_s, true));

    inputs.capabilities = CapabilitiesOfLameVersion(u"3.100"_s);
    const QHash<QString, bool> enabled = rules(s, inputs);
    EXPECT_FALSE(enabled.value(u"chTonality"_s, true));
    EXPECT_FALSE(enabled.value(u"edTonality"_s, true));
    // The note names the version; a control whose switch the version has gets an empty note.
    EXPECT_EQ(UnsupportedControlNote(inputs.capabilities, u"chTonality"_s), u"not supported by LAME 3.100"_s);
    EXPECT_EQ(UnsupportedControlNote(inputs.capabilities, u"chMSTuning"_s), QString());
    EXPECT_TRUE(s.chTonality) << "the rules never change a value";
}
