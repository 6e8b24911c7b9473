#pragma once
// Readers of loudness and ReplayGain frames that are not ours: ffmpeg's EBU
// R128 meter and mutagen, the Python tag library.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sonwick::test {

// Why these readers cannot run here (no lame, ffmpeg or mutagen), or an empty text.
QString missingLoudnessReaders();

// Runs a tool and returns its standard output (or its error output); a tool
// that fails or exits non-zero is a test failure, with what it said.
std::optional<QByteArray> runTool(const QString &program, const QStringList &arguments,
                                  bool errorOutput = false);

struct FfmpegLoudness
{
    double integrated = 0.0; // LUFS
    double samplePeak = 0.0; // linear
};

// ffmpeg's own EBU R128 meter (its ebur128 filter), to three decimals.
// Several files are measured as one programme, one after the other.
std::optional<FfmpegLoudness> ffmpegLoudness(const QStringList &files);

// Every TXXX frame of each file as mutagen reads it: description -> the
// list of its texts (a description written twice has two).
std::optional<QList<QJsonObject>> userTextsByMutagen(const QStringList &paths);

// The one text of a description in what userTextsByMutagen read; "(n frames)"
// when there are none or several.
QString singleUserText(const QJsonObject &frames, const QString &description);

// A 16-bit stereo WAV of a 1 kHz sine at the level (dBFS: 0 is full scale).
QByteArray sineWav(double levelDbfs, double seconds, int sampleRate = 44100);

} // namespace sonwick::test
