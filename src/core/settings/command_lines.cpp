#include "settings/encoder_settings.h"
#include "settings/text_rules.h"

#include <cstdlib>

namespace sonwick {

namespace {

using namespace Qt::StringLiterals;

const QString Placeholders = u" <input_file> <output_file>"_s;

QString firstCharacter(const EncoderSettings &settings, const QString &list)
{
    return ListText(settings, list).left(1);
}

// Switch and trimmed text when the check is on and the text is not blank.
QStringList checkedValue(bool checked, const QString &text, const QString &option)
{
    const QString value = trimBlanksAndControls(text);
    if (checked && !value.isEmpty())
        return {option, value};
    return {};
}

// The number of an up-down pair: its text when that is a whole number, else
// the last valid number. `trimmed` says whether the text is trimmed first.
QString numberArgument(const NumberValue &value, bool trimmed)
{
    const QString text = trimmed ? trimBlanksAndControls(value.text) : value.text;
    return parseWholeNumber(text) ? text : QString::number(value.number);
}

QStringList simpleSwitches(const EncoderSettings &s)
{
    QStringList r;
    if (s.cbSimpleAlgorithm == 0)
        r << u"-q"_s << u"2"_s;
    else if (s.cbSimpleAlgorithm == 2)
        r << u"-q"_s << u"7"_s;

    if (s.Target == TargetChoice::rbSimpleBitrate) {
        const int bitrate = s.tbSimpleBitrate;
        r << u"--preset"_s;
        if (IsStandardBitrate(bitrate) && s.chSimpleCbr)
            r << u"cbr"_s;
        r << QString::number(bitrate);
    } else {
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
        if (s.BitrateType == BitrateTypeChoice::rbCbr)
            r << u"--cbr"_s << u"-b"_s + ListText(s, u"cbCbrBitrate"_s);
        if (s.BitrateType == BitrateTypeChoice::rbAbr)
            r << u"--abr"_s << numberArgument(s.udAbrBitrate, false);
        if (s.BitrateType == BitrateTypeChoice::rbVbr) {
            if (s.chVbrQuality)
                r << u"-V"_s + QString::number(s.cbVbrQuality);
            if (s.chVbrMinMax) {
                r << u"-b"_s + ListText(s, u"cbVbrMinBitrate"_s) << u"-B"_s + ListText(s, u"cbVbrMaxBitrate"_s);
                if (s.chEnforceMinBitrate)
                    r << u"-F"_s;
            }
        }
        break;
    case SettingsTypeChoice::rbFreeBitstream:
        r << u"--freeformat"_s << u"-b"_s << numberArgument(s.udFreeBitstream, false);
        break;
    }
    return r;
}

// The VBR information tag and the VBR algorithm, where the bitrate varies.
QStringList vbrSwitches(const EncoderSettings &s)
{
    QStringList r;
    if (s.SettingsType == SettingsTypeChoice::rbLamePresets ||
        (s.SettingsType == SettingsTypeChoice::rbLameCustom && s.BitrateType != BitrateTypeChoice::rbCbr)) {
        if (s.cbVbrTag == 1)
            r << u"-T"_s;
        else if (s.cbVbrTag == 2)
            r << u"-t"_s;
        if (s.cbVbrAlgorithm == 1)
            r << u"--vbr-new"_s;
        else if (s.cbVbrAlgorithm == 2)
            r << u"--vbr-old"_s;
    }
    return r;
}

QStringList channelModeSwitches(const EncoderSettings &s)
{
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
    if (s.cbAlgorithmQuality != 10)
        return {u"-q"_s + QString::number(s.cbAlgorithmQuality)};
    return {};
}

QStringList filterSwitches(const EncoderSettings &s)
{
    QStringList r;
    if (s.Filters == FiltersChoice::rbFiltersDisable) {
        r << u"-k"_s;
    } else if (s.Filters == FiltersChoice::rbFiltersCustom) {
        r << checkedValue(s.chLFilter, s.edLFilter, u"--lowpass"_s)
          << checkedValue(s.chLFilterWidth, s.edLFilterWidth, u"--lowpass-width"_s)
          << checkedValue(s.chHFilter, s.edHFilter, u"--highpass"_s)
          << checkedValue(s.chHFilterWidth, s.edHFilterWidth, u"--highpass-width"_s);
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
    return checkedValue(s.chScale, s.edScale, u"--scale"_s) + checkedValue(s.chScaleL, s.edScaleL, u"--scale-l"_s) +
           checkedValue(s.chScaleR, s.edScaleR, u"--scale-r"_s);
}

// Shared by encoding and decoding.
QStringList prioritySwitches(const EncoderSettings &s)
{
    if (s.cbPriority != 5)
        return {u"--priority"_s, firstCharacter(s, u"cbPriority"_s)};
    return {};
}

QStringList assemblySwitches(const EncoderSettings &s)
{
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
        r << u"--athlower"_s << numberArgument(s.udAthLower, true);
    if (s.chAthAAType)
        r << u"--athaa-type"_s << firstCharacter(s, u"cbAthAAType"_s);
    if (s.chAthAASensitivity)
        r << u"--athaa-sensitivity"_s << numberArgument(s.udAthAASensitivity, true);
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
        const QString n = trimBlanksAndControls(s.edExpXN);
        const QString m = trimBlanksAndControls(s.edExpXM);
        if (!n.isEmpty())
            r << u"-X"_s << (m.isEmpty() ? n : n + u","_s + m);
    }
    if (s.chExpY)
        r << u"-Y"_s;
    if (s.chExpZ) {
        const QString n = trimBlanksAndControls(s.edExpZN);
        r << u"-Z"_s;
        if (!n.isEmpty())
            r << n;
    }
    return r;
}

QStringList psychoacousticSwitches(const EncoderSettings &s)
{
    QStringList r;
    if (s.chPsyNoShort)
        r << u"--noshort"_s;
    else if (s.chPsyUseShort)
        r << u"--short"_s;
    else if (s.chPsyOnlyShort)
        r << u"--allshort"_s;
    r << checkedValue(s.chTonality, s.edTonality, u"--cwlimit"_s);
    if (s.chDisableTemporal)
        r << u"--notemp"_s;
    if (s.chMSCriterion)
        r << u"--nssafejoint"_s;
    r << checkedValue(s.chMSTuning, s.edMSTuning, u"--nsmsfix"_s)
      << checkedValue(s.chInterChannel, s.edInterChannel, u"--interch"_s)
      << checkedValue(s.chNsBass, s.edNsBass, u"--ns-bass"_s) << checkedValue(s.chNsAlto, s.edNsAlto, u"--ns-alto"_s)
      << checkedValue(s.chNsTreble, s.edNsTreble, u"--ns-treble"_s)
      << checkedValue(s.chNsSfb21, s.edNsSfb21, u"--ns-sfb21"_s);
    if (s.chShortBlockThreshold) {
        const QString x = trimBlanksAndControls(s.edShortBlockThresholdX);
        const QString y = trimBlanksAndControls(s.edShortBlockThresholdY);
        if (!x.isEmpty() && !y.isEmpty())
            r << u"--shortthreshold"_s << x + u","_s + y;
    }
    return r;
}

EncoderSwitches expertSwitches(const EncoderSettings &s)
{
    EncoderSwitches result;
    result.userParams = trimBlanksAndControls(s.edUserParams);
    if (s.chUseOnlyUserParams)
        return result;
    for (const auto group : {bitrateSwitches, vbrSwitches, channelModeSwitches, qualitySwitches, filterSwitches,
                             headerSwitches, bitstreamSwitches, replayGainSwitches, rawInputSwitches,
                             scalingSwitches, prioritySwitches, assemblySwitches, athSwitches, otherSwitches,
                             experimentalSwitches, psychoacousticSwitches})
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
    return trimBlanksAndControls(joined(*this));
}

EncoderSwitches EncodingSwitches(const EncoderSettings &settings)
{
    if (settings.Mode == SettingsMode::Simple)
        return {simpleSwitches(settings), {}};
    return expertSwitches(settings);
}

EncoderSwitches DecodingSwitches(const EncoderSettings &settings)
{
    EncoderSwitches result;
    result.switches << u"--decode"_s << prioritySwitches(settings);
    if (settings.chDisableWavHeader)
        result.switches << u"-t"_s;
    if (settings.chSwapBytes)
        result.switches << u"-x"_s;
    result.userParams = trimBlanksAndControls(settings.edUserParams);
    return result;
}

QString GetEncodingParams(const EncoderSettings &settings, bool batch)
{
    const QString text = joined(EncodingSwitches(settings));
    return trimBlanksAndControls(batch ? text : text + Placeholders);
}

QString GetDecodingParams(const EncoderSettings &settings)
{
    return trimBlanksAndControls(joined(DecodingSwitches(settings)) + Placeholders);
}

QString CommandLinePreviewText(const EncoderSettings &settings, const QString &lamePath, bool batch)
{
    const QString params = settings.CLParams == CLParamsChoice::rbCLEncoding
                               ? GetEncodingParams(settings, batch)
                               : GetDecodingParams(settings);
    return lamePath + u" "_s + params;
}

} // namespace sonwick
