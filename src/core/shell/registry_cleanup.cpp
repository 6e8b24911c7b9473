#include "shell/registry_cleanup.h"

#include "platform/registry_store.h"
#include "shell/file_associations.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace sonwick {

QString perUserKeyPath()
{
    return QStringLiteral("Software\\tovrel42\\SWK\\1.0");
}

QString appPathsKeyPath(const QString &executableFileName)
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + executableFileName;
}

void deleteRegistryKeys(const QString &executablePath, const QString &storePath)
{
    removeOpenWithEntry();

    const QString path = storePath.isEmpty() ? RegistryStore::defaultPath() : storePath;
    // Nothing to delete, and no reason to leave an empty store behind.
    if (!QFileInfo::exists(path))
        return;
    using Root = RegistryStore::Root;
    const QString executableFileName = QFileInfo(executablePath).fileName();
    RegistryStore::edit(path, [&](RegistryStore &store) {
        if (!executableFileName.isEmpty() &&
            store.keyExists(Root::LocalMachine, appPathsKeyPath(executableFileName)))
            store.deleteKey(Root::LocalMachine, appPathsKeyPath(executableFileName));
        const QString userKey = perUserKeyPath();
        if (store.keyExists(Root::CurrentUser, userKey)) {
            // The parent existed only through its child in the store; give it
            // a place of its own so that it outlives the child.
            store.createKey(Root::CurrentUser, userKey.section(QLatin1Char('\\'), 0, -2));
            store.deleteKey(Root::CurrentUser, userKey);
        }
    });
}

void endProgramAtOnce(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void deleteRegistryKeysAndExit(const QString &executablePath)
{
    deleteRegistryKeys(executablePath);
    endProgramAtOnce(0);
}

} // namespace sonwick
