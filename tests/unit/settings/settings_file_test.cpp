/*
 * Checks how LAME settings files are saved and loaded, using SaveLameSettings, LoadLameSettings
 * and LoadLameSettingsFromText against an EncoderSettings record. The helpers split written bytes
 * into lines, pull out the keys of one section, and build a record in which every described
 * setting is moved off its first-start value. The save tests check section and key order, the
 * words written for choices, that foreign lines in an existing file are kept, and what happens
 * when saving fails. The load tests check how each value is parsed, clamped or ignored, that files
 * holding no settings are refused, and that byte order marks are honoured. File-based tests take
 * their paths from a TempEnvironment.
 */
#include "settings/encoder_settings.h"
#include "settings_printer.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <functional>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// Decodes the bytes as UTF-8 and splits them at '\n', dropping empty pieces, so blank lines and
// the trailing newline vanish; the test that compares blank lines splits the text itself.
QStringList lines(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

// Keys of one section of a settings file, in file order.
QStringList keysOf(const QStringList &fileLines, const QString &section)
{
    QStringList keys;
    bool inside = false;
    for (const QString &line : fileLines) {
        // Any line starting with '[' is a section header. The match is exact and case-sensitive,
        // so "[general]" does not open the section "GENERAL".
        if (line.startsWith(u'[')) {
            inside = line == u'[' + section + u']';
            continue;
        }
        // Lines without '=' are skipped. The key is everything before the first '=', untrimmed.
        if (inside && line.contains(u'='))
            keys << line.left(line.indexOf(u'='));
    }
    return keys;
}

// A record in which every setting differs from its first-start value, in a
// state the click rules allow (so loading gives it back unchanged).
EncoderSettings everythingChanged()
{
    // Starts from the first-start record and changes each described setting according to its kind.
    EncoderSettings s;
    for (const SettingDescription &d : SettingDescriptions()) {
        switch (d.kind) {
        case SettingKind::Check:
            // Checks are simply inverted.
            SetSettingValue(s, d.name, !d.firstStart.toBool());
            break;
        case SettingKind::Choice:
            // Choices take the last option, or the first option when the last is the first-start
            // value. For example, options {A, B, C} with first start C give A, and with first
            // start A give C.
            SetSettingValue(s, d.name,
                            d.options.back() == d.firstStart.toString() ? d.options.front()
                                                                        : d.options.back());
            break;
        case SettingKind::List:
            // List indexes alternate between 0 and 1, so whichever one is the first-start index,
            // the other is used.
            SetSettingValue(s, d.name, d.firstStart.toInt() == 0 ? 1 : 0);
            break;
        case SettingKind::Text:
            // Each text gets "t " followed by its own setting name, so no two texts are equal and
            // a swapped key would show.
            SetSettingValue(s, d.name, u"t "_s + d.name);
            break;
        case SettingKind::Number:
            // Numbers go to their maximum and sliders to their minimum, the ends that the clamping
            // on load keeps unchanged.
            SetSettingValue(s, d.name, d.maximum);
            break;
        case SettingKind::Slider:
            SetSettingValue(s, d.name, d.minimum);
            break;
        }
    }
    // The Check branch inverts both VBR checks, and loading turns quality back on when both are
    // off (see the "both VBR checks off" load case), so the record would not survive a round trip
    // without this line.
    s.chVbrQuality = true;    // one of the two VBR checks stays on
    // With both short-block checks on, loading keeps only the later key, so only-short is switched
    // back off here.
    s.chPsyOnlyShort = false; // use-short and only-short exclude each other
    return s;
}

} // namespace

