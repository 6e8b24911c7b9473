#include "decoding/audio_probe.h"

#include "decoding/ffmpeg_input.h"
#include "decoding/pcm_file_layout.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace sonwick {

namespace {

// A signature FFmpeg is sure of scores 100; a guess from a few bytes that
// happen to look like a frame header scores far lower.
constexpr int kClearSignatureScore = 75;

bool hasRawPcmName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "raw"_L1 || suffix == "pcm"_L1;
}

// Whether the file starts like text: valid UTF-8 without control characters
// other than line ends and tabs. Sampled audio almost never does.
bool looksLikeText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(4096);
    // Do not judge by a character cut at the end of the sample.
    while (!head.isEmpty() && (static_cast<unsigned char>(head.back()) & 0xC0) == 0x80)
        head.chop(1);
    if (!head.isEmpty() && (static_cast<unsigned char>(head.back()) & 0x80))
        head.chop(1);
    for (const char c : head) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f')
            return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(head);
    return !decoder.hasError() && !text.isEmpty();
}

ProbeResult refused(DecodeError error)
{
    ProbeResult result;
    result.route = InputRoute::Refused;
    result.error = std::move(error);
    return result;
}

} // namespace

ProbeResult probeAudio(const QString &path)
{
    ffmpeg::Input input;
    // The route of a WAV or AIFF of PCM samples depends on its header alone.
    const DecodeError openError = input.open(path, nullptr, ffmpeg::Input::Reading::HeaderOfPcm);
    const bool rawName = hasRawPcmName(path);

    if (openError.kind == DecodeErrorKind::CannotOpen || openError.kind == DecodeErrorKind::EmptyFile)
        return refused(openError);
    if (looksLikeText(path))
        return refused({DecodeErrorKind::NotAudio, u"the file holds text"_s});
    if (rawName && (input.formatUnknown() || input.probeScore() < kClearSignatureScore)) {
        ProbeResult result;
        result.route = InputRoute::LameReadsFile;
        result.rawPcm = true;
        return result;
    }
    if (openError)
        return refused(openError);

    ProbeResult result;
    result.stream = input.streamInfo();
    const QString &format = result.stream.formatName;
    const QString &codec = result.stream.codecName;
    if (format == "mp3"_L1 && (codec == "mp3"_L1 || codec == "mp2"_L1 || codec == "mp1"_L1)) {
        result.route = InputRoute::LameReadsFile;
        result.mpegAudio = true;
    } else if ((format == "wav"_L1 || format == "aiff"_L1) && lameReadsPcmFile(path)) {
        result.route = InputRoute::LameReadsFile;
    } else if (const DecodeError undecodable = input.checkDecodable()) {
        result.route = InputRoute::Refused;
        result.error = undecodable;
    } else {
        result.route = InputRoute::Decoder;
    }
    return result;
}

} // namespace sonwick
