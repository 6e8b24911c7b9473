/*
 * Writes and updates the program's entries in the registry store at storePath, each function
 * making one RegistryStore::edit call. WriteStartupRegistryEntries records where the executable
 * lives and sets up the per-user key. IncreaseRunCounter then steps the run count kept in that
 * key.
 */
#include "app/startup_registry.h"

#include "platform/registry_store.h"
#include "shell/registry_cleanup.h"

#include <QFileInfo>

namespace sonwick {

namespace {

using Root = RegistryStore::Root;
const QString kRunCounter = QStringLiteral("RunCounter");
const QString kExePath = QStringLiteral("ExePath");

} // namespace

bool WriteStartupRegistryEntries(const QString &storePath, const QString &executablePath, QString *error)
{
    const QFileInfo executable(executablePath);
    return RegistryStore::edit(
        storePath,
        [&](RegistryStore &store) {
            const QString appPaths = appPathsKeyPath(executable.fileName());
            // The app-paths entry holds the executable's absolute path as its default value and
            // its folder as "Path", and both are rewritten on every call.
            store.writeString(Root::LocalMachine, appPaths, RegistryStore::defaultValueName(),
                              executable.absoluteFilePath());
            store.writeString(Root::LocalMachine, appPaths, QStringLiteral("Path"),
                              executable.absolutePath());

            const QString userKey = perUserKeyPath();
            store.createKey(Root::CurrentUser, userKey);
            // RunCounter and ExePath are written only when absent, so a repeated call keeps the
            // count and the first recorded path.
            if (!store.valueExists(Root::CurrentUser, userKey, kRunCounter))
                store.writeInteger(Root::CurrentUser, userKey, kRunCounter, 0);
            if (!store.valueExists(Root::CurrentUser, userKey, kExePath))
                store.writeString(Root::CurrentUser, userKey, kExePath, executable.absoluteFilePath());
        },
        error);
}

int IncreaseRunCounter(const QString &storePath)
{
    int counted = 0;
    const bool saved = RegistryStore::edit(storePath, [&](RegistryStore &store) {
        const QString userKey = perUserKeyPath();
        if (!store.valueExists(Root::CurrentUser, userKey, kRunCounter))
            store.writeInteger(Root::CurrentUser, userKey, kRunCounter, 1);
        // A value that cannot be read counts as 0, which gives 1.
        const qint32 current = store.readInteger(Root::CurrentUser, userKey, kRunCounter).value_or(0);
        // Wraps like the registry's 32-bit value instead of overflowing.
        counted = static_cast<qint32>(static_cast<quint32>(current) + 1u);
        store.writeInteger(Root::CurrentUser, userKey, kRunCounter, counted);
    });
    // When the edit fails, 0 is returned, whatever was counted.
    return saved ? counted : 0;
}

} // namespace sonwick