// Saves the first-start record, which is in Simple mode, into a new file.
TEST(SaveLameSettings, NewFileFromFirstStartSimpleModeHasTheKeysInOrder)
{
    TempEnvironment env;
    const QString path = env.filePath(u"presets/new.ini"_s);
    // The folder is created first because saving into a folder that does not exist fails (see the
    // failure test below).
    QDir().mkpath(env.filePath(u"presets"_s));
    ASSERT_TRUE(SaveLameSettings(EncoderSettings{}, path));

    const QStringList written = lines(readFile(path));
    const QStringList expectedStart = {
        u"[GENERAL]"_s,
        u"Mode=Simple"_s,
        u"CLParams=Encoding"_s,
        u"[SIMPLE]"_s,
        u"Target=Quality"_s,
        u"EncodingAlgorithm=1"_s,
        u"Bitrate=192"_s,
        u"CBR=0"_s,
        u"Quality=8"_s,
        u"VBRAlgorithm=1"_s,
        u"Mono=0"_s,
        u"[EXPERT_BASIC]"_s,
        u"SettingsType=Preset"_s,
        u"BitrateFB=192"_s,
        u"Preset=1"_s,
        u"BitrateType=VBR"_s,
        u"UseVbrQuality=1"_s,
    };
    // Asserted first so that a short file fails here rather than comparing a truncated prefix.
    ASSERT_GE(written.size(), expectedStart.size());
    // Only the start of the file is compared line for line: the GENERAL and SIMPLE sections and
    // the first keys of EXPERT_BASIC, with their first-start values.
    EXPECT_EQ(written.mid(0, expectedStart.size()), expectedStart);

    // The complete key order of each expert section is checked separately, independent of the
    // values.
    EXPECT_EQ(keysOf(written, u"EXPERT_BASIC"_s),
              (QStringList{u"SettingsType"_s, u"BitrateFB"_s, u"Preset"_s, u"BitrateType"_s,
                           u"UseVbrQuality"_s, u"VBRQuality"_s, u"UseVBRMinMax"_s, u"VBRMinBitrate"_s,
                           u"VBRMaxBitrate"_s, u"EnforceMinBitrate"_s, u"BitrateABR"_s, u"BitrateCBR"_s,
                           u"ChannelMode"_s, u"AlgorithmQuality"_s, u"VBRTag"_s, u"VBRAlgorithm"_s}));
    EXPECT_EQ(keysOf(written, u"EXPERT_ADVANCED"_s), (QStringList{u"UserParams"_s,
                                                                  u"UseOnlyUserParams"_s,
                                                                  u"DisableBitR"_s,
                                                                  u"ISO"_s,
                                                                  u"UseDeEmphasis"_s,
                                                                  u"DeEmphasis"_s,
                                                                  u"RGMode"_s,
                                                                  u"CRC"_s,
                                                                  u"Copyright"_s,
                                                                  u"Original"_s,
                                                                  u"Scaling"_s,
                                                                  u"ScalingVal"_s,
                                                                  u"ScalingL"_s,
                                                                  u"ScalingLVal"_s,
                                                                  u"ScalingR"_s,
                                                                  u"ScalingRVal"_s,
                                                                  u"RawPCM"_s,
                                                                  u"InputFreq"_s,
                                                                  u"InputBitwidth"_s,
                                                                  u"DownmixToMono"_s,
                                                                  u"LAMEPriority"_s,
                                                                  u"DisableMMX"_s,
                                                                  u"Disable3DNow"_s,
                                                                  u"DisableSSE"_s,
                                                                  u"DisableWritingWAVHeader"_s,
                                                                  u"SwapBytes"_s,
                                                                  u"UsePseudoSubstep"_s,
                                                                  u"PseudoSubstep"_s,
                                                                  u"Filters"_s,
                                                                  u"UseLFilter"_s,
                                                                  u"LFilterVal"_s,
                                                                  u"UseLFilterWidth"_s,
                                                                  u"LFilterWidthVal"_s,
                                                                  u"UseHFilter"_s,
                                                                  u"HFilterVal"_s,
                                                                  u"UseHFilterWidth"_s,
                                                                  u"HFilterWidthVal"_s,
                                                                  u"UseOutputFreq"_s,
                                                                  u"OutputFreq"_s,
                                                                  u"DisableATH"_s,
                                                                  u"ATHSBOnly"_s,
                                                                  u"OnlyATH"_s,
                                                                  u"UseATHType"_s,
                                                                  u"ATHType"_s,
                                                                  u"LowersATH"_s,
                                                                  u"LowersATHVal"_s,
                                                                  u"UseATHAAType"_s,
                                                                  u"ATHAAType"_s,
                                                                  u"UseATHAASensitivity"_s,
                                                                  u"ATHAASensitivity"_s,
                                                                  u"ExpX"_s,
                                                                  u"ExpXN"_s,
                                                                  u"ExpXM"_s,
                                                                  u"ExpY"_s,
                                                                  u"ExpZ"_s,
                                                                  u"ExpZN"_s,
                                                                  u"NoShort"_s,
                                                                  u"UseShort"_s,
                                                                  u"OnlyShort"_s,
                                                                  u"UseTonality"_s,
                                                                  u"TonalityVal"_s,
                                                                  u"DisableTemporal"_s,
                                                                  u"MSCriterion"_s,
                                                                  u"MSTuning"_s,
                                                                  u"MSTuningVal"_s,
                                                                  u"UseICMasking"_s,
                                                                  u"ICMaskingVal"_s,
                                                                  u"NsBass"_s,
                                                                  u"NsBassVal"_s,
                                                                  u"NsAlto"_s,
                                                                  u"NsAltoVal"_s,
                                                                  u"NsTreble"_s,
                                                                  u"NsTrebleVal"_s,
                                                                  u"NsSfb21"_s,
                                                                  u"NsSfb21Val"_s,
                                                                  u"SBThreshold"_s,
                                                                  u"SBThresholdX"_s,
                                                                  u"SBThresholdY"_s}));
    // Written words of the choices and the untrimmed text of the tonality box.
    EXPECT_TRUE(written.contains(u"ChannelMode=Auto"_s));
    EXPECT_TRUE(written.contains(u"RGMode=Auto"_s));
    EXPECT_TRUE(written.contains(u"Filters=Auto"_s));
    EXPECT_TRUE(written.contains(u"TonalityVal=8.8717"_s));
}

