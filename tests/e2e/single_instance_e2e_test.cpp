#include "program_fixture.h"

#include "filelist/file_list_model.h"
#include "frame/pending_files.h"
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "support/core_application.h"
#include "support/wav.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// An interactive instance of the program, on the offscreen platform.
class RunningInstance
{
public:
    RunningInstance(const QString &executable, const QString &workingFolder, const QStringList &args = {},
                    const QString &platform = u"offscreen"_s)
    {
        m_process.setProgram(executable);
        m_process.setArguments(args);
        m_process.setWorkingDirectory(workingFolder);
        m_process.setProcessEnvironment(test::programEnvironment(platform));
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start();
        m_process.waitForStarted(30000);
    }
    ~RunningInstance() { kill(); }

    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }
    // Polls the process, since no event loop tells about its end.
    // Ends the instance the way a desktop session does.
    int terminate()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(60000))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }

    // Waits for the instance to end by itself; its exit code, or -1 when it runs on.
    int waitForExit(int timeoutMs = 60000)
    {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }

    bool isRunning() { return m_process.state() == QProcess::Running && !m_process.waitForFinished(0); }

private:
    QProcess m_process;
};

class SingleInstanceE2eTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sonwick::test::coreTestApplication();
        QDir().mkpath(work);
    }

    // A full start is one that got past the single-instance rule and counted itself.
    bool waitForRunCount(int count)
    {
        return test::waitFor([this, count] { return test::readRunCounter(program.registryFile()) == count; });
    }

    test::TempEnvironment env;
    test::ProgramFolder program{env};
    QString work = env.filePath(u"work"_s);
};

TEST_F(SingleInstanceE2eTest, SecondStartYieldsButBatchRunsBesideAndAKilledFirstDoesNotBlock)
{
    RunningInstance first(program.executable(), work);
    ASSERT_TRUE(waitForRunCount(1));

    // A second interactive start hands over and ends at once, uncounted.
    test::RunResult second = test::runProgram(program.executable(), {u"some.wav"_s}, work,
                                              test::programEnvironment(u"offscreen"_s));
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(test::readRunCounter(program.registryFile()), 1);
    second = test::runProgram(program.executable(), {}, work, test::programEnvironment(u"offscreen"_s));
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(test::readRunCounter(program.registryFile()), 1);

    // A batch run is no second instance.
    program.writeSettings("LameExe=/bin/true\n");
    test::writeFile(work + u"/in.wav"_s, test::tinyAudioFor(u"in.wav"_s));
    const test::RunResult batch = test::runProgram(program.executable(), {u"-b"_s, u"in.wav"_s}, work);
    EXPECT_EQ(batch.exitCode, 0) << batch.errorOutput.toStdString();
    EXPECT_EQ(test::readRunCounter(program.registryFile()), 2);
    EXPECT_TRUE(first.isRunning());

    // A crashed first instance leaves its lock behind; the next start takes it over.
    first.kill();
    RunningInstance next(program.executable(), work);
    EXPECT_TRUE(waitForRunCount(3));
    EXPECT_TRUE(next.isRunning());
}

TEST_F(SingleInstanceE2eTest, MultipleInstancesSwitchLetsEveryStartRun)
{
    program.writeSettings("bMultipleInstances=1\n");
    RunningInstance first(program.executable(), work);
    ASSERT_TRUE(waitForRunCount(1));
    RunningInstance second(program.executable(), work, {u"x.wav"_s});
    EXPECT_TRUE(waitForRunCount(2));
    EXPECT_TRUE(first.isRunning());
    EXPECT_TRUE(second.isRunning());
}

