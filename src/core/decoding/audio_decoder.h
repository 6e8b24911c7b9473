#pragma once

#include "decoding/audio_probe.h"
#include "decoding/decode_error.h"
#include "decoding/pcm_stream.h"

#include <QObject>
#include <QString>

#include <memory>

namespace sonwick {

// Decodes one source with FFmpeg in a thread of its own and writes it as a
// WAV stream (wavStreamHeader(), then the samples) to a file descriptor,
// normally the write end of a PcmPipe whose read end is LAME's standard input
// (LAME then needs lameSwitchesForDecodedStream()).
//
// The output keeps the source's sample rate; mono stays mono, stereo stays
// stereo, and more channels are mixed down to stereo with FFmpeg's standard
// matrix. Sources of up to 16 bits give 16-bit samples, of up to 24 bits
// 24-bit samples, deeper integer and float sources 32-bit samples.
//
// Memory stays bounded whatever the length: one packet and one frame of
// the source at a time, and a write blocks while the pipe is full (the pipe
// is the buffer, 64 KiB on Linux).
//
// Contract:
// - open() reads the headers in the caller's thread and may refuse the
//   source (same reasons as probeAudio()); call it once before start().
// - start() takes ownership of the descriptor and returns at once. The
//   thread closes the descriptor when it ends, whatever the outcome; only
//   then does the consumer see the end of the stream.
// - finished() is emitted from the decoding thread after the descriptor is
//   closed (queued to receivers in other threads); result() then holds the
//   outcome. A consumer that sees the end of the stream must still check
//   result(): a truncated or corrupt source, a decoder error, an abort or a
//   consumer that went away all end the stream early with an error, never
//   as a clean end. When the consumer is a process, its exit comes after
//   the stream's end, so result() is final by then (wait() makes sure).
// - abort() may be called from any thread at any moment, also while a write
//   is blocked on a full pipe; the thread then stops within milliseconds
//   with DecodeErrorKind::Aborted.
// - framesWritten() and durationFrames() may be read from any thread, for
//   progress and time left.
// - The destructor aborts a running decode and waits for the thread.
class AudioDecoder : public QObject
{
    Q_OBJECT

public:
    explicit AudioDecoder(QString path, QObject *parent = nullptr);
    ~AudioDecoder() override;

    DecodeError open();
    // The source as the container states it and the stream written; valid
    // after a successful open().
    StreamInfo source() const;
    PcmFormat outputFormat() const;

    void start(int outputDescriptor);
    void abort();

    bool isRunning() const;
    // Waits for the thread to end (at once when it never started) and
    // returns the outcome.
    DecodeError wait();
    // The outcome once finished() has been emitted; kind None before and
    // after a clean end.
    DecodeError result() const;

    // Sample frames written so far (at outputFormat().sampleRate).
    qint64 framesWritten() const;
    // The source's length in frames, -1 when the container does not say.
    qint64 durationFrames() const;

signals:
    void finished();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace sonwick
