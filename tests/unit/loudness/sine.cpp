/*
 * Builds the Sine test tone. The level in dBFS is turned into an amplitude, each frame's value is
 * computed from the frame index, and that value is copied into every channel, interleaved. The
 * integer forms scale to their full-scale value and round. wav() packs the 16-bit rounding into a
 * PCM WAV through makePcmWav, so its data equals int16s().
 */
#include "sine.h"

#include "support/wav.h"

#include <cmath>

namespace sonwick::test {

namespace {

double amplitude(const Sine &sine)
{
    return std::pow(10.0, sine.level / 20.0);
}

double sample(const Sine &sine, double amplitude, int frame)
{
    // The phase comes from the frame index alone, e.g. 1 kHz at 48 kHz repeats every 48 frames.
    return amplitude * std::sin(2 * M_PI * sine.frequency * frame / sine.sampleRate);
}

template <typename T> QList<T> scaled(const Sine &sine, double fullScale)
{
    QList<T> samples;
    samples.reserve(qsizetype(sine.frames()) * sine.channels);
    const double level = amplitude(sine);
    for (int i = 0; i < sine.frames(); ++i) {
        // Rounds to the nearest integer after scaling, so 0 dBFS reaches 32767 or 2147483647.
        const auto value = static_cast<T>(std::lround(sample(sine, level, i) * fullScale));
        for (int c = 0; c < sine.channels; ++c)
            samples.append(value);
    }
    return samples;
}

} // namespace

int Sine::frames() const
{
    // Truncates, e.g. 0.3 s at 48000 Hz gives 14400 frames.
    return static_cast<int>(seconds * sampleRate);
}

QList<float> Sine::floats() const
{
    QList<float> samples;
    samples.reserve(qsizetype(frames()) * channels);
    const double peak = amplitude(*this);
    for (int i = 0; i < frames(); ++i) {
        const auto value = static_cast<float>(sample(*this, peak, i));
        for (int c = 0; c < channels; ++c)
            samples.append(value);
    }
    return samples;
}

QList<qint16> Sine::int16s() const
{
    return scaled<qint16>(*this, 32767.0);
}

QList<qint32> Sine::int32s() const
{
    return scaled<qint32>(*this, 2147483647.0);
}

QByteArray Sine::wav() const
{
    const double peak = amplitude(*this);
    return makePcmWav(
        frames(),
        [this, peak](int i) { return static_cast<qint16>(std::lround(sample(*this, peak, i) * 32767.0)); },
        sampleRate, channels);
}

} // namespace sonwick::test
