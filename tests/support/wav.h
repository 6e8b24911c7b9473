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

// The smallest audio a run takes for a file of the name's type, where the
// content, not the encoder, matters (a fake encoder plays the test's part):
// a few silent MPEG audio frames for MP3/MP2/MP1 names, a twentieth of a
// second of WAV for every other name. Runs refuse what is not audio.
QByteArray tinyAudioFor(const QString &name);

// Duration of a 16-bit PCM WAV file in seconds (other chunks may come before
// its data); -1 when unreadable.
double wavDuration(const QString &path);

} // namespace sonwick::test
