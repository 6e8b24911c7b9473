#pragma once

#include <QByteArray>
#include <QStringList>

namespace sonwick {

// The PCM the decoder writes: little-endian signed integers, interleaved.
struct PcmFormat
{
    int sampleRate = 0;
    int channels = 0;      // 1 or 2
    int bitsPerSample = 0; // 16, 24 or 32

    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
    bool operator==(const PcmFormat &) const = default;
};

// The 44-byte (16-bit) or 68-byte (24/32-bit, WAVE_FORMAT_EXTENSIBLE) header
// that starts the decoder's stream. Its lengths say "unknown" (0xFFFFFFFF),
// as for any WAV written to a pipe.
QByteArray wavStreamHeader(const PcmFormat &format);

// The switches LAME needs to read the decoder's stream on its standard input,
// given before the input name "-": the stream is a WAV whose header states
// no length, so LAME must read to the end. Measured with lame 3.100 for 16-,
// 24- and 32-bit, mono and stereo, 44.1 and 48 kHz: the MP3 decodes to
// exactly the source's sample count, the same as raw input with
// "-r -s <kHz> --bitwidth <n> --signed --little-endian -m m|j"; raw input
// makes lame built with libsndfile warn on every run that it may ignore -r,
// so the WAV form is used.
QStringList lameSwitchesForDecodedStream();

} // namespace sonwick
