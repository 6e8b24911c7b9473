#include "platform/single_instance.h"

#include "support/temp_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

#include "support/core_application.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

constexpr const char *kHelperVariable = "SONWICK_INSTANCE_HELPER_EXE";

void say(const QString &line)
{
    std::fputs((u"@"_s + line + u"\n"_s).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Not a test: the first instance that SingleInstanceTest starts in a process
// of its own. It claims, listens and reports every text it receives.
TEST(SingleInstanceHelper, DISABLED_RunAsFirstInstance)
{
    const QByteArray executable = qgetenv(kHelperVariable);
    if (executable.isEmpty())
        GTEST_SKIP() << "only run by SingleInstanceTest";
    sonwick::test::coreTestApplication();
    SingleInstance instance(QString::fromUtf8(executable));
    if (!instance.claim()) {
        say(u"busy"_s);
        std::exit(3);
    }
    if (!instance.listen()) {
        say(u"cannot listen: "_s + instance.errorString());
        std::exit(4);
    }
    QObject::connect(&instance, &SingleInstance::textReceived, [](const QString &text) {
        say(u"received:"_s + QString(text).replace(u'\n', u"\\n"_s));
        if (text == u"quit"_s)
            QCoreApplication::quit();
    });
    say(u"ready"_s);
    QCoreApplication::exec();
    std::exit(0);
}

class FirstInstanceProcess
{
public:
    FirstInstanceProcess(const QString &keyExecutable)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kHelperVariable), keyExecutable);
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(QFileInfo(u"/proc/self/exe"_s).symLinkTarget());
        m_process.setArguments({u"--gtest_also_run_disabled_tests"_s,
                                u"--gtest_filter=SingleInstanceHelper.DISABLED_RunAsFirstInstance"_s});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~FirstInstanceProcess()
    {
        m_process.kill();
        m_process.waitForFinished(30000);
    }

    // Waits for a line of the helper's own output that starts with prefix.
    QString waitForLine(const QString &prefix, int timeoutMs = 30000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(u'@') && line.mid(1).startsWith(prefix))
                    return line.mid(1);
            }
            if (m_process.state() == QProcess::NotRunning)
                return {};
            m_process.waitForReadyRead(100);
        }
        return {};
    }

    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

class SingleInstanceTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    QString executable = env.filePath(u"prog/sonwick"_s);

    void SetUp() override
    {
        sonwick::test::coreTestApplication();
        test::writeFile(executable, "program");
    }
};

TEST_F(SingleInstanceTest, OneClaimAtATimeWithinAProcess)
{
    SingleInstance first(executable);
    SingleInstance second(executable);
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(QFileInfo(SingleInstance::lockFilePath()).absolutePath().startsWith(env.root()));
    EXPECT_FALSE(second.claim());
    first.release();
    EXPECT_TRUE(second.claim());
    EXPECT_TRUE(second.holdsClaim());
}

TEST_F(SingleInstanceTest, ChannelNameFollowsTheProgramFile)
{
    const QString link = env.filePath(u"elsewhere/link-to-sonwick"_s);
    QDir().mkpath(QFileInfo(link).absolutePath());
    ASSERT_TRUE(QFile::link(executable, link));
    const QString copy = env.filePath(u"copy/sonwick"_s);
    test::writeFile(copy, "program");
    EXPECT_EQ(SingleInstance::serverName(link), SingleInstance::serverName(executable));
    EXPECT_NE(SingleInstance::serverName(copy), SingleInstance::serverName(executable));
    EXPECT_TRUE(SingleInstance::serverName(executable).startsWith(env.root()));
}

TEST_F(SingleInstanceTest, NobodyListeningMeansNoHandOver)
{
    EXPECT_FALSE(SingleInstance::handOver(executable, u"x.wav"_s, 300));
}

TEST_F(SingleInstanceTest, SecondProcessHandsOverAndAKilledFirstDoesNotBlock)
{
    FirstInstanceProcess first(executable);
    ASSERT_EQ(first.waitForLine(u"ready"_s), u"ready"_s);

    SingleInstance second(executable);
    EXPECT_FALSE(second.claim());
    const QString text = u"/music/Ünïcode and blanks.wav\nsecond line"_s;
    EXPECT_TRUE(SingleInstance::handOver(executable, text));
    EXPECT_EQ(first.waitForLine(u"received:"_s), u"received:/music/Ünïcode and blanks.wav\\nsecond line"_s);

    // A copy of the program elsewhere shares the claim but never reaches the first.
    const QString copy = env.filePath(u"copy/sonwick"_s);
    test::writeFile(copy, "program");
    EXPECT_FALSE(SingleInstance::handOver(copy, u"lost.wav"_s, 300));

    first.process().kill();
    ASSERT_TRUE(first.process().waitForFinished(30000));
    ASSERT_TRUE(second.claim()) << "the dead instance's lock is taken over";
    EXPECT_TRUE(second.listen()) << second.errorString().toStdString();
}

TEST_F(SingleInstanceTest, FirstInstanceStartingLateStillReceivesTheText)
{
    // The second start keeps trying while the first is still getting ready.
    FirstInstanceProcess first(executable);
    EXPECT_TRUE(SingleInstance::handOver(executable, u"quit"_s, 30000));
    EXPECT_EQ(first.waitForLine(u"received:"_s), u"received:quit"_s);
    EXPECT_TRUE(first.process().waitForFinished(30000));
    EXPECT_EQ(first.process().exitCode(), 0);
}

} // namespace
} // namespace sonwick
