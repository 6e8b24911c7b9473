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

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// An interactive instance of the program, on the offscreen platform.
class RunningInstance
{
public:
    RunningInstance(const QString &executable, const QString &workingFolder, const QStringList &args = {})
    {
        m_process.setProgram(executable);
        m_process.setArguments(args);
        m_process.setWorkingDirectory(workingFolder);
        m_process.setProcessEnvironment(test::programEnvironment(u"offscreen"_s));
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
        return test::waitUntil([count] { return test::readRunCounter() == count; });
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
    EXPECT_EQ(test::readRunCounter(), 1);
    second = test::runProgram(program.executable(), {}, work, test::programEnvironment(u"offscreen"_s));
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(test::readRunCounter(), 1);

    // A batch run is no second instance.
    program.writeSettings("LameExe=/bin/true\n");
    test::writeFile(work + u"/in.wav"_s, "RIFF");
    const test::RunResult batch = test::runProgram(program.executable(), {u"-b"_s, u"in.wav"_s}, work);
    EXPECT_EQ(batch.exitCode, 0) << batch.errorOutput.toStdString();
    EXPECT_EQ(test::readRunCounter(), 2);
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

TEST_F(SingleInstanceE2eTest, SecondStartHandsItsFileToTheFirstWhichListsItAfterTheDelay)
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

    test::writeFile(work + u"/song one.wav"_s, "RIFF");
    test::writeFile(work + u"/other.wav"_s, "RIFF");
    QProcess second;
    second.setProgram(program.executable());
    // Only the first parameter is handed over, made absolute by the second start.
    second.setArguments({u"song one.wav"_s, u"other.wav"_s});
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
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.fullPath(0), work + u"/song one.wav"_s);
}

TEST_F(SingleInstanceE2eTest, SessionEndClosesTheWindowAndSavesTheSettings)
{
    program.writeSettings("; kept as written\nMode=Expert\nLeft=-50\nTop=30\nchClose=1\nCustom=kept\n"
                          "HelpFile=Mine.chm\nLoadLastLameSettings=0\n");
    RunningInstance instance(program.executable(), work);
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
