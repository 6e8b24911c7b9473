#include "loudness/file_loudness.h"

#include "decoding/audio_decoder.h"
#include "decoding/pcm_pipe.h"
#include "decoding/pcm_stream.h"

#include <QByteArray>

#include <cerrno>
#include <stdexcept>

#include <poll.h>
#include <unistd.h>

namespace sonwick {

namespace {

// How long one wait for audio lasts before *stop is looked at again.
constexpr int kStopCheckMs = 50;
constexpr qsizetype kReadSize = 64 * 1024;

// Reads what the pipe holds (up to kReadSize bytes); an empty result is the
// end of the stream, nothing at all (std::nullopt) a read error or a stop.
std::optional<QByteArray> readSome(int descriptor, const std::atomic_bool *stop)
{
    for (;;) {
        if (stop && stop->load())
            return std::nullopt;
        pollfd waiting{descriptor, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, stop ? kStopCheckMs : -1);
        if (ready < 0 && errno != EINTR)
            return std::nullopt;
        if (ready <= 0)
            continue;
        QByteArray buffer(kReadSize, Qt::Uninitialized);
        const ssize_t got = ::read(descriptor, buffer.data(), size_t(buffer.size()));
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return std::nullopt;
        }
        buffer.truncate(qsizetype(got));
        return buffer;
    }
}

} // namespace

FileLoudness MeasureFileLoudness(const QString &path, const std::atomic_bool *stop)
{
    FileLoudness result;
    AudioDecoder decoder(path);
    if (const DecodeError error = decoder.open()) {
        result.error = error;
        return result;
    }
    const PcmFormat format = decoder.outputFormat();
    std::optional<LoudnessMeter> meter;
    try {
        meter.emplace(format.sampleRate, format.channels);
    } catch (const std::invalid_argument &refused) {
        result.error = {DecodeErrorKind::UnsupportedCodec, QString::fromUtf8(refused.what())};
        return result;
    }
    PcmPipe pipe;
    if (!pipe.isValid()) {
        result.error = {DecodeErrorKind::OutputFailed, pipe.errorString()};
        return result;
    }
    decoder.start(pipe.takeWriteEnd());

    // The stream is a WAV header, then whole frames; reads may split frames.
    qsizetype headerLeft = wavStreamHeader(format).size();
    const qsizetype frameSize = format.bytesPerFrame();
    QByteArray pending;
    bool readFailed = false;
    for (;;) {
        std::optional<QByteArray> chunk = readSome(pipe.readEnd(), stop);
        if (!chunk) {
            readFailed = true;
            break;
        }
        if (chunk->isEmpty())
            break;
        if (headerLeft > 0) {
            const qsizetype skipped = std::min(headerLeft, chunk->size());
            chunk->remove(0, skipped);
            headerLeft -= skipped;
        }
        pending += *chunk;
        const qsizetype whole = pending.size() / frameSize * frameSize;
        meter->addBytes(pending.constData(), whole, format.bitsPerSample);
        pending.remove(0, whole);
    }
    if (readFailed) {
        decoder.abort();
        // Close our end first, so that a decoder blocked on a full pipe ends.
        pipe.closeReadEnd();
    }
    const DecodeError outcome = decoder.wait();
    if (outcome) {
        result.error = outcome;
    } else if (readFailed) {
        result.error = {stop && stop->load() ? DecodeErrorKind::Aborted : DecodeErrorKind::OutputFailed,
                        QString()};
    } else {
        result.loudness = meter->finish();
    }
    return result;
}

} // namespace sonwick
