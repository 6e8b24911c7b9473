/*
 * Decodes one audio source with FFmpeg on a thread of its own and streams it as WAV to a
 * nonblocking file descriptor. open() sets up the demuxer and decoder in the caller's thread.
 * start() hands the descriptor to a thread that runs decodeAll(), which writes the header and then
 * reads packets, sends them to the decoder and receives frames. swresample converts those frames
 * to interleaved 16- or 32-bit integers, 24-bit output being packed from 32-bit, and they are
 * written out. abort() combines an atomic flag with an eventfd that wakes a write blocked in
 * poll(). The thread stores the outcome under a mutex, closes the descriptor, then emits
 * finished().
 */
#include "decoding/audio_decoder.h"

#include "decoding/ffmpeg_input.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace sonwick {

namespace {

// The depth the output keeps: LAME 3.100 reads 16-, 24- and 32-bit WAV
// streams exactly. Lossy codecs decode to float without a depth of their
// own; 24 bits keep their precision without another rounding to 16.
int outputBits(const AVCodecContext &codec, const StreamInfo &source)
{
    // Takes the decoder's raw depth and falls back on the container's; for example, a 20-bit
    // source gives 20, which the steps below round up to 24, while 8 bits becomes 16.
    int bits = codec.bits_per_raw_sample > 0 ? codec.bits_per_raw_sample : source.bitsPerSample;
    if (source.floatSamples)
        bits = 32;
    if (bits <= 0)
        return 24;
    if (bits <= 16)
        return 16;
    return bits <= 24 ? 24 : 32;
}

// Returns a layout the caller owns and must uninit. An unspecified or invalid layout becomes
// FFmpeg's default for its channel count, so the resampler always gets a layout it can mix from.
AVChannelLayout layoutOf(const AVChannelLayout &given)
{
    AVChannelLayout layout{};
    if (given.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&given) == 0)
        av_channel_layout_default(&layout, given.nb_channels);
    else
        av_channel_layout_copy(&layout, &given);
    return layout;
}

} // namespace

// Holds all decoding state. The FFmpeg objects are set up by open() and then used by the decoding
// thread, while the atomics, the eventfd and result are also touched from other threads.
struct AudioDecoder::Private
{
    QString path;
    ffmpeg::Input input;
    StreamInfo source;
    PcmFormat output;
    AVCodecContext *codec = nullptr;
    SwrContext *resampler = nullptr;
    // The input the resampler was built for, so that later frames with the same format and layout
    // reuse it; the format starts at -1, which matches no frame.
    AVChannelLayout resamplerInput{};
    int resamplerInputFormat = -1;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    // converted holds one frame of resampler output and packed holds its 24-bit form; both keep
    // their capacity across frames.
    std::vector<uint8_t> converted;
    QByteArray packed;

    std::thread thread;
    std::atomic_bool abortRequested = false;
    std::atomic_bool running = false;
    // Atomic because framesWritten() reads it from other threads while the decoding thread adds to
    // it.
    std::atomic<qint64> framesWritten = 0;
    // An eventfd that abort() writes so that a poll() waiting on a full pipe wakes up; it stays -1
    // until open() gets that far.
    int wakeDescriptor = -1;
    // Owned from start() onwards; it is set back to -1 wherever it is closed, so the destructor
    // never closes it a second time.
    int outputDescriptor = -1;
    bool opened = false;
    mutable QMutex resultMutex;
    // Written by the decoding thread and read by result() from any thread, hence resultMutex.
    DecodeError result;

