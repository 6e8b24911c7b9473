#pragma once
// What the decoding tests measure on the sources that support/media_tools
// makes.

#include "decoding/audio_decoder.h"
#include "support/media_tools.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace sonwick::test {

// What AudioDecoder gave for a file, read back through a pipe.
struct Decoded
{
    DecodeError openError;
    DecodeError result;
    PcmFormat format;
    QByteArray header;
    QByteArray samples; // the bytes after the header
    qint64 framesReported = 0;

    qint64 frames() const { return format.bytesPerFrame() ? samples.size() / format.bytesPerFrame() : 0; }
    // The samples as 16-bit values (the top bytes of deeper ones).
    std::vector<qint16> samples16() const;
};
Decoded decodeFile(const QString &path);

} // namespace sonwick::test

namespace sonwick::test {
// Writes bytes to path; fails the test on error.
void writeBytes(const QString &path, const QByteArray &bytes);
} // namespace sonwick::test
