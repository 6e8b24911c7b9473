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

// Appends switch + trimmed text when the check is on and the text is not blank.
void appendChecked(QString &result, bool checked, const QString &text, const QString &option)
{
    const QString value = trimBlanksAndControls(text);
    if (checked && !value.isEmpty())
        result += option + value;
}

// The number of an up-down pair: its text when that is a whole number, else
// the last valid number. `trimmed` says whether the text is trimmed first.
QString numberArgument(const NumberValue &value, bool trimmed)
{
    const QString text = trimmed ? trimBlanksAndControls(value.text) : value.text;
    return parseWholeNumber(text) ? text : QString::number(value.number);
}

QString simpleParams(const EncoderSettings &s)
{
    QString r;
    if (s.cbSimpleAlgorithm == 0)
        r += u" -q 2"_s;
    else if (s.cbSimpleAlgorithm == 2)
        r += u" -q 7"_s;

    if (s.Target == TargetChoice::rbSimpleBitrate) {
        const int bitrate = s.tbSimpleBitrate;
        if (IsStandardBitrate(bitrate) && s.chSimpleCbr)
            r += u" --preset cbr "_s + QString::number(bitrate);
        else
            r += u" --preset "_s + QString::number(bitrate);
    } else {
        r += u" -V "_s + QString::number(std::abs(s.tbSimpleQuality - 10));
        if (s.cbSimpleVbrAlgorithm == 1)
            r += u" --vbr-new"_s;
        else if (s.cbSimpleVbrAlgorithm == 2)
            r += u" --vbr-old"_s;
    }

    if (s.chSimpleMono)
        r += u" -m m"_s;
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

QString expertParams(const EncoderSettings &s)
{
    QString r;

    // Bitrate
    switch (s.SettingsType) {
    case SettingsTypeChoice::rbLamePresets:
        r += u" --preset "_s + presetName(s.cbPresets);
        break;
    case SettingsTypeChoice::rbLameCustom:
        if (s.BitrateType == BitrateTypeChoice::rbCbr)
            r += u" --cbr -b"_s + ListText(s, u"cbCbrBitrate"_s);
        if (s.BitrateType == BitrateTypeChoice::rbAbr)
            r += u" --abr "_s + numberArgument(s.udAbrBitrate, false);
        if (s.BitrateType == BitrateTypeChoice::rbVbr) {
            if (s.chVbrQuality)
                r += u" -V"_s + QString::number(s.cbVbrQuality);
            if (s.chVbrMinMax) {
                r += u" -b"_s + ListText(s, u"cbVbrMinBitrate"_s);
                r += u" -B"_s + ListText(s, u"cbVbrMaxBitrate"_s);
                if (s.chEnforceMinBitrate)
                    r += u" -F"_s;
            }
        }
        break;
    case SettingsTypeChoice::rbFreeBitstream:
        r += u" --freeformat -b "_s + numberArgument(s.udFreeBitstream, false);
        break;
    }

    // VBR information tag and VBR algorithm
    if (s.SettingsType == SettingsTypeChoice::rbLamePresets ||
        (s.SettingsType == SettingsTypeChoice::rbLameCustom && s.BitrateType != BitrateTypeChoice::rbCbr)) {
        if (s.cbVbrTag == 1)
            r += u" -T"_s;
        else if (s.cbVbrTag == 2)
            r += u" -t"_s;
        if (s.cbVbrAlgorithm == 1)
            r += u" --vbr-new"_s;
        else if (s.cbVbrAlgorithm == 2)
            r += u" --vbr-old"_s;
    }

    switch (s.ChannelMode) {
    case ChannelModeChoice::rbStereo:
        r += u" -m s"_s;
        break;
    case ChannelModeChoice::rbJointStereo:
        r += u" -m j"_s;
        break;
    case ChannelModeChoice::rbForced:
        r += u" -m f"_s;
        break;
    case ChannelModeChoice::rbDualChannels:
        r += u" -m d"_s;
        break;
    case ChannelModeChoice::rbMono:
        r += u" -m m"_s;
        break;
    case ChannelModeChoice::rbChannelModeAuto:
        break;
    }

    if (s.cbAlgorithmQuality != 10)
        r += u" -q"_s + QString::number(s.cbAlgorithmQuality);

    if (s.Filters == FiltersChoice::rbFiltersDisable) {
        r += u" -k"_s;
    } else if (s.Filters == FiltersChoice::rbFiltersCustom) {
        appendChecked(r, s.chLFilter, s.edLFilter, u" --lowpass "_s);
        appendChecked(r, s.chLFilterWidth, s.edLFilterWidth, u" --lowpass-width "_s);
        appendChecked(r, s.chHFilter, s.edHFilter, u" --highpass "_s);
        appendChecked(r, s.chHFilterWidth, s.edHFilterWidth, u" --highpass-width "_s);
    }

    if (s.chOutputFrequency)
        r += u" --resample "_s + ListText(s, u"cbOutputFrequency"_s);

    if (s.chCrc)
        r += u" -p"_s;
    if (s.chCopyright)
        r += u" -c"_s;
    if (!s.chOriginal)
        r += u" -o"_s;

    if (s.chDisableBitR)
        r += u" --nores"_s;
    if (s.chISO)
        r += u" --strictly-enforce-ISO"_s;

    if (s.chDeEmphasis)
        r += u" -e "_s + firstCharacter(s, u"cbDeEmphasis"_s);

    switch (s.RGMode) {
    case RGModeChoice::rbRGFast:
        r += u" --replaygain-fast"_s;
        break;
    case RGModeChoice::rbRGAccurate:
        r += u" --replaygain-accurate"_s;
        break;
    case RGModeChoice::rbRGDisable:
        r += u" --noreplaygain"_s;
        break;
    case RGModeChoice::rbRGAuto:
        break;
    }

    if (s.chRaw) {
        r += u" -r"_s;
        r += u" -s "_s + ListText(s, u"cbInputFrequency"_s);
        r += u" --bitwidth "_s + ListText(s, u"cbInputBitwidth"_s);
        if (s.chDownmix)
            r += u" -a"_s;
    }

    appendChecked(r, s.chScale, s.edScale, u" --scale "_s);
    appendChecked(r, s.chScaleL, s.edScaleL, u" --scale-l "_s);
    appendChecked(r, s.chScaleR, s.edScaleR, u" --scale-r "_s);

    if (s.cbPriority != 5)
        r += u" --priority "_s + firstCharacter(s, u"cbPriority"_s);

    if (s.chDisableMmx)
        r += u" --noasm mmx"_s;
    if (s.chDisable3dnow)
        r += u" --noasm 3dnow"_s;
    if (s.chDisableSse)
        r += u" --noasm sse"_s;

    if (s.chAthDisable) {
        r += u" --noath"_s;
    } else {
        if (s.chAthShort)
            r += u" --athshort"_s;
        if (s.chAthOnly)
            r += u" --athonly"_s;
        if (s.chAthType)
            r += u" --athtype "_s + ListText(s, u"cbAthType"_s);
        if (s.chAthLower)
            r += u" --athlower "_s + numberArgument(s.udAthLower, true);
        if (s.chAthAAType)
            r += u" --athaa-type "_s + firstCharacter(s, u"cbAthAAType"_s);
        if (s.chAthAASensitivity)
            r += u" --athaa-sensitivity "_s + numberArgument(s.udAthAASensitivity, true);
    }

    if (s.chSwapBytes)
        r += u" -x"_s;

    if (s.chSubstep)
        r += u" --substep "_s + ListText(s, u"cbSubstep"_s);

    if (s.chExpX) {
        const QString n = trimBlanksAndControls(s.edExpXN);
        const QString m = trimBlanksAndControls(s.edExpXM);
        if (!n.isEmpty()) {
            r += u" -X "_s + n;
            if (!m.isEmpty())
                r += u","_s + m;
        }
    }
    if (s.chExpY)
        r += u" -Y"_s;
    if (s.chExpZ) {
        const QString n = trimBlanksAndControls(s.edExpZN);
        r += n.isEmpty() ? u" -Z"_s : u" -Z "_s + n;
    }

    if (s.chPsyNoShort)
        r += u" --noshort"_s;
    else if (s.chPsyUseShort)
        r += u" --short"_s;
    else if (s.chPsyOnlyShort)
        r += u" --allshort"_s;

    appendChecked(r, s.chTonality, s.edTonality, u" --cwlimit "_s);
    if (s.chDisableTemporal)
        r += u" --notemp"_s;
    if (s.chMSCriterion)
        r += u" --nssafejoint"_s;
    appendChecked(r, s.chMSTuning, s.edMSTuning, u" --nsmsfix "_s);
    appendChecked(r, s.chInterChannel, s.edInterChannel, u" --interch "_s);
    appendChecked(r, s.chNsBass, s.edNsBass, u" --ns-bass "_s);
    appendChecked(r, s.chNsAlto, s.edNsAlto, u" --ns-alto "_s);
    appendChecked(r, s.chNsTreble, s.edNsTreble, u" --ns-treble "_s);
    appendChecked(r, s.chNsSfb21, s.edNsSfb21, u" --ns-sfb21 "_s);
    if (s.chShortBlockThreshold) {
        const QString x = trimBlanksAndControls(s.edShortBlockThresholdX);
        const QString y = trimBlanksAndControls(s.edShortBlockThresholdY);
        if (!x.isEmpty() && !y.isEmpty())
            r += u" --shortthreshold "_s + x + u","_s + y;
    }

    const QString user = trimBlanksAndControls(s.edUserParams);
    if (s.chUseOnlyUserParams)
        r = user;
    else if (!user.isEmpty())
        r += u" "_s + user;
    return r;
}

} // namespace

QString GetEncodingParams(const EncoderSettings &settings, bool batch)
{
    QString result = settings.Mode == SettingsMode::Simple ? simpleParams(settings) : expertParams(settings);
    if (!batch)
        result += Placeholders;
    return trimBlanksAndControls(result);
}

QString GetDecodingParams(const EncoderSettings &settings)
{
    QString result = u" --decode"_s;
    if (settings.cbPriority != 5)
        result += u" --priority "_s + firstCharacter(settings, u"cbPriority"_s);
    if (settings.chDisableWavHeader)
        result += u" -t"_s;
    if (settings.chSwapBytes)
        result += u" -x"_s;
    const QString user = trimBlanksAndControls(settings.edUserParams);
    if (!user.isEmpty())
        result += u" "_s + user;
    result += Placeholders;
    return trimBlanksAndControls(result);
}

QString CommandLinePreviewText(const EncoderSettings &settings, const QString &lamePath, bool batch)
{
    const QString params = settings.CLParams == CLParamsChoice::rbCLEncoding
                               ? GetEncodingParams(settings, batch)
                               : GetDecodingParams(settings);
    return lamePath + u" "_s + params;
}

} // namespace sonwick
