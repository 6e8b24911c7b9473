#include "frame/folder_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sonwick {

namespace {

QString joined(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

} // namespace

QString SettingsFileFor(const QString &executablePath)
{
    const QFileInfo info(executablePath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    return joined(info.path(), base + QStringLiteral(".ini"));
}

FolderLayout FolderLayout::forExecutable(const QString &executablePath)
{
    FolderLayout layout;
    layout.executable = QFileInfo(executablePath).absoluteFilePath();
    layout.programFolder = QFileInfo(layout.executable).absolutePath();
    layout.settingsFile = SettingsFileFor(layout.executable);
    layout.langFolder = joined(layout.programFolder, QStringLiteral("lang"));
    layout.presetsFolder = joined(layout.programFolder, QStringLiteral("presets"));
    layout.lastLameSettingsFile = joined(layout.presetsFolder, QStringLiteral("__Last.ini"));
    layout.helpFolder = joined(layout.programFolder, QStringLiteral("help"));
    layout.defaultHelpFile = joined(layout.helpFolder, QStringLiteral("Swk.chm"));
    layout.genresFile = joined(layout.programFolder, QStringLiteral("genres.txt"));
    layout.lcatFile = joined(layout.programFolder, QStringLiteral("lcat.txt"));
    layout.errorLogFile = joined(layout.programFolder, QStringLiteral("Errors.log"));
    layout.lastOperationFile = joined(layout.programFolder, QStringLiteral("last_operation.txt"));
    return layout;
}

FolderLayout FolderLayout::current()
{
    return forExecutable(QCoreApplication::applicationFilePath());
}

void FolderLayout::createFolders() const
{
    for (const QString &folder : {langFolder, presetsFolder}) {
        if (!QFileInfo(folder).isDir())
            QDir().mkpath(folder);
    }
}

QString DefaultLameExe(const QString &programFolder)
{
    const QString beside = joined(programFolder, QStringLiteral("lame"));
    if (QFileInfo(beside).isFile())
        return beside;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("lame"));
    return onPath.isEmpty() ? beside : onPath;
}

} // namespace sonwick
