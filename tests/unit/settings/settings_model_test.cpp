/*
 * Checks the settings description table against the settings record, then the by-name readers and
 * writers built on it. Every check starts from a default-constructed EncoderSettings, which has
 * first-start values. SettingValue and SetSettingValue look up a control by name in
 * SettingDescriptions() and get or set one field. ApplySettingAsClick adds the rules that keep
 * partner controls consistent. RestoreDefaultLameSettings resets the record, and
 * CommandLinePreviewText then reads the result.
 */
#include "settings/encoder_settings.h"
#include "settings_printer.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace sonwick;
using namespace Qt::StringLiterals;

TEST(SettingDescriptions, FirstStartAndRestoredValuesMatchTheRecord)
{
    const EncoderSettings first;
    // A default-constructed record and FirstStartSettings() must agree, so either one can serve as
    // the first-start reference.
    EXPECT_EQ(FirstStartSettings(), first);
    QSet<QString> names;
    QSet<QString> keys;
    for (const SettingDescription &d : SettingDescriptions()) {
        SCOPED_TRACE(qPrintable(d.name));
        EXPECT_FALSE(names.contains(d.name));
        names.insert(d.name);
        // Sections are compared as written, but keys are upper-cased first, so two keys that
        // differ only in case still count as a collision within one section.
        const QString key = d.section + u'/' + d.key.toUpper();
        EXPECT_FALSE(keys.contains(key));
        keys.insert(key);
        // The record's initial values are the ones the table documents.
        EXPECT_EQ(SettingValue(first, d.name), d.firstStart);
        if (d.kind == SettingKind::List) {
            // A list's first-start value is an item index, so it must fall in [0, items.size()).
            EXPECT_GE(d.firstStart.toInt(), 0);
            EXPECT_LT(d.firstStart.toInt(), d.items.size());
        }
        if (d.kind == SettingKind::Choice) {
            // A choice needs one written word for each option, and its read fallback must be one
            // of those options, or a stored value that is not recognised would have nowhere to go.
            EXPECT_EQ(d.writtenWords.size(), d.options.size());
            EXPECT_TRUE(d.options.contains(d.readFallback));
        }
    }
    // Every control name finds its setting.
    for (const QString &control : SettingControlNames())
        EXPECT_NE(FindSetting(control), nullptr) << qPrintable(control);
    // An unknown control name yields a null description rather than a default.
    EXPECT_EQ(FindSetting(u"noSuchControl"_s), nullptr);
    // Index 13 is the last of these 14 items, which the later test relies on when it selects 13
    // and then 14.
    EXPECT_EQ(SettingItems(u"cbCbrBitrate"_s).size(), 14);
    EXPECT_EQ(SettingItems(u"cbAlgorithmQuality"_s).value(10), u"Auto"_s);
    EXPECT_EQ(SettingItems(u"cbOutputFrequency"_s).value(1), u"44.1"_s);
    EXPECT_EQ(ListText(first, u"cbVbrMinBitrate"_s), u"128"_s);
    EXPECT_EQ(ListText(first, u"cbVbrMaxBitrate"_s), u"256"_s);
}

