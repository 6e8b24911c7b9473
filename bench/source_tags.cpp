// Reads the tags (and front cover) of tagged audio files the way a run that
// names its outputs from tags does, and prints the time per file. One file of
// each kind is made by the ffmpeg program and copied, so that the reads are
// of distinct files as in a library; FLAC, MP3 and M4A carry a 1000 x 1000
// front cover of some 300 kB, as shops sell them.
//
// Usage: bench_source_tags [files per kind] [rounds]
#include "decoding/source_tags.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(u"ffmpeg"_s, QStringList{u"-v"_s, u"error"_s, u"-y"_s, u"-nostdin"_s} + arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int perKind = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QString cover = dir.filePath(u"cover.jpg"_s);
    if (!ffmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"cellauto=s=1000x1000"_s, u"-frames:v"_s, u"1"_s, u"-q:v"_s,
                 u"5"_s, cover}))
        return 1;
    struct Kind
    {
        const char *extension;
        QStringList codec;
        bool picture;
    };
    const Kind kinds[] = {
        {"flac", {u"-c:a"_s, u"flac"_s}, true},
        {"mp3", {u"-c:a"_s, u"libmp3lame"_s, u"-id3v2_version"_s, u"3"_s}, true},
        {"m4a", {u"-c:a"_s, u"aac"_s}, true},
        {"ogg", {u"-c:a"_s, u"libvorbis"_s}, false},
        {"wav", {u"-c:a"_s, u"pcm_s16le"_s}, false},
    };
    std::printf("%d files of each kind, 30 s of audio each, %d rounds (median per file):\n", perKind, rounds);
    for (const Kind &kind : kinds) {
        const QString first = dir.filePath(u"0."_s + QString::fromLatin1(kind.extension));
        QStringList arguments{u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=duration=30"_s};
        if (kind.picture)
            arguments += {u"-i"_s,   cover,     u"-map"_s,           u"0:a"_s,         u"-map"_s, u"1:v"_s,
                          u"-c:v"_s, u"copy"_s, u"-disposition:v"_s, u"attached_pic"_s};
        arguments += kind.codec;
        arguments += {u"-metadata"_s,     u"title=Title"_s, u"-metadata"_s,
                      u"artist=Artist"_s, u"-metadata"_s,   u"album=Album"_s,
                      u"-metadata"_s,     u"track=3"_s,     first};
        if (!ffmpeg(arguments)) {
            std::printf("  %-4s: ffmpeg cannot make it here\n", kind.extension);
            continue;
        }
        QStringList files{first};
        for (int i = 1; i < perKind; ++i) {
            files << dir.filePath(u"%1.%2"_s.arg(i).arg(QString::fromLatin1(kind.extension)));
            QFile::copy(first, files.last());
        }
        std::vector<double> perFile;
        bool complete = true;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (const QString &file : files) {
                const SourceTags tags = readSourceTags(file);
                complete = complete && tags.title == u"Title"_s && (!kind.picture || !tags.cover.isEmpty());
            }
            perFile.push_back(double(timer.nsecsElapsed()) / 1e6 / files.size());
        }
        std::sort(perFile.begin(), perFile.end());
        std::printf("  %-4s: %.3f ms a file%s\n", kind.extension, perFile[perFile.size() / 2],
                    complete ? "" : " (TAGS OR COVER MISSING)");
    }
    return 0;
}
