#pragma once

#include <QByteArray>
#include <QString>

namespace sonwick {

// The outcome of writing a file: whether every byte reached the disk and,
// when not, why.
struct SaveResult
{
    bool ok = false;
    QString path;   // the file that was to be written
    QString reason; // the system's reason; empty when the save succeeded

    explicit operator bool() const { return ok; }
    // "Cannot write "<path>": <reason>"
    QString message() const;
};

// Replaces the file's contents with bytes in one step. The bytes go to a
// temporary file beside it; every write, the flush and the sync to disk are
// checked, and only then does the temporary file take the file's place. On
// any failure the old file stays exactly as it was (a full disk never leaves
// an empty or cut file behind). With executable set the new file gets
// execute permission before it appears.
SaveResult saveFileChecked(const QString &path, const QByteArray &bytes, bool executable = false);

// Appends bytes to the file, creating it when missing. On any failure the
// file is cut back to its old size (or removed again when this call created
// it), so it never ends in a part of the bytes.
SaveResult appendToFileChecked(const QString &path, const QByteArray &bytes);

} // namespace sonwick
