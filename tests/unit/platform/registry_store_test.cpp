/*
 * Tests RegistryStore, which keeps registry-style values under two separate roots in a file,
 * addressed by a backslash key path and a value name. Values saved and reloaded keep their type,
 * paths and names match without regard to case, and deleting a key removes its subkeys.
 * RegistryStore::edit loads the file, runs a callback on it and saves it. The tests check that
 * edit skips saves that change nothing, keeps concurrent writers from losing updates and leaves
 * the file as it was when the disk is full or the file cannot be read.
 */
#include "platform/registry_store.h"

#include "support/full_disk.h"
#include "support/temp_env.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace sonwick {
namespace {

using Root = RegistryStore::Root;
// The key path used throughout; other tests change its case and slashes to check that lookup
// ignores both.
const QString kUserKey = QStringLiteral("Software\\tovrel42\\SWK\\1.0");

// Each test gets its own TempEnvironment, whose root() is where defaultPath is expected to lie.
class RegistryStoreTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    // Lies one folder down, so saving must first create the store folder.
    QString storePath = env.filePath(QStringLiteral("store/registry.ini"));
};

TEST_F(RegistryStoreTest, DefaultPathIsInTheConfigurationFolder)
{
    EXPECT_TRUE(RegistryStore::defaultPath().startsWith(env.root()));
    EXPECT_TRUE(RegistryStore::defaultPath().endsWith(QStringLiteral("/registry.ini")));
}

TEST_F(RegistryStoreTest, ValuesSurviveSaveAndReloadAndMatchWithoutRegardToCase)
{
    // Blanks at both ends, backslashes, quotes, a newline and non-ASCII characters must all
    // survive the save.
    const QString awkward = QStringLiteral("  C:\\dir\\with \"quotes\" and\nnewline \u00e9\u6771 ");
    {
        RegistryStore store(storePath);
        store.writeInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"), -7);
        store.writeString(Root::CurrentUser, kUserKey, QStringLiteral("ExePath"), awkward);
        // defaultValueName() names a key's default value; the read below passes an empty name and
        // reaches the same entry.
        store.writeString(Root::LocalMachine, QStringLiteral("SOFTWARE\\App Paths\\sonwick"),
                          RegistryStore::defaultValueName(), QStringLiteral("/opt/sonwick/sonwick"));
        ASSERT_TRUE(store.save()) << store.errorString().toStdString();
    }
    RegistryStore store(storePath);
    // Leading and trailing backslashes and changed case still name the same key.
    const QString otherCase = QStringLiteral("\\SOFTWARE\\TOVREL42\\swk\\1.0\\");
    EXPECT_EQ(store.readInteger(Root::CurrentUser, otherCase, QStringLiteral("runcounter")), -7);
    EXPECT_EQ(store.readString(Root::CurrentUser, otherCase, QStringLiteral("EXEPATH")), awkward);
    EXPECT_EQ(store.readString(Root::LocalMachine, QStringLiteral("software\\app paths\\SONWICK"), {}),
              QStringLiteral("/opt/sonwick/sonwick"));
    // Roots are separate trees.
    EXPECT_FALSE(store.keyExists(Root::LocalMachine, kUserKey));
    // Names come back in the order they were first written, with their stored spelling.
    EXPECT_EQ(store.valueNames(Root::CurrentUser, kUserKey),
              (QStringList{QStringLiteral("RunCounter"), QStringLiteral("ExePath")}));
}

