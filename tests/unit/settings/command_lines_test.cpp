/*
 * Pins the exact command lines that the settings produce for the LAME encoder and decoder, so any
 * change in switch order, spacing or fallback shows up as a text difference. Each case starts from
 * default settings through the expert() and simple() helpers, with a small lambda applying its
 * changes. The result goes to GetEncodingParams, GetDecodingParams, EncodingSwitches or
 * CommandLinePreviewText and is compared against a whole string. Further tests cover number boxes
 * that reject text outside LAME's range, the priority that becomes a nice value instead of a
 * switch, versions whose missing switches are left out, and quote checking of the user's own
 * parameters.
 */
#include "localization/lang.h"
#include "settings/encoder_settings.h"
#include "settings/number_boxes.h"
#include "settings_printer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

using Change = std::function<void(EncoderSettings &)>;

// Returns default settings in expert mode, then applies change if one was given. The mode is set
// before the change runs, so a change could still override it. With no argument this is the
// first-start expert state whose line is '--preset standard --vbr-new -q2'.
EncoderSettings expert(const Change &change = {})
{
    EncoderSettings s;
    s.Mode = SettingsMode::Expert;
    // Invoking an empty std::function throws std::bad_function_call, so this guard is what lets
    // the default argument mean "no change".
    if (change)
        change(s);
    return s;
}

// Same as expert() but in simple mode, whose first-start line is '-V 2 --vbr-new' rather than a
// preset.
EncoderSettings simple(const Change &change = {})
{
    EncoderSettings s;
    s.Mode = SettingsMode::Simple;
    if (change)
        change(s);
    return s;
}

// The rows using this expect '--cbr -b192 -m j' with no -q switch, so combo index 3 prints -b192
// and quality index 10 adds no quality switch.
void customCbr(EncoderSettings &s)
{
    s.SettingsType = SettingsTypeChoice::rbLameCustom;
    s.BitrateType = BitrateTypeChoice::rbCbr;
    s.cbCbrBitrate = 3;
    s.ChannelMode = ChannelModeChoice::rbJointStereo;
    s.cbAlgorithmQuality = 10;
}

// Only picks custom ABR; the bitrate box keeps its defaults, which the rows below expect to print
// as '--abr 192'.
void customAbr(EncoderSettings &s)
{
    s.SettingsType = SettingsTypeChoice::rbLameCustom;
    s.BitrateType = BitrateTypeChoice::rbAbr;
}

// Filter checks and boxes count only under this choice; under the default or disabled filters they
// are ignored.
void customFilters(EncoderSettings &s)
{
    s.Filters = FiltersChoice::rbFiltersCustom;
}

// One table row: a label streamed on failure, the settings, the batch flag and the exact text
// expected back.
struct EncodingCase
{
    const char *what;
    EncoderSettings settings;
    // True drops the trailing ' <input_file> <output_file>' from the encoding string, as the batch
    // rows show.
    bool batch;
    QString expected;
};

} // namespace

