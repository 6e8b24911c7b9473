#pragma once

#include <QByteArray>
#include <QList>

namespace sonwick::test {

// A sine tone of the given peak level (dBFS: 0 is full scale) in every
// channel, interleaved.
struct Sine
{
    double level = -20.0;
    double frequency = 1000.0;
    int sampleRate = 48000;
    int channels = 2;
    double seconds = 5.0;

    int frames() const;
    QList<float> floats() const;
    QList<qint16> int16s() const;
    QList<qint32> int32s() const;
    // A canonical 16-bit PCM WAV file of the tone.
    QByteArray wav() const;
};

} // namespace sonwick::test