TEST(SettingValues, ByNameForEveryKindOfControl)
{
    EncoderSettings s;
    EXPECT_EQ(SettingValue(s, u"chOriginal"_s), QVariant(true));
    // A choice read by its group name gives the chosen option's name, while the same choice read
    // by an option name gives a bool saying whether that option is the chosen one.
    EXPECT_EQ(SettingValue(s, u"Target"_s), QVariant(u"rbSimpleQuality"_s));
    EXPECT_EQ(SettingValue(s, u"rbSimpleQuality"_s), QVariant(true));
    EXPECT_EQ(SettingValue(s, u"rbSimpleBitrate"_s), QVariant(false));
    // The up-down and the edit box share one NumberValue: the up-down reads its number and the box
    // reads its text.
    EXPECT_EQ(SettingValue(s, u"udAbrBitrate"_s), QVariant(192));
    EXPECT_EQ(SettingValue(s, u"edAbrBitrate"_s), QVariant(u"192"_s));
    EXPECT_EQ(SettingValue(s, u"edTonality"_s), QVariant(u"8.8717"_s));
    // An unknown name gives an invalid QVariant rather than a default value.
    EXPECT_FALSE(SettingValue(s, u"nothing"_s).isValid());

    EXPECT_TRUE(SetSettingValue(s, u"rbCbr"_s, true));
    EXPECT_EQ(s.BitrateType, BitrateTypeChoice::rbCbr);
    // Clearing an option is accepted, hence true, but it leaves the choice as it was.
    EXPECT_TRUE(SetSettingValue(s, u"rbCbr"_s, false)); // an option is cleared only by choosing another
    EXPECT_EQ(s.BitrateType, BitrateTypeChoice::rbCbr);
    EXPECT_TRUE(SetSettingValue(s, u"ChannelMode"_s, u"rbMono"_s));
    EXPECT_EQ(s.ChannelMode, ChannelModeChoice::rbMono);
    // An option name outside the choice is refused, and the earlier choice stays.
    EXPECT_FALSE(SetSettingValue(s, u"ChannelMode"_s, u"rbNothing"_s));
    EXPECT_EQ(s.ChannelMode, ChannelModeChoice::rbMono);
    EXPECT_TRUE(SetSettingValue(s, u"Mode"_s, u"Expert"_s));
    EXPECT_EQ(s.Mode, SettingsMode::Expert);

    // Wrong types and unknown names are refused and change nothing.
    const EncoderSettings before = s;
    // A bool control refuses text, a text box refuses an int, and a list refuses a string index,
    // so no implicit conversion takes place.
    EXPECT_FALSE(SetSettingValue(s, u"chCrc"_s, u"yes"_s));
    EXPECT_FALSE(SetSettingValue(s, u"edScale"_s, 2));
    EXPECT_FALSE(SetSettingValue(s, u"cbPriority"_s, u"1"_s));
    EXPECT_FALSE(SetSettingValue(s, u"unknown"_s, true));
    EXPECT_EQ(s, before);
}

TEST(SettingValues, NumbersSlidersAndListsKeepWithinTheirBounds)
{
    EncoderSettings s;
    // A number box keeps what is typed; only a whole number within the bounds becomes the number.
    struct TextCase
    {
        const char *text;
        int number;
    };
    // Trace from 192: "abc" and "999" keep 192; "200" gives 200; " 150" gives 150, so a leading
    // blank is accepted; "7" is out of range and keeps 150; "310" gives 310, so the upper bound is
    // inclusive; "12x" and "" keep 310.
    const TextCase texts[] = {{"abc", 192}, {"999", 192}, {"200", 200}, {" 150", 150},
                              {"7", 150},   {"310", 310}, {"12x", 310}, {"", 310}};
    for (const TextCase &c : texts) {
        ASSERT_TRUE(SetSettingValue(s, u"edAbrBitrate"_s, QString::fromUtf8(c.text)));
        EXPECT_EQ(s.udAbrBitrate.text, QString::fromUtf8(c.text));
        EXPECT_EQ(s.udAbrBitrate.number, c.number) << c.text;
    }
    // Setting the number (the up-down) writes it into the box, clamped.
    ASSERT_TRUE(SetSettingValue(s, u"udAbrBitrate"_s, 1000));
    // 1000 is clamped to 310, and the text is rewritten to match.
    EXPECT_EQ(s.udAbrBitrate, (NumberValue{u"310"_s, 310}));
    // Below the lower bound, -101 becomes -100.
    ASSERT_TRUE(SetSettingValue(s, u"udAthAASensitivity"_s, -101));
    EXPECT_EQ(s.udAthAASensitivity, (NumberValue{u"-100"_s, -100}));

    ASSERT_TRUE(SetSettingValue(s, u"tbSimpleBitrate"_s, 400));
    // A slider clamps as well: 400 becomes 320, and 0 becomes 1.
    EXPECT_EQ(s.tbSimpleBitrate, 320);
    ASSERT_TRUE(SetSettingValue(s, u"tbSimpleQuality"_s, 0));
    EXPECT_EQ(s.tbSimpleQuality, 1);

    ASSERT_TRUE(SetSettingValue(s, u"cbCbrBitrate"_s, 13));
    EXPECT_EQ(ListText(s, u"cbCbrBitrate"_s), u"32"_s);
    ASSERT_TRUE(SetSettingValue(s, u"cbCbrBitrate"_s, 14));
    // An index one past the last item becomes NoSelection, and its text is empty.
    EXPECT_EQ(s.cbCbrBitrate, NoSelection);
    EXPECT_EQ(ListText(s, u"cbCbrBitrate"_s), QString());
}

