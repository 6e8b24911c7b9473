#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

// Where the program finds its shipped data and keeps the user's files.
//
// A portable program folder keeps everything beside the executable. An
// installed program (<prefix>/bin/sonwick with its data in
// <prefix>/share/sonwick) reads the shipped language files and help pages
// from the share folder and keeps the user's files in the XDG folders.
enum class FolderLayoutKind { Portable, Installed };

// Every path the program derives from the folder of its executable. Decided
// once at start-up; only the encoder and help-file paths are replaced by
// settings.
struct FolderLayout
{
    FolderLayoutKind kind = FolderLayoutKind::Portable;
    QString executable;    // full path of the running program
    QString programFolder; // its folder, no trailing "/"
    // The shipped data (lang/, help/): the program folder, or the share folder.
    QString dataFolder;
    // Where the user adds data of their own (language files, the genre and
    // category lists): the program folder, or the user's data folder.
    QString userDataFolder;
    QString settingsFile;         // the program settings
    QString registryFile;         // the registry store, beside the settings file
    QStringList langFolders;      // language files: the user's folder first, then the shipped one
    QString presetsFolder;        // LAME settings files
    QString lastLameSettingsFile; // LAME settings of the previous session
    QString helpFolder;
    QString defaultHelpFile;
    QString genresFile;
    QString lcatFile;
    QString errorLogFile;
    QString lastOperationFile;
    // Where the file dialogs start: the program folder, or the home folder.
    QString documentsFolder;

    // Decides the layout of the given executable: portable when its folder
    // holds a settings file, else installed when the shipped data lies in
    // the share folder beside its bin folder, else portable when the folder
    // is writable; a read-only folder without a share folder keeps its data
    // where it is and the user's files in the XDG folders.
    static FolderLayout forExecutable(const QString &executablePath);
    // The layout of the running program (needs the application object).
    static FolderLayout current();

    // Everything beside the executable.
    static FolderLayout portable(const QString &executablePath);
    // Shipped data read from dataFolder; the user's files in the XDG folders
    // (configuration, data and state folders of the application).
    static FolderLayout installed(const QString &executablePath, const QString &dataFolder);

    // The share folder of an installed executable: <prefix>/share/sonwick for
    // <prefix>/bin/sonwick (as the install rules put it).
    static QString installedDataFolderFor(const QString &executablePath);

    // Creates the user's language folder, the presets folder and the folders
    // of the settings file and the logs where they are missing. Failures are
    // left to the code that uses the folders.
    void createFolders() const;

    // A file path as the settings file keeps it: relative to the data folder
    // or the user's data folder when it lies inside one, so that it survives
    // a move between the two layouts; any other path unchanged.
    QString storedDataPath(const QString &path) const;
    // The reverse: a relative value is looked up in the user's data folder,
    // then in the data folder (the first existing file wins; the data folder's
    // path when neither exists). Absolute values stay as they are.
    QString resolveDataPath(const QString &stored) const;
};

// The encoder used until the settings name another: "lame" in the program
// folder when that file exists, else the full path of "lame" found on PATH,
// else the program folder's "lame" (so the error names a concrete file).
QString DefaultLameExe(const QString &programFolder);

// The executable path with its extension replaced by ".ini", or ".ini"
// appended when the name has none.
QString SettingsFileFor(const QString &executablePath);

} // namespace sonwick
