// Scans a folder of many audio files (artists, albums, tracks, pictures and
// hidden files among them) the way adding a folder to the window does: on a
// thread of its own while the main thread's event loop keeps running, then
// the files enter the file list in one step. Prints the median time against
// the goal of two seconds, and the longest the main thread went without
// answering; the list's one step, on the main thread, is timed on its own.
//
// Usage: bench_add_folder [files] [rounds]
#include "bench_support.h"
#include "filelist/file_list_model.h"
#include "filelist/file_types.h"
#include "library/audio_file_types.h"
#include "library/folder_scan.h"
#include "library/output_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace sonwick;
using namespace sonwick::bench;
using namespace Qt::StringLiterals;

namespace {

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int files = args.size() > 1 ? args[1].toInt() : 20000;
    const int rounds = args.size() > 2 ? args[2].toInt() : 5;

    // 20 tracks an album, 10 albums an artist; a cover and a hidden file in
    // every album, one type in five an MP3.
    QTemporaryDir dir;
    const QString root = dir.filePath(u"Music"_s);
    for (int i = 0; i < files; ++i) {
        const int album = i / 20;
        const QString folder = u"%1/Artist %2/Album %3"_s.arg(root).arg(album / 10 + 1).arg(album % 10 + 1);
        if (i % 20 == 0) {
            if (!QDir().mkpath(folder) || !touch(folder + u"/cover.jpg"_s) ||
                !touch(folder + u"/.hidden.flac"_s))
                return 2;
        }
        if (!touch(u"%1/%2 Track.%3"_s.arg(folder).arg(i % 20 + 1).arg(i % 5 ? u"flac"_s : u"mp3"_s)))
            return 2;
    }
    const FileTypeFilter filter(SupportedTypes() + DecodedAudioTypes());
    const auto accepts = [&filter](const QString &name) { return filter.accepts(name); };

    std::vector<double> times;
    std::vector<double> gaps;
    std::vector<double> addTimes;
    qsizetype found = 0;
    int rows = 0;
    for (int round = 0; round < rounds; ++round) {
        FolderScanJob job;
        QEventLoop loop;
        FileListModel list;
        QObject::connect(&job, &FolderScanJob::finished, &loop, [&](const FolderScanResult &result) {
            found = result.files.size();
            // As the window does: the files enter the list in one step, each with its root.
            QElapsedTimer adding;
            adding.start();
            QList<FileListEntry> entries;
            entries.reserve(result.files.size());
            for (const ScannedFile &file : result.files)
                entries.append({file.path, file.root});
            rows = list.AddEntries(entries);
            addTimes.push_back(double(adding.nsecsElapsed()) / 1e6);
            loop.quit();
        });
        // The main thread's pulse: the longest pause between two ticks is how
        // long a window would not have answered.
        QElapsedTimer sinceTick;
        double longestGap = 0;
        QTimer pulse;
        pulse.setInterval(5);
        QObject::connect(&pulse, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        pulse.start();
        job.start({root}, accepts);
        loop.exec();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        gaps.push_back(longestGap);
        if (found != files) {
            std::fprintf(stderr, "found %lld of %d files\n", static_cast<long long>(found), files);
            return 1;
        }
    }

    // The output paths of all of them, tree kept and named from tags.
    const FolderScanResult scanned = ScanFolders({root}, {accepts, {}, {}, std::chrono::milliseconds(100)});
    const OutputNamePattern pattern =
        *OutputNamePattern::parse(u"%albumartist%/%album%/[%disc%-]%track% %title%"_s);
    const NameFallbacks fallbacks{u"Unknown Artist"_s, u"Unknown Album"_s, u"Unknown Genre"_s,
                                  u"Unknown Year"_s, u"Unknown"_s};
    NameTags tags{u"Hells Bells"_s, u"AC/DC"_s, u"Back in Black"_s, u"AC/DC"_s,
                  u"1/10"_s,        {},         u"1980"_s,          u"Rock"_s};
    QElapsedTimer pathClock;
    pathClock.start();
    qsizetype pathBytes = 0;
    for (const ScannedFile &file : scanned.files) {
        const QString path =
            BuildOutputPath({file.path, file.root, u"/phone"_s, true}, pattern, tags, fallbacks);
        pathBytes += path.size();
    }
    const double pathMs = double(pathClock.nsecsElapsed()) / 1e6;

    const double wall = median(times);
    std::printf("%d files in %d folders added, %d rounds: median %.0f ms (min %.0f, max %.0f)\n", files,
                files / 20, rounds, wall, *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()));
    std::printf("main thread's longest pause meanwhile: median %.1f ms, worst %.1f ms\n", median(gaps),
                *std::max_element(gaps.begin(), gaps.end()));
    std::printf("rows entering the file list in one step (%d of them, the types it takes): median %.0f ms\n",
                rows, median(addTimes));
    std::printf("ratio to the 2 s goal: %.2f\n", wall / 2000.0);
    std::printf("output paths of all %lld files (tree and pattern): %.0f ms (%lld characters)\n",
                static_cast<long long>(scanned.files.size()), pathMs, static_cast<long long>(pathBytes));
    return 0;
}
