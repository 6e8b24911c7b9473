#pragma once
// Timed runs of the contenders that the engine benchmarks compare: a shell
// script, and the job engine over a file list. Each exits the benchmark when
// its run failed, as a figure of a failed run means nothing.

#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace sonwick::bench {

// Runs script with /bin/sh; the milliseconds it took.
inline double shellRun(const QString &script, const char *name)
{
    QElapsedTimer clock;
    clock.start();
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    shell.waitForFinished(-1);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", name);
        std::exit(1);
    }
    return ms;
}

// Encodes the list's selected files through the job engine; the milliseconds it took.
inline double engineRun(FileListModel &list, const JobOptions &options)
{
    ErrorLog errors;
    JobEngine engine(&errors);
    QEventLoop loop;
    bool failed = false;
    QObject::connect(&engine, &JobEngine::runFinished, [&](const RunSummary &s) {
        failed = s.showErrorLog || s.counts.encoded != list.count();
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    if (!engine.startRun(SelectedRunInputs(list), options)) {
        std::fprintf(stderr, "engine run did not start\n");
        std::exit(1);
    }
    loop.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (failed) {
        std::fprintf(stderr, "engine run failed:\n%s\n", qPrintable(errors.text()));
        std::exit(1);
    }
    return ms;
}

// Removes the MP3s of the last round, so that every round writes new files.
inline void removeOutputs(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.mp3")}, QDir::Files))
        QFile::remove(dir.filePath(name));
}

} // namespace sonwick::bench
