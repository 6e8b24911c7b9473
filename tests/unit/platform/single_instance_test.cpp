#include "platform/single_instance.h"

#include "support/temp_env.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/core_application.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

constexpr const char *kHelperVariable = "SONWICK_INSTANCE_HELPER_EXE";
// How long the helper's channel gives a client, and how few file
// descriptors the helper may open beyond those it has at start.
constexpr const char *kClientTimeoutVariable = "SONWICK_INSTANCE_HELPER_CLIENT_TIMEOUT_MS";
constexpr const char *kSpareDescriptorsVariable = "SONWICK_INSTANCE_HELPER_SPARE_FDS";

int openDescriptors(qint64 pid)
{
    return int(QDir(u"/proc/%1/fd"_s.arg(pid))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

// A figure of /proc/<pid>/status, in kB.
qint64 processStatusKb(qint64 pid, const QByteArray &field)
{
    for (const QByteArray &line : test::readFile(u"/proc/%1/status"_s.arg(pid)).split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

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
    HandOverServer::Limits limits;
    if (const int timeoutMs = qEnvironmentVariableIntValue(kClientTimeoutVariable); timeoutMs > 0) {
        limits.clientTimeoutMs = timeoutMs;
        limits.watchIntervalMs = qMax(10, timeoutMs / 5);
    }
    if (!qEnvironmentVariableIsEmpty(kSpareDescriptorsVariable)) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = rlim_t(openDescriptors(QCoreApplication::applicationPid()) +
                                qEnvironmentVariableIntValue(kSpareDescriptorsVariable));
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            say(u"cannot limit file descriptors"_s);
            std::exit(5);
        }
    }
    if (!instance.listen(limits)) {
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
    explicit FirstInstanceProcess(const QString &keyExecutable,
                                  const QList<QPair<const char *, int>> &settings = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kHelperVariable), keyExecutable);
        for (const auto &[name, value] : settings)
            environment.insert(QString::fromLatin1(name), QString::number(value));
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
    EXPECT_TRUE(QFileInfo(SingleInstance::lockFilePath(executable)).absolutePath().startsWith(env.root()));
    EXPECT_FALSE(second.claim());
    first.release();
    EXPECT_TRUE(second.claim());
    EXPECT_TRUE(second.holdsClaim());
}

// Claim and channel are keyed alike: one program file reached by any path
// shares both; a copy elsewhere (an installed and a portable one) has its own
// and never waits for the other.
TEST_F(SingleInstanceTest, ClaimAndChannelFollowTheProgramFileAlike)
{
    const QString link = env.filePath(u"elsewhere/link-to-sonwick"_s);
    QDir().mkpath(QFileInfo(link).absolutePath());
    ASSERT_TRUE(QFile::link(executable, link));
    const QString copy = env.filePath(u"copy/sonwick"_s);
    test::writeFile(copy, "program");
    EXPECT_EQ(SingleInstance::serverName(link), SingleInstance::serverName(executable));
    EXPECT_EQ(SingleInstance::lockFilePath(link), SingleInstance::lockFilePath(executable));
    EXPECT_NE(SingleInstance::serverName(copy), SingleInstance::serverName(executable));
    EXPECT_NE(SingleInstance::lockFilePath(copy), SingleInstance::lockFilePath(executable));
    EXPECT_TRUE(SingleInstance::serverName(executable).startsWith(env.root()));

    SingleInstance first(executable);
    ASSERT_TRUE(first.claim());
    SingleInstance throughLink(link);
    EXPECT_FALSE(throughLink.claim());
    EXPECT_TRUE(throughLink.claimHeldByAnother());
    SingleInstance other(copy);
    EXPECT_TRUE(other.claim()) << other.errorString().toStdString();
    EXPECT_TRUE(other.listen()) << other.errorString().toStdString();
    EXPECT_TRUE(first.listen()) << first.errorString().toStdString();
}

TEST_F(SingleInstanceTest, NobodyListeningMeansNoHandOver)
{
    EXPECT_EQ(SingleInstance::handOver(executable, u"x.wav"_s, 300), HandOverResult::NotDelivered);
}

// A first instance too busy to answer in time: the second start keeps its
// files, so the first must never take them however late it reads them.
TEST_F(SingleInstanceTest, AHandOverThatTimedOutIsNeverTakenLater)
{
    SingleInstance first(executable);
    ASSERT_TRUE(first.claim());
    ASSERT_TRUE(first.listen());
    QStringList received;
    QObject::connect(&first, &SingleInstance::textReceived, [&](const QString &text) { received << text; });

    // This thread runs no event loop while it sends: the first cannot answer.
    EXPECT_EQ(SingleInstance::handOver(executable, u"late.wav"_s, 300, 300), HandOverResult::NotDelivered);
    const QDeadlineTimer settle(1500);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(received.isEmpty()) << received.join(u',').toStdString();

    // A sender that heard the first has the whole message and then leaves
    // without committing it: nothing is taken either.
    QLocalSocket quitter;
    quitter.connectToServer(SingleInstance::serverName(executable));
    ASSERT_TRUE(quitter.waitForConnected(1000));
    const QByteArray name = "quitter.wav";
    quitter.write(QByteArray(3, '\0') + char(name.size()) + name);
    ASSERT_TRUE(test::waitFor([&] {
        QCoreApplication::processEvents();
        return quitter.waitForReadyRead(10) || quitter.bytesAvailable() > 0;
    }));
    quitter.abort();
    const QDeadlineTimer settleAgain(500);
    while (!settleAgain.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(received.isEmpty()) << received.join(u',').toStdString();

    // The channel still takes a hand-over that is answered in time.
    HandOverResult result = HandOverResult::NotDelivered;
    std::thread second([&] { result = SingleInstance::handOver(executable, u"in time.wav"_s); });
    EXPECT_TRUE(test::waitFor([&] {
        QCoreApplication::processEvents();
        return !received.isEmpty();
    }));
    second.join();
    EXPECT_EQ(result, HandOverResult::Delivered);
    EXPECT_EQ(received, QStringList{u"in time.wav"_s});
}

// A receiver that had the whole message and the commit but never said it
// took it: the sender cannot know, and says so instead of claiming either.
TEST_F(SingleInstanceTest, ACommitWithoutAnAnswerIsUnconfirmed)
{
    const QString name = SingleInstance::serverName(executable);
    QLocalServer::removeServer(name);
    std::atomic<bool> committed = false;
    std::thread receiver([&] {
        QLocalServer server;
        if (!server.listen(name) || !server.waitForNewConnection(10000))
            return;
        QLocalSocket *socket = server.nextPendingConnection();
        QByteArray bytes;
        while (bytes.size() < 4 + 5 && socket->waitForReadyRead(5000))
            bytes += socket->readAll();
        socket->write("\x06");
        socket->waitForBytesWritten(5000);
        while (socket->bytesAvailable() < 1 && socket->waitForReadyRead(5000)) {
        }
        committed = socket->read(1) == "\x05";
        // No answer, until the sender gives up.
        socket->waitForDisconnected(10000);
    });
    EXPECT_EQ(SingleInstance::handOver(executable, u"x.wav"_s, 5000, 300), HandOverResult::Unconfirmed);
    receiver.join();
    EXPECT_TRUE(committed);
}

TEST_F(SingleInstanceTest, SecondProcessHandsOverAndAKilledFirstDoesNotBlock)
{
    FirstInstanceProcess first(executable);
    ASSERT_EQ(first.waitForLine(u"ready"_s), u"ready"_s);

    SingleInstance second(executable);
    EXPECT_FALSE(second.claim());
    const QString text = u"/music/Ünïcode and blanks.wav\nsecond line"_s;
    EXPECT_EQ(SingleInstance::handOver(executable, text), HandOverResult::Delivered);
    EXPECT_EQ(first.waitForLine(u"received:"_s), u"received:/music/Ünïcode and blanks.wav\\nsecond line"_s);

    first.process().kill();
    ASSERT_TRUE(first.process().waitForFinished(30000));
    ASSERT_TRUE(second.claim()) << "the dead instance's lock is taken over";
    EXPECT_TRUE(second.listen()) << second.errorString().toStdString();
}

TEST_F(SingleInstanceTest, FirstInstanceStartingLateStillReceivesTheText)
{
    // The second start keeps trying while the first is still getting ready.
    FirstInstanceProcess first(executable);
    EXPECT_EQ(SingleInstance::handOver(executable, u"quit"_s, 30000), HandOverResult::Delivered);
    EXPECT_EQ(first.waitForLine(u"received:"_s), u"received:quit"_s);
    EXPECT_TRUE(first.process().waitForFinished(30000));
    EXPECT_EQ(first.process().exitCode(), 0);
}

// What may be left where the claim's lock file belongs after a crash, a full
// disk or a stray command: none of it is held by a live process, so the next
// start takes the claim over.
TEST_F(SingleInstanceTest, AClaimNoLiveProcessHoldsIsTakenOverWhateverStandsThere)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &path)> leave;
    };
    const Case cases[] = {
        {"an empty file", [](const QString &path) { test::writeFile(path, {}); }},
        {"garbage", [](const QString &path) { test::writeFile(path, QByteArray(5000, '\xff')); }},
        {"this live process's own id, as if held",
         [](const QString &path) {
             test::writeFile(path, QByteArray::number(QCoreApplication::applicationPid()) + "\nsonwick\n" +
                                       QSysInfo::machineHostName().toUtf8() + "\n");
         }},
        {"an empty folder", [](const QString &path) { QDir().mkpath(path); }},
        {"a link to nowhere", [](const QString &path) { QFile::link(path + u".nowhere"_s, path); }},
        {"a named pipe", [](const QString &path) { mkfifo(QFile::encodeName(path).constData(), 0600); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = SingleInstance::lockFilePath(executable);
        c.leave(path);
        // Old enough not to be a lock its maker is still writing.
        const QDateTime past = QDateTime::currentDateTime().addSecs(-60);
        QFile file(path);
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadWrite))
            file.setFileTime(past, QFileDevice::FileModificationTime);
        file.close();

        SingleInstance instance(executable);
        ASSERT_TRUE(instance.claim()) << instance.errorString().toStdString();
        EXPECT_TRUE(instance.listen()) << instance.errorString().toStdString();
        instance.release();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST_F(SingleInstanceTest, ALiveHolderKeepsItsClaimWhateverItsFileSays)
{
    SingleInstance first(executable);
    ASSERT_TRUE(first.claim());
    // Emptied behind the holder's back: still held.
    QFile lockFile(SingleInstance::lockFilePath(executable));
    ASSERT_TRUE(lockFile.resize(0));
    SingleInstance second(executable);
    EXPECT_FALSE(second.claim());
    EXPECT_FALSE(second.listen()) << "only the holder of the claim opens the channel";
    EXPECT_TRUE(first.holdsClaim());
}

TEST_F(SingleInstanceTest, AFolderWithContentInPlaceOfTheClaimIsLeftAloneAndNotClaimed)
{
    const QString path = SingleInstance::lockFilePath(executable);
    test::writeFile(path + u"/somebody's file"_s, "kept");
    SingleInstance instance(executable);
    EXPECT_FALSE(instance.claim());
    EXPECT_FALSE(instance.errorString().isEmpty());
    EXPECT_EQ(test::readFile(path + u"/somebody's file"_s), "kept");
}

// Local clients that do not follow the protocol: each attack runs against a
// first instance in a process of its own, which must keep its resources
// bounded and still take a real hand-over afterwards.
class HostileClientsTest : public SingleInstanceTest
{
protected:
    static constexpr int kClientTimeoutMs = 300;

    // Connects count clients; each sends prefix and then idles.
    std::vector<std::unique_ptr<QLocalSocket>> connectClients(int count, const QByteArray &prefix)
    {
        std::vector<std::unique_ptr<QLocalSocket>> clients;
        for (int i = 0; i < count; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(SingleInstance::serverName(executable));
            if (!socket->waitForConnected(1000))
                continue;
            socket->write(prefix);
            // Turned away or read in: either way the bytes leave this process.
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(1000)) {
            }
            clients.push_back(std::move(socket));
        }
        return clients;
    }

    static QByteArray messageHeader(quint32 size)
    {
        return QByteArray(1, char(size >> 24)) + char(size >> 16) + char(size >> 8) + char(size);
    }

    void expectARealHandOverArrives(FirstInstanceProcess &first)
    {
        EXPECT_EQ(SingleInstance::handOver(executable, u"/music/after.wav"_s, 20000),
                  HandOverResult::Delivered);
        EXPECT_EQ(first.waitForLine(u"received:"_s), u"received:/music/after.wav"_s);
    }
};