// Every choice is set to a value other than its first-start value, so the saved word cannot come
// from the default.
TEST(SaveLameSettings, WritesChoiceWordsForEveryOption)
{
    EncoderSettings s;
    s.Mode = SettingsMode::Expert;
    s.CLParams = CLParamsChoice::rbCLDecoding;
    s.Target = TargetChoice::rbSimpleBitrate;
    s.SettingsType = SettingsTypeChoice::rbFreeBitstream;
    s.BitrateType = BitrateTypeChoice::rbAbr;
    s.ChannelMode = ChannelModeChoice::rbDualChannels;
    s.RGMode = RGModeChoice::rbRGAccurate;
    s.Filters = FiltersChoice::rbFiltersCustom;
    // The surrounding spaces must reach the file. Loading trims texts and strips quotes, so the
    // saved value is quoted to keep the spaces.
    s.edUserParams = u"  -x  "_s;
    TempEnvironment env;
    const QString path = env.filePath(u"choices.ini"_s);
    ASSERT_TRUE(SaveLameSettings(s, path));
    const QStringList written = lines(readFile(path));
    // Some choices are written as whole words (Expert, Decoding, Bitrate, ABR), others as short
    // codes (FB, D, A, C).
    for (const char *line :
         {"Mode=Expert", "CLParams=Decoding", "Target=Bitrate", "SettingsType=FB", "BitrateType=ABR",
          "ChannelMode=D", "RGMode=A", "Filters=C", "UserParams=\"  -x  \""})
        EXPECT_TRUE(written.contains(QString::fromUtf8(line))) << line;
}

TEST(SaveLameSettings, ExistingFileKeepsUnknownKeysSectionsAndComments)
{
    TempEnvironment env;
    const QString path = env.filePath(u"old.ini"_s);
    // The existing file has a comment, a foreign section, a blank line, a lower-case section and
    // key, an unknown key, and a comment inside SIMPLE.
    writeFile(path, "; my favourite settings\n"
                    "[Notes]\n"
                    "Who=me\n"
                    "\n"
                    "[general]\n"
                    "mode=Expert\n"
                    "Extra=keep me\n"
                    "[SIMPLE]\n"
                    "; quality comment\n"
                    "Quality=3\n");
    EncoderSettings s;
    s.tbSimpleQuality = 9;
    ASSERT_TRUE(SaveLameSettings(s, path));
    // Split by hand without dropping empty parts, so the blank line stays in place.
    const QStringList written = QString::fromUtf8(readFile(path)).split(u'\n');
    // Sections and keys match regardless of case: "[general]" and "mode" keep their spelling and
    // only the value changes. The CLParams key, absent from the file, is added at the end of that
    // section, before "[SIMPLE]". "Extra" is kept.
    EXPECT_EQ(written.mid(0, 9),
              (QStringList{u"; my favourite settings"_s, u"[Notes]"_s, u"Who=me"_s, u""_s, u"[general]"_s,
                           u"mode=Simple"_s, u"Extra=keep me"_s, u"CLParams=Encoding"_s, u"[SIMPLE]"_s}));
    // The comment stays above the key, and Quality is replaced where it stood rather than written
    // again; the count confirms that no second copy was added.
    EXPECT_EQ(written.at(9), u"; quality comment"_s);
    EXPECT_EQ(written.at(10), u"Quality=9"_s);
    EXPECT_EQ(written.count(u"Quality=9"_s), 1);

    EncoderSettings loaded;
    // Starts the loaded record at 1 so that only the file can give the 9.
    loaded.tbSimpleQuality = 1;
    ASSERT_TRUE(LoadLameSettings(loaded, path));
    // The foreign section, the unknown key and the comments do not disturb loading.
    EXPECT_EQ(loaded, s);
}

