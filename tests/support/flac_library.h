#pragma once
// A small music library of tagged FLAC files, made by the ffmpeg program, for
// the tests that convert whole folders: nested folders, names outside ASCII,
// tag values that a FAT medium cannot hold as names (AC/DC, ?:*"<>|\, trailing
// dots) or that a shell would take for commands, an embedded front cover and
// a cover.jpg beside the files. The expected outputs are those of
// kFlacLibraryPattern.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace sonwick::test {

inline const QString kFlacLibraryPattern = QStringLiteral("%albumartist%/%album%/[%disc%-]%track% %title%");

struct FlacLibraryFile
{
    QString source; // relative to the library's folder
    QString output; // relative to the output folder, named by kFlacLibraryPattern
    // The ID3v2 frames the MP3 carries as readId3Frames gives them: the
    // source's texts, and the embedded front cover as "APIC".
    QMap<QString, QString> frames;
};

struct FlacLibrary
{
    QString folder;
    QList<FlacLibraryFile> files;
    // The pictures beside the sources that a run copies, relative to the
    // library's folder and to the output folder.
    QMap<QString, QString> pictures;
    QString error; // why the library could not be made; empty when it was
};

// Makes the library in folder (created); each file is a second of sine tone.
FlacLibrary makeFlacLibrary(const QString &folder);

// Every output the library's conversion makes, relative to the output folder, sorted.
QStringList expectedFlacLibraryOutputs(const FlacLibrary &library);

// The files below a folder relative to it, sorted.
QStringList filesBelow(const QString &folder);

// Why MP3 tags cannot be read back here (no python3 with mutagen), or an empty text.
QString missingTagReader();

// The ID3v2 frames of an MP3 as mutagen, a reader independent of the
// program's own, reads them: the first text of each text frame the library
// sets, and "APIC" as the hex bytes of the first picture. Empty when the
// file has no tag.
QMap<QString, QString> readId3Frames(const QString &path);

} // namespace sonwick::test
