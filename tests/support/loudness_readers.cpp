/*
 * Measures test outputs with outside programs. runTool runs one and records a gtest failure when
 * it fails. ffmpegLoudness joins files with concat and reads the EBU R128 meter from ffmpeg's log.
 * userTextsByMutagen lists each file's TXXX frames through mutagen. sineWav makes a 1 kHz tone at
 * a chosen level.
 */
#include "support/loudness_readers.h"

#include "support/wav.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace sonwick::test {

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

} // namespace

std::optional<QByteArray> runTool(const QString &program, const QStringList &arguments, bool errorOutput)
{
    QProcess process;
    process.start(program, arguments);
    // A two-minute timeout, a crash or a nonzero exit each add a non-fatal failure carrying
    // stderr, and return nothing.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    // ffmpeg writes its filter log to stderr, which is why the caller chooses the stream.
    return errorOutput ? process.readAllStandardError() : process.readAllStandardOutput();
}

QString missingLoudnessReaders()
{
    // Tools are checked in order, and only the first missing one is named.
    if (QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        return QStringLiteral("lame (Debian package lame)");
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        return QStringLiteral("ffmpeg (Debian package ffmpeg)");
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"), QStringLiteral("import mutagen")});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return QStringLiteral("python3-mutagen");
    return QString();
}

std::optional<FfmpegLoudness> ffmpegLoudness(const QStringList &files)
{
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-nostats")};
    QString inputs;
    for (qsizetype i = 0; i < files.size(); ++i) {
        arguments << QStringLiteral("-i") << files[i];
        inputs += QStringLiteral("[%1:a]").arg(i);
    }
    const QString meter = QStringLiteral("ebur128=peak=sample:metadata=1,ametadata=mode=print");
    // For two files the graph reads "[0:a][1:a]concat=n=2:v=0:a=1,ebur128=...", which measures
    // them as one programme. The decoded audio goes to the null muxer.
    arguments << QStringLiteral("-filter_complex")
              << inputs + QStringLiteral("concat=n=%1:v=0:a=1,").arg(files.size()) + meter
              << QStringLiteral("-f") << QStringLiteral("null") << QStringLiteral("-");
    const std::optional<QByteArray> log = runTool(QStringLiteral("ffmpeg"), arguments, true);
    if (!log)
        return std::nullopt;
    // The last values the filter attaches to the audio are those of the whole.
    const auto last = [&log](const char *key) -> std::optional<double> {
        // The key is escaped because its dots would otherwise match any character.
        const QRegularExpression pattern(
            QStringLiteral("%1=(-?[0-9.]+)").arg(QRegularExpression::escape(QString::fromLatin1(key))));
        std::optional<double> value;
        for (auto match = pattern.globalMatch(QString::fromUtf8(*log)); match.hasNext();)
            value = match.next().captured(1).toDouble();
        return value;
    };
    const std::optional<double> integrated = last("lavfi.r128.I");
    const std::optional<double> peak = last("lavfi.r128.sample_peak");
    if (!integrated || !peak)
        return std::nullopt;
    return FfmpegLoudness{*integrated, *peak};
}

std::optional<QList<QJsonObject>> userTextsByMutagen(const QStringList &paths)
{
    // Each path yields one object that maps each TXXX description to all its texts in order. A
    // file without a tag yields an empty object.
    const char *script = R"(
import json, sys
from mutagen.id3 import ID3, ID3NoHeaderError
out = []
for path in sys.argv[1:]:
    frames = {}
    try:
        tag = ID3(path)
    except ID3NoHeaderError:
        tag = None
    for frame in (tag.getall("TXXX") if tag else []):
        frames.setdefault(frame.desc, []).extend(str(t) for t in frame.text)
    out.append(frames)
print(json.dumps(out))
)";
    const std::optional<QByteArray> output =
        runTool(kPython, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + paths);
    if (!output)
        return std::nullopt;
    QList<QJsonObject> files;
    for (const QJsonValue file : QJsonDocument::fromJson(*output).array())
        files.append(file.toObject());
    return files;
}

QString singleUserText(const QJsonObject &frames, const QString &description)
{
    const QJsonArray texts = frames.value(description).toArray();
    // Gives the text when there is exactly one. Otherwise it gives a count such as "(0 frames)" or
    // "(2 frames)", so a failed comparison shows how many there were.
    return texts.size() == 1 ? texts.first().toString() : QStringLiteral("(%1 frames)").arg(texts.size());
}

QByteArray sineWav(double levelDbfs, double seconds, int sampleRate)
{
    // Converts dBFS to amplitude: -6 dBFS gives 32767 × 10^(-0.3) ≈ 16422, and 0 dBFS gives the
    // full 32767.
    const double amplitude = 32767.0 * std::pow(10.0, levelDbfs / 20.0);
    // The frame count truncates, so 0.5 s at 44100 Hz gives 22050 frames.
    return makePcmWav(
        int(seconds * sampleRate),
        [amplitude, sampleRate](int frame) {
            return qint16(
                std::lround(amplitude * std::sin(2 * std::numbers::pi * 1000.0 * frame / sampleRate)));
        },
        sampleRate);
}

} // namespace sonwick::test
