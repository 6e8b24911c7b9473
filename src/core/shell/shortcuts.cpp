/*
 * Creates and removes program launchers as desktop entries in the desktop or applications folder.
 * Each operation first builds the full path from the folder and file name, and does nothing when
 * either is unknown. Creation fills a DesktopEntry and saves it. The check-box handler compares
 * the wanted state with what is on disk and only creates or deletes when they differ.
 */
#include "shell/shortcuts.h"

#include "platform/product.h"
#include "shell/desktop_entry.h"
#include "shell/program_icon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace sonwick {

QString shellFolderPath(ShellFolder folder)
{
    // StartMenu has no folder of its own here and maps to the applications folder.
    return QStandardPaths::writableLocation(folder == ShellFolder::Desktop
                                                ? QStandardPaths::DesktopLocation
                                                : QStandardPaths::ApplicationsLocation);
}

QString shortcutFileName()
{
    return productTitle() + QStringLiteral(".desktop");
}

namespace {

QString shortcutPath(ShellFolder folder, const QString &fileName)
{
    const QString place = shellFolderPath(folder);
    // An empty result makes ShortcutExists false and CreateShortcut fail without touching any
    // file.
    if (place.isEmpty() || fileName.isEmpty())
        return {};
    return QDir(place).filePath(fileName);
}

} // namespace

bool ShortcutExists(ShellFolder folder, const QString &fileName)
{
    const QString path = shortcutPath(folder, fileName);
    return !path.isEmpty() && QFileInfo::exists(path);
}

void DeleteShortcut(ShellFolder folder, const QString &fileName)
{
    if (ShortcutExists(folder, fileName))
        QFile::remove(shortcutPath(folder, fileName));
}

bool CreateShortcut(ShellFolder folder, const QString &fileName, const QString &description,
                    const QString &targetPath)
{
    const QString path = shortcutPath(folder, fileName);
    if (path.isEmpty())
        return false;
    DesktopEntry entry;
    entry.setString(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setString(QStringLiteral("Name"), description);
    entry.setString(QStringLiteral("Comment"), description);
    entry.setExec(targetPath);
    // Path makes the program start with its own folder as working directory.
    entry.setString(QStringLiteral("Path"), QFileInfo(targetPath).absolutePath());
    entry.setString(QStringLiteral("Icon"), programIconFor(targetPath));
    entry.setBool(QStringLiteral("Terminal"), false);
    entry.setList(QStringLiteral("Categories"), {QStringLiteral("AudioVideo"), QStringLiteral("Audio")});
    return entry.save(path, folder == ShellFolder::Desktop).ok;
}

void applyShortcutCheckBox(ShellFolder folder, bool checked, const QString &executablePath)
{
    const QString fileName = shortcutFileName();
    const bool exists = ShortcutExists(folder, fileName);
    // An existing launcher is left as it is, so a launcher that points at an old location is not
    // rewritten here.
    if (checked && !exists)
        CreateShortcut(folder, fileName, productTitle(), executablePath);
    else if (!checked && exists)
        DeleteShortcut(folder, fileName);
}

} // namespace sonwick
