// How long the engine's thread (the window's, in the program) is kept from
// its events while 16 files at once are tagged and moved into place on a
// slow disk. The slow disk is this program's own: every flush, rename and
// link below waits SONWICK_SLOW_DISK_MS (default 40 ms) before it runs, as a
// USB stick or a network folder would. Prints the longest gap between two
// ticks of a 5 ms timer on the engine's thread; the goal is 50 ms.
#include "app/run_recorder.h"
#include "bench_support.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

using namespace sonwick;
using namespace sonwick::bench;
using namespace Qt::StringLiterals;

namespace {

// The engine's thread, and how often it waited for the slow disk itself:
// every such wait is a stall of at least the disk's delay.
std::thread::id g_engineThread;
std::atomic_int g_engineThreadWaits{0};

void slowDisk()
{
    static const int ms = [] {
        const char *value = std::getenv("SONWICK_SLOW_DISK_MS");
        return value ? std::atoi(value) : 40;
    }();
    if (std::this_thread::get_id() == g_engineThread)
        ++g_engineThreadWaits;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Times every event the engine's thread handles, so that a stall can be
// put down to what held the thread: the longest handling, with its event
// type and receiver, is printed with the figures.
class TimedApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth++ > 0) {
            const bool handled = QCoreApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        const QEvent::Type type = event->type();
        const char *className = receiver->metaObject()->className();
        QElapsedTimer clock;
        clock.start();
        const bool handled = QCoreApplication::notify(receiver, event);
        const qint64 ms = clock.elapsed();
        --m_depth;
        if (ms > m_longestMs) {
            m_longestMs = ms;
            m_longest = QByteArray(className) + " event " + QByteArray::number(int(type));
        }
        return handled;
    }

    QByteArray longest() const { return m_longest + ": " + QByteArray::number(m_longestMs) + " ms"; }

private:
    int m_depth = 0;
    qint64 m_longestMs = -1;
    QByteArray m_longest;
};

// The first three figures of /proc/loadavg: the stall depends on how busy the machine is.
QByteArray loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return file.readLine().split(' ').mid(0, 3).join(' ');
}

} // namespace

// The program's own definitions come before the C library's, also for the
// calls made by the core libraries and Qt.
extern "C" {
int fsync(int fd)
{
    slowDisk();
    return next<int (*)(int)>("fsync")(fd);
}
int fdatasync(int fd)
{
    slowDisk();
    return next<int (*)(int)>("fdatasync")(fd);
}
int rename(const char *from, const char *to)
{
    slowDisk();
    return next<int (*)(const char *, const char *)>("rename")(from, to);
}
int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    slowDisk();
    return next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2")(fromDir, from,
                                                                                          toDir, to, flags);
}
int link(const char *from, const char *to)
{
    slowDisk();
    return next<int (*)(const char *, const char *)>("link")(from, to);
}
}

int main(int argc, char **argv)
{
    TimedApplication app(argc, argv);
    g_engineThread = std::this_thread::get_id();
    const QStringList args = app.arguments();
    const int fileCount = args.size() > 1 ? args[1].toInt() : 16;
    const QString lame = args.size() > 2 ? args[2] : u"/usr/bin/lame"_s;

    QTemporaryDir dir;
    FileListModel list;
    for (int i = 0; i < fileCount; ++i) {
        const QString wav = dir.filePath(u"take %1.wav"_s.arg(i, 2, 10, QLatin1Char('0')));
        QFile file(wav);
        if (!file.open(QIODevice::WriteOnly) || file.write(makeWav(0.5, i)) < 0)
            return 2;
        file.close();
        list.AddToList(wav);
    }
    JobOptions options;
    options.encoderPath = lame;
    options.encodingSwitches = {u"-V"_s, u"2"_s};
    options.simultaneousEncodings = 16;
    options.deleteInput = true; // every output is flushed before its input goes
    options.addTag = true;
    options.tagPage.edArtist = u"Slow Disk"_s;

    ErrorLog errors;
    JobEngine engine(&errors);
    RunRecorder recorder(list, engine);
    QEventLoop loop;
    RunSummary summary;
    QObject::connect(&engine, &JobEngine::runFinished, [&](const RunSummary &s) {
        summary = s;
        loop.quit();
    });
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start(5);
    if (!engine.startRun(SelectedRunInputs(list), options))
        return 1;
    loop.exec();
    if (summary.counts.encoded != fileCount) {
        std::fprintf(stderr, "run failed:\n%s\n", qPrintable(errors.text()));
        return 1;
    }
    std::printf("%d files at once, %s ms per flush or rename: run %.0f ms, longest stall of the engine's "
                "thread %lld ms (goal <= 50), slow-disk waits on that thread: %d, load %s\n",
                fileCount, std::getenv("SONWICK_SLOW_DISK_MS") ? std::getenv("SONWICK_SLOW_DISK_MS") : "40",
                double(clock.elapsed()), static_cast<long long>(longestStall), g_engineThreadWaits.load(),
                loadAverage().constData());
    std::printf("  longest single event on the engine's thread: %s\n", app.longest().constData());
    return 0;
}