// Each row is compared with EXPECT_EQ, which does not stop the loop, so one run reports every
// failing row by its label.
TEST(EncodingParams, BuildsEveryKnownCommandLineExactly)
{
    // The placeholders follow a leading blank, so every non-batch encoding line ends in exactly
    // this suffix.
    const QString io = u" <input_file> <output_file>"_s;
    const QString tail = u" --vbr-new -q2"_s + io; // first-start steps 2 and 4 under presets or VBR
    const QString abrTail = u" -q2"_s + io;        // ABR takes no VBR algorithm
    // Each lambda changes only a few fields, so every row shows what those changes alone do to the
    // default expert line.
    const EncodingCase cases[] = {
        {"first start, expert", expert(), false,
         u"--preset standard --vbr-new -q2 <input_file> <output_file>"_s},
        {"first start, simple", simple(), false, u"-V 2 --vbr-new <input_file> <output_file>"_s},
        {"custom VBR with min/max and enforce", expert([](EncoderSettings &s) {
             // Custom VBR prints '-V2' with no space, unlike simple mode's '-V 2'. The min/max
             // check adds -b128 -B256 from the default boxes, and enforce adds -F before the tail.
             s.SettingsType = SettingsTypeChoice::rbLameCustom;
             s.chVbrMinMax = true;
             s.chEnforceMinBitrate = true;
         }),
         false, u"-V2 -b128 -B256 -F --vbr-new -q2 <input_file> <output_file>"_s},
        {"custom CBR, joint stereo, auto quality", expert(customCbr), false,
         u"--cbr -b192 -m j <input_file> <output_file>"_s},
        {"custom CBR in batch mode", expert(customCbr), true, u"--cbr -b192 -m j"_s},
        {"simple bitrate 200 ignores the CBR check", simple([](EncoderSettings &s) {
             // 200 is not a standard bitrate, so the CBR check is ignored and only '--preset 200'
             // is printed.
             s.Target = TargetChoice::rbSimpleBitrate;
             s.tbSimpleBitrate = 200;
             s.chSimpleCbr = true;
         }),
         false, u"--preset 200 <input_file> <output_file>"_s},
        {"simple bitrate 192 with CBR", simple([](EncoderSettings &s) {
             // The simple bitrate is left at its default of 192, a standard value, so CBR turns
             // the line into '--preset cbr 192'.
             s.Target = TargetChoice::rbSimpleBitrate;
             s.chSimpleCbr = true;
         }),
         false, u"--preset cbr 192 <input_file> <output_file>"_s},
        {"simple bitrate 193 with CBR", simple([](EncoderSettings &s) {
             s.Target = TargetChoice::rbSimpleBitrate;
             // 193 is not in the standard list either, so CBR is dropped exactly as for 200.
             s.tbSimpleBitrate = 193;
             s.chSimpleCbr = true;
         }),
         false, u"--preset 193 <input_file> <output_file>"_s},
        {"simple algorithm, quality ends, old VBR, mono", simple([](EncoderSettings &s) {
             // The expected lines fit -V being 10 minus the quality slider: 1 gives 9, 10 gives 0,
             // and the default 8 gives the first-start -V 2. Algorithm index 0 prints -q 2, VBR
             // algorithm index 2 prints --vbr-old, and mono adds -m m.
             s.cbSimpleAlgorithm = 0;
             s.tbSimpleQuality = 1;
             s.cbSimpleVbrAlgorithm = 2;
             s.chSimpleMono = true;
         }),
         false, u"-q 2 -V 9 --vbr-old -m m <input_file> <output_file>"_s},
        {"simple fast algorithm, quality 10, auto VBR", simple([](EncoderSettings &s) {
             // Algorithm index 2 prints -q 7, and VBR algorithm index 0 adds no --vbr switch at
             // all.
             s.cbSimpleAlgorithm = 2;
             s.tbSimpleQuality = 10;
             s.cbSimpleVbrAlgorithm = 0;
         }),
         false, u"-q 7 -V 0 <input_file> <output_file>"_s},
        {"simple mode ignores the user parameters", simple([](EncoderSettings &s) {
             // Simple mode ignores both the user text and the only-user flag, so the line equals
             // the first-start simple one.
             s.edUserParams = u"--foo"_s;
             s.chUseOnlyUserParams = true;
         }),
         false, u"-V 2 --vbr-new <input_file> <output_file>"_s},
        {"only user parameters, empty", expert([](EncoderSettings &s) { s.chUseOnlyUserParams = true; }),
         false, u"<input_file> <output_file>"_s},
        {"only user parameters, empty, batch",
         expert([](EncoderSettings &s) { s.chUseOnlyUserParams = true; }), true, u""_s},
        {"only user parameters drop every other switch", expert([](EncoderSettings &s) {
             // Like the empty only-user rows, no leading blank remains once the generated switches
             // are dropped. CRC and ATH switches vanish, and the user text loses its leading
             // blanks and trailing tab.
             s.chUseOnlyUserParams = true;
             s.edUserParams = u"  -b 96 --noreplaygain\t"_s;
             s.chCrc = true;
             s.chAthDisable = true;
         }),
         false, u"-b 96 --noreplaygain <input_file> <output_file>"_s},
        {"user parameters appended, trimmed",
         expert([](EncoderSettings &s) { s.edUserParams = u" --foo \n"_s; }), false,
         u"--preset standard --vbr-new -q2 --foo <input_file> <output_file>"_s},
        {"checked lowpass with a blank box adds nothing", expert([](EncoderSettings &s) {
             // A box of blanks trims to empty, so the checked lowpass adds nothing and the line
             // stays at the default.
             customFilters(s);
             s.chLFilter = true;
             s.edLFilter = u"   "_s;
         }),
         false, u"--preset standard"_s + tail},
        {"lowpass ignored under default filters", expert([](EncoderSettings &s) {
             // Under default filters even a checked lowpass with a valid number is ignored.
             s.chLFilter = true;
             s.edLFilter = u"16"_s;
         }),
         false, u"--preset standard"_s + tail},
        {"custom filters in order, trimmed", expert([](EncoderSettings &s) {
             // The pairs are set in reverse, yet the output order is lowpass, lowpass width,
             // highpass, highpass width, so the order is fixed by the builder. ' 1 ' is trimmed to
             // '1'.
             customFilters(s);
             s.chHFilterWidth = true;
             s.edHFilterWidth = u" 1 "_s;
             s.chHFilter = true;
             s.edHFilter = u"0.1"_s;
             s.chLFilterWidth = true;
             s.edLFilterWidth = u"2"_s;
             s.chLFilter = true;
             s.edLFilter = u"16"_s;
         }),
         false,
         u"--preset standard --vbr-new -q2 --lowpass 16 --lowpass-width 2 --highpass 0.1 --highpass-width 1"_s +
             io},
        {"disabled filters ignore the custom pairs", expert([](EncoderSettings &s) {
             // Disabled filters print -k and skip the custom pairs entirely.
             s.Filters = FiltersChoice::rbFiltersDisable;
             s.chLFilter = true;
             s.edLFilter = u"16"_s;
         }),
         false, u"--preset standard --vbr-new -q2 -k"_s + io},
        {"ABR with letters uses the last valid number", expert([](EncoderSettings &s) {
             // Letters are not a number, so the box's stored number is used in place of its text,
             // here the default 192.
             customAbr(s);
             s.udAbrBitrate.text = u"abc"_s;
         }),
         false, u"--abr 192"_s + abrTail},
        {"ABR with 999, outside its range, uses the last valid number", expert([](EncoderSettings &s) {
             customAbr(s);
             // 999 parses but lies outside the ABR range, so it falls back to the stored number
             // just like letters.
             s.udAbrBitrate.text = u"999"_s;
         }),
         false, u"--abr 192"_s + abrTail},
        {"ABR text within its range is taken as a number", expert([](EncoderSettings &s) {
             customAbr(s);
             // The leading blank is trimmed before parsing, so ' 128' is within range and printed
             // as 128.
             s.udAbrBitrate.text = u" 128"_s;
         }),
         false, u"--abr 128"_s + abrTail},
        {"ABR keeps the VBR tag but takes no VBR algorithm", expert([](EncoderSettings &s) {
             // Tag index 1 prints -T under ABR. Algorithm index 2, which prints --vbr-old under
             // presets, is dropped here, leaving only -q2.
             customAbr(s);
             s.cbVbrTag = 1;
             s.cbVbrAlgorithm = 2;
         }),
         false, u"--abr 192 -T -q2"_s + io},
        {"CBR drops the VBR tag and algorithm", expert([](EncoderSettings &s) {
             // Under CBR even tag index 2 is dropped, unlike ABR which keeps its tag.
             s.SettingsType = SettingsTypeChoice::rbLameCustom;
             s.BitrateType = BitrateTypeChoice::rbCbr;
             s.cbVbrTag = 2;
         }),
         false, u"--cbr -b192 -q2"_s + io},
        {"free bitstream drops the VBR tag and algorithm", expert([](EncoderSettings &s) {
             // The box's text 'x' is not used; the stored 640 is, printed as '-b 640' with a
             // space, unlike the CBR form '-b192'.
             s.SettingsType = SettingsTypeChoice::rbFreeBitstream;
             s.cbVbrTag = 1;
             s.udFreeBitstream = {u"x"_s, 640};
         }),
         false, u"--freeformat -b 640 -q2"_s + io},
        {"preset without selection falls back to standard",
         expert([](EncoderSettings &s) { s.cbPresets = NoSelection; }), false, u"--preset standard"_s + tail},
        {"presets, tag and old algorithm", expert([](EncoderSettings &s) {
             // Preset index 3 prints insane. Tag index 2 prints lower-case -t, against -T for
             // index 1. Algorithm index 2 swaps --vbr-new for --vbr-old.
             s.cbPresets = 3;
             s.cbVbrTag = 2;
             s.cbVbrAlgorithm = 2;
         }),
         false, u"--preset insane -t --vbr-old -q2"_s + io},
        {"VBR with quality off and min/max only", expert([](EncoderSettings &s) {
             // With the quality check off no -V is printed. Min index 13 and max index 0 print
             // -b32 and -B320, and without enforce there is no -F. The usual '--vbr-new -q2' tail
             // still follows.
             s.SettingsType = SettingsTypeChoice::rbLameCustom;
             s.chVbrQuality = false;
             s.chVbrMinMax = true;
             s.cbVbrMinBitrate = 13;
             s.cbVbrMaxBitrate = 0;
             s.chEnforceMinBitrate = false;
         }),
         false, u"-b32 -B320"_s + tail},
        {"lower ATH with an empty box uses the number", expert([](EncoderSettings &s) {
             // An empty ATH box falls back to its stored number, 0, instead of dropping the
             // switch. Contrast the blank lowpass box above, which adds nothing.
             s.chAthLower = true;
             s.udAthLower.text.clear();
         }),
         false, u"--preset standard --vbr-new -q2 --athlower 0"_s + io},
        {"ATH switches in order, numbers trimmed", expert([](EncoderSettings &s) {
             // The text ' 7 ' wins over the stored 3 because it trims to a valid number, and
             // negative text such as -5 passes for the sensitivity. The expected line fixes the
             // order: short, only, type, lower, aa-type, aa-sensitivity.
             s.chAthShort = true;
             s.chAthOnly = true;
             s.chAthType = true;
             s.chAthLower = true;
             s.udAthLower = {u" 7 "_s, 3};
             s.chAthAAType = true;
             s.cbAthAAType = 2;
             s.chAthAASensitivity = true;
             s.udAthAASensitivity = {u"-5"_s, -5};
         }),
         false,
         u"--preset standard --vbr-new -q2 --athshort --athonly --athtype 2 --athlower 7 --athaa-type 2"
         u" --athaa-sensitivity -5"_s +
             io},
        {"disabling ATH suppresses every other ATH switch", expert([](EncoderSettings &s) {
             // --noath replaces every other ATH switch whatever their checks hold.
             s.chAthDisable = true;
             s.chAthShort = true;
             s.chAthOnly = true;
             s.chAthType = true;
             s.chAthLower = true;
             s.chAthAAType = true;
             s.chAthAASensitivity = true;
         }),
         false, u"--preset standard --vbr-new -q2 --noath"_s + io},
        {"X with N empty and M set adds nothing", expert([](EncoderSettings &s) {
             // -X needs its N box; M on its own adds nothing.
             s.chExpX = true;
             s.edExpXM = u"5"_s;
         }),
         false, u"--preset standard"_s + tail},
        {"X with N only", expert([](EncoderSettings &s) {
             // With N alone the switch is '-X 3' with no comma.
             s.chExpX = true;
             s.edExpXN = u"3"_s;
         }),
         false, u"--preset standard --vbr-new -q2 -X 3"_s + io},
        {"X with N and M, then Y, then empty Z", expert([](EncoderSettings &s) {
             // N and M are joined by a comma. Z with an empty box prints a bare -Z, unlike X,
             // which needs N.
             s.chExpX = true;
             s.edExpXN = u"3"_s;
             s.edExpXM = u"5"_s;
             s.chExpY = true;
             s.chExpZ = true;
         }),
         false, u"--preset standard --vbr-new -q2 -X 3,5 -Y -Z"_s + io},
        {"Z with a value", expert([](EncoderSettings &s) {
             // Z's value is trimmed and follows after one blank.
             s.chExpZ = true;
             s.edExpZN = u" 1 "_s;
         }),
         false, u"--preset standard --vbr-new -q2 -Z 1"_s + io},
        {"short block threshold with only X adds nothing", expert([](EncoderSettings &s) {
             // The threshold needs both boxes; with X and Y both filled the full row below gets
             // '--shortthreshold 3,4'.
             s.chShortBlockThreshold = true;
             s.edShortBlockThresholdX = u"3"_s;
         }),
         false, u"--preset standard"_s + tail},
        {"no short blocks wins over the other two", expert([](EncoderSettings &s) {
             // --noshort wins, so neither --short nor --allshort appears.
             s.chPsyNoShort = true;
             s.chPsyUseShort = true;
             s.chPsyOnlyShort = true;
         }),
         false, u"--preset standard --vbr-new -q2 --noshort"_s + io},
        {"use short before only short", expert([](EncoderSettings &s) {
             // With both set only --short is printed, so use-short takes precedence over
             // only-short.
             s.chPsyUseShort = true;
             s.chPsyOnlyShort = true;
         }),
         false, u"--preset standard --vbr-new -q2 --short"_s + io},
        {"every remaining switch in its step's order", expert([](EncoderSettings &s) {
             // Setting all the rest at once makes the expected text fix the relative order of
             // every group. cbPriority 3 adds nothing because priority is no switch. An unchecked
             // original prints -o, the blank right scale adds no --scale-r, and tonality prints a
             // fixed '--cwlimit 8.8717'. The user text comes last, before the placeholders.
             s.ChannelMode = ChannelModeChoice::rbDualChannels;
             s.cbAlgorithmQuality = 0;
             s.chOutputFrequency = true;
             s.cbOutputFrequency = 7;
             s.chCrc = true;
             s.chCopyright = true;
             s.chOriginal = false;
             s.chDisableBitR = true;
             s.chISO = true;
             s.chDeEmphasis = true;
             s.cbDeEmphasis = 2;
             s.RGMode = RGModeChoice::rbRGAccurate;
             s.chRaw = true;
             s.cbInputFrequency = 4;
             s.cbInputBitwidth = 3;
             s.chDownmix = true;
             s.chScale = true;
             s.edScale = u"2"_s;
             s.chScaleL = true;
             s.edScaleL = u"0.5"_s;
             s.chScaleR = true;
             s.edScaleR = u" "_s;
             s.cbPriority = 3;
             s.chDisableMmx = true;
             s.chDisable3dnow = true;
             s.chDisableSse = true;
             s.chSwapBytes = true;
             s.chSubstep = true;
             s.cbSubstep = 1;
             s.chPsyOnlyShort = true;
             s.chTonality = true;
             s.chDisableTemporal = true;
             s.chMSCriterion = true;
             s.chMSTuning = true;
             s.edMSTuning = u"1.5"_s;
             s.chInterChannel = true;
             s.edInterChannel = u"0.2"_s;
             s.chNsBass = true;
             s.edNsBass = u"-1"_s;
             s.chNsAlto = true;
             s.edNsAlto = u"-2"_s;
             s.chNsTreble = true;
             s.edNsTreble = u"-3"_s;
             s.chNsSfb21 = true;
             s.edNsSfb21 = u"-4"_s;
             s.chShortBlockThreshold = true;
             s.edShortBlockThresholdX = u"3"_s;
             s.edShortBlockThresholdY = u"4"_s;
             s.edUserParams = u"--verbose"_s;
         }),
         false,
         u"--preset standard --vbr-new -m d -q0 --resample 11.025 -p -c -o --nores --strictly-enforce-ISO"
         u" -e c --replaygain-accurate -r -s 22.05 --bitwidth 8 -a --scale 2 --scale-l 0.5"
         u" --noasm mmx --noasm 3dnow --noasm sse -x --substep 1 --allshort --cwlimit 8.8717 --notemp"
         u" --nssafejoint --nsmsfix 1.5 --interch 0.2 --ns-bass -1 --ns-alto -2 --ns-treble -3 --ns-sfb21 -4"
         u" --shortthreshold 3,4 --verbose <input_file> <output_file>"_s},
        {"stereo, forced, mono and ReplayGain fast/disable", expert([](EncoderSettings &s) {
             // Forced channels print -m f before -q2. De-emphasis with its box untouched prints -e
             // n, and disabled ReplayGain prints --noreplaygain.
             s.ChannelMode = ChannelModeChoice::rbForced;
             s.RGMode = RGModeChoice::rbRGDisable;
             s.chDeEmphasis = true;
         }),
         false, u"--preset standard --vbr-new -m f -q2 -e n --noreplaygain"_s + io},
    };
    for (const EncodingCase &c : cases)
        EXPECT_EQ(GetEncodingParams(c.settings, c.batch), c.expected) << c.what;
}