TEST(ClickRules, KeepTheirPartnersConsistent)
{
    EncoderSettings s;
    // At least one of the two VBR checks stays on.
    ApplySettingAsClick(s, u"chVbrQuality"_s, false);
    EXPECT_TRUE(s.chVbrQuality);
    ApplySettingAsClick(s, u"chVbrMinMax"_s, true);
    // Once min/max is on, the quality check can be cleared. After that, clearing min/max is
    // refused, because it is now the only check left on.
    ApplySettingAsClick(s, u"chVbrQuality"_s, false);
    EXPECT_FALSE(s.chVbrQuality);
    EXPECT_TRUE(s.chVbrMinMax);
    ApplySettingAsClick(s, u"chVbrMinMax"_s, false);
    EXPECT_TRUE(s.chVbrMinMax);

    // Use-short and only-short exclude each other; no-short changes neither.
    ApplySettingAsClick(s, u"chPsyUseShort"_s, true);
    ApplySettingAsClick(s, u"chPsyOnlyShort"_s, true);
    EXPECT_FALSE(s.chPsyUseShort);
    EXPECT_TRUE(s.chPsyOnlyShort);
    ApplySettingAsClick(s, u"chPsyUseShort"_s, true);
    EXPECT_TRUE(s.chPsyUseShort);
    EXPECT_FALSE(s.chPsyOnlyShort);
    ApplySettingAsClick(s, u"chPsyNoShort"_s, true);
    EXPECT_TRUE(s.chPsyUseShort);

    // The three settings-type options form one choice.
    ApplySettingAsClick(s, u"rbFreeBitstream"_s, true);
    EXPECT_EQ(s.SettingsType, SettingsTypeChoice::rbFreeBitstream);
    // Choosing one option reads every other option of the group as false.
    EXPECT_EQ(SettingValue(s, u"rbLamePresets"_s), QVariant(false));
    EXPECT_EQ(SettingValue(s, u"rbLameCustom"_s), QVariant(false));
    rbLameCustomClick(s, u"rbLameCustom"_s);
    EXPECT_EQ(s.SettingsType, SettingsTypeChoice::rbLameCustom);
    // When called again for another control, the settings type stays custom.
    rbLameCustomClick(s, u"chCrc"_s);
    EXPECT_EQ(s.SettingsType, SettingsTypeChoice::rbLameCustom);
}

TEST(RestoreDefaults, RestoresWhatItRestoresAndKeepsTheRest)
{
    EncoderSettings s;
    s.Mode = SettingsMode::Expert;
    s.CLParams = CLParamsChoice::rbCLDecoding;
    s.SettingsType = SettingsTypeChoice::rbLameCustom;
    s.BitrateType = BitrateTypeChoice::rbCbr;
    s.chVbrQuality = false;
    s.chVbrMinMax = true;
    s.cbPresets = NoSelection;
    s.udAbrBitrate = {u"abc"_s, 250};
    s.tbSimpleBitrate = 8;
    s.chOriginal = false;
    s.chPsyOnlyShort = true;
    s.edUserParams = u"--verbose"_s;
    s.chUseOnlyUserParams = true;
    s.edTonality = u"12"_s;
    s.RGMode = RGModeChoice::rbRGDisable;

    // Every field set above differs from first start, so the comparison below shows which of them
    // the restore resets.
    RestoreDefaultLameSettings(s);

    EncoderSettings expected; // restored values equal first-start values except where the restore keeps
    expected.CLParams = CLParamsChoice::rbCLDecoding;
    expected.BitrateType = BitrateTypeChoice::rbCbr;
    expected.edTonality.clear();
    EXPECT_EQ(s, expected);
    // Checked separately, so the box text as well as the number is known to be back at its
    // first-start value after the invalid "abc".
    EXPECT_EQ(s.udAbrBitrate.text, u"192"_s);
    // Because CLParams is kept at decoding, the preview is just the decode form with its
    // placeholders.
    EXPECT_EQ(CommandLinePreviewText(s, u"lame"_s), u"lame --decode <input_file> <output_file>"_s);
}
