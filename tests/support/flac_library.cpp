/*
 * Builds a small tagged FLAC library with ffmpeg and inspects results with outside tools.
 * makeFlacLibrary first makes two one-colour JPEGs in a sibling work folder. It then encodes each
 * Source as a one-second tone with its metadata, recording the expected MP3 path and ID3 frames.
 * filesBelow and expectedFlacLibraryOutputs return sorted lists, so tests can compare them
 * directly. readId3Frames reads tags through Python's mutagen, whose presence missingTagReader
 * checks.
 */
#include "support/flac_library.h"

#include "support/media_tools.h"
#include "support/temp_env.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace sonwick::test {

namespace {

const QString kPython = u"/usr/bin/python3"_s;

// A tiny JPEG of one colour, made by ffmpeg.
QByteArray makeJpeg(const QString &path, const QString &colour)
{
    // Returns empty bytes on failure, and makeFlacLibrary checks both pictures for that before it
    // makes any FLAC.
    if (!runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"color=c=%1:s=16x16"_s.arg(colour), u"-frames:v"_s, u"1"_s,
                    path}))
        return {};
    return readFile(path);
}

// One FLAC to make: its path relative to the library, its ffmpeg metadata, the expected output
// path and ID3 frames, and whether the red JPEG is embedded as its front cover.
struct Source
{
    QString path;
    QMap<QString, QString> metadata; // as ffmpeg's -metadata takes it
    QString output;
    QMap<QString, QString> frames;
    bool embeddedCover = false;
};

} // namespace

