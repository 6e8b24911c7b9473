#pragma once

#include <QString>

namespace sonwick {

// Every path the program derives from the folder of its executable. Fixed at
// start-up; only the encoder and help-file paths are replaced by settings.
struct FolderLayout
{
    QString executable;           // full path of the running program
    QString programFolder;        // its folder, no trailing "/"
    QString settingsFile;         // the program settings, beside the executable
    QString langFolder;           // language files
    QString presetsFolder;        // LAME settings files
    QString lastLameSettingsFile; // LAME settings of the previous session
    QString helpFolder;
    QString defaultHelpFile;
    QString genresFile;
    QString lcatFile;
    QString errorLogFile;
    QString lastOperationFile;

    // The layout around the given executable path.
    static FolderLayout forExecutable(const QString &executablePath);
    // The layout of the running program (needs the application object).
    static FolderLayout current();

    // Creates the language and presets folders where they are missing.
    // Failures are left to the code that uses the folders.
    void createFolders() const;
};

// The encoder used until the settings name another: "lame" in the program
// folder when that file exists, else the full path of "lame" found on PATH,
// else the program folder's "lame" (so the error names a concrete file).
QString DefaultLameExe(const QString &programFolder);

// The executable path with its extension replaced by ".ini", or ".ini"
// appended when the name has none.
QString SettingsFileFor(const QString &executablePath);

} // namespace sonwick
