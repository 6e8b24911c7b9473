#include "jobs/run_files.h"

#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>

namespace sonwick {

bool IsIrregularInput(const QString &path)
{
    return QFileInfo::exists(path) && !IsRegularFile(path);
}

bool DeleteFileWithRetry(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (QFile::remove(path))
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
    return QFile::remove(path);
}

} // namespace sonwick
