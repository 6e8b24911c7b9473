/*
 * Tests deleteRegistryKeys: it removes the program's keys from the file-backed RegistryStore and
 * deletes the "Open with" entry, and it leaves keys that belong to others, the per-user key's
 * parent and desktop launchers in place. The fixture writes the keys a program start would write,
 * each test runs the deletion, and then it reopens the store to see what remains.
 * deleteRegistryKeysAndExit does the same and then ends the process.
 */
#include "shell/registry_cleanup.h"

#include "platform/registry_store.h"
#include "shell/file_associations.h"
#include "shell/shortcuts.h"
#include "support/temp_env.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace sonwick {
namespace {

using Root = RegistryStore::Root;

class DeleteRegistryKeysTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    QString storePath = env.filePath(QStringLiteral("config/registry.ini"));
    QString executable = env.filePath(QStringLiteral("program/sonwick"));

    void writeWhatAStartWrites()
    {
        RegistryStore store(storePath);
        // An empty value name writes the key's default value.
        store.writeString(Root::LocalMachine, appPathsKeyPath(QStringLiteral("sonwick")), {}, executable);
        store.writeString(Root::LocalMachine, appPathsKeyPath(QStringLiteral("sonwick")),
                          QStringLiteral("Path"), QFileInfo(executable).absolutePath());
        // A key under the same parent that is not the program's; it must survive.
        store.writeString(Root::LocalMachine, appPathsKeyPath(QStringLiteral("other")), {},
                          QStringLiteral("/x"));
        store.writeInteger(Root::CurrentUser, perUserKeyPath(), QStringLiteral("RunCounter"), 3);
        store.writeString(Root::CurrentUser, perUserKeyPath(), QStringLiteral("ExePath"), executable);
        // A sibling of the per-user key; its value must survive the deletion.
        store.writeString(Root::CurrentUser, QStringLiteral("Software\\tovrel42\\SWK\\1.01"),
                          QStringLiteral("Keep"), QStringLiteral("sibling"));
        // ASSERT inside a helper only returns from the helper, so the test continues even when the
        // save fails.
        ASSERT_TRUE(store.save());
    }
};

TEST_F(DeleteRegistryKeysTest, DeletesOwnKeysAndKeepsTheParentOfThePerUserKey)
{
    writeWhatAStartWrites();
    addOpenWithEntry(QStringLiteral("Open with Sonwick 1.0"), executable);
    applyShortcutCheckBox(ShellFolder::Desktop, true, executable);

    deleteRegistryKeys(executable, storePath);

    const RegistryStore store(storePath);
    EXPECT_FALSE(store.keyExists(Root::CurrentUser, perUserKeyPath()));
    // Only the per-user key is removed; its parent stays.
    EXPECT_TRUE(store.keyExists(Root::CurrentUser, QStringLiteral("Software\\tovrel42\\SWK")));
    EXPECT_FALSE(store.keyExists(Root::LocalMachine, appPathsKeyPath(QStringLiteral("sonwick"))));
    // Keys that belong to someone else stay.
    EXPECT_TRUE(store.keyExists(Root::LocalMachine, appPathsKeyPath(QStringLiteral("other"))));
    EXPECT_EQ(store.readString(Root::CurrentUser, QStringLiteral("Software\\tovrel42\\SWK\\1.01"),
                               QStringLiteral("Keep")),
              QStringLiteral("sibling"));
    EXPECT_FALSE(QFileInfo::exists(openWithEntryPath()));
    // Launchers are not registry keys.
    EXPECT_TRUE(ShortcutExists(ShellFolder::Desktop, shortcutFileName()));
}

TEST_F(DeleteRegistryKeysTest, TheParentStaysWhenOnlyThePerUserKeyWasEverWritten)
{
    {
        RegistryStore store(storePath);
        store.writeInteger(Root::CurrentUser, perUserKeyPath(), QStringLiteral("RunCounter"), 1);
        ASSERT_TRUE(store.save());
    }
    deleteRegistryKeys(executable, storePath);
    const RegistryStore store(storePath);
    EXPECT_FALSE(store.keyExists(Root::CurrentUser, perUserKeyPath()));
    // The parent stays even when it exists only because writing its child created it.
    EXPECT_TRUE(store.keyExists(Root::CurrentUser, QStringLiteral("Software\\tovrel42\\SWK")));
}

TEST_F(DeleteRegistryKeysTest, NothingRegisteredLeavesNothingBehind)
{
    deleteRegistryKeys(executable, storePath);
    // With nothing to delete, no store file is created.
    EXPECT_FALSE(QFileInfo::exists(storePath));
    EXPECT_FALSE(QFileInfo::exists(openWithEntryPath()));
}

TEST_F(DeleteRegistryKeysTest, UsesTheStoreInTheConfigurationFolderByDefault)
{
    storePath = RegistryStore::defaultPath();
    // The test environment moves the default store into its temporary root, so the real
    // configuration is not touched.
    ASSERT_TRUE(storePath.startsWith(env.root()));
    writeWhatAStartWrites();
    deleteRegistryKeys(executable);
    EXPECT_FALSE(RegistryStore(storePath).keyExists(Root::CurrentUser, perUserKeyPath()));
}

TEST_F(DeleteRegistryKeysTest, DeleteAndExitEndsTheProcessWithCodeZeroAfterDeleting)
{
    // "fast" forks at the EXPECT_EXIT itself, so the child runs the deletion against the store the
    // parent just wrote.
    GTEST_FLAG_SET(death_test_style, "fast");
    storePath = RegistryStore::defaultPath();
    writeWhatAStartWrites();
    EXPECT_EXIT(deleteRegistryKeysAndExit(executable), ::testing::ExitedWithCode(0), "");
    // These checks read the file written by the child process that exited, so they show that the
    // deletion was saved before the exit.
    EXPECT_FALSE(RegistryStore(storePath).keyExists(Root::CurrentUser, perUserKeyPath()));
    EXPECT_TRUE(
        RegistryStore(storePath).keyExists(Root::CurrentUser, QStringLiteral("Software\\tovrel42\\SWK")));
}

} // namespace
} // namespace sonwick
