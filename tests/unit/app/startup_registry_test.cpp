/*
 * Tests WriteStartupRegistryEntries and IncreaseRunCounter against a RegistryStore kept in an ini
 * file. Each start writes the app path entries, writes the per-user ExePath only the first time,
 * and makes sure a RunCounter value exists. IncreaseRunCounter then adds one and returns the new
 * count. The tests also edit the store by hand with RegistryStore::edit to plant bad values
 * between those calls.
 */
#include "app/startup_registry.h"

#include "platform/registry_store.h"
#include "shell/registry_cleanup.h"
#include "support/temp_env.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

using Root = RegistryStore::Root;

class StartupRegistryTest : public ::testing::Test
{
protected:
    // Reads the counter through a new RegistryStore on the same file, so it sees what was written
    // to disk.
    std::optional<qint32> runCounter() const
    {
        return RegistryStore(store).readInteger(Root::CurrentUser, perUserKeyPath(), u"RunCounter"_s);
    }

    test::TempEnvironment env;
    // The store lives in the temporary environment, so the tests never touch a real configuration.
    QString store = env.filePath(u"config/sonwick/registry.ini"_s);
};

TEST_F(StartupRegistryTest, EveryStartWritesTheAppPathButKeepsTheFirstExePath)
{
    // Two starts from different folders, to show which entries follow the latest start and which
    // keep the first.
    ASSERT_TRUE(WriteStartupRegistryEntries(store, u"/opt/first/sonwick"_s));
    ASSERT_TRUE(WriteStartupRegistryEntries(store, u"/opt/second/sonwick"_s));

    const RegistryStore registry(store);
    const QString appPaths = appPathsKeyPath(u"sonwick"_s);
    // An empty value name reads the key's default value, which holds the full program path. Path
    // holds its folder.
    EXPECT_EQ(registry.readString(Root::LocalMachine, appPaths, {}), u"/opt/second/sonwick"_s);
    EXPECT_EQ(registry.readString(Root::LocalMachine, appPaths, u"Path"_s), u"/opt/second"_s);
    EXPECT_EQ(registry.readString(Root::CurrentUser, perUserKeyPath(), u"ExePath"_s),
              u"/opt/first/sonwick"_s);
    // The starts only create the counter at 0; counting is left to IncreaseRunCounter.
    EXPECT_EQ(runCounter(), 0);
}

TEST_F(StartupRegistryTest, RunCounterCountsStartsAndRecoversFromBadValues)
{
    ASSERT_TRUE(WriteStartupRegistryEntries(store, u"/opt/sonwick"_s));
    // Each call returns the stored value plus one and stores it.
    EXPECT_EQ(IncreaseRunCounter(store), 1);
    EXPECT_EQ(IncreaseRunCounter(store), 2);
    EXPECT_EQ(runCounter(), 2);

    // A text where the number should be counts as 0, so the next start makes it 1.
    RegistryStore::edit(store, [](RegistryStore &registry) {
        registry.writeString(Root::CurrentUser, perUserKeyPath(), u"RunCounter"_s, u"many"_s);
    });
    ASSERT_TRUE(WriteStartupRegistryEntries(store, u"/opt/sonwick"_s));
    EXPECT_EQ(IncreaseRunCounter(store), 1);
    EXPECT_EQ(runCounter(), 1);

    // A counter removed between the two steps is written as 1 and then counted.
    RegistryStore::edit(store, [](RegistryStore &registry) {
        registry.deleteValue(Root::CurrentUser, perUserKeyPath(), u"RunCounter"_s);
    });
    EXPECT_EQ(IncreaseRunCounter(store), 2);

    RegistryStore::edit(store, [](RegistryStore &registry) {
        registry.writeInteger(Root::CurrentUser, perUserKeyPath(), u"RunCounter"_s, 2147483647);
    });
    // The counter is a qint32, so one past 2147483647 wraps to the smallest value, -2147483648.
    EXPECT_EQ(IncreaseRunCounter(store), -2147483647 - 1);
}

TEST_F(StartupRegistryTest, UnwritableStoreIsReportedAndCountsNothing)
{
    // A plain file where the store's folder should be makes the store path impossible to create.
    test::writeFile(env.filePath(u"blocked"_s), "a file where the folder should be");
    const QString blocked = env.filePath(u"blocked/registry.ini"_s);
    QString error;
    EXPECT_FALSE(WriteStartupRegistryEntries(blocked, u"/opt/sonwick"_s, &error));
    EXPECT_FALSE(error.isEmpty());
    // With nothing written, the counter reports 0 rather than a count.
    EXPECT_EQ(IncreaseRunCounter(blocked), 0);
}

} // namespace
} // namespace sonwick
