/*
 * Builds the FolderLayout, every path the program uses, from where the executable lies.
 * forExecutable probes the file system and picks one of two constructors. portable keeps
 * everything in the program folder, while installed splits the files between the data folder and
 * the XDG folders. Both end in withDerivedPaths, which fills in the files that follow from the
 * presets, data and user-data folders. createFolders, storedDataPath and resolveDataPath then work
 * on those filled fields, turning paths into and out of the form the settings file keeps.
 */
#include "frame/folder_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sonwick {

namespace {

QString joined(const QString &folder, const QString &name)
{
    // QDir::filePath returns name itself when it is absolute, so an absolute name ignores folder.
    return QDir(folder).filePath(name);
}

} // namespace

QString SettingsFileFor(const QString &executablePath)
{
    const QFileInfo info(executablePath);
    const QString name = info.fileName();
    // Only the last dot counts, and a dot at position 0 is not an extension: "a.b.bin" gives
    // "a.b.ini", "sonwick" gives "sonwick.ini", ".sonwick" gives ".sonwick.ini".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    return joined(info.path(), base + QStringLiteral(".ini"));
}

namespace {

const QString kProgramName = QStringLiteral("sonwick");

// The user's folder of this program below one of the XDG base folders.
QString userFolder(QStandardPaths::StandardLocation location)
{
    // The program's own subfolder of a standard location, such as the generic config folder plus
    // "sonwick".
    return joined(QStandardPaths::writableLocation(location), kProgramName);
}

// XDG_STATE_HOME (logs, the last run's output); Qt knows it from 6.7 on.
QString userStateFolder()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    return userFolder(QStandardPaths::GenericStateLocation);
#else
    // An empty or relative XDG_STATE_HOME is ignored and "~/.local/state" is used instead, as the
    // XDG base directory rules require.
    const QString fromEnvironment = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(fromEnvironment)
                             ? fromEnvironment
                             : QDir(QDir::homePath()).filePath(QStringLiteral(".local/state"));
    return joined(base, kProgramName);
#endif
}

// The paths that follow from the program, settings and data folders alike in
// both layouts.
FolderLayout withDerivedPaths(FolderLayout layout)
{
    layout.lastLameSettingsFile = joined(layout.presetsFolder, QStringLiteral("__Last.ini"));
    layout.helpFolder = joined(layout.dataFolder, QStringLiteral("help"));
    layout.defaultHelpFile = joined(layout.helpFolder, QStringLiteral("Swk.chm"));
    layout.genresFile = joined(layout.userDataFolder, QStringLiteral("genres.txt"));
    layout.lcatFile = joined(layout.userDataFolder, QStringLiteral("lcat.txt"));
    // The user's folder comes first, so a user's language file shadows a shipped one with the same
    // name.
    layout.langFolders = QStringList{joined(layout.userDataFolder, QStringLiteral("lang"))};
    const QString shippedLang = joined(layout.dataFolder, QStringLiteral("lang"));
    // In the portable layout dataFolder equals userDataFolder, so the shipped path is already
    // listed and the list keeps one entry; installed gets two.
    if (!layout.langFolders.contains(shippedLang))
        layout.langFolders.append(shippedLang);
    return layout;
}

