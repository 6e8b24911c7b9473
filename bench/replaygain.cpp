// Encodes files with the real lame, then measures each MP3's ReplayGain
// (decoded through FFmpeg and metered by libebur128, as a run does after
// encoding), and prints the cost of measuring against the cost of encoding,
// in wall time and in CPU time, against the goal of 10 %.
//
// Usage: bench_replaygain [files] [seconds per file] [lame path]
#include "bench_support.h"
#include "loudness/file_loudness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace sonwick;
using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int files = args.size() > 1 ? args[1].toInt() : 10;
    const double seconds = args.size() > 2 ? args[2].toDouble() : 180.0;
    const QString lame = args.size() > 3 ? args[3] : u"lame"_s;

    QTemporaryDir dir;
    QStringList wavs;
    for (int i = 0; i < files; ++i) {
        const QString wav = dir.filePath(u"track %1.wav"_s.arg(i + 1));
        QFile file(wav);
        if (!file.open(QIODevice::WriteOnly) || file.write(bench::makeWav(seconds, i)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(wav));
            return 2;
        }
        wavs.append(wav);
    }
    std::printf("%d files of %.0f s, stereo 44.1 kHz, encoded one after another by %s\n", files, seconds,
                qPrintable(lame));

    QStringList mp3s;
    QElapsedTimer clock;
    const double encodeCpuBefore = bench::childrenCpuMs();
    clock.start();
    for (const QString &wav : std::as_const(wavs)) {
        const QString mp3 = QString(wav).replace(u".wav"_s, u".mp3"_s);
        QProcess encoder;
        encoder.start(lame, {u"--quiet"_s, wav, mp3});
        if (!encoder.waitForFinished(-1) || encoder.exitCode() != 0) {
            std::fprintf(stderr, "lame failed: %s\n", encoder.readAllStandardError().constData());
            return 2;
        }
        mp3s.append(mp3);
    }
    const double encodeWallMs = double(clock.elapsed());
    const double encodeCpuMs = bench::childrenCpuMs() - encodeCpuBefore;

    QList<TrackLoudness> tracks;
    const double measureCpuBefore = bench::ownCpuMs();
    clock.restart();
    for (const QString &mp3 : std::as_const(mp3s)) {
        const FileLoudness measured = MeasureFileLoudness(mp3);
        if (measured.error) {
            std::fprintf(stderr, "cannot measure %s: %s\n", qPrintable(mp3),
                         qPrintable(measured.error.detail));
            return 2;
        }
        tracks.append(*measured.loudness);
    }
    const AlbumLoudness album(tracks);
    const double measureWallMs = double(clock.elapsed());
    const double measureCpuMs = bench::ownCpuMs() - measureCpuBefore;

    std::printf("encoding:  %8.0f ms wall, %8.0f ms CPU\n", encodeWallMs, encodeCpuMs);
    std::printf("ReplayGain:%8.0f ms wall, %8.0f ms CPU (album gain %s)\n", measureWallMs, measureCpuMs,
                qPrintable(album.gainText()));
    const double wallRatio = measureWallMs / encodeWallMs;
    const double cpuRatio = measureCpuMs / encodeCpuMs;
    std::printf("ReplayGain / encoding: %.1f %% wall, %.1f %% CPU (goal: at most 10 %%) -> %s\n",
                100 * wallRatio, 100 * cpuRatio, cpuRatio <= 0.10 ? "met" : "NOT met");
    return 0;
}
