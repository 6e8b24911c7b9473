#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <ostream>

// Readable test failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace sonwick::test {

// Processes events until the condition holds or the time is up; returns
// whether it holds. Timeouts are generous: the machine may be loaded.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 60000);

// A WAV file of a sine tone (16-bit PCM).
QByteArray makeWav(double seconds, int sampleRate = 44100, int channels = 2);

// Duration of a canonical 16-bit PCM WAV file in seconds; -1 when unreadable.
double wavDuration(const QString &path);

} // namespace sonwick::test
