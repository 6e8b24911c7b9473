#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sonwick {

// Reads a whole file that the user named, but only a regular file of at
// most maxBytes: a folder, a FIFO, a device or a socket is refused at once
// (opening never waits for a writer), and so is a file that is or grows
// larger than maxBytes. On failure *reason says why, in the words of the
// system where it has them ("No such file or directory"), and *refused
// whether the file was refused (not regular, too large) rather than unreadable.
std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxBytes, QString *reason,
                                          bool *refused = nullptr);

// Whether path names a regular file (following links); false for folders,
// FIFOs, devices, sockets and names that do not exist.
bool IsRegularFile(const QString &path);

// What tells whether a file changed: which file a path names, its size and
// its modification time.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp &) const = default;
};
// The file's stamp now (following links); none when it cannot be read.
std::optional<FileStamp> StampOf(const QString &path);

} // namespace sonwick
