/*
 * Decides per file, from a probe of its content, whether the encoder gets it by path, through the
 * program's decoder, or not at all, and builds the texts and arguments that follow from that
 * choice. Error entries are composed from catalogue reasons, and a decoded stream's encoder
 * arguments drop the switches that describe raw input.
 */
#include "jobs/input_route.h"

#include "decoding/audio_probe.h"
#include "decoding/pcm_stream.h"
#include "localization/string_catalogue.h"

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

// None and Aborted fall through to the final return, as does any value not listed, so they get the
// DecodeCorrupt key.
QString reasonKey(DecodeErrorKind kind)
{
    switch (kind) {
    case DecodeErrorKind::None:
    case DecodeErrorKind::Aborted:
        break;
    case DecodeErrorKind::CannotOpen:
        return u"DecodeCannotOpen"_s;
    case DecodeErrorKind::EmptyFile:
        return u"DecodeEmptyFile"_s;
    case DecodeErrorKind::NotAudio:
        return u"DecodeNotAudio"_s;
    case DecodeErrorKind::UnsupportedCodec:
        return u"DecodeUnsupportedCodec"_s;
    case DecodeErrorKind::Protected:
        return u"DecodeProtected"_s;
    case DecodeErrorKind::Corrupt:
        return u"DecodeCorrupt"_s;
    case DecodeErrorKind::Truncated:
        return u"DecodeTruncated"_s;
    case DecodeErrorKind::OutputFailed:
        return u"DecodeOutputFailed"_s;
    }
    return u"DecodeCorrupt"_s;
}

// Raw input switches and the value each takes.
struct RawSwitch
{
    QLatin1StringView name;
    bool takesValue;
};
// When takesValue is true, the argument after the switch is its value and is dropped along with
// it.
constexpr RawSwitch kRawSwitches[] = {
    {QLatin1StringView("-r"), false},
    {QLatin1StringView("-s"), true},
    {QLatin1StringView("--bitwidth"), true},
    {QLatin1StringView("-x"), false},
    {QLatin1StringView("--signed"), false},
    {QLatin1StringView("--unsigned"), false},
    {QLatin1StringView("--little-endian"), false},
    {QLatin1StringView("--big-endian"), false},
};

} // namespace

RoutedInput RouteInput(const PlannedFile &file)
{
    RoutedInput routed;
    const ProbeResult probe = probeAudio(file.inputPath);
    // Set before the refusal check, so a refused input still carries whatever length the probe
    // found.
    routed.durationSeconds = probe.stream.durationSeconds();
    if (probe.route == InputRoute::Refused) {
        routed.refusal = RoutedInput::Refusal::NotDecodable;
        routed.error = probe.error;
        return routed;
    }
    // A decode never goes through our decoder: viaDecoder stays false and the encoder reads the
    // file by path.
    if (file.decoding) {
        // LAME decodes MPEG audio to WAV; anything else is not for it.
        if (!probe.mpegAudio)
            routed.refusal = RoutedInput::Refusal::NotMpeg;
        return routed;
    }
    // An MPEG file to be encoded (whatever its name) is decoded by us too:
    // LAME would take it for PCM unless its name says otherwise.
    routed.viaDecoder = probe.route == InputRoute::Decoder || probe.mpegAudio;
    return routed;
}

QString RefusalMessage(const QString &inputPath, const RoutedInput &routed)
{
    if (routed.refusal == RoutedInput::Refusal::NotMpeg)
        return RunMessageFormatArgs(RunMessage::InputRefused,
                                    {inputPath, CatalogueString(u"MAIN"_s, u"DecodeNotMpeg"_s)});
    return InputRefusedMessage(inputPath, routed.error);
}

QString DecodeReasonText(const DecodeError &error)
{
    const QString reason = CatalogueString(u"MAIN"_s, reasonKey(error.kind));
    // With an empty detail the result is the reason alone; otherwise it is the reason followed by
    // the detail in parentheses.
    return error.detail.isEmpty() ? reason : reason + u" ("_s + error.detail + u')';
}

QString InputRefusedMessage(const QString &inputPath, const DecodeError &error)
{
    return RunMessageFormatArgs(RunMessage::InputRefused, {inputPath, DecodeReasonText(error)});
}

QString DecodeFailedMessage(const QString &inputPath, const DecodeError &error)
{
    return RunMessageFormatArgs(RunMessage::DecodeFailed, {inputPath, DecodeReasonText(error)});
}

QStringList DecodedStreamArguments(const QStringList &switches, const QString &outputPath)
{
    // The output path goes after the "-" that DecodedStreamSwitches ends with.
    return DecodedStreamSwitches(switches) << PathArgument(outputPath);
}

QStringList DecodedStreamSwitches(const QStringList &switches)
{
    QStringList arguments;
    // Example: {"-r", "-s", "44.1", "-b", "192"} keeps only "-b" and "192": "-r" is dropped, and
    // "-s" is dropped with "44.1" skipped as its value.
    for (qsizetype i = 0; i < switches.size(); ++i) {
        const auto raw = std::find_if(std::begin(kRawSwitches), std::end(kRawSwitches),
                                      [&](const RawSwitch &s) { return switches.at(i) == s.name; });
        if (raw == std::end(kRawSwitches)) {
            arguments << switches.at(i);
        } else if (raw->takesValue) {
            ++i;
        }
    }
    return arguments << lameSwitchesForDecodedStream() << u"-"_s;
}

} // namespace sonwick
