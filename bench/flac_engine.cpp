// Encodes the same FLAC files two ways, several rounds, interleaved:
//   (a) xargs -P<cores> running "ffmpeg ... -f wav - | lame --ignorelength - out"
//       per file, one pipeline per processor core,
//   (b) the job engine with one file per processor core (Automatic), which
//       decodes each file itself into LAME's standard input,
// and prints the median times and the ratio (b)/(a).
//
// Usage: bench_flac_engine [files] [rounds] [seconds per file] [lame path]
#include "bench_support.h"
#include "engine_runs.h"
#include "jobs/script_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace sonwick;
using namespace sonwick::bench;
using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int fileCount = args.size() > 1 ? args[1].toInt() : 8;
    const int rounds = args.size() > 2 ? args[2].toInt() : 5;
    const double seconds = args.size() > 3 ? args[3].toDouble() : 60.0;
    const QString lame = args.size() > 4 ? args[4] : u"/usr/bin/lame"_s;
    const QString switches = u"-V 2"_s;

    QTemporaryDir dir;
    FileListModel list;
    for (int i = 0; i < fileCount; ++i) {
        // Two zero-padded digits keep the shell's *.flac glob in index order: index 3 gives "take
        // 03.flac".
        const QString flac = dir.filePath(u"take %1.flac"_s.arg(i, 2, 10, QLatin1Char('0')));
        QProcess ffmpeg;
        // Each file gets its own pitch, 220 + 55 × index Hz (index 3 gives 385 Hz), from ffmpeg's
        // lavfi sine source, made stereo and stored as FLAC.
        ffmpeg.start(u"ffmpeg"_s,
                     {u"-v"_s, u"error"_s, u"-nostdin"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                      u"sine=frequency=%1:sample_rate=44100:duration=%2"_s.arg(220 + 55 * i).arg(seconds),
                      u"-ac"_s, u"2"_s, u"-c:a"_s, u"flac"_s, flac});
        // waitForFinished fails when ffmpeg cannot be started, and a nonzero exit code means it
        // failed; either way the program ends with 2.
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
            std::fprintf(stderr, "cannot make %s (needs ffmpeg)\n", qPrintable(flac));
            return 2;
        }
        list.AddToList(flac);
    }
    // At least one pipeline is run even when the core count cannot be found.
    const int cores = std::max(1, QThread::idealThreadCount());
    const QString cd = u"cd "_s + ShellQuote(dir.path()) + u" && "_s;
    // xargs hands each file to this pipeline as $1, and ${1%.flac}.mp3 drops the suffix, so "take
    // 03.flac" gives "take 03.mp3"; --ignorelength makes lame disregard the length in the WAV
    // header, which ffmpeg cannot fill in while writing to a pipe.
    const QString pipeline = u"ffmpeg -v error -nostdin -i \"$1\" -f wav - | "_s + ShellQuote(lame) +
                             u" --nohist "_s + switches +
                             u" --ignorelength - \"${1%.flac}.mp3\" >/dev/null 2>&1"_s;
    // The trailing "sh" becomes $0 of sh -c, so the file name xargs appends lands in $1.
    const QString xargsScript = cd + u"printf '%s\\0' *.flac | xargs -0 -n1 -P"_s + QString::number(cores) +
                                u" sh -c "_s + ShellQuote(pipeline) + u" sh"_s;

    JobOptions automatic;
    automatic.encoderPath = lame;
    automatic.encodingSwitches = QProcess::splitCommand(switches);
    automatic.decodingSwitches = {u"--decode"_s};
    automatic.overwrite = true;
    // Zero simultaneous encodings is the Automatic setting, one file per core, matching the -P
    // count of the pipelines.
    automatic.simultaneousEncodings = 0;

    // One untimed run of each warms the caches; their times are discarded.
    shellRun(xargsScript, "the pipelines"); // warm the caches
    engineRun(list, automatic);
    std::vector<double> pipes, engine;
    for (int round = 0; round < rounds; ++round) {
        // Outputs are removed before each contender, so both always write new MP3s whichever goes
        // first.
        removeOutputs(dir.path());
        // Even rounds start with the pipelines, odd rounds with the engine, so neither always
        // profits from the other's warm caches.
        const bool pipesFirst = round % 2 == 0;
        if (pipesFirst)
            pipes.push_back(shellRun(xargsScript, "the pipelines"));
        removeOutputs(dir.path());
        engine.push_back(engineRun(list, automatic));
        removeOutputs(dir.path());
        if (!pipesFirst)
            pipes.push_back(shellRun(xargsScript, "the pipelines"));
        std::printf("round %d: a %.0f ms b %.0f ms\n", round + 1, pipes.back(), engine.back());
        std::fflush(stdout);
    }
    std::printf("%d FLAC files of %.0f s, %d rounds, switches \"%s\", %d cores\n", fileCount, seconds, rounds,
                qPrintable(switches), cores);
    std::printf("median (a) xargs -P%d ffmpeg | lame: %8.1f ms\n", cores, median(pipes));
    std::printf("median (b) engine, Automatic:       %8.1f ms\n", median(engine));
    // The goal is met up to 1.05: for example 10500 ms against 10000 ms gives 1.050.
    std::printf("ratio (b)/(a): %.3f (goal <= 1.05)\n", median(engine) / median(pipes));
    return 0;
}
