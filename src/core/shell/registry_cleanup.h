#pragma once

#include <QString>

namespace sonwick {

// Where the program's own registry keys live in the registry store.
// The per-user key: "Software\tovrel42\SWK\1.0" below HKEY_CURRENT_USER.
QString perUserKeyPath();
// The application-path key below HKEY_LOCAL_MACHINE for the executable's file name.
QString appPathsKeyPath(const QString &executableFileName);

// Takes out everything the program registered: the "Open with" entry, the
// application-path key of this executable and the per-user key. The keys above
// the per-user key stay, as a registry would keep them. Keys that cannot be
// deleted stay without a message. Launchers are left where they are.
// storePath defaults to the store in the user's configuration folder.
void deleteRegistryKeys(const QString &executablePath, const QString &storePath = {});

// Ends the process at once with the given code: no window closes, nothing is
// saved, no clean-up runs.
[[noreturn]] void endProgramAtOnce(int exitCode = 0);

// "Delete all registry keys created by program and exit": both of the above.
[[noreturn]] void deleteRegistryKeysAndExit(const QString &executablePath);

} // namespace sonwick
