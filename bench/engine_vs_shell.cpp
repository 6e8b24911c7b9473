// Encodes the same WAV files four ways, several rounds, interleaved:
//   (a) a plain shell loop calling lame one file after another,
//   (b) xargs -P<cores> running one lame per processor core,
//   (c) the job engine with one file at a time,
//   (d) the job engine with one file per processor core (Automatic),
// and prints the median times and the ratios (c)/(a) and (d)/(b).
//
// Usage: bench_engine_vs_shell [files] [rounds] [seconds per file] [lame path]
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
#include <functional>

using namespace sonwick;
using namespace sonwick::bench;
using namespace Qt::StringLiterals;

namespace {

// Times one contender's run in milliseconds; exits when the run failed.
using Contender = std::function<double()>;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int fileCount = args.size() > 1 ? args[1].toInt() : 24;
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
    const int cores = std::max(1, QThread::idealThreadCount());
    // The same switches the engine passes, with the output thrown away as a
    // terminal-less shell user would.
    const QString cd = u"cd "_s + ShellQuote(dir.path()) + u" && "_s;
    const QString lameCall = ShellQuote(lame) + u" --nohist "_s + switches;
    const QString loopScript = cd + u"for f in *.wav; do "_s + lameCall +
                               u" \"$f\" \"${f%.wav}.mp3\" >/dev/null 2>&1 || exit 1; done"_s;
    // lame names the output after its input (x.wav gives x.mp3) when given none.
    const QString xargsScript = cd + u"printf '%s\\0' *.wav | xargs -0 -n1 -P"_s + QString::number(cores) +
                                u" "_s + lameCall + u" >/dev/null 2>&1"_s;

    JobOptions options;
    options.encoderPath = lame;
    options.encodingSwitches = QProcess::splitCommand(switches);
    options.decodingSwitches = {u"--decode"_s};
    options.overwrite = true;
    JobOptions automatic = options;
    automatic.simultaneousEncodings = 0;

    const char *names[] = {"(a) shell loop", "(b) xargs -P", "(c) engine, 1 at a time",
                           "(d) engine, Automatic"};
    const Contender contenders[] = {
        [&] { return shellRun(loopScript, names[0]); },
        [&] { return shellRun(xargsScript, names[1]); },
        [&] { return engineRun(list, options); },
        [&] { return engineRun(list, automatic); },
    };
    constexpr int kContenders = 4;
    for (const Contender &run : contenders) // warm the caches of each
        run();
    std::vector<double> times[kContenders];
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another contender, so none always profits
        // from (or pays for) the one before it.
        std::printf("round %d:", round + 1);
        for (int k = 0; k < kContenders; ++k) {
            const int which = (round + k) % kContenders;
            // Every contender makes its outputs afresh, as in a first run
            // (replacing a file costs the engine a flush to disk first).
            removeOutputs(dir.path());
            times[which].push_back(contenders[which]());
        }
        for (int which = 0; which < kContenders; ++which)
            std::printf(" %c %.0f ms", 'a' + which, times[which].back());
        std::printf("\n");
        std::fflush(stdout);
    }
    double medians[kContenders];
    std::printf("%d files of %.1f s, %d rounds, switches \"%s\", %d cores\n", fileCount, seconds, rounds,
                qPrintable(switches), cores);
    for (int which = 0; which < kContenders; ++which) {
        medians[which] = median(times[which]);
        std::printf("median %-26s %8.1f ms\n", names[which], medians[which]);
    }
    std::printf("ratio (c)/(a) engine 1 at a time / shell loop: %.3f (goal <= 1.02)\n",
                medians[2] / medians[0]);
    std::printf("ratio (d)/(b) engine Automatic / xargs -P%d:   %.3f (goal <= 1.03)\n", cores,
                medians[3] / medians[1]);
    return 0;
}
