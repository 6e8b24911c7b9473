/*
 * Builds audio files in memory for tests and measures the length of WAV files on disk. makePcmWav
 * writes the 44-byte RIFF header, then the 16-bit little-endian samples interleaved, copying one
 * generated sample into every channel. makeWav and tinyAudioFor build on makePcmWav. wavDuration
 * walks the chunks of a file on disk.
 */
#include "wav.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace sonwick::test {

namespace {

void appendLe32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void appendLe16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

} // namespace

QByteArray makePcmWav(int frames, const std::function<qint16(int frame)> &sample, int sampleRate,
                      int channels)
{
    // Each sample takes two bytes: 2205 stereo frames give 8820 data bytes.
    const auto dataSize = static_cast<quint32>(frames * channels * 2);
    QByteArray bytes("RIFF");
    bytes.reserve(44 + qsizetype(dataSize));
    // The RIFF size counts everything after its own 8 bytes, which is the 36 remaining header
    // bytes plus the data.
    appendLe32(bytes, 36 + dataSize);
    bytes += "WAVEfmt ";
    // The fmt chunk holds size 16, format tag 1 (integer PCM), the channel count and the rate. It
    // then holds the byte rate, rate × channels × 2 (176400 at 44.1 kHz stereo), the block align,
    // channels × 2, and 16 bits per sample.
    appendLe32(bytes, 16);
    appendLe16(bytes, 1);
    appendLe16(bytes, static_cast<quint16>(channels));
    appendLe32(bytes, static_cast<quint32>(sampleRate));
    appendLe32(bytes, static_cast<quint32>(sampleRate * channels * 2));
    appendLe16(bytes, static_cast<quint16>(channels * 2));
    appendLe16(bytes, 16);
    bytes += "data";
    appendLe32(bytes, dataSize);
    for (int i = 0; i < frames; ++i) {
        // The signed sample is cast to unsigned so that appendLe16 writes its two's-complement
        // bits unchanged: -1 is written as 0xFFFF.
        const auto value = static_cast<quint16>(sample(i));
        for (int c = 0; c < channels; ++c)
            appendLe16(bytes, value);
    }
    return bytes;
}

QByteArray makeWav(double seconds, int sampleRate, int channels)
{
    // The frame count truncates, so 0.05 s at 44100 Hz gives 2205 frames. An amplitude of 8000 out
    // of 32767 is about -12 dBFS.
    return makePcmWav(
        static_cast<int>(seconds * sampleRate),
        [=](int i) { return static_cast<qint16>(8000 * std::sin(2 * M_PI * 440.0 * i / sampleRate)); },
        sampleRate, channels);
}

QByteArray tinyAudioFor(const QString &name)
{
    // This is the text after the last dot, lower-cased. A name with no dot yields the whole name,
    // which then falls through to the WAV branch.
    const QString type = name.section(QLatin1Char('.'), -1).toLower();
    if (type == QLatin1String("mp3") || type == QLatin1String("mp2") || type == QLatin1String("mp1") ||
        type == QLatin1String("mpg")) {
        // MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417-byte frames of silence.
        return (QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, '\0')).repeated(8);
    }
    // Every other extension, and a name with none, gets 0.05 s of 44.1 kHz stereo WAV.
    return makeWav(0.05);
}

double wavDuration(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // Only RIFF/WAVE data passes this check; anything else, including a file shorter than 12
    // bytes, gives -1.
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return -1;
    qsizetype pos = 12;
    quint32 byteRate = 0;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        if (id == "fmt ")
            byteRate = qFromLittleEndian<quint32>(bytes.constData() + pos + 16);
        // A data chunk met before any fmt chunk is stepped over, because no byte rate is known
        // yet.
        if (id == "data" && byteRate > 0) {
            const qsizetype available = bytes.size() - pos - 8;
            // A stated data size larger than the bytes really present is clamped, so a cut-off
            // file reports the audio it holds. For example, 88200 bytes at 176400 bytes/s is 0.5
            // s.
            return double(std::min<qsizetype>(size, available)) / byteRate;
        }
        // Chunks are padded to an even length, so an odd size skips one extra byte.
        pos += 8 + size + (size & 1);
    }
    return -1;
}

} // namespace sonwick::test