    // Runs after AudioDecoder's destructor has joined the thread. FFmpeg's free functions take
    // pointers to pointers and accept null, so a partly finished open() is released the same way.
    ~Private()
    {
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerInput);
        avcodec_free_context(&codec);
        av_packet_free(&packet);
        av_frame_free(&frame);
        if (wakeDescriptor >= 0)
            ::close(wakeDescriptor);
        if (outputDescriptor >= 0)
            ::close(outputDescriptor);
    }

    DecodeError open();
    void run();
    DecodeError decodeAll();
    DecodeError receiveFrames();
    DecodeError writeFrame(const AVFrame &decoded);
    DecodeError configureResampler(const AVFrame &decoded);
    DecodeError writeAll(const char *data, qsizetype size);
    DecodeError checkLength() const;
    // The error FFmpeg logged during the last step, if any: FFmpeg reports
    // some damage (a bad checksum, a lost page) only there.
    DecodeError loggedDamage() const;
};

DecodeError AudioDecoder::Private::open()
{
    // The abort flag reaches FFmpeg's I/O interrupt callback, so a blocking read also stops on
    // abort().
    if (DecodeError error = input.open(path, &abortRequested))
        return error;
    if (DecodeError error = input.checkDecodable())
        return error;
    source = input.streamInfo();
    const AVStream *stream = input.audioStream();
    // checkDecodable() has already refused a codec without a decoder, so decoder is not null here.
    const AVCodec *decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    codec = avcodec_alloc_context3(decoder);
    if (!codec)
        return {DecodeErrorKind::Corrupt, ffmpeg::errorText(AVERROR(ENOMEM))};
    int status = avcodec_parameters_to_context(codec, stream->codecpar);
    if (status < 0)
        return {DecodeErrorKind::Corrupt, ffmpeg::errorText(status)};
    codec->pkt_timebase = stream->time_base;
    // Decoding stays on this thread, without FFmpeg worker threads.
    codec->thread_count = 1;
    // Makes decoders verify checksums, so that a bad CRC shows up as a logged error, which
    // loggedDamage() turns into Corrupt.
    codec->err_recognition |= AV_EF_CRCCHECK;
    status = avcodec_open2(codec, decoder, nullptr);
    if (status < 0)
        return {DecodeErrorKind::UnsupportedCodec, ffmpeg::errorText(status)};
    if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0)
        return {DecodeErrorKind::Corrupt, u"the stream states no sample rate or channels"_s};

    output.sampleRate = codec->sample_rate;
    // Mono stays mono; any other count, for example 6 channels, is written as stereo and mixed by
    // the resampler.
    output.channels = codec->ch_layout.nb_channels == 1 ? 1 : 2;
    output.bitsPerSample = outputBits(*codec, source);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    // Nonblocking, so abort() never blocks on it; the counter only needs to be nonzero for poll()
    // to wake.
    wakeDescriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (!packet || !frame || wakeDescriptor < 0)
        return {DecodeErrorKind::Corrupt, ffmpeg::errorText(AVERROR(ENOMEM))};
    // start() checks this flag, so any earlier return leads start() to report CannotOpen.
    opened = true;
    return {};
}

DecodeError AudioDecoder::Private::loggedDamage() const
{
    // The logged message is kept per thread, so only what FFmpeg logged on the decoding thread
    // counts; decodeAll() clears it before its loop.
    const QString logged = ffmpeg::loggedError();
    if (logged.isEmpty())
        return {};
    return {DecodeErrorKind::Corrupt, logged};
}