TEST_F(HostileClientsTest, IdleConnectionsCostNoMoreThanAFewDescriptorsAndAreDropped)
{
    FirstInstanceProcess first(executable, {{kClientTimeoutVariable, kClientTimeoutMs}});
    ASSERT_EQ(first.waitForLine(u"ready"_s), u"ready"_s);
    const qint64 pid = first.process().processId();
    const int before = openDescriptors(pid);

    const auto idle = connectClients(300, {});
    EXPECT_LT(openDescriptors(pid), before + 20);
    expectARealHandOverArrives(first);
}

TEST_F(HostileClientsTest, UnfinishedBigMessagesKeepMemoryBounded)
{
    FirstInstanceProcess first(executable, {{kClientTimeoutVariable, 2000}});
    ASSERT_EQ(first.waitForLine(u"ready"_s), u"ready"_s);
    const qint64 pid = first.process().processId();
    const qint64 before = processStatusKb(pid, "VmHWM");

    // Each announces a megabyte and holds back its last byte.
    constexpr quint32 size = 1 << 20;
    const auto holding = connectClients(100, messageHeader(size) + QByteArray(size - 1, 'x'));
    // And one announces more than any list of names needs.
    const auto oversized = connectClients(1, messageHeader(0xFFFFFFFFu) + QByteArray(1 << 20, 'x'));

    const qint64 growthKb = processStatusKb(pid, "VmHWM") - before;
    EXPECT_LT(growthKb, 40 * 1024) << "peak memory grew by " << growthKb << " kB";
    expectARealHandOverArrives(first);
}

TEST_F(HostileClientsTest, RunningOutOfDescriptorsDoesNotCloseTheChannelForGood)
{
#if defined(__SANITIZE_ADDRESS__)
    // UBSan checks an object's type by writing it into a pipe, and reports a
    // false error when it cannot make one.
    GTEST_SKIP() << "the sanitizers need file descriptors of their own";
#endif
    FirstInstanceProcess first(executable,
                               {{kClientTimeoutVariable, kClientTimeoutMs}, {kSpareDescriptorsVariable, 3}});
    ASSERT_EQ(first.waitForLine(u"ready"_s), u"ready"_s);
    const auto idle = connectClients(10, {});
    expectARealHandOverArrives(first);
}

} // namespace
} // namespace sonwick
