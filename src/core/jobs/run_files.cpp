/*
 * File helpers for a run: telling an input that exists but is not a regular file, deleting with
 * one retry after making the file writable, copying contents into a staged output in chunks, and
 * saving lines as UTF-8.
 */
#include "jobs/run_files.h"

#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>

namespace sonwick {

bool IsIrregularInput(const QString &path)
{
    return QFileInfo::exists(path) && !IsRegularFile(path);
}

bool DeleteFileWithRetry(const QString &path, QString *reason)
{
    const QFileInfo info(path);
    // A dangling symlink makes exists() false but is still removed, so only a path that is neither
    // counts as already gone.
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    // Owner read and write are added to the bits the file has; the retry happens once.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
    if (file.remove())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

bool CopyContents(const QString &from, const QString &to, QString *reason)
{
    QFile source(from);
    QFile target(to);
    const auto fail = [reason](const QFile &file) {
        if (reason)
            *reason = file.errorString();
        return false;
    };
    if (!source.open(QIODevice::ReadOnly))
        return fail(source);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(target);
    // One 1 MiB buffer is reused for every chunk, so the file's size does not change the memory
    // used; a short write is a failure.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 count = source.read(buffer.data(), buffer.size());
        if (count < 0)
            return fail(source);
        if (count == 0)
            break;
        if (target.write(buffer.constData(), count) != count)
            return fail(target);
    }
    // flush() pushes Qt's buffered bytes to the file, so a write error shows here rather than
    // unseen when target closes.
    if (!target.flush())
        return fail(target);
    return true;
}

SaveResult SaveLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    // An empty list saves an empty file.
    return saveFileChecked(path, bytes);
}

} // namespace sonwick
