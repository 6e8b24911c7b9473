/*
 * Decides, from the chunk structure alone, whether the lame program's own WAV/AIFF reader would
 * read a file exactly. lameReadsPcmFile reads the 12-byte form header and hands the file to
 * checkRiff or checkAiff. Each walks the chunks from offset 12 with readChunkHeader, checks the
 * format chunk with pcmShapeLameReads, and at the audio chunk checks its stated size against the
 * file. chunksReachEnd then requires only whole chunks after it. Any failed read, non-printable
 * chunk id or mismatch answers false, and the file is only read.
 */
#include "decoding/pcm_file_layout.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace sonwick {

namespace {

// A chunk's four-character id, its stated body length, and the file offset where its body begins
// (8 bytes past the header).
struct ChunkHeader
{
    QByteArray id;
    qint64 size = 0;
    qint64 bodyStart = 0;
};

// Four printable ASCII bytes (0x20 to 0x7e); anything else is taken as not being a chunk, which is
// how stray bytes after the audio are told from a trailing chunk.
bool isChunkId(const QByteArray &id)
{
    if (id.size() != 4)
        return false;
    for (const char c : id) {
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    return true;
}

// Reads an id and a 32-bit length in the file's byte order (little-endian for RIFF, big-endian for
// AIFF). It fails on a failed seek, a short read near the end or a non-printable id. The file
// position is left at bodyStart, where the callers read the body next.
std::optional<ChunkHeader> readChunkHeader(QFile &file, qint64 offset, bool bigEndian)
{
    if (!file.seek(offset))
        return std::nullopt;
    const QByteArray raw = file.read(8);
    if (raw.size() != 8)
        return std::nullopt;
    ChunkHeader header;
    header.id = raw.left(4);
    header.size = bigEndian ? qFromBigEndian<quint32>(raw.constData() + 4)
                            : qFromLittleEndian<quint32>(raw.constData() + 4);
    header.bodyStart = offset + 8;
    if (!isChunkId(header.id))
        return std::nullopt;
    return header;
}

// Whether the chunks from offset on are whole and end at the end of the file
// (a final pad byte allowed).
bool chunksReachEnd(QFile &file, qint64 offset, bool bigEndian)
{
    const qint64 fileSize = file.size();
    // Stopping one byte short of the end accepts a lone final byte. In a 100-byte file, a chunk
    // ending at 99 returns true; one ending at 98 leaves two bytes, too few for a header, and
    // returns false.
    while (offset < fileSize - 1) {
        const auto chunk = readChunkHeader(file, offset, bigEndian);
        if (!chunk)
            return false;
        const qint64 end = chunk->bodyStart + chunk->size;
        if (end > fileSize)
            return false;
        // An odd-length body is followed by a pad byte, so the next header starts one byte later.
        offset = end + (chunk->size & 1);
    }
    return true;
}

// The shapes counted as read exactly: mono or stereo, with float at 32 or 64 bits and integers at
// 8, 16, 24 or 32 bits.
bool pcmShapeLameReads(int channels, int bits, bool floatSamples)
{
    if (channels < 1 || channels > 2)
        return false;
    if (floatSamples)
        return bits == 32 || bits == 64;
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// A fmt chunk must come before data. The first data chunk decides the answer, and running off the
// end without one answers false.
bool checkRiff(QFile &file)
{
    const qint64 fileSize = file.size();
    bool formatSeen = false;
    qint64 offset = 12;
    while (offset < fileSize) {
        const auto chunk = readChunkHeader(file, offset, false);
        if (!chunk)
            return false;
        if (chunk->id == "fmt ") {
            // At most 40 bytes are read: 16 for the basic fields and up to 26 for the extensible
            // sub-format tag. The next header is then sought by offset, so a partly read body does
            // not matter.
            const QByteArray body = file.read(qMin<qint64>(chunk->size, 40));
            if (body.size() < 16)
                return false;
            quint16 tag = qFromLittleEndian<quint16>(body.constData());
            const int channels = qFromLittleEndian<quint16>(body.constData() + 2);
            const int bits = qFromLittleEndian<quint16>(body.constData() + 14);
            if (tag == 0xFFFE) { // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes are the tag
                if (body.size() < 26)
                    return false;
                tag = qFromLittleEndian<quint16>(body.constData() + 24);
            }
            // Tag 3 is checked as float samples and tag 1 as integers; every other tag is refused.
            if ((tag != 1 && tag != 3) || !pcmShapeLameReads(channels, bits, tag == 3))
                return false;
            formatSeen = true;
        } else if (chunk->id == "data") {
            // A zero length or the all-ones length of a streaming writer is refused, as is data
            // with no fmt chunk before it.
            if (!formatSeen || chunk->size == 0 || chunk->size == 0xFFFFFFFF)
                return false;
            const qint64 end = chunk->bodyStart + chunk->size;
            if (end > fileSize)
                return false;
            return chunksReachEnd(file, end + (chunk->size & 1), false);
        }
        offset = chunk->bodyStart + chunk->size + (chunk->size & 1);
    }
    return false;
}

// The big-endian counterpart of checkRiff. COMM must come before SSND because it supplies the
// frame count and frame size that SSND is measured against. For AIFC, the four bytes after the 18
// basic ones must name float, NONE, sowt or twos.
bool checkAiff(QFile &file, bool compressedForm)
{
    const qint64 fileSize = file.size();
    qint64 frames = -1;
    int blockAlign = 0;
    qint64 offset = 12;
    while (offset < fileSize) {
        const auto chunk = readChunkHeader(file, offset, true);
        if (!chunk)
            return false;
        if (chunk->id == "COMM") {
            const QByteArray body = file.read(qMin<qint64>(chunk->size, 22));
            if (body.size() < 18)
                return false;
            const int channels = qFromBigEndian<quint16>(body.constData());
            // Stays -1 until a COMM chunk is seen, so an SSND before COMM fails the frames <= 0
            // test.
            frames = qFromBigEndian<quint32>(body.constData() + 2);
            const int bits = qFromBigEndian<quint16>(body.constData() + 6);
            bool floatSamples = false;
            if (compressedForm) {
                if (body.size() < 22)
                    return false;
                const QByteArray compression = body.mid(18, 4);
                if (compression == "fl32" || compression == "FL32" || compression == "fl64" ||
                    compression == "FL64")
                    floatSamples = true;
                else if (compression != "NONE" && compression != "sowt" && compression != "twos")
                    return false;
            }
            if (!pcmShapeLameReads(channels, bits, floatSamples))
                return false;
            // Bits are rounded up to whole bytes: stereo at 24 bits gives 2 * 3 = 6 bytes per
            // frame.
            blockAlign = channels * ((bits + 7) / 8);
        } else if (chunk->id == "SSND") {
            if (frames <= 0 || chunk->size < 8)
                return false;
            const QByteArray head = file.read(8);
            if (head.size() != 8)
                return false;
            // SSND's body opens with an offset and a block size (8 bytes); the audio starts
            // dataOffset bytes after them.
            const qint64 dataOffset = qFromBigEndian<quint32>(head.constData());
            const qint64 audioBytes = chunk->size - 8 - dataOffset;
            // For example, 1000 stereo 16-bit frames give blockAlign 4 and 4000 stated bytes. SSND
            // sizes of 4008 and 4011 (offset 0) pass, with 0 and 3 spare bytes. 4012 fails because
            // a whole spare frame is left.
            const qint64 stated = frames * blockAlign;
            // The frame count of COMM is what readers go by: it must cover the
            // chunk's audio, not more and not less.
            if (audioBytes < stated || audioBytes - stated >= blockAlign)
                return false;
            const qint64 end = chunk->bodyStart + chunk->size;
            if (end > fileSize)
                return false;
            return chunksReachEnd(file, end + (chunk->size & 1), true);
        }
        offset = chunk->bodyStart + chunk->size + (chunk->size & 1);
    }
    return false;
}

} // namespace

bool lameReadsPcmFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    if (head.size() != 12)
        return false;
    // The size field at bytes 4-7 is not consulted; the chunk walk measures against the real file
    // size instead.
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WAVE")
        return checkRiff(file);
    if (head.startsWith("FORM") && (head.mid(8, 4) == "AIFF" || head.mid(8, 4) == "AIFC"))
        return checkAiff(file, head.mid(8, 4) == "AIFC");
    return false;
}

} // namespace sonwick
