#include "decoding/ffmpeg_input.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/error.h>
}

#include <QFileInfo>
#include <QRegularExpression>

#include <cstdarg>
#include <cstdio>
#include <mutex>

using namespace Qt::StringLiterals;

namespace sonwick::ffmpeg {

namespace {

thread_local QString t_loggedError;

// FFmpeg reports problems through its log; by default it prints them to the
// terminal. Each thread keeps its last error message instead, so that the
// error of a file names FFmpeg's reason.
void logToThread(void *avClass, int level, const char *format, va_list arguments)
{
    if (level > AV_LOG_ERROR)
        return;
    char line[1024];
    int printPrefix = 1;
    va_list copy;
    va_copy(copy, arguments);
    av_log_format_line2(avClass, level, format, copy, line, sizeof line, &printPrefix);
    va_end(copy);
    // "[flac @ 0x55d0c8e2a140] decode_frame() failed": the address means nothing to a reader.
    static const QRegularExpression address(u" @ 0x[0-9a-fA-F]+"_s);
    const QString text = QString::fromUtf8(line).remove(address).trimmed();
    if (!text.isEmpty())
        t_loggedError = text;
}

void installLogHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(logToThread); });
}

int interruptRequested(void *opaque)
{
    const auto *flag = static_cast<const std::atomic_bool *>(opaque);
    return flag && flag->load() ? 1 : 0;
}

// The sample depth of a PCM codec or the stored depth of a lossless one.
int bitsPerSample(const AVCodecParameters &parameters)
{
    if (parameters.bits_per_raw_sample > 0)
        return parameters.bits_per_raw_sample;
    const int pcmBits = av_get_bits_per_sample(parameters.codec_id);
    if (pcmBits > 0 && parameters.codec_id >= AV_CODEC_ID_FIRST_AUDIO &&
        parameters.codec_id < AV_CODEC_ID_ADPCM_IMA_QT)
        return pcmBits;
    return 0;
}

bool isFloatCodec(AVCodecID codec)
{
    return codec == AV_CODEC_ID_PCM_F32LE || codec == AV_CODEC_ID_PCM_F32BE ||
           codec == AV_CODEC_ID_PCM_F64LE || codec == AV_CODEC_ID_PCM_F64BE ||
           codec == AV_CODEC_ID_PCM_F24LE || codec == AV_CODEC_ID_PCM_F16LE;
}

// The length of the ID3v2 tag at the stream's start (header, frames and
// footer), or 0 when there is none. Leaves the stream at its start.
qint64 leadingId3v2Length(AVIOContext *io)
{
    unsigned char header[10] = {};
    const int read = avio_read(io, header, sizeof header);
    avio_seek(io, 0, SEEK_SET);
    if (read != int(sizeof header) || header[0] != 'I' || header[1] != 'D' || header[2] != '3' ||
        header[3] == 0xFF || header[4] == 0xFF)
        return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i) {
        if (header[i] & 0x80) // not a synchsafe number
            return 0;
        size = (size << 7) | header[i];
    }
    const bool footer = header[5] & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

// FFmpeg probes a file that starts with an ID3v2 tag by reading ever larger
// buffers, each searched by every demuxer, until one reaches past the tag: a
// tag with a large cover costs tens of milliseconds. The audio after a large
// tag is probed instead, from a window of its own; the demuxer still reads
// the tag. Null when that does not find a format with a clear score.
const AVInputFormat *formatAfterLargeId3v2(AVIOContext *io, int &score)
{
    constexpr qint64 kLargeTag = 16 * 1024;
    constexpr int kWindow = 64 * 1024;
    const qint64 tagLength = leadingId3v2Length(io);
    if (tagLength < kLargeTag || avio_seek(io, tagLength, SEEK_SET) < 0) {
        avio_seek(io, 0, SEEK_SET);
        return nullptr;
    }
    QByteArray window(kWindow + AVPROBE_PADDING_SIZE, '\0');
    const int read = avio_read(io, reinterpret_cast<unsigned char *>(window.data()), kWindow);
    avio_seek(io, 0, SEEK_SET);
    if (read <= 0)
        return nullptr;
    AVProbeData data{"", reinterpret_cast<unsigned char *>(window.data()), read, nullptr};
    score = AVPROBE_SCORE_RETRY; // the least FFmpeg takes before its last, largest buffer
    return av_probe_input_format2(&data, 1, &score);
}

// The first stream the header declares as audio, or -1.
int firstAudioStream(const AVFormatContext &context)
{
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        if (context.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            return int(i);
    }
    return -1;
}

// Whether the header of a WAV or AIFF declares PCM samples in the stream
// with their rate and channels.
bool pcmDescribedByHeader(const AVFormatContext &context, int stream)
{
    const QLatin1StringView format(context.iformat->name);
    if (format != "wav"_L1 && format != "aiff"_L1)
        return false;
    const AVCodecParameters &parameters = *context.streams[stream]->codecpar;
    return parameters.codec_id >= AV_CODEC_ID_FIRST_AUDIO && parameters.codec_id < AV_CODEC_ID_ADPCM_IMA_QT &&
           parameters.sample_rate > 0 && parameters.ch_layout.nb_channels > 0;
}

} // namespace

QString loggedError()
{
    return t_loggedError;
}

void clearLoggedError()
{
    t_loggedError.clear();
}

QString errorText(int errorCode)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(errorCode, buffer, sizeof buffer);
    QString text = QString::fromUtf8(buffer);
    if (!t_loggedError.isEmpty() && !text.contains(t_loggedError))
        text += u": "_s + t_loggedError;
    return text;
}

