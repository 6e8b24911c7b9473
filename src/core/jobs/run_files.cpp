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
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
    if (file.remove())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

SaveResult SaveLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    return saveFileChecked(path, bytes);
}

} // namespace sonwick
