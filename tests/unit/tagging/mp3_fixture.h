#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace sonwick::test {

// Where the real encoder and the independent tag reader live.
QString lamePath();
QString pythonPath();

// Why the file tests cannot run here (no lame, no python3 with mutagen), or
// an empty text when they can.
QString missingTools();

// A short MP3 made by the real lame from a generated sine tone, encoded once
// per test program and copied to path for each test. False on failure.
bool copyEncodedMp3(const QString &path);

// One frame as mutagen reads it back.
struct ReadFrame
{
    QString id;
    QStringList text;
    int encoding = -1; // 0 ISO-8859-1, 1 UTF-16
    QString description;
    QString language; // of COMM and USLT
};

// The ID3v2 tag of the file as mutagen sees it (ID3v1 ignored): its frames in
// file order, or nothing when the reader failed.
struct ReadTag
{
    int majorVersion = 0; // 0: the file has no ID3v2 tag
    QList<ReadFrame> frames;

    QStringList ids() const;
    // The frames with this id.
    QList<ReadFrame> withId(const QString &id) const;
};
std::optional<ReadTag> readTag(const QString &path);
// The same for several files, read by one run of the reader.
std::optional<QList<ReadTag>> readTags(const QStringList &paths);

// Adds a TPUB frame with mutagen, keeping the tag at ID3v2.3.
bool addForeignFrame(const QString &path, const QString &publisher);

// Adds a cover picture (APIC), lyrics (USLT, UTF-16, empty description), a
// TXXX "MOOD" = "calm" and a PRIV frame with mutagen, saving the tag as
// ID3v2.<version> (3 or 4).
bool addForeignFrames(const QString &path, int version);

// Adds TXXX frames (description, text) with mutagen in the given text
// encoding (0 ISO-8859-1, 1 UTF-16), keeping the tag at ID3v2.3.
bool addUserTexts(const QString &path, const QList<QPair<QString, QString>> &frames, int encoding);

// The file's format tags as ffprobe reads them (key=value lines), or nothing
// when ffprobe failed.
std::optional<QStringList> probeFormatTags(const QString &path);

// What ffprobe (ffmpeg's reader) makes of the file's comment: the comment
// text and ffprobe's complaints.
struct ProbedComment
{
    bool ran = false;
    QString comment;
    QString complaints;
};
ProbedComment probeComment(const QString &path);

// The PCM bytes lame decodes the MP3 to, or nothing on failure.
std::optional<QByteArray> decodedPcm(const QString &mp3Path);

} // namespace sonwick::test