bool isInside(const QString &path, const QString &folder)
{
    // The appended "/" stops "/x/data2/f" from counting as inside "/x/data". The folder itself is
    // not inside, and an empty folder contains nothing.
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

FolderLayout FolderLayout::portable(const QString &executablePath)
{
    FolderLayout layout;
    layout.kind = FolderLayoutKind::Portable;
    // absoluteFilePath resolves a relative executable path against the current folder, so every
    // later path is absolute.
    layout.executable = QFileInfo(executablePath).absoluteFilePath();
    layout.programFolder = QFileInfo(layout.executable).absolutePath();
    layout.dataFolder = layout.programFolder;
    layout.userDataFolder = layout.programFolder;
    layout.settingsFile = SettingsFileFor(layout.executable);
    layout.registryFile = joined(layout.programFolder, QStringLiteral("registry.ini"));
    layout.presetsFolder = joined(layout.programFolder, QStringLiteral("presets"));
    layout.errorLogFile = joined(layout.programFolder, QStringLiteral("Errors.log"));
    layout.lastOperationFile = joined(layout.programFolder, QStringLiteral("last_operation.txt"));
    layout.documentsFolder = layout.programFolder;
    return withDerivedPaths(layout);
}

FolderLayout FolderLayout::installed(const QString &executablePath, const QString &dataFolder)
{
    FolderLayout layout;
    layout.kind = FolderLayoutKind::Installed;
    layout.executable = QFileInfo(executablePath).absoluteFilePath();
    layout.programFolder = QFileInfo(layout.executable).absolutePath();
    // cleanPath folds any ".." left by the join, so the prefix test in isInside compares like
    // strings.
    layout.dataFolder = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    layout.userDataFolder = userFolder(QStandardPaths::GenericDataLocation);
    const QString configFolder = userFolder(QStandardPaths::GenericConfigLocation);
    // Only the name of the portable settings file is reused, placed in the config folder:
    // ".../bin/sonwick" gives "<config>/sonwick/sonwick.ini".
    layout.settingsFile = joined(configFolder, QFileInfo(SettingsFileFor(layout.executable)).fileName());
    layout.registryFile = joined(configFolder, QStringLiteral("registry.ini"));
    layout.presetsFolder = joined(configFolder, QStringLiteral("presets"));
    const QString stateFolder = userStateFolder();
    layout.errorLogFile = joined(stateFolder, QStringLiteral("Errors.log"));
    layout.lastOperationFile = joined(stateFolder, QStringLiteral("last_operation.txt"));
    layout.documentsFolder = QDir::homePath();
    return withDerivedPaths(layout);
}

QString FolderLayout::installedDataFolderFor(const QString &executablePath)
{
    const QString programFolder = QFileInfo(executablePath).absolutePath();
    // The macro is a string literal joined to the program folder and cleaned; this only computes
    // the path and does not check that it exists.
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(SONWICK_DATA_FROM_BINDIR)));
}

FolderLayout FolderLayout::forExecutable(const QString &executablePath)
{
    // The checks run in order, and the first match wins. An existing settings file always means
    // portable, even when a share folder exists.
    const QString settingsFile = SettingsFileFor(QFileInfo(executablePath).absoluteFilePath());
    if (QFileInfo(settingsFile).isFile())
        return portable(executablePath);
    const QString shared = installedDataFolderFor(executablePath);
    if (QFileInfo(shared).isDir())
        return installed(executablePath, shared);
    // The settings file's folder is the program folder. A writable one without a share folder
    // becomes portable; a read-only one becomes installed with its data read in place.
    const QFileInfo folder(QFileInfo(settingsFile).absolutePath());
    if (folder.isWritable())
        return portable(executablePath);
    return installed(executablePath, folder.absoluteFilePath());
}

FolderLayout FolderLayout::current()
{
    return forExecutable(QCoreApplication::applicationFilePath());
}

void FolderLayout::createFolders() const
{
    // front() needs a layout built by portable or installed, since withDerivedPaths always gives
    // langFolders at least one entry.
    const QString folders[] = {langFolders.front(), presetsFolder, QFileInfo(settingsFile).absolutePath(),
                               QFileInfo(errorLogFile).absolutePath(),
                               QFileInfo(lastOperationFile).absolutePath()};
    for (const QString &folder : folders) {
        // mkpath also creates any missing parent folders.
        if (!QFileInfo(folder).isDir())
            QDir().mkpath(folder);
    }
}

QString FolderLayout::storedDataPath(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    // The user's data folder is tried first: "<userDataFolder>/lang/x.lng" is stored as
    // "lang/x.lng".
    for (const QString &folder : {userDataFolder, dataFolder}) {
        if (isInside(clean, folder))
            return QDir(folder).relativeFilePath(clean);
    }
    // The path is returned as given, not cleaned, when it lies in neither folder.
    return path;
}

QString FolderLayout::resolveDataPath(const QString &stored) const
{
    // An empty value stays empty, so "no file" survives the round trip.
    if (stored.isEmpty() || QDir::isAbsolutePath(stored))
        return stored;
    const QString own = joined(userDataFolder, stored);
    if (QFileInfo(own).isFile())
        return own;
    return joined(dataFolder, stored);
}

QString DefaultLameExe(const QString &programFolder)
{
    // findExecutable returns an empty string when "lame" is not on PATH, which selects the
    // fallback.
    const QString beside = joined(programFolder, QStringLiteral("lame"));
    if (QFileInfo(beside).isFile())
        return beside;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("lame"));
    return onPath.isEmpty() ? beside : onPath;
}

} // namespace sonwick
