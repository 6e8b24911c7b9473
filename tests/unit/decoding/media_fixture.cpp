/*
 * Implements the decoding tests' helpers. decodeFile runs an AudioDecoder into a pipe, reads
 * everything back in the same thread and splits off the WAV header. samples16 reduces deeper
 * samples to 16-bit values, and writeBytes writes a file and fails the test on error.
 */
#include "media_fixture.h"

#include "decoding/pcm_pipe.h"

#include <QFile>
#include <QtEndian>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace sonwick::test {

std::vector<qint16> Decoded::samples16() const
{
    // Bytes per sample; 8-bit audio (width 1) gives an empty result.
    const int width = format.bitsPerSample / 8;
    std::vector<qint16> values;
    if (width < 2)
        return values;
    values.reserve(size_t(samples.size() / width));
    for (qsizetype at = 0; at + width <= samples.size(); at += width)
        values.push_back(qFromLittleEndian<qint16>(samples.constData() + at + width - 2));
    return values;
}

Decoded decodeFile(const QString &path)
{
    Decoded decoded;
    AudioDecoder decoder(path);
    decoded.openError = decoder.open();
    if (decoded.openError)
        return decoded;
    decoded.format = decoder.outputFormat();
    PcmPipe pipe;
    decoder.start(pipe.takeWriteEnd());
    QByteArray all;
    char buffer[65536];
    // The pipe must be drained before wait: otherwise the decoder blocks on a full pipe and wait
    // never returns. The loop stops at end of file (0) or a read error (-1).
    for (;;) {
        const ssize_t got = ::read(pipe.readEnd(), buffer, sizeof buffer);
        if (got <= 0)
            break;
        all.append(buffer, got);
    }
    decoded.result = decoder.wait();
    decoded.framesReported = decoder.framesWritten();
    // The header length follows from the format, so the split works for any channel count or
    // depth.
    const qsizetype headerSize = wavStreamHeader(decoded.format).size();
    decoded.header = all.left(headerSize);
    decoded.samples = all.mid(headerSize);
    return decoded;
}

} // namespace sonwick::test

#include <gtest/gtest.h>

namespace sonwick::test {
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write counts as a failure, as well as an open that fails.
    ASSERT_EQ(file.write(bytes), bytes.size());
}
} // namespace sonwick::test