TEST(SaveLameSettings, FailureReportsAndLeavesTheOldFile)
{
    TempEnvironment env;
    QString error;
    // The parent folders do not exist and are not created: saving returns false with an error text
    // and leaves no file.
    EXPECT_FALSE(SaveLameSettings(EncoderSettings{}, env.filePath(u"missing/folder/x.ini"_s), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(env.filePath(u"missing/folder/x.ini"_s)));

    // A path that names a folder: nothing there can be read or replaced.
    const QString folder = env.filePath(u"a-folder.ini"_s);
    QDir().mkpath(folder);
    error.clear();
    EXPECT_FALSE(SaveLameSettings(EncoderSettings{}, folder, &error));
    EXPECT_FALSE(error.isEmpty());
    // The folder itself must survive the failed save.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(LameSettingsFile, EverySettingSurvivesSaveAndLoad)
{
    TempEnvironment env;
    const QString path = env.filePath(u"all.ini"_s);
    const EncoderSettings changed = everythingChanged();
    // Guards against a helper that changed nothing, which would make the round trip trivially
    // pass.
    ASSERT_NE(changed, EncoderSettings{});
    ASSERT_TRUE(SaveLameSettings(changed, path));
    EncoderSettings loaded;
    ASSERT_TRUE(LoadLameSettings(loaded, path));
    // Whole-record equality catches any difference. The loop below then names the setting that
    // differs.
    EXPECT_EQ(loaded, changed);
    for (const SettingDescription &d : SettingDescriptions())
        EXPECT_EQ(SettingValue(loaded, d.name), SettingValue(changed, d.name)) << qPrintable(d.name);
}

namespace {

// One load scenario. The expected record is the "before" state with "expect" applied, so each case
// lists only what loading changes.
struct LoadCase
{
    const char *what;
    std::function<void(EncoderSettings &)> before; // state before loading
    const char *file;
    std::function<void(EncoderSettings &)> expect; // changes loading makes to the state before
};

// Used where a case starts from the first-start record or loading changes nothing else.
void nothing(EncoderSettings &) {}

} // namespace

TEST(LoadLameSettings, AppliesEachValueAsTheFileFormatSays)
{
    // A file with only a GENERAL and SIMPLE header still takes the defaults of the five keys.
    auto fiveDefaults = [](EncoderSettings &s) {
        s.Mode = SettingsMode::Simple;
        s.CLParams = CLParamsChoice::rbCLEncoding;
        s.Target = TargetChoice::rbSimpleQuality;
        s.edUserParams.clear();
        s.chUseOnlyUserParams = false;
    };
    // Moves the five fallback keys and two others off their defaults. A file without these keys
    // resets only the five, while chCrc and cbPresets keep these values.
    auto nonDefaults = [](EncoderSettings &s) {
        s.Mode = SettingsMode::Expert;
        s.CLParams = CLParamsChoice::rbCLDecoding;
        s.Target = TargetChoice::rbSimpleBitrate;
        s.edUserParams = u"--keep"_s;
        s.chUseOnlyUserParams = true;
        s.chCrc = true;
        s.cbPresets = 3;
    };
    const LoadCase cases[] = {
        {"empty file: the five keys take their defaults, the rest stays", nonDefaults, "", fiveDefaults},
        {"only headers", nonDefaults, "[GENERAL]\n[SIMPLE]\n[EXPERT_BASIC]\n[EXPERT_ADVANCED]\n",
         fiveDefaults},
        {"later short-block key wins", nothing, "[EXPERT_ADVANCED]\nUseShort=1\nOnlyShort=1\n",
         [](EncoderSettings &s) { s.chPsyOnlyShort = true; }},
        {"quality off, min/max on, from first start: comes back as saved", nothing,
         "[EXPERT_BASIC]\nUseVbrQuality=0\nUseVBRMinMax=1\n",
         [](EncoderSettings &s) {
             // Starting from the first-start record, quality off and min/max on come back exactly
             // as written.
             s.chVbrQuality = false;
             s.chVbrMinMax = true;
         }},
        {"both VBR checks off: quality comes back on", [](EncoderSettings &s) { s.chVbrMinMax = true; },
         "[EXPERT_BASIC]\nUseVbrQuality=0\nUseVBRMinMax=0\n",
         [](EncoderSettings &s) { s.chVbrMinMax = false; }},
        {"quality off, min/max on, when min/max was on", [](EncoderSettings &s) { s.chVbrMinMax = true; },
         "[EXPERT_BASIC]\nUseVbrQuality=0\nUseVBRMinMax=1\n",
         [](EncoderSettings &s) { s.chVbrQuality = false; }},
        {"RGMode=Accurate", nothing, "[EXPERT_ADVANCED]\nRGMode=Accurate\n",
         [](EncoderSettings &s) { s.RGMode = RGModeChoice::rbRGAccurate; }},
        {"RGMode=auto", [](EncoderSettings &s) { s.RGMode = RGModeChoice::rbRGDisable; },
         "[EXPERT_ADVANCED]\nRGMode= auto \n", [](EncoderSettings &s) { s.RGMode = RGModeChoice::rbRGAuto; }},
        {"RGMode=Automatic is not AUTO but A", nothing, "[EXPERT_ADVANCED]\nRGMode=Automatic\n",
         [](EncoderSettings &s) { s.RGMode = RGModeChoice::rbRGAccurate; }},
        {"RGMode=X", nothing, "[EXPERT_ADVANCED]\nRGMode=X\n",
         [](EncoderSettings &s) { s.RGMode = RGModeChoice::rbRGFast; }},
        {"Mode=expert", nothing, "[general]\nmode=expert\n",
         [](EncoderSettings &s) { s.Mode = SettingsMode::Expert; }},
        {"Mode= empty", nothing, "[GENERAL]\nMode=\n",
         [](EncoderSettings &s) { s.Mode = SettingsMode::Expert; }},
        {"Mode=simple, CLParams=d", nothing, "[GENERAL]\nMode=simple\nCLParams=d\n",
         [](EncoderSettings &s) { s.CLParams = CLParamsChoice::rbCLDecoding; }},
        {"ChannelMode=Auto", [](EncoderSettings &s) { s.ChannelMode = ChannelModeChoice::rbStereo; },
         "[EXPERT_BASIC]\nChannelMode=Auto\n",
         [](EncoderSettings &s) { s.ChannelMode = ChannelModeChoice::rbChannelModeAuto; }},
        {"ChannelMode=A", [](EncoderSettings &s) { s.ChannelMode = ChannelModeChoice::rbStereo; },
         "[EXPERT_BASIC]\nChannelMode=A\n",
         [](EncoderSettings &s) { s.ChannelMode = ChannelModeChoice::rbChannelModeAuto; }},
        {"ChannelMode=j", nothing, "[EXPERT_BASIC]\nChannelMode=j\n",
         [](EncoderSettings &s) { s.ChannelMode = ChannelModeChoice::rbJointStereo; }},
        {"Filters=Auto", [](EncoderSettings &s) { s.Filters = FiltersChoice::rbFiltersCustom; },
         "[EXPERT_ADVANCED]\nFilters=Auto\n",
         [](EncoderSettings &s) { s.Filters = FiltersChoice::rbFiltersDefault; }},
        {"Filters=Custom", nothing, "[EXPERT_ADVANCED]\nFilters=Custom\n",
         [](EncoderSettings &s) { s.Filters = FiltersChoice::rbFiltersCustom; }},
        {"SettingsType and BitrateType by first letter", nothing,
         "[EXPERT_BASIC]\nSettingsType=free\nBitrateType=abr\n",
         [](EncoderSettings &s) {
             s.SettingsType = SettingsTypeChoice::rbFreeBitstream;
             s.BitrateType = BitrateTypeChoice::rbAbr;
         }},
        {"unknown letters select the fallback option", nothing,
         "[SIMPLE]\nTarget=Z\n[EXPERT_BASIC]\nSettingsType=Q\nBitrateType=Q\n",
         [](EncoderSettings &s) {
             // Target=Z falls back to Bitrate and BitrateType=Q falls back to CBR. No change is
             // listed for SettingsType=Q.
             s.Target = TargetChoice::rbSimpleBitrate;
             s.BitrateType = BitrateTypeChoice::rbCbr;
         }},
        {"slider and numbers are clamped; a number shows in its box", nothing,
         "[SIMPLE]\nBitrate=400\nQuality=-3\n[EXPERT_BASIC]\nBitrateABR=5\nBitrateFB=0x280\n"
         "[EXPERT_ADVANCED]\nATHAASensitivity=-1000\n",
         [](EncoderSettings &s) {
             // Bitrate 400 is clamped to 320, Quality -3 to 1, BitrateABR 5 to 8 and
             // ATHAASensitivity -1000 to -100. Each number box keeps both its text and its value.
             s.tbSimpleBitrate = 320;
             s.tbSimpleQuality = 1;
             s.udAbrBitrate = {u"8"_s, 8};
             // "0x280" is read as hexadecimal: 2*256 + 8*16 = 640.
             s.udFreeBitstream = {u"640"_s, 640};
             s.udAthAASensitivity = {u"-100"_s, -100};
         }},
        {"an index outside its list counts as missing", nothing,
         "[SIMPLE]\nEncodingAlgorithm=3\n[EXPERT_BASIC]\nPreset=20\nBitrateCBR=-5\nVBRQuality=10\n"
         "VBRMinBitrate=14\n[EXPERT_ADVANCED]\nDeEmphasis=$2\nLAMEPriority=6\nATHType=-1\n",
         [](EncoderSettings &s) { s.cbDeEmphasis = 2; }},
        {"values not of their type leave their settings", nothing,
         "[SIMPLE]\nCBR=yes\nBitrate=fast\nEncodingAlgorithm=1.5\n[EXPERT_ADVANCED]\nCRC=\nOriginal=0\n",
         [](EncoderSettings &s) { s.chOriginal = false; }},
        {"texts are trimmed; quotes around them removed", nothing,
         "[EXPERT_ADVANCED]\nUserParams=  \" -x \" \nScalingVal=' 2 '\nTonalityVal=\n",
         [](EncoderSettings &s) {
             // Outer spaces are trimmed, the quotes are removed, and the text inside is trimmed
             // again: " \" -x \" " gives "-x". An empty TonalityVal clears the text.
             s.edUserParams = u"-x"_s;
             s.edScale = u"2"_s;
             s.edTonality.clear();
         }},
    };
    // In the index case, DeEmphasis=$2 is accepted as 2 while the other out-of-range indexes leave
    // their settings alone.
    for (const LoadCase &c : cases) {
        // A fresh first-start record for each case, so no case sees another's changes.
        EncoderSettings actual;
        c.before(actual);
        EncoderSettings expected = actual;
        c.expect(expected);
        // Five keys fall back to fixed values when missing; fill them in unless the case sets them.
        const QString file = QString::fromUtf8(c.file);
        // Mode is searched case-insensitively because one case writes "mode=expert". The other
        // three keys are searched with the exact case the cases use.
        if (!file.contains(u"Mode="_s, Qt::CaseInsensitive))
            expected.Mode = SettingsMode::Simple;
        if (!file.contains(u"CLParams="_s))
            expected.CLParams = CLParamsChoice::rbCLEncoding;
        if (!file.contains(u"Target="_s))
            expected.Target = TargetChoice::rbSimpleQuality;
        // A missing UserParams also resets the use-only check. The substring search for
        // "UserParams=" finds that key alone among the keys these cases use.
        if (!file.contains(u"UserParams="_s)) {
            expected.edUserParams.clear();
            expected.chUseOnlyUserParams = false;
        }
        // Parses the text directly, without a file, so no read or encoding step is involved.
        LoadLameSettingsFromText(actual, file);
        EXPECT_EQ(actual, expected) << c.what;
    }
}

TEST(LoadLameSettings, NoIndexOutsideItsListReachesTheCommandLine)
{
    // Every list of the record, each given an index past its end and one below 0.
    for (const SettingDescription &d : SettingDescriptions()) {
        // Only List settings have an index that can fall outside its items.
        if (d.kind != SettingKind::List)
            continue;
        // Tries the first index past the end (items.size()) and -1.
        for (const qsizetype index : {d.items.size(), qsizetype(-1)}) {
            SCOPED_TRACE(d.name.toStdString() + " = " + std::to_string(index));
            EncoderSettings s = FirstStartSettings();
            const QVariant was = d.get(s);
            // Builds one section with one key, for example "[EXPERT_BASIC]\nPreset=N" with N the
            // list size.
            LoadLameSettingsFromText(s, u"[%1]\n%2=%3\n"_s.arg(d.section, d.key).arg(index));
            EXPECT_EQ(d.get(s), was);
            // The stored index still names an item, so the list text is not empty.
            EXPECT_FALSE(ListText(s, d.name).isEmpty());
        }
    }
    EncoderSettings s;
    // BitrateCBR=20 is outside its list and is ignored, so the command line keeps the record's
    // -b192.
    LoadLameSettingsFromText(s, u"[GENERAL]\nMode=Expert\n[EXPERT_BASIC]\nSettingsType=C\nBitrateType=C\n"
                                u"BitrateCBR=20\n"_s);
    EXPECT_EQ(GetEncodingParams(s, true), u"--cbr -b192 -q2"_s);
}

TEST(LoadLameSettings, LoadingTwiceGivesWhatWasSaved)
{
    TempEnvironment env;
    const QString path = env.filePath(u"minmax.ini"_s);
    EncoderSettings saved;
    saved.Mode = SettingsMode::Expert;
    saved.SettingsType = SettingsTypeChoice::rbLameCustom;
    // Quality off and min/max on: a state whose load result depends on what the record held before
    // loading.
    saved.chVbrQuality = false;
    saved.chVbrMinMax = true;
    ASSERT_TRUE(SaveLameSettings(saved, path));

    EncoderSettings loaded; // first start: quality on, min/max off
    // The first load starts from quality on and min/max off.
    ASSERT_TRUE(LoadLameSettings(loaded, path));
    EXPECT_EQ(loaded, saved);
    // With quality off the line has no quality switch; it carries the min/max bitrates -b128
    // -B256, the --vbr-new algorithm and -q2.
    EXPECT_EQ(GetEncodingParams(loaded, true), u"-b128 -B256 --vbr-new -q2"_s);
    // The second load starts from the record just loaded, with min/max already on, and must give
    // the same result.
    ASSERT_TRUE(LoadLameSettings(loaded, path));
    EXPECT_EQ(loaded, saved);
}

TEST(LoadLameSettings, MissingFileLoadsAsEmpty)
{
    TempEnvironment env;
    EncoderSettings s;
    s.Mode = SettingsMode::Expert;
    s.edUserParams = u"-x"_s;
    s.chCrc = true;
    // A missing file counts as success and loads like empty text: Mode falls back to Simple and
    // UserParams is cleared, while chCrc, not one of the five fallback keys, keeps true.
    EXPECT_TRUE(LoadLameSettings(s, env.filePath(u"nowhere.ini"_s)));
    EXPECT_EQ(s.Mode, SettingsMode::Simple);
    EXPECT_TRUE(s.edUserParams.isEmpty());
    EXPECT_TRUE(s.chCrc);
}

TEST(LoadLameSettings, BadInputLoadsWithoutHarm)
{
    TempEnvironment env;
    // One mebibyte of 'a', used both as a value and as a line with no '='.
    const QByteArray longValue(1024 * 1024, 'a');
    struct Case
    {
        const char *what;
        QByteArray bytes;
        std::function<void(const EncoderSettings &)> check;
    };
    const Case cases[] = {
        {"a 1 MB value is cut to 2047 characters", "[EXPERT_ADVANCED]\nUserParams=" + longValue + "\nCRC=0\n",
         [](const EncoderSettings &s) {
             // The value is cut to 2047 characters, and the key after it is still read.
             EXPECT_EQ(s.edUserParams, QString(2047, u'a'));
             EXPECT_FALSE(s.chCrc);
         }},
        {"a 1 MB line without a key", longValue + "\n[GENERAL]\nMode=Expert\n",
         [](const EncoderSettings &s) { EXPECT_EQ(s.Mode, SettingsMode::Expert); }},
        {"a key before any section is no key", "Mode=Expert\nCRC=0\n[GENERAL]\nCLParams=Decoding\n",
         [](const EncoderSettings &s) {
             // The file has a GENERAL section with no Mode key, so Mode falls back to Simple even
             // though the record was Expert. CRC=0 sits before any section and is ignored.
             EXPECT_EQ(s.Mode, SettingsMode::Simple);
             EXPECT_EQ(s.CLParams, CLParamsChoice::rbCLDecoding);
             EXPECT_TRUE(s.chCrc);
         }},
        {"the first of duplicate keys and sections wins",
         "[GENERAL]\nMode=Expert\nMode=Simple\n[SIMPLE]\nQuality=3\n[simple]\nQuality=5\n",
         [](const EncoderSettings &s) {
             // Section names match regardless of case, so "[simple]" repeats "[SIMPLE]", and the
             // first Quality wins.
             EXPECT_EQ(s.Mode, SettingsMode::Expert);
             EXPECT_EQ(s.tbSimpleQuality, 3);
         }},
        {"a quote on one side stays part of the value",
         "[GENERAL]\nMode=\"Simple\n[EXPERT_ADVANCED]\nUserParams=\"-x\nScalingVal=2'\nCRC=\"0\n",
         [](const EncoderSettings &s) {
             // A value with a quote on one side only keeps that quote: "\"Simple" is not read as
             // Simple, and "\"0" is not a valid check value, so chCrc stays true.
             EXPECT_EQ(s.Mode, SettingsMode::Expert);
             EXPECT_EQ(s.edUserParams, u"\"-x"_s);
             EXPECT_EQ(s.edScale, u"2'"_s);
             EXPECT_TRUE(s.chCrc);
         }},
        {"CR line ends and Latin-1 text", "[EXPERT_ADVANCED]\r\nUserParams=caf\xe9\r\nCRC=0\r\n",
         [](const EncoderSettings &s) {
             // The byte 0xE9 is not valid UTF-8 and is read as Latin-1 é. CR-LF line ends are
             // accepted.
             EXPECT_EQ(s.edUserParams, u"caf\u00e9"_s);
             EXPECT_FALSE(s.chCrc);
         }},
    };
    for (const Case &c : cases) {
        // The same path is rewritten for each case.
        const QString path = env.filePath(u"bad.ini"_s);
        writeFile(path, c.bytes);
        EncoderSettings s;
        // Non-default values, so the checks can tell which settings loading touched.
        s.Mode = SettingsMode::Expert;
        s.chCrc = true;
        EXPECT_TRUE(LoadLameSettings(s, path)) << c.what;
        SCOPED_TRACE(c.what);
        c.check(s);
    }
}

// Random bytes, an image, another program's INI file: loading any of them
// would silently reset every setting to its default.
TEST(LoadLameSettings, AFileThatHoldsNoLameSettingsIsRefusedAndChangesNothing)
{
    TempEnvironment env;
    // Fills 4096 bytes from a generator with the fixed seed 7, so each run sees the same bytes.
    QByteArray garbage(4096, '\0');
    QRandomGenerator generator(7);
    for (char &byte : garbage)
        byte = static_cast<char>(generator.bounded(256));
    // An existing empty file is refused here, while a missing file loads as empty text (see
    // MissingFileLoadsAsEmpty). A valid section followed by control bytes is refused too.
    const std::pair<const char *, QByteArray> cases[] = {
        {"random bytes", garbage},
        {"random bytes behind a UTF-16 mark", "\xFF\xFE" + garbage},
        {"a section name amid binary bytes", "[GENERAL]\nMode=Simple\n\x01\x02\x7f"},
        {"another program's INI file", "[Desktop Entry]\nName=Sonwick\n"},
        {"an empty file", ""},
    };
    for (const auto &[what, bytes] : cases) {
        SCOPED_TRACE(what);
        const QString path = env.filePath(u"odd.ini"_s);
        writeFile(path, bytes);
        EncoderSettings s;
        s.Mode = SettingsMode::Expert;
        s.edUserParams = u"-x"_s;
        const EncoderSettings before = s;
        QString error;
        // Refusal returns false, gives this exact message with the path in quotes, and leaves the
        // record unchanged.
        EXPECT_FALSE(LoadLameSettings(s, path, &error));
        EXPECT_EQ(error, u"\"%1\" is not a LAME settings file."_s.arg(path));
        EXPECT_EQ(s, before);
    }
}

// A settings file saved by an editor as UTF-16 or with a UTF-8 mark is read
// in its encoding, not taken for Latin-1 (which loses every key).
TEST(LoadLameSettings, FilesWithAByteOrderMarkAreReadInTheirEncoding)
{
    TempEnvironment env;
    // CR-LF line ends and characters outside Latin-1, so a wrong decoding would lose the keys or
    // change the text.
    const QString text =
        u"[GENERAL]\r\nMode=Expert\r\n[EXPERT_ADVANCED]\r\nUserParams=--tt \"Café ♫\"\r\nCRC=0\r\n"_s;
    for (const QStringConverter::Encoding encoding :
         {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        SCOPED_TRACE(int(encoding));
        // WriteBom puts the byte order mark of the chosen encoding in front of the encoded text.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QString path = env.filePath(u"marked.ini"_s);
        writeFile(path, encoder(text));
        EncoderSettings s;
        ASSERT_TRUE(LoadLameSettings(s, path));
        EXPECT_EQ(s.Mode, SettingsMode::Expert);
        EXPECT_EQ(s.edUserParams, u"--tt \"Café ♫\""_s);
        EXPECT_FALSE(s.chCrc);
        // Saved again, it is UTF-8 without a mark.
        ASSERT_TRUE(SaveLameSettings(s, path));
        const QByteArray saved = readFile(path);
        // On failure the first 16 bytes are printed in hex, which shows any mark left at the
        // start.
        EXPECT_TRUE(saved.startsWith("[GENERAL]")) << saved.left(16).toHex().toStdString();
        EXPECT_TRUE(saved.contains(u"UserParams=--tt \"Café ♫\""_s.toUtf8()));
    }
}

TEST(LoadLameSettings, UnreadableFileChangesNothing)
{
    TempEnvironment env;
    const QString folder = env.filePath(u"folder.ini"_s);
    QDir().mkpath(folder);
    EncoderSettings s;
    s.Mode = SettingsMode::Expert;
    s.edUserParams = u"-x"_s;
    const EncoderSettings before = s;
    QString error;
    // A folder cannot be read: loading fails with an error text and, unlike a missing file, resets
    // none of the five fallback keys.
    EXPECT_FALSE(LoadLameSettings(s, folder, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(s, before);
}
