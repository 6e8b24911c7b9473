/*
 * Builds test sources with ffmpeg and decodes files back to 16-bit samples through ffmpeg child
 * processes. referenceWav makes the stereo reference once per test program. encodeReference
 * transcodes that reference through runFfmpeg. ffmpegSamples and correlation let a test compare a
 * decoded file with what went in. Every step needs an ffmpeg on the PATH, which missingMediaTools
 * checks.
 */
#include "support/media_tools.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

using namespace Qt::StringLiterals;

namespace sonwick::test {

QString missingMediaTools()
{
    if (QStandardPaths::findExecutable(u"ffmpeg"_s).isEmpty())
        return u"needs the ffmpeg program"_s;
    return {};
}

bool runFfmpeg(const QStringList &arguments)
{
    QProcess process;
    // The fixed prefix limits ffmpeg's messages to errors, overwrites existing outputs and keeps
    // it from reading standard input, so it cannot stop at a prompt.
    process.start(u"ffmpeg"_s, QStringList{u"-v"_s, u"error"_s, u"-y"_s, u"-nostdin"_s} + arguments);
    // A run counts as a success only if it ends within 60 s, ends normally rather than by a crash
    // or kill, and exits with 0.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QString referenceWav()
{
    // These are function-local statics, so the folder, the path and the ffmpeg run happen once, on
    // the first call. If that run fails, every later call returns an empty text without trying
    // again.
    static QTemporaryDir folder;
    static const QString path = folder.filePath(u"reference.wav"_s);
    static const bool made =
        runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:sample_rate=44100:duration=6.0123"_s,
                   u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=660:sample_rate=44100:duration=6.0123"_s,
                   u"-filter_complex"_s, u"[0][1]amerge=inputs=2"_s, u"-c:a"_s, u"pcm_s16le"_s, path});
    return made ? path : QString();
}

bool encodeReference(const QString &path, const QStringList &codecArguments)
{
    const QString reference = referenceWav();
    // An empty reference path short-circuits here, so ffmpeg is never started on a missing input.
    return !reference.isEmpty() &&
           runFfmpeg(QStringList{u"-i"_s, reference} + codecArguments + QStringList{path});
}

std::vector<qint16> ffmpegSamples(const QString &path, int channels)
{
    QStringList arguments{u"-v"_s, u"error"_s, u"-nostdin"_s, u"-i"_s, path};
    if (channels > 0)
        arguments += {u"-ac"_s, QString::number(channels)};
    arguments += {u"-f"_s, u"s16le"_s, u"-"_s};
    QProcess process;
    process.start(u"ffmpeg"_s, arguments);
    // Only what ffmpeg wrote to standard output by now is used, so a failed decode gives a short
    // or empty vector.
    process.waitForFinished(60000);
    const QByteArray bytes = process.readAllStandardOutput();
    // The integer division drops an odd trailing byte.
    std::vector<qint16> samples(size_t(bytes.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
    return samples;
}

double correlation(const std::vector<qint16> &a, const std::vector<qint16> &b)
{
    const size_t n = std::min(a.size(), b.size());
    double sumA = 0, sumB = 0, sumAB = 0;
    for (size_t i = 0; i < n; ++i) {
        sumA += double(a[i]) * a[i];
        sumB += double(b[i]) * b[i];
        sumAB += double(a[i]) * b[i];
    }
    // The sums are not centred, so this is the cosine of the two runs as vectors: a = {1, 2} and b
    // = {2, 4} give 10 / sqrt(5 × 20) = 1. An empty or all-zero run gives 0.
    return sumA > 0 && sumB > 0 ? sumAB / std::sqrt(sumA * sumB) : 0;
}

} // namespace sonwick::test