// Batch mode drops the placeholders, so each piece lands at a known spot: the channel switch
// between --vbr-new and -q2, the ReplayGain switch after -q2.
TEST(EncodingParams, ChannelAndReplayGainWordsForEveryOption)
{
    const std::pair<ChannelModeChoice, QString> channels[] = {
        {ChannelModeChoice::rbStereo, u" -m s"_s}, {ChannelModeChoice::rbJointStereo, u" -m j"_s},
        {ChannelModeChoice::rbForced, u" -m f"_s}, {ChannelModeChoice::rbDualChannels, u" -m d"_s},
        {ChannelModeChoice::rbMono, u" -m m"_s},
    };
    for (const auto &[mode, piece] : channels) {
        const EncoderSettings s = expert([mode](EncoderSettings &x) { x.ChannelMode = mode; });
        EXPECT_EQ(GetEncodingParams(s, true), u"--preset standard --vbr-new"_s + piece + u" -q2"_s);
    }
    const std::pair<RGModeChoice, QString> gains[] = {
        {RGModeChoice::rbRGFast, u" --replaygain-fast"_s},
        {RGModeChoice::rbRGAccurate, u" --replaygain-accurate"_s},
        {RGModeChoice::rbRGDisable, u" --noreplaygain"_s},
    };
    for (const auto &[mode, piece] : gains) {
        const EncoderSettings s = expert([mode](EncoderSettings &x) { x.RGMode = mode; });
        EXPECT_EQ(GetEncodingParams(s, true), u"--preset standard --vbr-new -q2"_s + piece);
    }
}

