#include "tagging/id3v2_layout.h"

#include <QFile>
#include <QSaveFile>

namespace sonwick {

namespace {

constexpr int HeaderSize = 10;
constexpr int FrameHeaderSize = 10;

quint32 syncSafe(const char *bytes)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 7) | (quint8(bytes[i]) & 0x7F);
    return value;
}

void putSyncSafe(char *bytes, quint32 value)
{
    for (int i = 3; i >= 0; --i) {
        bytes[i] = char(value & 0x7F);
        value >>= 7;
    }
}

quint32 bigEndian(const char *bytes)
{
    return (quint32(quint8(bytes[0])) << 24) | (quint32(quint8(bytes[1])) << 16) |
           (quint32(quint8(bytes[2])) << 8) | quint32(quint8(bytes[3]));
}

void putBigEndian(char *bytes, quint32 value)
{
    for (int i = 3; i >= 0; --i) {
        bytes[i] = char(value & 0xFF);
        value >>= 8;
    }
}

// Where the description of a frame begins, for the frames that have one
// after their encoding byte; -1 for other frames.
qsizetype descriptionStart(const QByteArray &id, const QByteArray &data)
{
    if (id == "COMM" || id == "USLT")
        return 4; // encoding, language
    if (id == "TXXX" || id == "WXXX")
        return 1;
    if (id == "APIC") {
        const qsizetype mimeEnd = data.indexOf('\0', 1);
        return mimeEnd < 0 ? -1 : mimeEnd + 2; // the picture type follows the MIME type
    }
    return -1;
}

// The frame's data with a byte-order mark before an empty UTF-16 description.
QByteArray mendedFrameData(const QByteArray &id, const QByteArray &data)
{
    constexpr char Utf16WithBom = 1;
    const qsizetype start = descriptionStart(id, data);
    if (start < 0 || data.isEmpty() || data.at(0) != Utf16WithBom || start + 2 > data.size())
        return data;
    if (data.at(start) != '\0' || data.at(start + 1) != '\0')
        return data;
    QByteArray mended = data;
    mended.insert(start, "\xFF\xFE", 2);
    return mended;
}

} // namespace

int Id3v2MajorVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(HeaderSize);
    if (header.size() < HeaderSize || !header.startsWith("ID3"))
        return 0;
    return quint8(header.at(3));
}

QByteArray TagWithByteOrderMarks(const QByteArray &tag)
{
    if (tag.size() < HeaderSize || !tag.startsWith("ID3") || tag.at(3) != 3)
        return tag;
    // Unsynchronised tags and extended headers are left to their writer.
    if (quint8(tag.at(5)) & 0xC0)
        return tag;
    const qsizetype size = qMin<qsizetype>(syncSafe(tag.constData() + 6), tag.size() - HeaderSize);
    QByteArray frames;
    qsizetype at = HeaderSize;
    bool changed = false;
    while (at + FrameHeaderSize <= HeaderSize + size && tag.at(at) != '\0') {
        const QByteArray id = tag.mid(at, 4);
        const qsizetype length = bigEndian(tag.constData() + at + 4);
        if (length > HeaderSize + size - at - FrameHeaderSize)
            return tag; // a frame running past the tag: leave it all alone
        const bool plain = (quint8(tag.at(at + 9)) & 0xE0) == 0; // not compressed, encrypted, grouped
        const QByteArray data = tag.mid(at + FrameHeaderSize, length);
        const QByteArray mended = plain ? mendedFrameData(id, data) : data;
        QByteArray header = tag.mid(at, FrameHeaderSize);
        putBigEndian(header.data() + 4, quint32(mended.size()));
        frames += header + mended;
        changed = changed || mended.size() != data.size();
        at += FrameHeaderSize + length;
    }
    if (!changed)
        return tag;
    const qsizetype newSize = frames.size() <= size ? size : frames.size() + 1024;
    QByteArray result = tag.left(HeaderSize) + frames + QByteArray(newSize - frames.size(), '\0');
    putSyncSafe(result.data() + 6, quint32(newSize));
    return result;
}

bool AddMissingByteOrderMarks(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(HeaderSize);
    if (header.size() < HeaderSize || !header.startsWith("ID3"))
        return true;
    const qint64 tagSize = HeaderSize + syncSafe(header.constData() + 6);
    file.seek(0);
    const QByteArray tag = file.read(tagSize);
    const QByteArray mended = TagWithByteOrderMarks(tag);
    if (mended == tag)
        return true;
    file.close();
    if (mended.size() == tag.size()) {
        // The padding took the marks: only the tag's bytes change.
        QFile inPlace(path);
        return inPlace.open(QIODevice::ReadWrite) && inPlace.write(mended) == mended.size() &&
               inPlace.flush();
    }
    // The tag grows: write the whole file anew, the audio after the new tag.
    QFile source(path);
    QSaveFile target(path);
    if (!source.open(QIODevice::ReadOnly) || !source.seek(tagSize) || !target.open(QIODevice::WriteOnly))
        return false;
    if (target.write(mended) != mended.size())
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return false;
    }
    return target.commit();
}

} // namespace sonwick
