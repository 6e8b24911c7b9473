// Encodes the same short WAV files through the job engine and through a plain
// shell loop calling lame with the same switches, several rounds alternately,
// and prints the ratio of the median times (engine / shell).
//
// Usage: bench_engine_vs_shell [files] [rounds] [seconds per file] [lame path]
#include "bench_support.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "jobs/script_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace sonwick;
using namespace sonwick::bench;
using namespace Qt::StringLiterals;


int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int fileCount = args.size() > 1 ? args[1].toInt() : 12;
    const int rounds = args.size() > 2 ? args[2].toInt() : 7;
    const double seconds = args.size() > 3 ? args[3].toDouble() : 2.0;
    const QString lame = args.size() > 4 ? args[4] : u"/usr/bin/lame"_s;
    const QString switches = u"-V 2"_s;

    QTemporaryDir dir;
    FileListModel list;
    QStringList shellLines;
    for (int i = 0; i < fileCount; ++i) {
        const QString wav = dir.filePath(u"take %1.wav"_s.arg(i, 2, 10, QLatin1Char('0')));
        QFile file(wav);
        if (!file.open(QIODevice::WriteOnly) || file.write(makeWav(seconds, i)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(wav));
            return 2;
        }
        file.close();
        list.AddToList(wav);
    }
    // The same switches the engine passes, with the output thrown away as a
    // terminal-less shell user would.
    const QString shellScript = u"cd "_s + ShellQuote(dir.path()) + u" && for f in *.wav; do "_s +
                                ShellQuote(lame) + u" --nohist "_s + switches +
                                u" \"$f\" \"${f%.wav}.mp3\" >/dev/null 2>&1 || exit 1; done"_s;

    JobOptions options;
    options.encoderPath = lame;
    options.encodingParams = switches + u" <input_file> <output_file>"_s;
    options.decodingParams = u"--decode <input_file> <output_file>"_s;
    options.overwrite = true;

    auto runEngine = [&]() -> double {
        ErrorLog errors;
        JobEngine engine(&errors);
        QEventLoop loop;
        bool failed = false;
        QObject::connect(&engine, &JobEngine::runFinished, [&](const RunSummary &s) {
            failed = s.showErrorLog;
            loop.quit();
        });
        QElapsedTimer clock;
        clock.start();
        engine.startRun(&list, options);
        loop.exec();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (failed) {
            std::fprintf(stderr, "engine run failed:\n%s\n", qPrintable(errors.text()));
            std::exit(1);
        }
        return ms;
    };
    auto runShell = [&]() -> double {
        QElapsedTimer clock;
        clock.start();
        QProcess shell;
        shell.start(u"/bin/sh"_s, {u"-c"_s, shellScript});
        shell.waitForFinished(-1);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (shell.exitCode() != 0) {
            std::fprintf(stderr, "shell loop failed\n");
            std::exit(1);
        }
        return ms;
    };

    runEngine(); // warm the caches of both
    runShell();
    std::vector<double> engineTimes;
    std::vector<double> shellTimes;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so neither profits from the other.
        if (round % 2 == 0) {
            engineTimes.push_back(runEngine());
            shellTimes.push_back(runShell());
        } else {
            shellTimes.push_back(runShell());
            engineTimes.push_back(runEngine());
        }
        std::printf("round %d: engine %.1f ms, shell %.1f ms\n", round + 1, engineTimes.back(),
                    shellTimes.back());
    }
    const double engineMedian = median(engineTimes);
    const double shellMedian = median(shellTimes);
    std::printf("%d files of %.1f s, %d rounds, switches \"%s\"\n", fileCount, seconds, rounds,
                qPrintable(switches));
    std::printf("median engine %.1f ms, median shell %.1f ms\n", engineMedian, shellMedian);
    std::printf("ratio engine/shell: %.3f (goal <= 1.05)\n", engineMedian / shellMedian);
    return 0;
}
