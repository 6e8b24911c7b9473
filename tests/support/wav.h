#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace sonwick::test {

// A canonical 16-bit PCM WAV file (44-byte header) of frames frames, each
// channel of frame i holding sample(i).
QByteArray makePcmWav(int frames, const std::function<qint16(int frame)> &sample, int sampleRate = 44100,
                      int channels = 2);

// A WAV file of a 440 Hz sine tone (16-bit PCM).
QByteArray makeWav(double seconds, int sampleRate = 44100, int channels = 2);

// Duration of a 16-bit PCM WAV file in seconds (other chunks may come before
// its data); -1 when unreadable.
double wavDuration(const QString &path);

} // namespace sonwick::test
