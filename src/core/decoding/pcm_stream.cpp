/*
 * Builds the WAV header that opens the decoder's PCM stream, plus the lame switches for reading
 * such a stream. appendLe32 and appendLe16 add the fields little-endian, in the order a RIFF fmt
 * chunk lays them out.
 */
#include "decoding/pcm_stream.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace sonwick {

namespace {

void appendLe32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void appendLe16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

} // namespace

QByteArray wavStreamHeader(const PcmFormat &format)
{
    // Above 16 bits the 40-byte extensible fmt body is used instead of 16 bytes. For example,
    // 24-bit stereo at 48000 Hz gives 6 bytes per frame and 288000 bytes per second.
    const bool extensible = format.bitsPerSample > 16;
    const quint32 unknownLength = 0xFFFFFFFF;
    QByteArray header;
    header += "RIFF";
    appendLe32(header, unknownLength);
    header += "WAVEfmt ";
    appendLe32(header, extensible ? 40 : 16);
    appendLe16(header, extensible ? 0xFFFE : 1);
    appendLe16(header, quint16(format.channels));
    appendLe32(header, quint32(format.sampleRate));
    appendLe32(header, quint32(format.sampleRate * format.bytesPerFrame()));
    appendLe16(header, quint16(format.bytesPerFrame()));
    appendLe16(header, quint16(format.bitsPerSample));
    if (extensible) {
        // The 22 extension bytes that follow: valid bits (2), channel mask (4) and the 16-byte
        // sub-format.
        appendLe16(header, 22);
        appendLe16(header, quint16(format.bitsPerSample));    // valid bits
        appendLe32(header, format.channels == 1 ? 0x4 : 0x3); // front centre, or front left and right
        // KSDATAFORMAT_SUBTYPE_PCM
        header += QByteArray::fromHex("0100000000001000800000aa00389b71");
    }
    header += "data";
    appendLe32(header, unknownLength);
    return header;
}

QStringList lameSwitchesForDecodedStream()
{
    return {u"--ignorelength"_s};
}

} // namespace sonwick
