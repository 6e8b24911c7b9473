#pragma once

#include <QByteArray>
#include <QString>

namespace sonwick {

// The major version of the ID3v2 tag at the start of a file (2, 3, 4...);
// 0 when the file has none or cannot be read.
int Id3v2MajorVersion(const QString &path);

// Gives every empty UTF-16 description in the file's ID3v2.3 tag (COMM,
// USLT, TXXX, WXXX, APIC) the byte-order mark that id3lib leaves out, as
// every UTF-16 string must carry one ("Incorrect BOM value" in ffmpeg). The
// file is changed in the tag's padding, or rewritten as a whole when the
// padding is too small. False when the file could not be read or written;
// a file that needs nothing is left as it is.
bool AddMissingByteOrderMarks(const QString &path);

// The same on the bytes of a whole tag (header included); returns the
// mended tag, of the same size when its padding allows.
QByteArray TagWithByteOrderMarks(const QByteArray &tag);

} // namespace sonwick