Input::~Input()
{
    avformat_close_input(&m_context);
    avio_closep(&m_io);
}

DecodeError Input::open(const QString &path, const std::atomic_bool *abortFlag, Reading reading)
{
    installLogHandler();
    clearLoggedError();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return {DecodeErrorKind::CannotOpen, path};
    if (info.size() == 0)
        return {DecodeErrorKind::EmptyFile, u"0 bytes"_s};

    const AVIOInterruptCB interrupt{interruptRequested, const_cast<std::atomic_bool *>(abortFlag)};
    const QByteArray encodedPath = QFile::encodeName(path);
    // "file:" keeps a name with a colon from being taken for another protocol.
    const QByteArray url = "file:" + encodedPath;
    int status = avio_open2(&m_io, url.constData(), AVIO_FLAG_READ, &interrupt, nullptr);
    if (status < 0)
        return {DecodeErrorKind::CannotOpen, errorText(status)};

    // An empty name: the format is chosen by the content alone.
    int score = 0;
    const AVInputFormat *format = formatAfterLargeId3v2(m_io, score);
    status = format ? score : av_probe_input_buffer2(m_io, &format, "", nullptr, 0, 0);
    if (status < 0 || !format) {
        m_formatUnknown = true;
        avio_closep(&m_io);
        return {DecodeErrorKind::NotAudio, errorText(status < 0 ? status : AVERROR_INVALIDDATA)};
    }
    m_probeScore = status;

    m_context = avformat_alloc_context();
    m_context->pb = m_io;
    m_context->flags |= AVFMT_FLAG_CUSTOM_IO;
    m_context->interrupt_callback = interrupt;
    status = avformat_open_input(&m_context, encodedPath.constData(), format, nullptr);
    if (status < 0) // frees the context
        return {DecodeErrorKind::NotAudio, errorText(status)};
    // Reading the stream information decodes the first packets of every
    // stream, an attached picture included (a large cover costs milliseconds).
    const int declaredAudio = firstAudioStream(*m_context);
    const bool headerIsEnough =
        !(m_context->ctx_flags & AVFMTCTX_NOHEADER) && declaredAudio >= 0 &&
        (reading == Reading::HeaderOnly ||
         (reading == Reading::HeaderOfPcm && pcmDescribedByHeader(*m_context, declaredAudio)));
    if (!headerIsEnough) {
        status = avformat_find_stream_info(m_context, nullptr);
        if (status < 0)
            return {DecodeErrorKind::Corrupt, errorText(status)};
    }

    int index = av_find_best_stream(m_context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // Without the stream information a header may leave the channels or the
    // rate to the packets (FLAC does), and the choice above passes over such
    // a stream.
    if (index < 0 && headerIsEnough)
        index = declaredAudio;
    if (index < 0)
        return {DecodeErrorKind::NotAudio, u"no audio stream"_s};
    m_audio = m_context->streams[index];
    return {};
}

StreamInfo Input::streamInfo() const
{
    StreamInfo info;
    if (!m_context || !m_audio)
        return info;
    const AVCodecParameters &parameters = *m_audio->codecpar;
    info.formatName = QString::fromUtf8(m_context->iformat->name);
    info.codecName = QString::fromUtf8(avcodec_get_name(parameters.codec_id));
    info.sampleRate = parameters.sample_rate;
    info.channels = parameters.ch_layout.nb_channels;
    info.bitsPerSample = bitsPerSample(parameters);
    info.floatSamples = isFloatCodec(parameters.codec_id);
    if (info.sampleRate > 0) {
        if (m_audio->duration != AV_NOPTS_VALUE && m_audio->duration > 0) {
            info.durationFrames =
                av_rescale_q(m_audio->duration, m_audio->time_base, AVRational{1, info.sampleRate});
        } else if (m_context->duration != AV_NOPTS_VALUE && m_context->duration > 0) {
            info.durationFrames = av_rescale_q(m_context->duration, AVRational{1, AV_TIME_BASE},
                                               AVRational{1, info.sampleRate});
        }
        info.durationExact =
            info.durationFrames >= 0 && m_context->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
    }
    return info;
}

DecodeError Input::checkDecodable() const
{
    if (!m_audio)
        return {DecodeErrorKind::NotAudio, u"no audio stream"_s};
    const AVCodecParameters &parameters = *m_audio->codecpar;
    const uint32_t tag = parameters.codec_tag;
    // FairPlay ("drms", "drmi", "p608") and common-encryption ("enca")
    // sample entries of MP4 files.
    if (tag == MKTAG('d', 'r', 'm', 's') || tag == MKTAG('d', 'r', 'm', 'i') ||
        tag == MKTAG('p', '6', '0', '8') || tag == MKTAG('e', 'n', 'c', 'a'))
        return {DecodeErrorKind::Protected, u"the audio is encrypted"_s};
    if (parameters.codec_id == AV_CODEC_ID_NONE || !avcodec_find_decoder(parameters.codec_id)) {
        char tagText[AV_FOURCC_MAX_STRING_SIZE] = {};
        av_fourcc_make_string(tagText, tag);
        return {DecodeErrorKind::UnsupportedCodec,
                u"no decoder for codec %1 (tag %2)"_s.arg(
                    QString::fromUtf8(avcodec_get_name(parameters.codec_id)), QString::fromUtf8(tagText))};
    }
    return {};
}

} // namespace sonwick::ffmpeg
