#pragma once
// Helpers shared by the benchmark programs.

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

#include <sys/resource.h>

namespace sonwick::bench {

// A 16-bit stereo 44.1 kHz WAV file with a sine tone; fileIndex picks the pitch.
inline QByteArray makeWav(double seconds, int fileIndex)
{
    const int rate = 44100;
    const int channels = 2;
    const quint32 frames = static_cast<quint32>(seconds * rate);
    const quint32 dataSize = frames * channels * 2;
    QByteArray bytes;
    auto le32 = [&bytes](quint32 v) {
        char raw[4];
        qToLittleEndian(v, raw);
        bytes.append(raw, 4);
    };
    auto le16 = [&bytes](quint16 v) {
        char raw[2];
        qToLittleEndian(v, raw);
        bytes.append(raw, 2);
    };
    bytes += "RIFF";
    le32(36 + dataSize);
    bytes += "WAVEfmt ";
    le32(16);
    le16(1);
    le16(channels);
    le32(rate);
    le32(rate * channels * 2);
    le16(channels * 2);
    le16(16);
    bytes += "data";
    le32(dataSize);
    const double frequency = 220.0 + 55.0 * fileIndex;
    for (quint32 i = 0; i < frames; ++i) {
        const auto sample = static_cast<qint16>(9000 * std::sin(2 * M_PI * frequency * i / rate));
        for (int c = 0; c < channels; ++c)
            le16(static_cast<quint16>(sample));
    }
    return bytes;
}

// CPU seconds (user + system) used so far by this process, or by its
// children that have been waited for: on a busy machine a steadier figure
// than the wall clock.
inline double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}
inline double ownCpuMs()
{
    return cpuMs(RUSAGE_SELF);
}
inline double childrenCpuMs()
{
    return cpuMs(RUSAGE_CHILDREN);
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace sonwick::bench
