#pragma once
// Sources made by the ffmpeg program for the tests of decoded inputs, and
// what the tests measure on them.

#include <QString>
#include <QStringList>

#include <vector>

namespace sonwick::test {

// Why these tests cannot run here (no ffmpeg), or an empty text.
QString missingMediaTools();

// Runs ffmpeg with the arguments (quiet, overwriting); false on failure.
bool runFfmpeg(const QStringList &arguments);

// The reference source: 6.0123 s of 44.1 kHz 16-bit stereo, 440 Hz on the
// left and 660 Hz on the right (an odd length, so that a lost or added block
// shows). Made once per test program; the path of the WAV.
QString referenceWav();
constexpr qint64 kReferenceFrames = 265142; // 6.0123 s at 44100 Hz

// Encodes the reference into path with the codec arguments (for example
// {"-c:a", "flac"}), plus extra arguments before the output name.
bool encodeReference(const QString &path, const QStringList &codecArguments);

// The audio of a file as ffmpeg decodes it: 16-bit samples, interleaved,
// at the given channel count (0: as the file has them).
std::vector<qint16> ffmpegSamples(const QString &path, int channels = 0);

// Pearson correlation of two sample runs over their common length.
double correlation(const std::vector<qint16> &a, const std::vector<qint16> &b);

} // namespace sonwick::test