TEST_F(RegistryStoreTest, ReadingTheWrongTypeFailsAndWritingReplacesTheType)
{
    RegistryStore store(storePath);
    store.writeString(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"), QStringLiteral("12"));
    // A string that looks like a number stays a string: readInteger gives no value although the
    // value exists.
    EXPECT_FALSE(store.readInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter")).has_value());
    EXPECT_TRUE(store.valueExists(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter")));

    // Writing an integer over it replaces its type, after which readString gives none.
    store.writeInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"), 12);
    EXPECT_EQ(store.readInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter")), 12);
    EXPECT_FALSE(store.readString(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter")).has_value());
    EXPECT_FALSE(store.readString(Root::CurrentUser, kUserKey, QStringLiteral("Missing")).has_value());
}

TEST_F(RegistryStoreTest, DeleteKeyTakesItsSubkeysAndLeavesTheKeysAbove)
{
    RegistryStore store(storePath);
    store.writeInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"), 1);
    store.writeString(Root::CurrentUser, kUserKey + QStringLiteral("\\Sub\\Deeper"), QStringLiteral("x"),
                      QStringLiteral("y"));
    store.writeString(Root::CurrentUser, QStringLiteral("Software\\tovrel42"), QStringLiteral("Keep"),
                      QStringLiteral("me"));
    store.writeString(Root::CurrentUser, QStringLiteral("Software\\tovrel42\\SWK\\1.01"),
                      QStringLiteral("Keep"), QStringLiteral("sibling"));

    EXPECT_TRUE(store.keyExists(Root::CurrentUser, kUserKey + QStringLiteral("\\Sub")));
    // Deleting works through a differently cased path, and the sibling ending in 1.01 begins with
    // the same characters but must survive.
    EXPECT_TRUE(store.deleteKey(Root::CurrentUser, QStringLiteral("software\\TOVREL42\\swk\\1.0")));
    // A second delete returns false because the key is already gone.
    EXPECT_FALSE(store.deleteKey(Root::CurrentUser, kUserKey));
    ASSERT_TRUE(store.save());

    RegistryStore reloaded(storePath);
    EXPECT_FALSE(reloaded.keyExists(Root::CurrentUser, kUserKey));
    EXPECT_FALSE(reloaded.keyExists(Root::CurrentUser, kUserKey + QStringLiteral("\\Sub\\Deeper")));
    EXPECT_EQ(
        reloaded.readString(Root::CurrentUser, QStringLiteral("Software\\tovrel42"), QStringLiteral("Keep")),
        QStringLiteral("me"));
    EXPECT_EQ(reloaded.readString(Root::CurrentUser, QStringLiteral("Software\\tovrel42\\SWK\\1.01"),
                                  QStringLiteral("Keep")),
              QStringLiteral("sibling"));
    // A parent exists as long as something lies below it.
    EXPECT_TRUE(reloaded.keyExists(Root::CurrentUser, QStringLiteral("Software")));
}

TEST_F(RegistryStoreTest, CreatedEmptyKeyExistsAndDeletedValueIsGone)
{
    {
        RegistryStore store(storePath);
        // createKey makes a key with no values that still exists after reload.
        store.createKey(Root::CurrentUser, kUserKey);
        store.writeString(Root::CurrentUser, QStringLiteral("Other"), QStringLiteral("v"),
                          QStringLiteral("1"));
        // deleteValue returns true only when it removed something; the key Other remains, with no
        // values.
        EXPECT_TRUE(store.deleteValue(Root::CurrentUser, QStringLiteral("other"), QStringLiteral("V")));
        EXPECT_FALSE(store.deleteValue(Root::CurrentUser, QStringLiteral("other"), QStringLiteral("V")));
        ASSERT_TRUE(store.save());
    }
    RegistryStore store(storePath);
    EXPECT_TRUE(store.keyExists(Root::CurrentUser, kUserKey));
    EXPECT_TRUE(store.valueNames(Root::CurrentUser, kUserKey).isEmpty());
    EXPECT_TRUE(store.keyExists(Root::CurrentUser, QStringLiteral("Other")));
    EXPECT_FALSE(store.valueExists(Root::CurrentUser, QStringLiteral("Other"), QStringLiteral("v")));
}

TEST_F(RegistryStoreTest, SaveThatCannotWriteReportsWhy)
{
    // The store's folder cannot be made because a file stands in its place.
    test::writeFile(env.filePath(QStringLiteral("blocked")), "not a folder");
    // The blocked path makes both save and edit fail, each with a reason.
    RegistryStore store(env.filePath(QStringLiteral("blocked/registry.ini")));
    store.writeInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"), 2);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.errorString().isEmpty());
    QString error;
    EXPECT_FALSE(RegistryStore::edit(
        env.filePath(QStringLiteral("blocked/registry.ini")), [](RegistryStore &) {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Every start writes the same entries: an edit that changes nothing leaves
// the file alone (no flush to the disk), while a missing store is still made
// and a real change is still saved.
TEST_F(RegistryStoreTest, EditThatChangesNothingLeavesTheFileAlone)
{
    // Builds an edit callback that writes the given RunCounter.
    const auto writeCounter = [](qint32 value) {
        return [value](RegistryStore &store) {
            store.writeInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"), value);
        };
    };
    // Saving replaces the file, so its inode changes; an unchanged inode shows no save took place,
    // and 0 marks a missing file.
    const auto inode = [this] {
        struct stat info = {};
        return ::stat(QFile::encodeName(storePath).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    // An edit with an empty callback still creates the missing store.
    ASSERT_TRUE(RegistryStore::edit(storePath, [](RegistryStore &) {}));
    EXPECT_TRUE(QFileInfo::exists(storePath));
    ASSERT_TRUE(RegistryStore::edit(storePath, writeCounter(5)));
    const ino_t saved = inode();
    ASSERT_NE(saved, ino_t(0));

    // Writing the same 5 again leaves the file untouched, while 6 is a real change and produces a
    // new file.
    EXPECT_TRUE(RegistryStore::edit(storePath, writeCounter(5)));
    EXPECT_EQ(inode(), saved);
    EXPECT_TRUE(RegistryStore::edit(storePath, writeCounter(6)));
    EXPECT_NE(inode(), saved);
    EXPECT_EQ(RegistryStore(storePath).readInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter")),
              6);
}

TEST_F(RegistryStoreTest, ConcurrentEditsDoNotLoseUpdates)
{
    // Threads stand in for processes here: each edit reloads the file under the lock.
    constexpr int kWriters = 4;
    // 4 writers times 25 edits make 100 increments; any lost update would leave the final count
    // below 100.
    constexpr int kEach = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([this] {
            for (int i = 0; i < kEach; ++i) {
                RegistryStore::edit(storePath, [](RegistryStore &store) {
                    const qint32 count =
                        store.readInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"))
                            .value_or(0);
                    store.writeInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"), count + 1);
                });
            }
        });
    }
    for (auto &writer : writers)
        writer.join();
    EXPECT_EQ(RegistryStore(storePath).readInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter")),
              kWriters * kEach);
}

// The store is rewritten only from a whole reading and with every byte
// written: a full disk or a store that cannot be read leaves it as it was
// (App Paths and RunCounter were lost that way).
TEST_F(RegistryStoreTest, AFullDiskOrAnUnreadableStoreLeavesItAsItWas)
{
    // Reads RunCounter, adds one and writes a 5000-character ExePath so the new contents outgrow
    // the old file. Returns "saved" or the error text from edit.
    const auto countOneMore = [](const QString &path) {
        QString error;
        const bool saved = RegistryStore::edit(
            path,
            [](RegistryStore &store) {
                const qint32 count =
                    store.readInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter")).value_or(0);
                store.writeInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"), count + 1);
                store.writeString(Root::CurrentUser, kUserKey, QStringLiteral("ExePath"),
                                  QString(5000, QLatin1Char('p')));
            },
            &error);
        return saved ? QStringLiteral("saved") : error;
    };
    // Saves the entries that must survive: an App Paths default value and a RunCounter of 41.
    const auto writeStore = [](const QString &path) {
        RegistryStore store(path);
        store.writeString(Root::LocalMachine, QStringLiteral("SOFTWARE\\App Paths\\sonwick"),
                          RegistryStore::defaultValueName(), QStringLiteral("/opt/sonwick/sonwick"));
        store.writeInteger(Root::CurrentUser, kUserKey, QStringLiteral("RunCounter"), 41);
        ASSERT_TRUE(store.save()) << qPrintable(store.errorString());
    };

    test::FullDisk disk;
    const QString onFullDisk = disk.filePath(QStringLiteral("registry.ini"));
    writeStore(onFullDisk);
    const QByteArray before = test::readFile(onFullDisk);
    // The edit must fail while the disk is full, and afterwards the file must match its earlier
    // bytes.
    EXPECT_NE(disk.runWhileFull([&] { return countOneMore(onFullDisk); }), QStringLiteral("saved"));
    EXPECT_EQ(test::readFile(onFullDisk), before);

    // Only its owner may read the file; another user may write the folder.
    writeStore(storePath);
    const QByteArray readable = test::readFile(storePath);
    // Write-only for its owner, so reading the store fails while writing it is still permitted.
    QFile::setPermissions(storePath, QFile::WriteOwner);
    QFile::setPermissions(env.root(), QFileDevice::Permissions(0x7711));
    QFile::setPermissions(QFileInfo(storePath).absolutePath(), QFileDevice::Permissions(0x7777));
    // Runs in a child process so that changing the user id under root affects only the child.
    const QString error = test::runInChildProcess([&] {
        // Root would get past the permission checks, so the child first switches group and then
        // user; after setuid the group could no longer be changed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return QStringLiteral("<cannot change user>");
        return countOneMore(storePath);
    });
    // edit must refuse with a could-not-be-read error instead of saving over the store.
    EXPECT_TRUE(error.contains(QStringLiteral("could not be read"))) << qPrintable(error);
    // Restores read permission so the old bytes can be compared and the folder removed.
    QFile::setPermissions(storePath, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(test::readFile(storePath), readable);
}

} // namespace
} // namespace sonwick