// Decoding always starts with --decode, and encoding choices do not reach it. The user text is
// appended in both modes.
TEST(DecodingParams, BuildsEveryKnownCommandLineExactly)
{
    struct Case
    {
        const char *what;
        EncoderSettings settings;
        QString expected;
    };
    const Case cases[] = {
        {"first start", simple(), u"--decode <input_file> <output_file>"_s},
        {"priority, no WAV header, swap, user switch", expert([](EncoderSettings &s) {
             // Priority index 2 adds nothing. No WAV header prints -t, swap prints -x, and the
             // user text follows trimmed.
             s.cbPriority = 2;
             s.chDisableWavHeader = true;
             s.chSwapBytes = true;
             s.edUserParams = u" --quiet "_s;
         }),
         u"--decode -t -x --quiet <input_file> <output_file>"_s},
        {"only-user-parameters has no effect", expert([](EncoderSettings &s) {
             // Only-user is an encoding option: the decoding line still keeps its own -x.
             s.chUseOnlyUserParams = true;
             s.chSwapBytes = true;
             s.edUserParams = u"--quiet"_s;
         }),
         u"--decode -x --quiet <input_file> <output_file>"_s},
        {"user parameters also in simple mode",
         simple([](EncoderSettings &s) { s.edUserParams = u"--quiet"_s; }),
         u"--decode --quiet <input_file> <output_file>"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetDecodingParams(c.settings), c.expected) << c.what;
}

// Each switch and each typed value is one argument; the user's own text is
// kept as typed, and the one-line form joins them all with blanks.
TEST(EncodingSwitches, AreSeparateArgumentsWithTheUsersTextKeptAsTyped)
{
    // The lowpass text has outer blanks and the user text has a doubled blank inside quotes, which
    // tells number-box trimming apart from keeping the user's text.
    const EncoderSettings s = expert([](EncoderSettings &e) {
        e.Filters = FiltersChoice::rbFiltersCustom;
        e.chLFilter = true;
        e.edLFilter = u" 17.5 "_s; // a number box: only a number LAME takes, trimmed
        e.chDisableMmx = true;
        e.edUserParams = u" --tt \"My  Song\" "_s;
    });
    // The generated switches come back as a list, with the user's text held apart in userParams;
    // text() joins them with single blanks.
    const EncoderSwitches switches = EncodingSwitches(s);
    const qsizetype lowpass = switches.switches.indexOf(u"--lowpass"_s);
    // ASSERT stops the test here if --lowpass is absent, so the next line never reads an unrelated
    // item.
    ASSERT_GE(lowpass, 0);
    // The value is its own item right after its switch, already trimmed.
    EXPECT_EQ(switches.switches.value(lowpass + 1), u"17.5"_s);
    // Joining with '|' shows --noasm and mmx are two adjacent items, not one item containing a
    // blank.
    EXPECT_TRUE(switches.switches.join(u'|').contains(u"--noasm|mmx"_s));
    // userParams is trimmed only at its ends; the quotes and the doubled inner blank remain.
    EXPECT_EQ(switches.userParams, u"--tt \"My  Song\""_s);
    // text() equals the batch encoding string, so it never holds placeholders.
    EXPECT_EQ(switches.text(), GetEncodingParams(s, true));

    EncoderSettings onlyUsers = s;
    onlyUsers.chUseOnlyUserParams = true;
    // With only-user set the list is empty, and text() is just the user's text with no leading
    // blank.
    EXPECT_TRUE(EncodingSwitches(onlyUsers).switches.isEmpty());
    EXPECT_EQ(EncodingSwitches(onlyUsers).text(), u"--tt \"My  Song\""_s);
    // Decoding switches hold only --decode here: the filter and asm choices do not apply, and the
    // user text is kept apart.
    EXPECT_EQ(DecodingSwitches(s).switches, QStringList({u"--decode"_s}));
}

// What the encoder gets: the switches as they are, the user's text split
// once as typed, and no file placeholder typed among them.
TEST(EncodingSwitches, ArgumentsSplitTheUsersTextOnce)
{
    const EncoderSettings s = expert([](EncoderSettings &e) {
        // Mixes double quotes, single quotes and typed placeholders to show which of them
        // arguments() honours.
        e.edUserParams = u" --tt \"My  Song\" <input_file> --ta 'x y' <output_file>"_s;
    });
    const EncoderSwitches encoding = EncodingSwitches(s);
    // Double quotes group and are removed while the inner blanks stay. Single quotes do not group,
    // so 'x y' splits in two with the quotes kept. The typed placeholders are dropped.
    const QStringList typed{u"--tt"_s, u"My  Song"_s, u"--ta"_s, u"'x"_s, u"y'"_s};
    EXPECT_EQ(encoding.arguments(), encoding.switches + typed);
    EXPECT_EQ(DecodingSwitches(s).arguments(), QStringList{u"--decode"_s} + typed);
    // With no user text arguments() adds nothing and, unlike GetEncodingParams, holds no
    // placeholders.
    EXPECT_EQ(EncodingSwitches(expert()).arguments(), EncodingSwitches(expert()).switches);
}

// The program path comes first as given, even with a blank in it, followed by one blank and the
// chosen parameter string.
TEST(CommandLinePreview, ShowsPathBlankAndTheChosenParameters)
{
    EncoderSettings s = expert();
    const QString lame = u"/opt/my lame/lame"_s;
    EXPECT_EQ(CommandLinePreviewText(s, lame),
              u"/opt/my lame/lame --preset standard --vbr-new -q2 <input_file> <output_file>"_s);
    s.CLParams = CLParamsChoice::rbCLDecoding;
    EXPECT_EQ(CommandLinePreviewText(s, lame), u"/opt/my lame/lame --decode <input_file> <output_file>"_s);
    // The decoding string keeps its placeholders in batch mode; the encoding string loses them.
    EXPECT_EQ(CommandLinePreviewText(s, lame, true),
              u"/opt/my lame/lame --decode <input_file> <output_file>"_s);
    // Back on encoding, batch mode drops the placeholders from the preview as well.
    s.CLParams = CLParamsChoice::rbCLEncoding;
    EXPECT_EQ(CommandLinePreviewText(s, lame, true), u"/opt/my lame/lame --preset standard --vbr-new -q2"_s);
}

// A default EncoderSettings shows 192 and 80. The quality text is the slider times ten: 1 gives
// 10, 10 gives 100.
TEST(SimpleValueTexts, ShowBitrateAndTenTimesQuality)
{
    EncoderSettings s;
    EXPECT_EQ(SimpleBitrateValueText(s), u"192"_s);
    EXPECT_EQ(SimpleQualityValueText(s), u"80"_s);
    s.tbSimpleQuality = 1;
    EXPECT_EQ(SimpleQualityValueText(s), u"10"_s);
    s.tbSimpleQuality = 10;
    EXPECT_EQ(SimpleQualityValueText(s), u"100"_s);
    // Only these kbps values are standard; 193 and 200 fail, which is why the simple CBR rows
    // above ignore the check.
    for (int kbps : {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320})
        EXPECT_TRUE(IsStandardBitrate(kbps)) << kbps;
    for (int kbps : {8, 31, 33, 193, 200, 319})
        EXPECT_FALSE(IsStandardBitrate(kbps)) << kbps;
}

// Each row sets one box by name, then checks both NumberBoxTextUsed and the piece that reaches the
// batch encoding string.
TEST(NumberBoxes, OnlyNumbersInLameRangeReachTheCommandLine)
{
    struct Case
    {
        const char *box;
        const char *text;
        bool used;
        const char *piece; // what the command line holds for the box
    };
    // Empty lowpass text counts as used yet prints nothing. '1,5' fails because only a dot marks
    // decimals, and '16k' fails on its trailing letter. Z's rejected 1.5 still leaves a bare -Z,
    // while ABR, free bitstream and ATH fall back to their stored numbers.
    const Case cases[] = {
        {"edLFilter", "16", true, " --lowpass 16"},
        {"edLFilter", " 19.5 ", true, " --lowpass 19.5"},
        {"edLFilter", "abc", false, ""},
        {"edLFilter", "16k", false, ""},
        {"edLFilter", "0", false, ""}, // LAME refuses a lowpass below 0.001 kHz
        {"edLFilter", "60000", false, ""},
        {"edLFilter", "", true, ""},
        {"edHFilterWidth", "-1", false, ""},
        {"edScale", "-0.5", true, " --scale -0.5"},
        {"edScale", "1,5", false, ""},
        {"edExpZN", "1.5", false, " -Z"},
        {"edAbrBitrate", "128", true, " --abr 128"},
        {"edAbrBitrate", "abc", false, " --abr 192"},
        {"edAbrBitrate", "999", false, " --abr 192"},
        {"edAbrBitrate", "", false, " --abr 192"},
        {"edFreeBitstream", "641", false, " --freeformat -b 192"},
        {"edAthLower", "-1", false, " --athlower 0"},
    };
    for (const Case &c : cases) {
        const QString box = QString::fromUtf8(c.box);
        SCOPED_TRACE(std::string(c.box) + " = '" + c.text + "'");
        EXPECT_EQ(NumberBoxTextUsed(box, QString::fromUtf8(c.text)), c.used);
        // Custom filters and all five checks are on, so each box would print the moment its text
        // is used.
        EncoderSettings s = expert([](EncoderSettings &x) {
            x.Filters = FiltersChoice::rbFiltersCustom;
            x.chLFilter = x.chHFilterWidth = x.chScale = x.chExpZ = x.chAthLower = true;
        });
        // The ABR and free bitstream boxes print only under their own settings type, so each row
        // switches to it first.
        if (box == u"edAbrBitrate"_s)
            customAbr(s);
        if (box == u"edFreeBitstream"_s)
            s.SettingsType = SettingsTypeChoice::rbFreeBitstream;
        // ASSERT ends the row when the name is not accepted, before the line is inspected.
        ASSERT_TRUE(SetSettingValue(s, box, QString::fromUtf8(c.text)));
        const QString params = GetEncodingParams(s, true);
        const QString piece = QString::fromUtf8(c.piece);
        // A rejected box must leave out these three switches. The Z, ABR, free bitstream and ATH
        // rows carry a non-empty piece instead.
        if (piece.isEmpty()) {
            EXPECT_FALSE(params.contains(u"--lowpass"_s) || params.contains(u"--highpass-width"_s) ||
                         params.contains(u"--scale"_s))
                << params.toStdString();
        } else {
            // Padding with blanks and matching the piece plus a blank stops ' --abr 192' from
            // matching inside ' --abr 1920', and still matches a piece at the very end.
            EXPECT_TRUE((u" "_s + params + u" "_s).contains(piece + u" "_s)) << params.toStdString();
        }
    }
    // Boxes that are not number boxes take any text and have no range.
    EXPECT_TRUE(NumberBoxTextUsed(u"edUserParams"_s, u"abc"_s)) << "not a number box";
    EXPECT_FALSE(NumberBoxRange(u"edUserParams"_s).has_value());
}

// Each priority index maps to a nice value for the encoder process, or to none for the last; no
// index ever adds a --priority switch.
TEST(LamePriority, IsNeverASwitchButTheEncoderNiceness)
{
    const std::optional<int> expected[] = {19, 10, 0, -5, -10, std::nullopt};
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        EncoderSettings s = expert([index](EncoderSettings &x) { x.cbPriority = index; });
        EXPECT_FALSE(GetEncodingParams(s, false).contains(u"--priority"_s));
        EXPECT_FALSE(GetDecodingParams(s).contains(u"--priority"_s));
        EXPECT_EQ(EncoderNiceness(s), expected[index]);
    }
    // The preview shows what runs: idle is always allowed.
    const EncoderSettings idle = expert([](EncoderSettings &x) { x.cbPriority = 0; });
    // Index 0 gives niceness 19, which the preview shows as a 'nice -n 19' prefix before the path.
    EXPECT_EQ(CommandLinePreviewText(idle, u"/usr/bin/lame"_s),
              u"nice -n 19 /usr/bin/lame --preset standard --vbr-new -q2 <input_file> <output_file>"_s);
    const EncoderSettings normal = expert([](EncoderSettings &x) { x.cbPriority = 2; });
    // Index 2 gives niceness 0, and the preview then carries no nice prefix.
    EXPECT_TRUE(CommandLinePreviewText(normal, u"lame"_s).startsWith(u"lame --preset"_s));
}