// A second start hands over every file it names, as a file manager starting
// the program for several selected files does, and the names in its lists.
TEST_F(SingleInstanceE2eTest, SecondStartHandsAllItsFilesToTheFirstWhichListsThemAfterTheDelay)
{
    // This process plays the first instance with the program's own parts:
    // the claim, the channel, the pending list and the file list.
    SingleInstance first(program.executable());
    ASSERT_TRUE(first.claim());
    ASSERT_TRUE(first.listen()) << first.errorString().toStdString();
    FileListModel list;
    PendingFileList pending;
    QObject::connect(&first, &SingleInstance::textReceived, &pending, &PendingFileList::WMCopyData);
    QEventLoop loop;
    QObject::connect(&pending, &PendingFileList::filesReady, &loop, [&](const QStringList &names) {
        for (const QString &name : names)
            list.AddToList(name);
        loop.quit();
    });

    const QString elsewhere = env.filePath(u"elsewhere"_s);
    for (const QString &name : {u"song one.wav"_s, u"other.mp3"_s, u"sub/listed.wav"_s})
        test::writeFile(work + u"/"_s + name, test::tinyAudioFor(name));
    test::writeFile(elsewhere + u"/absolute.aiff"_s, test::tinyAudioFor(u"absolute.aiff"_s));
    // A list names files relative to where the program starts, as on a first start.
    test::writeFile(work + u"/list.lst"_s,
                    "sub/listed.wav\r\n\r\n  " + elsewhere.toUtf8() + "/absolute.aiff\n");
    QProcess second;
    second.setProgram(program.executable());
    second.setArguments({u"song one.wav"_s, u"-pf"_s, u"no such preset"_s, u"other.mp3"_s, u"list.lst"_s});
    second.setWorkingDirectory(work);
    second.setProcessEnvironment(test::programEnvironment(u"offscreen"_s));
    QElapsedTimer clock;
    clock.start();
    second.start();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();

    ASSERT_TRUE(second.state() == QProcess::NotRunning || second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_GE(clock.elapsed(), PendingFileList::DelayMs);
    QStringList listed;
    for (int row = 0; row < list.count(); ++row)
        listed << list.fullPath(row);
    EXPECT_EQ(listed, QStringList({elsewhere + u"/absolute.aiff"_s, work + u"/other.mp3"_s,
                                   work + u"/song one.wav"_s, work + u"/sub/listed.wav"_s}));
}

// Whatever stands where the claim belongs, and whatever holds it, a start
// never ends without a window unless a running instance took its files.
TEST_F(SingleInstanceE2eTest, AStartThatCannotHoldOrReachAnInstanceRunsAnyway)
{
    enum class Blocker { EmptyLockFile, FolderWithFiles, HolderThatDoesNotAnswer };
    struct Case
    {
        const char *name;
        Blocker blocker;
        // Whether the start takes the claim, so that the next start reaches it.
        bool claimed;
    };
    const Case cases[] = {
        {"an empty lock file", Blocker::EmptyLockFile, true},
        {"a folder with files", Blocker::FolderWithFiles, false},
        {"a live holder that does not answer", Blocker::HolderThatDoesNotAnswer, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempEnvironment caseEnv;
        const QString lockPath = SingleInstance::lockFilePath(program.executable());
        SingleInstance holder(program.executable());
        if (c.blocker == Blocker::EmptyLockFile)
            test::writeFile(lockPath, {});
        else if (c.blocker == Blocker::FolderWithFiles)
            test::writeFile(lockPath + u"/inside"_s, {});
        else
            ASSERT_TRUE(holder.claim());

        RunningInstance first(program.executable(), work, {u"x.wav"_s});
        ASSERT_TRUE(waitForRunCount(1));
        EXPECT_TRUE(first.isRunning());
        if (c.claimed) {
            RunningInstance second(program.executable(), work, {u"y.wav"_s});
            EXPECT_EQ(second.waitForExit(), 0) << "the second start hands over and ends";
            EXPECT_EQ(test::readRunCounter(program.registryFile()), 1);
        } else {
            EXPECT_TRUE(QFileInfo::exists(lockPath)) << "what blocked the claim is left alone";
        }
    }
}

TEST_F(SingleInstanceE2eTest, SessionEndClosesTheWindowAndSavesTheSettings)
{
    program.writeSettings("; kept as written\nMode=Expert\nLeft=-50\nTop=30\nchClose=1\nCustom=kept\n"
                          "HelpFile=Mine.chm\nLoadLastLameSettings=0\n");
    // Left=-50 is placed at 0 and saved so, however soon the session ends.
    RunningInstance instance(program.executable(), work, {}, test::offscreenWithoutFrames(env.root()));
    ASSERT_TRUE(waitForRunCount(1));
    EXPECT_EQ(instance.terminate(), 0);

    const QString text = QString::fromUtf8(test::readFile(program.settingsFile()));
    for (const QString &line :
         {u"; kept as written\n"_s, u"Mode=Expert\n"_s, u"Left=0\n"_s, u"Top=30\n"_s, u"Maximized=0\n"_s,
          u"chClose=1\n"_s, u"Custom=kept\n"_s, u"HelpFile=Mine.chm\n"_s, u"LoadLastLameSettings=1\n"_s}) {
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " missing in:\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(u"bSaveErrorLog"_s));
    EXPECT_TRUE(QFileInfo::exists(program.presetsFolder() + u"/__Last.ini"_s));
}

} // namespace
} // namespace sonwick