FlacLibrary makeFlacLibrary(const QString &folder)
{
    FlacLibrary library;
    library.folder = folder;
    QDir().mkpath(folder);
    // The JPEGs go in a sibling of folder rather than inside it, so the library's folder holds
    // only the sources and cover.jpg.
    const QString work = QFileInfo(folder).absolutePath() + u"/flac-library-parts"_s;
    QDir().mkpath(work);
    const QByteArray embedded = makeJpeg(work + u"/front.jpg"_s, u"red"_s);
    const QByteArray beside = makeJpeg(work + u"/cover.jpg"_s, u"blue"_s);
    if (embedded.isEmpty() || beside.isEmpty()) {
        library.error = u"ffmpeg made no JPEG"_s;
        return library;
    }

    // Expected names follow kFlacLibraryPattern. Track "1/10" with no disc gives "01 Jóga", and
    // disc 2, track 3 gives "2-03". Characters a FAT name cannot hold become underscores, and
    // trailing dots are dropped.
    const QList<Source> sources{
        {u"Björk/Homogenic/01 Jóga.flac"_s,
         {{u"title"_s, u"Jóga"_s},
          {u"artist"_s, u"Björk"_s},
          {u"album_artist"_s, u"Björk"_s},
          {u"album"_s, u"Homogenic"_s},
          {u"track"_s, u"1/10"_s},
          {u"date"_s, u"1997"_s}},
         u"Björk/Homogenic/01 Jóga.mp3"_s,
         {{u"TIT2"_s, u"Jóga"_s},
          {u"TPE1"_s, u"Björk"_s},
          {u"TPE2"_s, u"Björk"_s},
          {u"TALB"_s, u"Homogenic"_s},
          {u"TRCK"_s, u"1/10"_s}},
         true},
        // A folder deeper than the pattern's, and values no FAT name can hold.
        {u"AC-DC/Live/CD 2/03 rosie.flac"_s,
         {{u"title"_s, u"Whole Lotta \"Rosie\"?: <*|\\>..."_s},
          {u"artist"_s, u"AC/DC"_s},
          {u"album_artist"_s, u"AC/DC"_s},
          {u"album"_s, u"If You Want Blood..."_s},
          {u"track"_s, u"3"_s},
          {u"disc"_s, u"2/2"_s}},
         u"AC_DC/If You Want Blood/2-03 Whole Lotta _Rosie___ _____.mp3"_s,
         {{u"TIT2"_s, u"Whole Lotta \"Rosie\"?: <*|\\>..."_s},
          {u"TPE1"_s, u"AC/DC"_s},
          {u"TPE2"_s, u"AC/DC"_s},
          {u"TALB"_s, u"If You Want Blood..."_s},
          {u"TRCK"_s, u"3"_s},
          {u"TPOS"_s, u"2/2"_s}},
         false},
        // No artist and no album: the folders take their fallbacks. The
        // title would run a command if a script took it for shell words.
        {u"Unsorted/ノイズ.flac"_s,
         {{u"title"_s, u"ノイズ $(touch pwned) 'q' `touch pwned`"_s}, {u"track"_s, u"7"_s}},
         u"Unknown Artist/Unknown Album/07 ノイズ $(touch pwned) 'q' `touch pwned`.mp3"_s,
         {{u"TIT2"_s, u"ノイズ $(touch pwned) 'q' `touch pwned`"_s}, {u"TRCK"_s, u"7"_s}},
         false},
    };
    for (const Source &source : sources) {
        const QString path = folder + u'/' + source.path;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Input 0 is a one-second 440 Hz tone. With a cover, the JPEG becomes input 1, mapped as
        // an attached-picture stream and copied without re-encoding.
        QStringList arguments{u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:duration=1"_s};
        if (source.embeddedCover) {
            arguments += {u"-i"_s,
                          work + u"/front.jpg"_s,
                          u"-map"_s,
                          u"0:a"_s,
                          u"-map"_s,
                          u"1:v"_s,
                          u"-c:v"_s,
                          u"copy"_s,
                          u"-disposition:v"_s,
                          u"attached_pic"_s,
                          u"-metadata:s:v"_s,
                          u"comment=Cover (front)"_s};
        }
        // Stereo FLAC. The metadata then follows as -metadata key=value pairs, in the QMap's key
        // order.
        arguments += {u"-ac"_s, u"2"_s, u"-c:a"_s, u"flac"_s};
        for (auto it = source.metadata.begin(); it != source.metadata.end(); ++it)
            arguments += {u"-metadata"_s, it.key() + u'=' + it.value()};
        arguments << path;
        // The first failing ffmpeg run ends the build with error set, and the files made before it
        // stay in library.files.
        if (!runFfmpeg(arguments)) {
            library.error = u"ffmpeg could not make "_s + path;
            return library;
        }
        FlacLibraryFile file{source.path, source.output, source.frames};
        if (source.embeddedCover)
            file.frames.insert(u"APIC"_s, QString::fromLatin1(embedded.toHex()));
        library.files << file;
    }
    // The blue JPEG lies beside the first album's sources, and it keeps the same relative path in
    // the output.
    writeFile(folder + u"/Björk/Homogenic/cover.jpg"_s, beside);
    library.pictures.insert(u"Björk/Homogenic/cover.jpg"_s, u"Björk/Homogenic/cover.jpg"_s);
    return library;
}

QStringList expectedFlacLibraryOutputs(const FlacLibrary &library)
{
    // Gathers each source's output and each copied picture's output path, sorted to match
    // filesBelow of the output folder.
    QStringList outputs;
    for (const FlacLibraryFile &file : library.files)
        outputs << file.output;
    outputs += library.pictures.values();
    outputs.sort();
    return outputs;
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QString missingTagReader()
{
    QProcess python;
    python.start(kPython, {u"-c"_s, u"import mutagen.id3"_s});
    // A failure to start, a crash or a nonzero exit (including a missing mutagen module) returns
    // the reason instead of an empty text.
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0)
        return u"needs python3 with mutagen"_s;
    return {};
}

QMap<QString, QString> readId3Frames(const QString &path)
{
    QProcess python;
    // The script prints a JSON object of the six text frames the library sets, plus the first
    // picture's bytes in hex. A file without an ID3 header prints {}.
    python.start(kPython, {u"-c"_s,
                           u"import sys, json, mutagen.id3\n"
                           "try:\n"
                           "    t = mutagen.id3.ID3(sys.argv[1])\n"
                           "except mutagen.id3.ID3NoHeaderError:\n"
                           "    print('{}'); sys.exit(0)\n"
                           "out = {}\n"
                           "for k in ['TIT2', 'TPE1', 'TPE2', 'TALB', 'TRCK', 'TPOS']:\n"
                           "    if k in t: out[k] = str(t[k].text[0])\n"
                           "pictures = t.getall('APIC')\n"
                           "if pictures: out['APIC'] = pictures[0].data.hex()\n"
                           "print(json.dumps(out))\n"_s,
                           path});
    QMap<QString, QString> frames;
    // On timeout or failure the map holds only an "error" entry with stderr, so a comparison with
    // expected frames fails and shows why.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        frames.insert(u"error"_s, QString::fromUtf8(python.readAllStandardError()));
        return frames;
    }
    const QJsonObject object = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        frames.insert(it.key(), it.value().toString());
    return frames;
}

} // namespace sonwick::test