TEST(EncoderVersions, ASwitchTheVersionLacksIsLeftOut)
{
    // Capabilities come from a version string; an empty string yields no missing switches, so the
    // full line is built.
    const EncoderCapabilities newLame = CapabilitiesOfLameVersion(u"3.100"_s);
    const EncoderCapabilities oldLame = CapabilitiesOfLameVersion(u"3.97"_s);
    const EncoderCapabilities unknown = CapabilitiesOfLameVersion(QString());
    EXPECT_TRUE(newLame.lacks(u"--cwlimit"_s));
    EXPECT_FALSE(oldLame.lacks(u"--cwlimit"_s));
    EXPECT_TRUE(unknown.missingSwitches.isEmpty());

    const EncoderSettings tonality = expert([](EncoderSettings &s) { s.chTonality = true; });
    // Under 3.100 the whole '--cwlimit 8.8717' pair is left out, with no trailing blank.
    EXPECT_EQ(GetEncodingParams(tonality, true, newLame), u"--preset standard --vbr-new -q2"_s);
    EXPECT_EQ(GetEncodingParams(tonality, true, oldLame),
              u"--preset standard --vbr-new -q2 --cwlimit 8.8717"_s);
    // An unknown version builds the same line as one known to have the switch.
    EXPECT_EQ(GetEncodingParams(tonality, true, unknown), GetEncodingParams(tonality, true, oldLame));
    // The preview takes the same capabilities, so it matches what would run.
    EXPECT_EQ(CommandLinePreviewText(tonality, u"lame"_s, true, newLame),
              u"lame --preset standard --vbr-new -q2"_s);

    // Only switches the settings asked for and the version lacks are listed, so the defaults under
    // 3.100 report nothing.
    EXPECT_EQ(RequestedMissingSwitches(tonality, newLame), QStringList{u"--cwlimit"_s});
    EXPECT_EQ(RequestedMissingSwitches(tonality, oldLame), QStringList());
    EXPECT_EQ(RequestedMissingSwitches(expert(), newLame), QStringList());
    // A switch the user typed is the user's own: it is neither left out nor reported.
    const EncoderSettings typed = expert([](EncoderSettings &s) { s.edUserParams = u"--cwlimit 9"_s; });
    EXPECT_EQ(RequestedMissingSwitches(typed, newLame), QStringList());
    EXPECT_TRUE(GetEncodingParams(typed, true, newLame).endsWith(u"--cwlimit 9"_s));
    // The English message names the switch and the version.
    EXPECT_EQ(
        MissingSwitchesMessage({u"--cwlimit"_s}, newLame),
        u"The encoder settings ask for --cwlimit, which LAME 3.100 does not support; it is left out of the "
        u"command line."_s);
    // With the German file loaded the message is translated, and several switches are joined with
    // ', '. EXPECT_EQ does not return on failure, so CloseLangFile still runs.
    OpenLangFile(QStringLiteral(SONWICK_SOURCE_DIR "/data/lang/German.ini"));
    EXPECT_EQ(
        MissingSwitchesMessage({u"--cwlimit"_s, u"-Z"_s}, newLame),
        u"Die Encoder-Einstellungen verlangen --cwlimit, -Z, was LAME 3.100 nicht unterstützt; es wird in "
        u"der Befehlszeile weggelassen."_s);
    CloseLangFile();
}

TEST(UserParams, AnUnmatchedQuoteIsAnError)
{
    // Only an unmatched double quote counts, including a lone quote at the end; empty and balanced
    // text give an empty string.
    EXPECT_EQ(UserParamsError(QString()), QString());
    EXPECT_EQ(UserParamsError(u"--tt \"My Song\" --ta x"_s), QString());
    EXPECT_FALSE(UserParamsError(u"--tt \"My Song"_s).isEmpty());
    EXPECT_FALSE(UserParamsError(u"--tt \""_s).isEmpty());
}
