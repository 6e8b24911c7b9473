/*
 * Picks a launcher icon: the absolute path of the bundled picture when that file exists, otherwise
 * a theme icon name.
 */
#include "shell/program_icon.h"

#include <QDir>
#include <QFileInfo>

namespace sonwick {

QString programIconFor(const QString &executablePath)
{
    const QString shipped =
        QFileInfo(executablePath).absoluteDir().filePath(QStringLiteral("icons/sonwick.png"));
    if (QFileInfo(shipped).isFile())
        return shipped;
    return QStringLiteral(SONWICK_APP_ID);
}

} // namespace sonwick
