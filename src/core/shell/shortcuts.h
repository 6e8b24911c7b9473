#pragma once

#include <QString>

namespace sonwick {

// Launchers for the program: a desktop entry on the desktop and one in the
// user's applications folder (which desktops show in their application menu).
// They report nothing: a launcher that cannot be made simply is not there.

enum class ShellFolder { Desktop, StartMenu };

// The folder of each place: the desktop folder, the applications folder.
QString shellFolderPath(ShellFolder folder);

// "Sonwick 1.0.desktop".
QString shortcutFileName();

bool ShortcutExists(ShellFolder folder, const QString &fileName);
// Deletes the launcher when it exists.
void DeleteShortcut(ShellFolder folder, const QString &fileName);
// Writes a launcher named description that starts targetPath in its own
// folder, creating the place's folder when missing. The one on the desktop is
// made executable, as desktops require before they run it. False on failure.
bool CreateShortcut(ShellFolder folder, const QString &fileName, const QString &description,
                    const QString &targetPath);

// What the two shortcut check boxes do whenever their state changes: checked
// creates the launcher when it is missing, clear deletes it when it exists.
void applyShortcutCheckBox(ShellFolder folder, bool checked, const QString &executablePath);

} // namespace sonwick
