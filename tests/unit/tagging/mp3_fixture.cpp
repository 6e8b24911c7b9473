/*
 * Test helpers that drive external tools: lame encodes and decodes MP3s, python3 with mutagen
 * reads and adds ID3 frames, and ffprobe shows how ffmpeg reads the tags. Every tool goes through
 * run(), which blocks and counts a run as ok only for a normal exit with code 0. The encoded tone
 * is made once per test program in a static temporary folder and copied for each test. Tests
 * should call missingTools first so they skip rather than fail when lame or mutagen is absent. The
 * reader script prints JSON that readTags maps into ReadTag and ReadFrame values.
 */
#include "mp3_fixture.h"

#include "support/wav.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace sonwick::test {

namespace {

// Applied separately to starting and to finishing, so a hung tool can hold a test for up to two
// minutes.
constexpr int kTimeoutMs = 60000;

struct ProcessResult
{
    bool ok = false;
    QByteArray out;
    QByteArray err;
};

// A process that fails to start or times out returns the default result (ok false, empty output)
// without a warning; a process that finishes logs its stderr only when it failed.
ProcessResult run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForStarted(kTimeoutMs) || !process.waitForFinished(kTimeoutMs))
        return result;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!result.ok)
        qWarning("%s failed: %s", qPrintable(program), result.err.constData());
    return result;
}

// The bytes of the WAV file's data chunk.
std::optional<QByteArray> wavData(const QByteArray &wav)
{
    // A WAV file begins with the 12-byte RIFF header, so the first chunk header is at offset 12.
    qsizetype at = 12;
    // Each chunk header needs 8 bytes: a four-byte id followed by a little-endian size.
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        quint32 size = 0;
        QDataStream in(wav.mid(at + 4, 4));
        in.setByteOrder(QDataStream::LittleEndian);
        in >> size;
        if (id == "data")
            return wav.mid(at + 8, size);
        // Chunks are padded to an even length, so an odd size skips one extra byte: a 5-byte chunk
        // at 12 moves on to 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

const QString &encodedMp3()
{
    // The folder, and with it the MP3, lives until the program ends. It is created even when
    // encoding fails, so a failure is not retried and every later call returns the same empty
    // path.
    static std::unique_ptr<QTemporaryDir> folder;
    static QString mp3;
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        const QString wavPath = folder->filePath(QStringLiteral("tone.wav"));
        QFile wav(wavPath);
        if (wav.open(QIODevice::WriteOnly) && wav.write(makeWav(0.5)) > 0) {
            wav.close();
            const QString mp3Path = folder->filePath(QStringLiteral("tone.mp3"));
            // Encodes at a constant 128 kbit/s; mp3 stays empty unless lame exits cleanly.
            if (run(lamePath(), {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("128"),
                                 wavPath, mp3Path})
                    .ok)
                mp3 = mp3Path;
        }
    }
    return mp3;
}

// Ignores any ID3v1 tag. A file without ID3v2 reports version 0 and no frames, and a frame without
// text or encoding gets an empty list and -1. It prints one JSON array with one object per path,
// in argument order.
const char *const kReaderScript = R"(
import json, sys
from mutagen.id3 import ID3, ID3NoHeaderError
def read(path):
    try:
        tags = ID3(path, translate=False, load_v1=False)
    except ID3NoHeaderError:
        return {"version": 0, "frames": []}
    frames = []
    for frame in tags.values():
        entry = {"id": frame.FrameID, "text": [str(t) for t in getattr(frame, "text", [])]}
        entry["encoding"] = int(getattr(frame, "encoding", -1))
        entry["desc"] = getattr(frame, "desc", "")
        entry["lang"] = getattr(frame, "lang", "")
        frames.append(entry)
    return {"version": tags.version[1], "frames": frames}
print(json.dumps([read(path) for path in sys.argv[1:]]))
)";

// Unlike the other scripts it does not catch a missing header, so the file must already carry an
// ID3v2 tag; it saves the tag as ID3v2.3.
const char *const kForeignFrameScript = R"(
import sys
from mutagen.id3 import ID3, TPUB
tags = ID3(sys.argv[1], translate=False)
tags.add(TPUB(encoding=0, text=[sys.argv[2]]))
tags.save(v2_version=3, v1=1)
)";

// Starts an empty tag when the file has none, and saves as ID3v2 in the version passed as the
// second argument.
const char *const kForeignFramesScript = R"(
import sys
from mutagen.id3 import ID3, ID3NoHeaderError, APIC, USLT, TXXX, PRIV
try:
    tags = ID3(sys.argv[1], translate=False)
except ID3NoHeaderError:
    tags = ID3()
tags.add(APIC(encoding=0, mime="image/png", type=3, desc="", data=b"\x89PNG picture bytes"))
tags.add(USLT(encoding=1, lang="eng", desc="", text="Слова песни"))
tags.add(TXXX(encoding=0, desc="MOOD", text=["calm"]))
tags.add(PRIV(owner="example.org", data=b"\x01\x02"))
tags.save(sys.argv[1], v2_version=int(sys.argv[2]), v1=1)
)";

// The arguments after the encoding are taken in description/text pairs; a trailing unpaired one is
// dropped by zip.
const char *const kUserTextsScript = R"(
import sys
from mutagen.id3 import ID3, ID3NoHeaderError, TXXX
try:
    tags = ID3(sys.argv[1], translate=False)
except ID3NoHeaderError:
    tags = ID3()
encoding = int(sys.argv[2])
pairs = sys.argv[3:]
for desc, text in zip(pairs[0::2], pairs[1::2]):
    tags.add(TXXX(encoding=encoding, desc=desc, text=[text]))
tags.save(sys.argv[1], v2_version=3)
)";

} // namespace

