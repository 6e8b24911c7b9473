/*
 * Checks how the encoder's version is read and cached, and at what niceness the encoder is
 * started. LameVersionFromOutput is tested on raw text. EncoderVersionProbe and ConsoleRunner run
 * the fake encoder, steered through environment variables set by ScopedEnv and through a ".fake"
 * script beside the input. RunnableNiceness and NicePrefix are checked on their own.
 */
#include "jobs/console_runner.h"
#include "jobs/encoder_version_probe.h"
#include "jobs_test_support.h"
#include "platform/process_priority.h"
#include "support/fake_encoder.h"
#include "support/temp_env.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the callers here
    // pass string literals. Copies are deleted so the variable is unset exactly once.
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name) { qputenv(name, value); }
    ~ScopedEnv() { qunsetenv(m_name); }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
};

// getpriority on the calling process gives this test's niceness, which a child started with no
// chosen niceness inherits.
int ownNiceness()
{
    return ::getpriority(PRIO_PROCESS, 0);
}

} // namespace

// The version is the token after "version" on the first line only. The fifth case has a valid LAME
// line in second place and still yields nothing.
TEST(EncoderVersion, ReadFromTheFirstLineOfTheAnswer)
{
    EXPECT_EQ(LameVersionFromOutput(u"LAME 64bits version 3.100 (http://lame.sf.net)\n\nCopyright"_s),
              u"3.100"_s);
    EXPECT_EQ(LameVersionFromOutput(u"LAME 32bits version 3.97 (http://www.mp3dev.org/)\n"_s), u"3.97"_s);
    EXPECT_EQ(LameVersionFromOutput(u"LAME version 3.99.5 (http://lame.sf.net)"_s), u"3.99.5"_s);
    EXPECT_EQ(LameVersionFromOutput(u"lame: unrecognized option --version\n"_s), QString());
    EXPECT_EQ(LameVersionFromOutput(u"fake_encoder: no version\nLAME 64bits version 3.100"_s), QString());
    EXPECT_EQ(LameVersionFromOutput(QString()), QString());
}

// Each case needs a fresh probe and an empty log, so the single "--version" call in the log
// belongs to this case alone.
TEST(EncoderVersion, AskedOnceInTheBackgroundPerEncoder)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(u"args.log"_s);
    const ScopedEnv logEnv("FAKE_ENCODER_LOG", log.toLocal8Bit());
    struct Case
    {
        const char *version; // what the fake encoder plays; empty: it has none
        QString expected;
    };
    const Case cases[] = {{"3.100", u"3.100"_s}, {"3.97", u"3.97"_s}, {"", QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        QFile::remove(log);
        const ScopedEnv versionEnv("FAKE_ENCODER_VERSION", c.version);
        EncoderVersionProbe probe;
        // "-" is a value no case announces, so it tells "not announced yet" apart from the empty
        // version of the last case.
        QString announced = u"-"_s;
        QObject::connect(&probe, &EncoderVersionProbe::versionKnown,
                         [&](const QString &, const QString &version) { announced = version; });
        // Starts true, so the expectation below proves that version() wrote false.
        bool known = true;
        EXPECT_EQ(probe.version(fakeEncoderPath(), &known), QString());
        EXPECT_FALSE(known) << "the first call never waits for the answer";
        ASSERT_TRUE(waitFor([&] { return announced != u"-"_s; }));
        EXPECT_EQ(announced, c.expected);
        EXPECT_EQ(probe.version(fakeEncoderPath(), &known), c.expected);
        EXPECT_TRUE(known);
        EXPECT_EQ(probe.versionNow(fakeEncoderPath()), c.expected);
        EXPECT_EQ(readFakeEncoderLog(log), (QList<QStringList>{{u"--version"_s}})) << "asked once";
    }
}

TEST(EncoderVersion, AnEncoderThatCannotBeFoundHasNoVersion)
{
    EncoderVersionProbe probe;
    // Starts false, so the expectation below proves that version() wrote true. A missing encoder
    // is settled at once, without a background call.
    bool known = false;
    EXPECT_EQ(probe.version(u"/nonexistent/lame"_s, &known), QString());
    EXPECT_TRUE(known);
    EXPECT_EQ(probe.versionNow(u"/nonexistent/lame"_s), QString());
}

TEST(EncoderNiceness, TheEncoderRunsAtTheChosenNiceness)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(u"in.wav"_s);
    writeFile(input, "RIFF");
    // The fake encoder follows this script for in.wav: it prints "niceness N" with its own
    // niceness and exits 0.
    writeFakeScript(input + u".fake"_s, {u"niceness"_s, u"exit 0"_s});
    // Idle and low are always allowed; higher levels run as the system allows.
    const std::optional<int> levels[] = {19, 10, RunnableNiceness(-5), std::nullopt};
    for (const std::optional<int> &niceness : levels) {
        // 999 labels the case where no niceness is chosen.
        SCOPED_TRACE(niceness ? *niceness : 999);
        ConsoleRunner runner;
        runner.setNiceness(niceness);
        std::optional<int> exitCode;
        QStringList lines;
        QObject::connect(&runner, &ConsoleRunner::finished, [&](int code) { exitCode = code; });
        // A line flagged replacesLast overwrites the previous one, as progress lines ending in a
        // carriage return do.
        QObject::connect(&runner, &ConsoleRunner::lineDelivered, [&](const QString &text, bool replacesLast) {
            if (replacesLast && !lines.isEmpty())
                lines.removeLast();
            lines << text;
        });
        runner.start(fakeEncoderPath(), {input, dir.filePath(u"out.mp3"_s)});
        ASSERT_TRUE(waitFor([&] { return exitCode.has_value(); }));
        EXPECT_EQ(*exitCode, 0);
        // With no niceness chosen, the encoder must run at the test's own niceness.
        EXPECT_TRUE(lines.contains(u"niceness %1"_s.arg(niceness.value_or(ownNiceness()))))
            << lines.join(u'|').toStdString();
    }
}

TEST(EncoderNiceness, AboveNormalFallsBackToNormalWithoutTheRight)
{
    EXPECT_EQ(RunnableNiceness(std::nullopt), std::nullopt);
    EXPECT_EQ(RunnableNiceness(19), 19);
    EXPECT_EQ(RunnableNiceness(10), 10);
    const std::optional<int> high = RunnableNiceness(-10);
    // Going below niceness zero needs a right the test may lack. Starting from niceness 0, the
    // result is either the wish or the normal level 0.
    if (ownNiceness() == 0) {
        ASSERT_TRUE(high.has_value());
        EXPECT_TRUE(*high == -10 || *high == 0);
    }
    EXPECT_EQ(NicePrefix(19), u"nice -n 19 "_s);
    EXPECT_EQ(NicePrefix(0), QString());
    EXPECT_EQ(NicePrefix(std::nullopt), QString());
}
