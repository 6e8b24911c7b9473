// Decodes a 60 s MP3 with the real lame through the job engine while the
// progress window (offscreen) shows its output, against the same lame run
// alone with its output thrown away; several rounds alternately, and prints
// the ratio of the median times (window / lame alone).
//
// Usage: bench_decode_window [rounds] [seconds of audio] [lame path]
#include "app/run_recorder.h"
#include "bench_support.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "ui/run/form_progress.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace sonwick;
using namespace sonwick::bench;
using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    // The offscreen platform has to be chosen before QApplication is built, so that the progress
    // window can be shown and drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? args[1].toInt() : 7;
    const double seconds = args.size() > 2 ? args[2].toDouble() : 60.0;
    const QString lame = args.size() > 3 ? args[3] : u"/usr/bin/lame"_s;

    // In memory where possible, so that the disk's write-back does not blur
    // the figures; each run writes a new file, as the engine does.
    QTemporaryDir dir(QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/sonwick-bench-XXXXXX"_s
                                                   : QDir::tempPath() + u"/sonwick-bench-XXXXXX"_s);
    const QString wav = dir.filePath(u"tone.wav"_s);
    const QString mp3 = dir.filePath(u"tone.mp3"_s);
    QFile wavFile(wav);
    // makeWav with index 0 gives a 220 Hz tone, 16-bit stereo at 44.1 kHz; a failed open or write
    // ends the program with 2.
    if (!wavFile.open(QIODevice::WriteOnly) || wavFile.write(makeWav(seconds, 0)) < 0)
        return 2;
    wavFile.close();
    // The tone is encoded once into the MP3 that every run then decodes; execute returns lame's
    // exit code, and a negative value when lame cannot be started or crashes, so anything but 0
    // stops here.
    if (QProcess::execute(lame, {u"--quiet"_s, wav, mp3}) != 0) {
        std::fprintf(stderr, "cannot encode the test MP3 with %s\n", qPrintable(lame));
        return 2;
    }
    FileListModel list;
    // The list holds this one MP3, so each run decodes exactly one file.
    list.AddToList(mp3);

    TFormProgress progress;
    progress.resize(564, 402);
    progress.show();
    ErrorLog errors;
    JobEngine engine(&errors);
    // These four connections feed the window's output and progress bars from the engine; without
    // them the window would draw nothing and the figure would be lame's alone.
    QObject::connect(&engine, &JobEngine::runStarted, &progress, [&progress, &engine](bool offer) {
        progress.BeginEncoding(offer, engine.isDecodingActive());
    });
    QObject::connect(&engine, &JobEngine::displayEdited, &progress, &TFormProgress::editOutput);
    QObject::connect(&engine, &JobEngine::fileProgressChanged, &progress, &TFormProgress::SetFileProgress);
    QObject::connect(&engine, &JobEngine::totalProgressChanged, &progress, &TFormProgress::SetTotalProgress);
    JobOptions options;
    options.encoderPath = lame;
    options.decodingSwitches = {u"--decode"_s};
    options.overwrite = true;

    std::vector<double> windowCpu;
    std::vector<double> windowOwnCpu; // this program alone
    std::vector<double> aloneCpu;
    auto runWindow = [&]() -> double {
        QEventLoop loop;
        bool failed = false;
        // The handler captures this call's loop and flag by reference, so it is disconnected
        // before they go out of scope; left connected, a later run would quit a destroyed loop.
        const auto connection = QObject::connect(&engine, &JobEngine::runFinished, [&](const RunSummary &s) {
            failed = s.showErrorLog;
            loop.quit();
        });
        // With tone.wav gone before each run, the run does not start from an existing file of that
        // name.
        QFile::remove(dir.filePath(u"tone.wav"_s));
        QElapsedTimer clock;
        clock.start();
        const double ownBefore = ownCpuMs();
        // Children's CPU time only counts children that have been waited for, so lame's share is
        // read again after the run has finished.
        const double lameBefore = childrenCpuMs();
        engine.startRun(SelectedRunInputs(list), options);
        loop.exec();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        windowOwnCpu.push_back(ownCpuMs() - ownBefore);
        // The window's CPU is this program's share plus lame's: for example 120 ms here and 800 ms
        // in lame give 920 ms.
        windowCpu.push_back(windowOwnCpu.back() + childrenCpuMs() - lameBefore);
        QObject::disconnect(connection);
        if (failed) {
            std::fprintf(stderr, "run failed:\n%s\n", qPrintable(errors.text()));
            std::exit(1);
        }
        return ms;
    };
    auto runAlone = [&]() -> double {
        QFile::remove(dir.filePath(u"alone.wav"_s));
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = ownCpuMs() + childrenCpuMs();
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(lame, {u"--decode"_s, mp3, dir.filePath(u"alone.wav"_s)});
        process.waitForFinished(-1);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        // This program's CPU is counted here too, so both medians cover the same processes.
        aloneCpu.push_back(ownCpuMs() + childrenCpuMs() - cpuBefore);
        return ms;
    };

    std::vector<double> window;
    std::vector<double> alone;
    // The warm-up's wall time is dropped and its CPU figures cleared; runAlone has not run yet, so
    // aloneCpu needs no clearing.
    runWindow(); // warm-up: caches, fonts
    windowCpu.clear();
    windowOwnCpu.clear();
    for (int round = 0; round < rounds; ++round) {
        // Even rounds start with the window, odd rounds with lame alone, so neither always finds
        // the caches warmed by the other; with 7 rounds the window goes first four times.
        if (round % 2 == 0) {
            window.push_back(runWindow());
            alone.push_back(runAlone());
        } else {
            alone.push_back(runAlone());
            window.push_back(runWindow());
        }
        std::printf("round %d: window %.1f ms, lame alone %.1f ms\n", round + 1, window.back(), alone.back());
    }
    // One more than the newlines, so a text with no line break counts as one line.
    const int lines = int(progress.outputText().count(u'\n')) + 1;
    std::printf("decoding %.0f s of audio, %d rounds; the window shows %d lines\n", seconds, rounds, lines);
    std::printf("median window %.1f ms, median lame alone %.1f ms\n", median(window), median(alone));
    std::printf(
        "median CPU (this program and lame): window %.1f ms (this program %.1f ms), lame alone %.1f ms\n",
        median(windowCpu), median(windowOwnCpu), median(aloneCpu));
    // The goal is met up to 1.1: for example a 1100 ms window median against 1000 ms alone gives
    // 1.100.
    std::printf("ratio window/lame alone: %.3f wall, %.3f CPU (goal <= 1.1)\n",
                median(window) / median(alone), median(windowCpu) / median(aloneCpu));
    return 0;
}