// Fixed absolute paths, with no search of PATH, unlike ffprobe, which is run by name.
QString lamePath()
{
    return QStringLiteral("/usr/bin/lame");
}

QString pythonPath()
{
    return QStringLiteral("/usr/bin/python3");
}

QString missingTools()
{
    // Worked out once per process; lame is checked first, so its message wins when both tools are
    // missing.
    static const QString missing = [] {
        if (!QFileInfo(lamePath()).isExecutable())
            return QStringLiteral("lame is not installed at /usr/bin/lame (Debian package lame)");
        if (!run(pythonPath(), {QStringLiteral("-c"), QStringLiteral("import mutagen")}).ok)
            return QStringLiteral("/usr/bin/python3 cannot import mutagen (Debian package python3-mutagen)");
        return QString();
    }();
    return missing;
}

bool copyEncodedMp3(const QString &path)
{
    const QString &source = encodedMp3();
    // An empty source means encoding failed. QFile::copy will not overwrite, so path must not
    // exist yet.
    return !source.isEmpty() && QFile::copy(source, path);
}

// Keeps file order and duplicates, so tests can count how often an id occurs.
QStringList ReadTag::ids() const
{
    QStringList result;
    for (const ReadFrame &frame : frames)
        result.append(frame.id);
    return result;
}

QList<ReadFrame> ReadTag::withId(const QString &id) const
{
    QList<ReadFrame> result;
    for (const ReadFrame &frame : frames) {
        if (frame.id == id)
            result.append(frame);
    }
    return result;
}

std::optional<QList<ReadTag>> readTags(const QStringList &paths)
{
    // All paths go to one python run after the script text.
    const ProcessResult result =
        run(pythonPath(), QStringList{QStringLiteral("-c"), QString::fromUtf8(kReaderScript)} + paths);
    if (!result.ok)
        return std::nullopt;
    const QJsonArray files = QJsonDocument::fromJson(result.out).array();
    // Unparseable output gives an empty array, which the size check rejects. An empty paths list
    // matches that empty array, however, and yields an empty list.
    if (files.size() != paths.size())
        return std::nullopt;
    QList<ReadTag> tags;
    for (const QJsonValue file : files) {
        const QJsonObject root = file.toObject();
        ReadTag tag;
        // A missing key reads as 0, the same value as "no ID3v2 tag".
        tag.majorVersion = root.value(QStringLiteral("version")).toInt();
        for (const QJsonValue value : root.value(QStringLiteral("frames")).toArray()) {
            const QJsonObject object = value.toObject();
            ReadFrame frame;
            frame.id = object.value(QStringLiteral("id")).toString();
            for (const QJsonValue text : object.value(QStringLiteral("text")).toArray())
                frame.text.append(text.toString());
            frame.encoding = object.value(QStringLiteral("encoding")).toInt();
            frame.description = object.value(QStringLiteral("desc")).toString();
            frame.language = object.value(QStringLiteral("lang")).toString();
            tag.frames.append(frame);
        }
        tags.append(tag);
    }
    return tags;
}

std::optional<ReadTag> readTag(const QString &path)
{
    const std::optional<QList<ReadTag>> tags = readTags({path});
    if (!tags)
        return std::nullopt;
    // first() is safe because readTags returned exactly one entry for the single path.
    return tags->first();
}

bool addForeignFrame(const QString &path, const QString &publisher)
{
    return run(pythonPath(), {QStringLiteral("-c"), QString::fromUtf8(kForeignFrameScript), path, publisher})
        .ok;
}

bool addForeignFrames(const QString &path, int version)
{
    return run(pythonPath(), {QStringLiteral("-c"), QString::fromUtf8(kForeignFramesScript), path,
                              QString::number(version)})
        .ok;
}

bool addUserTexts(const QString &path, const QList<QPair<QString, QString>> &frames, int encoding)
{
    QStringList arguments{QStringLiteral("-c"), QString::fromUtf8(kUserTextsScript), path,
                          QString::number(encoding)};
    for (const auto &[description, text] : frames)
        arguments << description << text;
    return run(pythonPath(), arguments).ok;
}

std::optional<QStringList> probeFormatTags(const QString &path)
{
    const ProcessResult result =
        run(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("format_tags"), QStringLiteral("-of"), QStringLiteral("default=nw=1"), path});
    if (!result.ok)
        return std::nullopt;
    // nw=1 drops the section wrapper lines, leaving "TAG:key=value" lines.
    return QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

ProbedComment probeComment(const QString &path)
{
    const ProcessResult result = run(QStringLiteral("ffprobe"),
                                     {QStringLiteral("-v"), QStringLiteral("warning"),
                                      QStringLiteral("-show_entries"), QStringLiteral("format_tags=comment"),
                                      QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), path});
    // Never returns nothing; callers check ran. nk=1 prints only the value, and the warning log
    // level sends ffprobe's complaints to stderr.
    return {result.ok, QString::fromUtf8(result.out).trimmed(), QString::fromUtf8(result.err).trimmed()};
}

std::optional<QByteArray> decodedPcm(const QString &mp3Path)
{
    // The folder and the decoded WAV are removed on return, after the bytes have been read. A file
    // without a data chunk still yields nothing.
    QTemporaryDir folder;
    const QString wavPath = folder.filePath(QStringLiteral("decoded.wav"));
    if (!run(lamePath(), {QStringLiteral("--quiet"), QStringLiteral("--decode"), mp3Path, wavPath}).ok)
        return std::nullopt;
    QFile wav(wavPath);
    if (!wav.open(QIODevice::ReadOnly))
        return std::nullopt;
    return wavData(wav.readAll());
}

} // namespace sonwick::test
