/*
 * Builds LAME command lines from the encoder settings. Simple mode maps a few choices straight to
 * switches. Expert mode joins fixed-order groups of switches and passes them through
 * WithoutMissingSwitches with the encoder's capabilities, and decoding uses a short fixed set.
 * EncoderSwitches keeps the generated switches apart from the user's typed text: the preview
 * functions join both into one line with placeholders, while arguments() splits the typed text
 * into process arguments. Priority becomes a niceness in front of the preview, not a switch, and
 * UserParamsError checks the quoting of the typed text.
 */
#include "settings/encoder_settings.h"
#include "settings/number_boxes.h"
#include "settings/text_rules.h"

#include "platform/process_priority.h"

#include <QProcess>

#include <cstdlib>
#include <iterator>

namespace sonwick {

namespace {

using namespace Qt::StringLiterals;

// The leading blank separates the placeholders from the last switch; they are added to the
// non-batch encoding preview and to every decoding preview.
const QString Placeholders = u" <input_file> <output_file>"_s;

QString firstCharacter(const EncoderSettings &settings, const QString &list)
{
    // Used where LAME takes a single letter from a list entry's text, as for -e and --athaa-type;
    // an empty text gives an empty value.
    return ListText(settings, list).left(1);
}

// Switch and the box's number when the check is on and the box holds one
// that LAME accepts (an empty box or another text adds nothing).
QStringList checkedValue(const EncoderSettings &settings, bool checked, const QString &box,
                         const QString &option)
{
    const QString value = NumberBoxArgument(settings, box);
    // For example, a checked lowpass box holding 15000 gives "--lowpass", "15000" as two
    // arguments.
    if (checked && !value.isEmpty())
        return {option, value};
    return {};
}

QStringList simpleSwitches(const EncoderSettings &s)
{
    QStringList r;
    // Index 0 gives -q 2 and index 2 gives -q 7; any other index adds no -q.
    if (s.cbSimpleAlgorithm == 0)
        r << u"-q"_s << u"2"_s;
    else if (s.cbSimpleAlgorithm == 2)
        r << u"-q"_s << u"7"_s;

    if (s.Target == TargetChoice::rbSimpleBitrate) {
        const int bitrate = s.tbSimpleBitrate;
        r << u"--preset"_s;
        // "cbr" is added only for a standard bitrate with the CBR box checked, so 192 checked
        // gives "--preset cbr 192", while 192 unchecked gives "--preset 192".
        if (IsStandardBitrate(bitrate) && s.chSimpleCbr)
            r << u"cbr"_s;
        r << QString::number(bitrate);
    } else {
        // The slider runs opposite to -V: 10 gives -V 0, 7 gives -V 3, and 0 gives -V 10.
        r << u"-V"_s << QString::number(std::abs(s.tbSimpleQuality - 10));
        if (s.cbSimpleVbrAlgorithm == 1)
            r << u"--vbr-new"_s;
        else if (s.cbSimpleVbrAlgorithm == 2)
            r << u"--vbr-old"_s;
    }

    if (s.chSimpleMono)
        r << u"-m"_s << u"m"_s;
    return r;
}

QString presetName(int index)
{
    // Index 1 and any unknown index both give "standard".
    switch (index) {
    case 0:
        return u"medium"_s;
    case 2:
        return u"extreme"_s;
    case 3:
        return u"insane"_s;
    default:
        return u"standard"_s;
    }
}

QStringList bitrateSwitches(const EncoderSettings &s)
{
    QStringList r;
    switch (s.SettingsType) {
    case SettingsTypeChoice::rbLamePresets:
        r << u"--preset"_s << presetName(s.cbPresets);
        break;
    case SettingsTypeChoice::rbLameCustom:
        // The switch and its value form one argument here: a CBR list text of 128 gives "--cbr",
        // "-b128".
        if (s.BitrateType == BitrateTypeChoice::rbCbr)
            r << u"--cbr"_s << u"-b"_s + ListText(s, u"cbCbrBitrate"_s);
        if (s.BitrateType == BitrateTypeChoice::rbAbr)
            r << u"--abr"_s << NumberBoxArgument(s, u"edAbrBitrate"_s);
        if (s.BitrateType == BitrateTypeChoice::rbVbr) {
            // Also one argument: cbVbrQuality 4 gives "-V4".
            if (s.chVbrQuality)
                r << u"-V"_s + QString::number(s.cbVbrQuality);
            if (s.chVbrMinMax) {
                r << u"-b"_s + ListText(s, u"cbVbrMinBitrate"_s)
                  << u"-B"_s + ListText(s, u"cbVbrMaxBitrate"_s);
                // -F is added only together with the minimum and maximum bitrates.
                if (s.chEnforceMinBitrate)
                    r << u"-F"_s;
            }
        }
        break;
    case SettingsTypeChoice::rbFreeBitstream:
        r << u"--freeformat"_s << u"-b"_s << NumberBoxArgument(s, u"edFreeBitstream"_s);
        break;
    }
    return r;
}

// The VBR information tag and the VBR algorithm, where the bitrate varies.
// LAME reads a VBR algorithm after --abr as a switch to VBR and drops the
// ABR target, so ABR gets none.
QStringList vbrSwitches(const EncoderSettings &s)
{
    QStringList r;
    // Presets and custom ABR or VBR get the tag choice; custom CBR and the free bitstream get
    // nothing from this group.
    if (s.SettingsType == SettingsTypeChoice::rbLamePresets ||
        (s.SettingsType == SettingsTypeChoice::rbLameCustom && s.BitrateType != BitrateTypeChoice::rbCbr)) {
        // Index 1 gives -T and index 2 gives -t; any other index adds no tag switch.
        if (s.cbVbrTag == 1)
            r << u"-T"_s;
        else if (s.cbVbrTag == 2)
            r << u"-t"_s;
        const bool abr =
            s.SettingsType == SettingsTypeChoice::rbLameCustom && s.BitrateType == BitrateTypeChoice::rbAbr;
        if (!abr && s.cbVbrAlgorithm == 1)
            r << u"--vbr-new"_s;
        else if (!abr && s.cbVbrAlgorithm == 2)
            r << u"--vbr-old"_s;
    }
    return r;
}

QStringList channelModeSwitches(const EncoderSettings &s)
{
    // Auto adds no -m switch at all.
    switch (s.ChannelMode) {
    case ChannelModeChoice::rbStereo:
        return {u"-m"_s, u"s"_s};
    case ChannelModeChoice::rbJointStereo:
        return {u"-m"_s, u"j"_s};
    case ChannelModeChoice::rbForced:
        return {u"-m"_s, u"f"_s};
    case ChannelModeChoice::rbDualChannels:
        return {u"-m"_s, u"d"_s};
    case ChannelModeChoice::rbMono:
        return {u"-m"_s, u"m"_s};
    case ChannelModeChoice::rbChannelModeAuto:
        break;
    }
    return {};
}

QStringList qualitySwitches(const EncoderSettings &s)
{
    // Index 10 adds nothing; any other index is joined to -q, so 5 gives "-q5".
    if (s.cbAlgorithmQuality != 10)
        return {u"-q"_s + QString::number(s.cbAlgorithmQuality)};
    return {};
}

QStringList filterSwitches(const EncoderSettings &s)
{
    QStringList r;
    // Disabled filters give -k alone. Custom adds each checked filter that has a number in its
    // box. Resampling is added in every filter mode.
    if (s.Filters == FiltersChoice::rbFiltersDisable) {
        r << u"-k"_s;
    } else if (s.Filters == FiltersChoice::rbFiltersCustom) {
        r << checkedValue(s, s.chLFilter, u"edLFilter"_s, u"--lowpass"_s)
          << checkedValue(s, s.chLFilterWidth, u"edLFilterWidth"_s, u"--lowpass-width"_s)
          << checkedValue(s, s.chHFilter, u"edHFilter"_s, u"--highpass"_s)
          << checkedValue(s, s.chHFilterWidth, u"edHFilterWidth"_s, u"--highpass-width"_s);
    }
    if (s.chOutputFrequency)
        r << u"--resample"_s << ListText(s, u"cbOutputFrequency"_s);
    return r;
}

QStringList headerSwitches(const EncoderSettings &s)
{
    QStringList r;
    if (s.chCrc)
        r << u"-p"_s;
    if (s.chCopyright)
        r << u"-c"_s;
    // The check is positive and the switch negative, so -o is sent only when Original is
    // unchecked.
    if (!s.chOriginal)
        r << u"-o"_s;
    return r;
}

QStringList bitstreamSwitches(const EncoderSettings &s)
{
    QStringList r;
    if (s.chDisableBitR)
        r << u"--nores"_s;
    if (s.chISO)
        r << u"--strictly-enforce-ISO"_s;
    if (s.chDeEmphasis)
        r << u"-e"_s << firstCharacter(s, u"cbDeEmphasis"_s);
    return r;
}

QStringList replayGainSwitches(const EncoderSettings &s)
{
    switch (s.RGMode) {
    case RGModeChoice::rbRGFast:
        return {u"--replaygain-fast"_s};
    case RGModeChoice::rbRGAccurate:
        return {u"--replaygain-accurate"_s};
    case RGModeChoice::rbRGDisable:
        return {u"--noreplaygain"_s};
    case RGModeChoice::rbRGAuto:
        break;
    }
    return {};
}

QStringList rawInputSwitches(const EncoderSettings &s)
{
    QStringList r;
    // Raw input takes its sample rate and bit width from the list texts; -a is added only together
    // with raw input.
    if (s.chRaw) {
        r << u"-r"_s << u"-s"_s << ListText(s, u"cbInputFrequency"_s) << u"--bitwidth"_s
          << ListText(s, u"cbInputBitwidth"_s);
        if (s.chDownmix)
            r << u"-a"_s;
    }
    return r;
}

QStringList scalingSwitches(const EncoderSettings &s)
{
    // Each check adds its pair on its own, in the order: both channels, left, right.
    return checkedValue(s, s.chScale, u"edScale"_s, u"--scale"_s) +
           checkedValue(s, s.chScaleL, u"edScaleL"_s, u"--scale-l"_s) +
           checkedValue(s, s.chScaleR, u"edScaleR"_s, u"--scale-r"_s);
}

// The priority is never a switch (LAME on Linux refuses --priority): it sets
// the encoder process's niceness instead (EncoderNiceness).

QStringList assemblySwitches(const EncoderSettings &s)
{
    // Each checked box gives its own --noasm pair, so MMX and SSE together give "--noasm mmx
    // --noasm sse".
    QStringList r;
    if (s.chDisableMmx)
        r << u"--noasm"_s << u"mmx"_s;
    if (s.chDisable3dnow)
        r << u"--noasm"_s << u"3dnow"_s;
    if (s.chDisableSse)
        r << u"--noasm"_s << u"sse"_s;
    return r;
}

QStringList athSwitches(const EncoderSettings &s)
{
    // --noath is returned alone, and every other ATH choice is ignored then.
    if (s.chAthDisable)
        return {u"--noath"_s};
    QStringList r;
    if (s.chAthShort)
        r << u"--athshort"_s;
    if (s.chAthOnly)
        r << u"--athonly"_s;
    if (s.chAthType)
        r << u"--athtype"_s << ListText(s, u"cbAthType"_s);
    if (s.chAthLower)
        r << u"--athlower"_s << NumberBoxArgument(s, u"edAthLower"_s);
    if (s.chAthAAType)
        r << u"--athaa-type"_s << firstCharacter(s, u"cbAthAAType"_s);
    if (s.chAthAASensitivity)
        r << u"--athaa-sensitivity"_s << NumberBoxArgument(s, u"edAthAASensitivity"_s);
    return r;
}

QStringList otherSwitches(const EncoderSettings &s)
{
    QStringList r;
    if (s.chSwapBytes)
        r << u"-x"_s;
    if (s.chSubstep)
        r << u"--substep"_s << ListText(s, u"cbSubstep"_s);
    return r;
}

QStringList experimentalSwitches(const EncoderSettings &s)
{
    QStringList r;
    if (s.chExpX) {
        const QString n = NumberBoxArgument(s, u"edExpXN"_s);
        const QString m = NumberBoxArgument(s, u"edExpXM"_s);
        // -X needs the first number: 3 and 5 give "-X 3,5", 3 alone gives "-X 3", and an empty
        // first box drops -X.
        if (!n.isEmpty())
            r << u"-X"_s << (m.isEmpty() ? n : n + u","_s + m);
    }
    if (s.chExpY)
        r << u"-Y"_s;
    if (s.chExpZ) {
        const QString n = NumberBoxArgument(s, u"edExpZN"_s);
        // -Z is sent even without a number; the number only follows when the box holds one.
        r << u"-Z"_s;
        if (!n.isEmpty())
            r << n;
    }
    return r;
}

QStringList psychoacousticSwitches(const EncoderSettings &s)
{
    QStringList r;
    // Only one short-block switch is sent: noshort wins over short, and short wins over allshort.
    if (s.chPsyNoShort)
        r << u"--noshort"_s;
    else if (s.chPsyUseShort)
        r << u"--short"_s;
    else if (s.chPsyOnlyShort)
        r << u"--allshort"_s;
    r << checkedValue(s, s.chTonality, u"edTonality"_s, u"--cwlimit"_s);
    if (s.chDisableTemporal)
        r << u"--notemp"_s;
    if (s.chMSCriterion)
        r << u"--nssafejoint"_s;
    r << checkedValue(s, s.chMSTuning, u"edMSTuning"_s, u"--nsmsfix"_s)
      << checkedValue(s, s.chInterChannel, u"edInterChannel"_s, u"--interch"_s)
      << checkedValue(s, s.chNsBass, u"edNsBass"_s, u"--ns-bass"_s)
      << checkedValue(s, s.chNsAlto, u"edNsAlto"_s, u"--ns-alto"_s)
      << checkedValue(s, s.chNsTreble, u"edNsTreble"_s, u"--ns-treble"_s)
      << checkedValue(s, s.chNsSfb21, u"edNsSfb21"_s, u"--ns-sfb21"_s);
    if (s.chShortBlockThreshold) {
        const QString x = NumberBoxArgument(s, u"edShortBlockThresholdX"_s);
        const QString y = NumberBoxArgument(s, u"edShortBlockThresholdY"_s);
        // Both boxes are needed, so 2.5 and 10 give "--shortthreshold 2.5,10"; if either box is
        // empty, nothing is added.
        if (!x.isEmpty() && !y.isEmpty())
            r << u"--shortthreshold"_s << x + u","_s + y;
    }
    return r;
}

EncoderSwitches expertSwitches(const EncoderSettings &s)
{
    EncoderSwitches result;
    // The user's text is kept even when only it is used; the switch list is then empty.
    result.userParams = trimBlanksAndControls(s.edUserParams);
    if (s.chUseOnlyUserParams)
        return result;
    // This order of groups sets the order of the switches on the line.
    for (const auto group :
         {bitrateSwitches, vbrSwitches, channelModeSwitches, qualitySwitches, filterSwitches, headerSwitches,
          bitstreamSwitches, replayGainSwitches, rawInputSwitches, scalingSwitches, assemblySwitches,
          athSwitches, otherSwitches, experimentalSwitches, psychoacousticSwitches})
        result.switches << group(s);
    return result;
}

// The switches and the user's text joined by blanks; a switch without a
// text leaves its blanks, as the one-line form always showed it.
QString joined(const EncoderSwitches &s)
{
    QStringList parts = s.switches;
    if (!s.userParams.isEmpty())
        parts << s.userParams;
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString EncoderSwitches::text() const
{
    // Trimming removes the blanks left at the ends when either part is empty.
    return trimBlanksAndControls(joined(*this));
}

QStringList EncoderSwitches::arguments() const
{
    // splitCommand honours double quotes, so `--tt "My Song"` gives "--tt", "My Song". Each
    // removeOne drops only the first copy of a placeholder, which lets a pasted preview line lose
    // its placeholders. The typed arguments come after the generated switches.
    QStringList typed = QProcess::splitCommand(userParams);
    typed.removeOne(u"<input_file>"_s);
    typed.removeOne(u"<output_file>"_s);
    return switches + typed;
}

EncoderSwitches EncodingSwitches(const EncoderSettings &settings, const EncoderCapabilities &capabilities)
{
    if (settings.Mode == SettingsMode::Simple)
        return {simpleSwitches(settings), {}};
    EncoderSwitches result = expertSwitches(settings);
    // Only the generated switches are filtered; the user's text passes unchanged.
    result.switches = WithoutMissingSwitches(result.switches, capabilities);
    return result;
}

EncoderSwitches DecodingSwitches(const EncoderSettings &settings)
{
    EncoderSwitches result;
    // Decoding ignores every encoding choice except -t and -x; the user's text is still appended.
    result.switches << u"--decode"_s;
    if (settings.chDisableWavHeader)
        result.switches << u"-t"_s;
    if (settings.chSwapBytes)
        result.switches << u"-x"_s;
    result.userParams = trimBlanksAndControls(settings.edUserParams);
    return result;
}

QString GetEncodingParams(const EncoderSettings &settings, bool batch,
                          const EncoderCapabilities &capabilities)
{
    const QString text = joined(EncodingSwitches(settings, capabilities));
    // Batch mode leaves out the placeholders.
    return trimBlanksAndControls(batch ? text : text + Placeholders);
}

QString GetDecodingParams(const EncoderSettings &settings)
{
    return trimBlanksAndControls(joined(DecodingSwitches(settings)) + Placeholders);
}

std::optional<int> EncoderNiceness(const EncoderSettings &settings)
{
    // "0 - Idle" to "4 - Highest"; "LAME default" leaves the niceness alone.
    static constexpr int niceness[] = {19, 10, 0, -5, -10};
    // Any index outside 0 to 4 gives no niceness; for example, 1 gives 10 and 3 gives -5.
    if (settings.cbPriority < 0 || settings.cbPriority >= int(std::size(niceness)))
        return std::nullopt;
    return niceness[settings.cbPriority];
}

QString CommandLinePreviewText(const EncoderSettings &settings, const QString &lamePath, bool batch,
                               const EncoderCapabilities &capabilities)
{
    const QString params = settings.CLParams == CLParamsChoice::rbCLEncoding
                               ? GetEncodingParams(settings, batch, capabilities)
                               : GetDecodingParams(settings);
    // The niceness appears through NicePrefix in front of the LAME path, not among the switches.
    return NicePrefix(RunnableNiceness(EncoderNiceness(settings))) + lamePath + u" "_s + params;
}

QString UserParamsError(const QString &userParams)
{
    // Quotes match when a word after the switches still splits off as a word.
    const QStringList words = QProcess::splitCommand(userParams + u" <end>"_s);
    // With an open quote, `--tt "a <end>` keeps the marker inside the quoted word, so the last
    // word is not "<end>". Empty text splits to just "<end>" and reports no error.
    if (!words.isEmpty() && words.last() == u"<end>"_s)
        return {};
    return u"The additional parameters hold an unmatched double quote (\"); close it or remove it."_s;
}

} // namespace sonwick