DecodeError AudioDecoder::Private::writeAll(const char *data, qsizetype size)
{
    // A nonblocking write to a pipe may take only part of the buffer, so this loops until every
    // byte is out, checking for an abort on each round.
    while (size > 0) {
        if (abortRequested)
            return {DecodeErrorKind::Aborted, {}};
        const ssize_t written = ::write(outputDescriptor, data, size_t(size));
        if (written > 0) {
            data += written;
            size -= written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        // The pipe is full, so wait with no timeout until it takes data or abort() signals the
        // eventfd, then recheck the flag. The eventfd is never read, so after an abort poll()
        // returns at once.
        if (written < 0 && errno == EAGAIN) {
            pollfd waits[2] = {{outputDescriptor, POLLOUT, 0}, {wakeDescriptor, POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0 && errno != EINTR)
                return {DecodeErrorKind::OutputFailed, QString::fromLocal8Bit(std::strerror(errno))};
            continue;
        }
        // A write of 0 bytes is reported as EIO. A reader that closed its end gives EPIPE, because
        // SIGPIPE is blocked in run().
        return {DecodeErrorKind::OutputFailed,
                QString::fromLocal8Bit(std::strerror(written < 0 ? errno : EIO))};
    }
    return {};
}

DecodeError AudioDecoder::Private::configureResampler(const AVFrame &decoded)
{
    // The WAV header has already been written with the rate from open(), so a rate change in the
    // middle of the stream is refused rather than resampled.
    if (decoded.sample_rate != output.sampleRate)
        return {
            DecodeErrorKind::Corrupt,
            u"the sample rate changes from %1 to %2 Hz"_s.arg(output.sampleRate).arg(decoded.sample_rate)};
    AVChannelLayout given = layoutOf(decoded.ch_layout);
    // The resampler is reused while the format and layout stay the same; the fresh copy in given
    // is then released, as it is not kept.
    if (resampler && decoded.format == resamplerInputFormat &&
        av_channel_layout_compare(&given, &resamplerInput) == 0) {
        av_channel_layout_uninit(&given);
        return {};
    }
    swr_free(&resampler);
    av_channel_layout_uninit(&resamplerInput);
    // resamplerInput takes over the layout that given owns, so given is not uninited on this path.
    resamplerInput = given;
    resamplerInputFormat = decoded.format;

    AVChannelLayout wanted{};
    av_channel_layout_default(&wanted, output.channels);
    // 24-bit output is produced as 32-bit samples and packed into three bytes in writeFrame().
    const AVSampleFormat format = output.bitsPerSample == 16 ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_S32;
    // Only the layout and sample format change here: the two rates are equal, as checked above.
    int status = swr_alloc_set_opts2(&resampler, &wanted, format, output.sampleRate, &resamplerInput,
                                     AVSampleFormat(decoded.format), decoded.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&wanted);
    if (status >= 0)
        status = swr_init(resampler);
    if (status < 0)
        return {DecodeErrorKind::Corrupt, ffmpeg::errorText(status)};
    return {};
}

DecodeError AudioDecoder::Private::writeFrame(const AVFrame &decoded)
{
    if ((decoded.flags & AV_FRAME_FLAG_CORRUPT) || decoded.decode_error_flags)
        return {DecodeErrorKind::Corrupt, u"damaged audio frame"_s};
    if (DecodeError error = configureResampler(decoded))
        return error;
    const int sampleBytes = output.bitsPerSample == 16 ? 2 : 4;
    // An upper bound on the output frames, covering what the resampler still holds; the floor of
    // one keeps the buffer non-empty. For example, 1152 stereo frames at 4 bytes need 1152 × 2 × 4
    // = 9216 bytes.
    const int capacity = swr_get_out_samples(resampler, decoded.nb_samples);
    converted.resize(size_t(qMax(capacity, 1)) * size_t(output.channels * sampleBytes));
    uint8_t *target = converted.data();
    const int frames = swr_convert(resampler, &target, capacity,
                                   const_cast<const uint8_t **>(decoded.extended_data), decoded.nb_samples);
    if (frames < 0)
        return {DecodeErrorKind::Corrupt, ffmpeg::errorText(frames)};
    // Interleaved samples rather than frames: 1152 stereo frames make 2304 samples.
    const qsizetype samples = qsizetype(frames) * output.channels;
    DecodeError error;
    if (output.bitsPerSample == 24) {
        // The top three bytes of each little-endian 32-bit sample.
        packed.resize(samples * 3);
        char *to = packed.data();
        const auto *from = reinterpret_cast<const char *>(converted.data());
        // For example, the bytes 00 12 34 56 of the value 0x56341200 become 12 34 56, the 24-bit
        // value 0x563412.
        for (qsizetype i = 0; i < samples; ++i, to += 3, from += 4) {
            to[0] = from[1];
            to[1] = from[2];
            to[2] = from[3];
        }
        error = writeAll(packed.constData(), packed.size());
    } else {
        error = writeAll(reinterpret_cast<const char *>(converted.data()), samples * sampleBytes);
    }
    // Frames are counted only once fully written, so progress matches what the consumer has
    // received.
    if (!error)
        framesWritten += frames;
    return error;
}

DecodeError AudioDecoder::Private::receiveFrames()
{
    for (;;) {
        // Drains every frame that is ready. EAGAIN means another packet is needed, and EOF means
        // the flush after the last packet is complete.
        const int status = avcodec_receive_frame(codec, frame);
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return {};
        if (status < 0)
            return {DecodeErrorKind::Corrupt, ffmpeg::errorText(status)};
        DecodeError error = writeFrame(*frame);
        // The frame is released before any error is returned, so the next call starts from an
        // empty frame.
        av_frame_unref(frame);
        if (error)
            return error;
        // Checked after each frame, because a decoder may log damage yet still return the frame.
        if (DecodeError damage = loggedDamage())
            return damage;
    }
}

DecodeError AudioDecoder::Private::checkLength() const
{
    // Without an exact length stated by the container, there is nothing to compare against.
    if (!source.durationExact || source.durationFrames <= 0)
        return {};
    const qint64 missing = source.durationFrames - framesWritten;
    // Lossy codecs end on whole blocks and trim their priming; allow one
    // block. Lossless streams must give every frame their header states.
    const AVCodecDescriptor *descriptor = avcodec_descriptor_get(codec->codec_id);
    const bool lossless = descriptor && (descriptor->props & AV_CODEC_PROP_LOSSLESS);
    // For example, a lossy stream with 1024-sample frames may lack up to max(8192, 2048) = 8192
    // frames, while a lossless one may lack none.
    const qint64 allowed = lossless ? 0 : qMax<qint64>(8192, codec->frame_size * 2);
    // Only too few frames fail; more frames than stated pass.
    if (missing > allowed)
        return {DecodeErrorKind::Truncated,
                u"%1 of %2 sample frames present"_s.arg(qint64(framesWritten)).arg(source.durationFrames)};
    return {};
}

DecodeError AudioDecoder::Private::decodeAll()
{
    // The consumer reads the header before any samples; a failed write here ends the decode before
    // the source is read.
    const QByteArray header = wavStreamHeader(output);
    if (DecodeError error = writeAll(header.constData(), header.size()))
        return error;
    const int audioIndex = input.audioStream()->index;
    // Earlier messages on this thread must not count as damage found while decoding.
    ffmpeg::clearLoggedError();
    for (;;) {
        if (abortRequested)
            return {DecodeErrorKind::Aborted, {}};
        int status = av_read_frame(input.context(), packet);
        if (status == AVERROR_EOF)
            break;
        // A read that fails after abort() comes from the interrupt callback, so it is reported as
        // Aborted rather than Corrupt.
        if (status < 0)
            return {abortRequested ? DecodeErrorKind::Aborted : DecodeErrorKind::Corrupt,
                    ffmpeg::errorText(status)};
        // Packets of every other stream in the container are skipped.
        if (packet->stream_index != audioIndex) {
            av_packet_unref(packet);
            continue;
        }
        if (av_packet_get_side_data(packet, AV_PKT_DATA_ENCRYPTION_INFO, nullptr)) {
            av_packet_unref(packet);
            return {DecodeErrorKind::Protected, u"the audio is encrypted"_s};
        }
        if (packet->flags & AV_PKT_FLAG_CORRUPT) {
            av_packet_unref(packet);
            return {DecodeErrorKind::Corrupt, u"damaged packet"_s};
        }
        // The packet is released whatever the outcome; the frames from this send are drained by
        // receiveFrames() below.
        status = avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        if (status < 0 && status != AVERROR(EAGAIN))
            return {DecodeErrorKind::Corrupt, ffmpeg::errorText(status)};
        if (DecodeError error = receiveFrames())
            return error;
        if (DecodeError damage = loggedDamage())
            return damage;
    }
    // A null packet puts the decoder into draining mode, so the next receiveFrames() gets the
    // frames it still holds.
    avcodec_send_packet(codec, nullptr);
    if (DecodeError error = receiveFrames())
        return error;
    if (DecodeError damage = loggedDamage())
        return damage;
    return checkLength();
}

void AudioDecoder::Private::run()
{
    // A consumer that goes away must give an error here, not end the program.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // Blocking SIGPIPE on this thread alone makes a write to a closed pipe fail with EPIPE, which
    // writeAll() reports as OutputFailed.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    ::fcntl(outputDescriptor, F_SETFL, ::fcntl(outputDescriptor, F_GETFL) | O_NONBLOCK);

    // The nonblocking output set above is what lets writeAll() wait in poll() on both the pipe and
    // the abort eventfd.
    DecodeError outcome = decodeAll();
    {
        QMutexLocker lock(&resultMutex);
        // The result is stored before the descriptor is closed, so a consumer that sees the end of
        // the stream reads a final result.
        result = outcome;
    }
    ::close(outputDescriptor);
    outputDescriptor = -1;
}

AudioDecoder::AudioDecoder(QString path, QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->path = std::move(path);
}

AudioDecoder::~AudioDecoder()
{
    abort();
    wait();
}

DecodeError AudioDecoder::open()
{
    return d->open();
}

StreamInfo AudioDecoder::source() const
{
    return d->source;
}

PcmFormat AudioDecoder::outputFormat() const
{
    return d->output;
}

void AudioDecoder::start(int outputDescriptor)
{
    // Assigning a new thread to a joinable std::thread would terminate the program, so start()
    // runs only once.
    Q_ASSERT(!d->thread.joinable());
    d->outputDescriptor = outputDescriptor;
    if (!d->opened) { // open() failed or was not called
        {
            QMutexLocker lock(&d->resultMutex);
            d->result = {DecodeErrorKind::CannotOpen, d->path};
        }
        ::close(d->outputDescriptor);
        d->outputDescriptor = -1;
        // On this path finished() is emitted in the caller's thread, before start() returns.
        emit finished();
        return;
    }
    // running is set before the thread exists, so isRunning() is already true when start()
    // returns.
    d->running = true;
    d->thread = std::thread([this] {
        d->run();
        // running drops only after run() has stored the result and closed the descriptor.
        d->running = false;
        emit finished();
    });
}

void AudioDecoder::abort()
{
    // The flag is set before the wake, because writeAll() rechecks the flag after poll() returns
    // and must see the request.
    d->abortRequested = true;
    // Before open() has created the eventfd, only the flag is set.
    if (d->wakeDescriptor >= 0) {
        const uint64_t one = 1;
        // A nonblocking eventfd write fails only when its counter is at its maximum, which still
        // wakes poll(), so the result is ignored.
        [[maybe_unused]] const ssize_t written = ::write(d->wakeDescriptor, &one, sizeof one);
    }
}

bool AudioDecoder::isRunning() const
{
    return d->running;
}

DecodeError AudioDecoder::wait()
{
    // The thread is not joinable when start() was never called or took the CannotOpen path; the
    // stored result is then returned at once.
    if (d->thread.joinable())
        d->thread.join();
    return result();
}

DecodeError AudioDecoder::result() const
{
    QMutexLocker lock(&d->resultMutex);
    return d->result;
}

qint64 AudioDecoder::framesWritten() const
{
    return d->framesWritten;
}

qint64 AudioDecoder::durationFrames() const
{
    // source is written only by open(), before the thread starts.
    return d->source.durationFrames;
}

} // namespace sonwick
