/*
 * Wraps POSIX stat and open for files that the user names. ReadRegularFile opens the file first
 * and then checks its type and size with fstat on that same descriptor, so the checks apply to the
 * file actually being read. It reads in bounded chunks until end of file or one byte past the
 * limit. FileStamp values from StampOf can be compared to see whether a path now names a different
 * or changed file.
 */
#include "platform/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sonwick {

// stat follows links, so a link to a regular file counts; an empty path gives false without a
// system call.
bool IsRegularFile(const QString &path)
{
    struct stat info = {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

std::optional<FileStamp> StampOf(const QString &path)
{
    struct stat info = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // Seconds and nanoseconds are combined: 2 s and 5 ns give 2000000005. Device and inode tell a
    // replaced file apart even when its size and time match.
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxBytes, QString *reason,
                                          bool *refused)
{
    if (refused)
        *refused = false;
    // fail only records the reason; refuse also sets *refused. Either pointer may be null.
    const auto fail = [reason](const QString &why) -> std::optional<QByteArray> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    const auto refuse = [&fail, refused](const QString &why) {
        if (refused)
            *refused = true;
        return fail(why);
    };
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    // AutoCloseHandle gives fd to QFile, which closes it on every later return; only a failed open
    // needs the explicit close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(info.st_mode))
        return refuse(QStringLiteral("Not a regular file"));
    const QString tooLarge = QStringLiteral("File too large (more than %1 bytes)").arg(maxBytes);
    if (info.st_size > maxBytes)
        return refuse(tooLarge);
    // Sized by the file, not by the limit, so a small file costs a small
    // buffer; it may grow while it is read, so read on, never past the limit.
    QByteArray bytes = file.read(qint64(info.st_size) + 1);
    while (bytes.size() <= maxBytes && file.error() == QFileDevice::NoError) {
        const QByteArray more = file.read(qMin<qint64>(maxBytes + 1 - bytes.size(), 1 << 20));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (bytes.size() > maxBytes)
        return refuse(tooLarge);
    // A read error found after the data is still a failure, even though some bytes arrived.
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return bytes;
}

} // namespace sonwick
