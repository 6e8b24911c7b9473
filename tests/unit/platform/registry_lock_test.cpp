#include "platform/abandoned_lock.h"
#include "platform/registry_store.h"

#include "support/core_application.h"
#include "support/temp_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <chrono>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

class RegistryLockTest : public ::testing::Test
{
protected:
    void SetUp() override { test::coreTestApplication(); }

    bool editStore(QString *error)
    {
        return RegistryStore::edit(
            store,
            [](RegistryStore &r) { r.writeInteger(RegistryStore::Root::CurrentUser, u"K"_s, u"V"_s, 7); },
            error);
    }

    test::TempEnvironment env;
    QString store = env.filePath(u"config/registry.ini"_s);
    QString lockPath = store + u".lock"_s;
};

// A start that died between creating the lock file and writing it, or a
// full disk, leaves an empty lock that nobody holds; QLockFile alone would
// wait until it is ten seconds old.
TEST_F(RegistryLockTest, AnEmptyLockThatNobodyHoldsIsTakenOverAtOnce)
{
    test::writeFile(lockPath, {});
    QElapsedTimer clock;
    clock.start();
    QString error;
    EXPECT_TRUE(editStore(&error)) << error.toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(RegistryStore(store).readInteger(RegistryStore::Root::CurrentUser, u"K"_s, u"V"_s), 7);
    EXPECT_FALSE(QFile::exists(lockPath));
}

TEST_F(RegistryLockTest, ALiveHolderIsWaitedFor)
{
    QLockFile held(lockPath);
    test::writeFile(store, {});
    ASSERT_TRUE(held.tryLock(0));
    std::thread releaser([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.unlock();
    });
    QString error;
    EXPECT_TRUE(editStore(&error)) << error.toStdString();
    releaser.join();
    EXPECT_EQ(RegistryStore(store).readInteger(RegistryStore::Root::CurrentUser, u"K"_s, u"V"_s), 7);
}

// QLockFile::unlock drops the file's lock before it removes the file: in
// that gap the file must be left to its holder, or its late removal would
// delete the next holder's lock and let two editors in at once.
TEST_F(RegistryLockTest, AFileItsLiveHolderIsReleasingIsLeftToIt)
{
    QFile file(lockPath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockPath).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(qint64(::getpid())) + "\nsonwick\nlocalhost\n");
    file.close();
    std::thread releasingHolder([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QFile::remove(lockPath);
    });
    const LockFileState state = RemoveAbandonedLockFile(lockPath);
    releasingHolder.join();
    EXPECT_EQ(state, LockFileState::BeingCreated);
}

} // namespace
} // namespace sonwick
