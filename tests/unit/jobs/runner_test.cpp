/*
 * Tests the path from an encoder's output to the progress view. OutputLineSplitter cuts raw bytes
 * into texts, each delivered as a new line or as a rewrite of the last one, and OutputLog applies
 * those edits while keeping at most MaxLines. OutputRename swaps a hidden temporary output name
 * for the shown one inside the byte stream, and ConsoleRunner starts a program, emits
 * lineDelivered for its output and ends with finished(code) or failed(message). runScript drives
 * the fake encoder from a script written beside its input and records every delivery with a
 * snapshot of the log after it. Timed tests check that Abort ends programs quickly and that a
 * flood of output leaves the event loop running.
 */
#include "jobs/console_runner.h"
#include "jobs/output_line_splitter.h"
#include "jobs/output_log.h"
#include "jobs/output_rename.h"
#include "jobs_test_support.h"
#include "support/fake_encoder.h"
#include "support/temp_env.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// What one program run gave. After a successful wait, exitCode or failure is set, and the rest is
// filled as the deliveries come.
struct Outcome
{
    std::optional<int> exitCode;
    std::optional<QString> failure;
    QStringList deliveries;
    QList<QStringList> snapshots; // the output's lines after each delivery
    // The log's lines once the program has ended.
    QStringList lines;
};

// The output's lines as a view keeps them: each delivery a new last line or
// the last line rewritten.
void applyDelivery(OutputLog &log, const QString &text, bool replacesLast)
{
    // replacesLast picks ReplaceLast, and any other delivery appends.
    log.apply({replacesLast ? OutputEdit::ReplaceLast : OutputEdit::Append, text});
}

// Runs the fake encoder with a script; abortOn, when given, aborts the run
// at the first delivery that contains it.
Outcome runScript(const QStringList &script, const QString &abortOn = {}, int timeoutMs = 60000)
{
    // Each call gets its own folder. The input only has to exist, and the script goes next to it
    // as "<input>.fake", where the fake encoder, given the input path, can find it.
    QTemporaryDir dir;
    const QString input = dir.filePath(u"in.wav"_s);
    writeFile(input, "RIFF");
    writeFakeScript(input + u".fake"_s, script);
    Outcome outcome;
    OutputLog log;
    ConsoleRunner runner;
    // The handler may call abort while the runner is still delivering, so the runner has to accept
    // abort from inside its own signal.
    QObject::connect(&runner, &ConsoleRunner::lineDelivered, [&](const QString &text, bool replacesLast) {
        outcome.deliveries << text;
        applyDelivery(log, text, replacesLast);
        outcome.snapshots << log.lines();
        // The isEmpty check keeps an empty abortOn from matching, and so aborting at, the very
        // first delivery.
        if (!abortOn.isEmpty() && text.contains(abortOn))
            runner.abort();
    });
    QObject::connect(&runner, &ConsoleRunner::finished, [&](int code) { outcome.exitCode = code; });
    QObject::connect(&runner, &ConsoleRunner::failed,
                     [&](const QString &message) { outcome.failure = message; });
    runner.start(fakeEncoderPath(), {input, dir.filePath(u"out.mp3"_s)});
    // waitFor runs the event loop until the run ends. On timeout the expectation fails, but the
    // outcome is still returned with whatever arrived.
    EXPECT_TRUE(waitFor([&] { return outcome.exitCode || outcome.failure; }, timeoutMs));
    outcome.lines = log.lines();
    return outcome;
}

// Starts a program with no arguments and records only how it ended, for the tests of programs that
// cannot run.
Outcome startProgram(const QString &program)
{
    Outcome outcome;
    ConsoleRunner runner;
    QObject::connect(&runner, &ConsoleRunner::finished, [&](int code) { outcome.exitCode = code; });
    QObject::connect(&runner, &ConsoleRunner::failed,
                     [&](const QString &message) { outcome.failure = message; });
    runner.start(program, {});
    EXPECT_TRUE(waitFor([&] { return outcome.exitCode || outcome.failure; }));
    return outcome;
}

} // namespace

TEST(OutputLineSplitter, LineEndsAndRewrites)
{
    struct Case
    {
        const char *name;
        QByteArray output;
        QStringList lines;
        QStringList deliveries;
    };
    // A text is delivered when its line end arrives, and it replaces the last line when the end
    // before it was a bare CR. In "progress": "head" is appended at LF, the bare CR appends "", "
    // Frame" replaces it at LF, " 1 (10%)" is appended, " 2" and " 3" replace it, and "done" is
    // appended. finish adds the final "". CR LF counts as one end, so in byte-by-byte feeding a CR
    // must be remembered until the next byte shows whether LF follows.
    const Case cases[] = {
        {"CR LF", "abc\r\ndef\r\n", {u"abc"_s, u"def"_s, u""_s}, {u"abc"_s, u"def"_s, u""_s}},
        {"bare CR rewrites", "a\rb\rc\r", {u""_s}, {u"a"_s, u"b"_s, u"c"_s, u""_s}},
        {"LF alone", "abc\ndef\n", {u"abc"_s, u"def"_s, u""_s}, {u"abc"_s, u"def"_s, u""_s}},
        {"no end", "tail", {u"tail"_s}, {u"tail"_s}},
        {"silence", "", {u""_s}, {u""_s}},
        {"empty lines",
         "a\n\nb\r\n\r\n",
         {u"a"_s, u""_s, u"b"_s, u""_s, u""_s},
         {u"a"_s, u""_s, u"b"_s, u""_s, u""_s}},
        // The encoder's own shape: header, CR before the table head, CR-rewritten progress, LF.
        {"progress",
         "head\n\r  Frame\n 1 (10%)\r 2 (20%)\r 3 (30%)\ndone\n",
         {u"head"_s, u"  Frame"_s, u" 3 (30%)"_s, u"done"_s, u""_s},
         {u"head"_s, u""_s, u"  Frame"_s, u" 1 (10%)"_s, u" 2 (20%)"_s, u" 3 (30%)"_s, u"done"_s, u""_s}},
    };
    for (const Case &c : cases) {
        // Byte by byte and at once: no rule may depend on how the pipe cuts the stream.
        for (const bool byteByByte : {true, false}) {
            OutputLineSplitter splitter;
            OutputLog log;
            QStringList deliveries;
            splitter.setDelivery([&](const QString &text, bool replacesLast) {
                deliveries << text;
                applyDelivery(log, text, replacesLast);
            });
            if (byteByByte) {
                for (char byte : c.output)
                    splitter.feed(QByteArrayView(&byte, 1));
            } else {
                splitter.feed(c.output);
            }
            // finish delivers the unterminated rest, even when it is empty, which is why every
            // case ends with one more text.
            splitter.finish();
            EXPECT_EQ(log.lines(), c.lines) << c.name << byteByByte;
            EXPECT_EQ(deliveries, c.deliveries) << c.name << byteByByte;
        }
    }
}

TEST(OutputLineSplitter, LongLinesArriveInPiecesOf1024Characters)
{
    struct Case
    {
        int length;
        const char *end;
        QList<int> pieces;
    };
    // Each full 1024 characters become a line of their own, and the rest is delivered at the line
    // end. Exactly 1024 characters give {1024, 0}, with no extra empty piece. The last 0 is the
    // empty text that finish adds after the final end.
    const Case cases[] = {
        {1023, "\n", {1023, 0}},
        {1024, "\n", {1024, 0}},
        {1030, "\n", {1024, 6, 0}},
        {2048 + 5, "\r\n", {1024, 1024, 5, 0}},
    };
    for (const Case &c : cases) {
        OutputLineSplitter splitter;
        OutputLog log;
        splitter.setDelivery(
            [&](const QString &text, bool replacesLast) { applyDelivery(log, text, replacesLast); });
        // In two chunks cut inside the first piece.
        const QByteArray output = QByteArray(c.length, 'x') + c.end;
        // The cut at 700 falls inside the first piece, so the character count has to carry across
        // feeds.
        splitter.feed(output.left(700));
        splitter.feed(output.mid(700));
        splitter.finish();
        QList<int> lengths;
        for (const QString &line : log.lines())
            lengths << int(line.size());
        EXPECT_EQ(lengths, c.pieces) << c.length;
    }
}

// The hidden file's name gives way to the output's, however the reads cut
// the output; nothing else changes.
TEST(OutputRename, ReplacesTheNameWhereverTheReadsEnd)
{
    // The names contain spaces and multi-byte letters, encoded as file names are, so a read can
    // end in the middle of one letter.
    const QByteArray hidden = QFile::encodeName(u"/tmp/Mü sic/.Ünï cødé.mp3.AbC123xy.sonwick-part"_s);
    const QByteArray shown = QFile::encodeName(u"/tmp/Mü sic/Ünï cødé.mp3"_s);
    struct Case
    {
        const char *name;
        QList<QByteArray> reads;
        QByteArray expected;
    };
    // In the third case "/tmp/Mü" is held back until " sic/other" shows it is another name, and
    // the last read ends in a partial match that finish must release unchanged. In "//" the match
    // restarts at the second slash, while the first slash still passes through.
    const Case cases[] = {
        {"whole line", {"Encoding in.wav to " + hidden + "\n"}, "Encoding in.wav to " + shown + "\n"},
        {"twice, and at the very end", {hidden + " " + hidden}, shown + " " + shown},
        {"a beginning of the name that goes elsewhere",
         {"x /tmp/Mü", " sic/other.mp3\n", "/tmp/Mü sic/.Ünï"},
         "x /tmp/Mü sic/other.mp3\n/tmp/Mü sic/.Ünï"},
        {"a repeated start before the name", {"//", hidden.mid(1)}, "/" + shown},
        {"other output", {"  10/767 (1%)|\r", "", "done\n"}, "  10/767 (1%)|\rdone\n"},
    };
    for (const Case &c : cases) {
        OutputRename rename(hidden, shown);
        QByteArray passed;
        for (const QByteArray &read : c.reads)
            passed += rename.feed(read);
        passed += rename.finish();
        EXPECT_EQ(passed, c.expected) << c.name;
    }

    // A read may end after any byte of the name, a multi-byte letter included.
    const QByteArray line = "Encoding in.wav to " + hidden + "\n";
    const QByteArray expected = "Encoding in.wav to " + shown + "\n";
    // Every cut is tried. What comes out first must always be a prefix of the expected text, so no
    // byte of the hidden name is passed before the whole name is known.
    for (qsizetype cut = 1; cut < line.size(); ++cut) {
        OutputRename rename(hidden, shown);
        const QByteArray first = rename.feed(line.first(cut));
        EXPECT_TRUE(expected.startsWith(first)) << cut;
        const QByteArray second = rename.feed(line.sliced(cut));
        EXPECT_EQ(first + second + rename.finish(), expected) << cut;
    }

    // Without a name to replace, everything passes at once.
    OutputRename none;
    EXPECT_EQ(none.feed(hidden.first(5)), hidden.first(5));
    EXPECT_TRUE(none.finish().isEmpty());
}

TEST(OutputLog, KeepsTheLastMaxLinesAndReplacesOnlyAnExistingLine)
{
    OutputLog log;
    // The log starts at "first", and the loop then appends MaxLines + 4 numbers, MaxLines + 5
    // lines in all. Keeping the last MaxLines drops "first" and "1" to "4", so "5" comes first
    // before the last line is replaced.
    log.apply({OutputEdit::ReplaceLast, u"first"_s}); // nothing to replace: it starts the text
    EXPECT_EQ(log.lines(), QStringList{u"first"_s});
    for (qsizetype i = 1; i < OutputLog::MaxLines + 5; ++i)
        log.apply({OutputEdit::Append, QString::number(i)});
    log.apply({OutputEdit::ReplaceLast, u"last"_s});
    ASSERT_EQ(log.lines().size(), OutputLog::MaxLines);
    EXPECT_EQ(log.lines().first(), u"5"_s);
    EXPECT_EQ(log.lines().last(), u"last"_s);
    log.apply({OutputEdit::Clear, QString()});
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(ConsoleRunner, DeliversTheEncodersLinesAsTheyCome)
{
    // Lines written with "err" and with "out" end up in one log in order. The sleeps make each
    // progress line arrive in a read of its own, so each is delivered.
    const Outcome o =
        runScript({u"err Encoding in.wav\\n"_s, u"out  1 (10%)\\r"_s, u"sleep 50"_s, u"out  2 (20%)\\r"_s,
                   u"sleep 50"_s, u"out  3 (30%)\\n"_s, u"err done\\n"_s, u"exit 0"_s});
    ASSERT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.lines, (QStringList{u"Encoding in.wav"_s, u" 3 (30%)"_s, u"done"_s, u""_s}));
    // While it runs, the last line is always the newest progress line.
    ASSERT_GE(o.snapshots.size(), 3);
    // snapshots[0] holds only the first line, and each progress line then replaces the one before
    // it.
    EXPECT_EQ(o.snapshots[1], (QStringList{u"Encoding in.wav"_s, u" 1 (10%)"_s}));
    EXPECT_EQ(o.snapshots[2], (QStringList{u"Encoding in.wav"_s, u" 2 (20%)"_s}));
}

// Progress lines that arrive together replace one another before anyone
// sees them: only the last is delivered, as the line the first one started.
// A line without a percentage that replaces one is delivered after it, so
// the last percentage before an error still reaches the gauges.
TEST(ConsoleRunner, ProgressLinesThatArriveTogetherAreDeliveredAsTheLastOfThem)
{
    // Everything comes in one write, so " 1" to " 3" are rewritten before any delivery and only "
    // 4 (40%)" is delivered. "cannot write" then replaces it in the log, which is why the final
    // lines lack it.
    const Outcome o =
        runScript({u"out Encoding in.wav\\n 1 (10%)\\r 2 (20%)\\r 3 (30%)\\r 4 (40%)\\rcannot write\\n"_s,
                   u"exit 1"_s});
    ASSERT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.deliveries, (QStringList{u"Encoding in.wav"_s, u" 4 (40%)"_s, u"cannot write"_s, u""_s}));
    EXPECT_EQ(o.lines, (QStringList{u"Encoding in.wav"_s, u"cannot write"_s, u""_s}));
}

TEST(ConsoleRunner, LongOutputWithoutLineEnds)
{
    // 3000 characters without a line end give 1024 + 1024 + 952. The stream ends without a line
    // end, so finish delivers the 952 and no empty line follows.
    const Outcome o = runScript({u"repeat 3000 y"_s, u"exit 0"_s});
    ASSERT_EQ(o.exitCode, 0);
    QList<int> lengths;
    for (const QString &line : o.lines)
        lengths << int(line.size());
    EXPECT_EQ(lengths, (QList<int>{1024, 1024, 952}));
}

TEST(ConsoleRunner, SilentProgramGivesOneEmptyDelivery)
{
    const Outcome o = runScript({u"sleep 200"_s, u"exit 0"_s});
    ASSERT_EQ(o.exitCode, 0);
    // With no output, the one text that finish delivers is empty.
    EXPECT_EQ(o.deliveries, QStringList{QString()});
}

TEST(ConsoleRunner, ExitCodes)
{
    struct Case
    {
        const char *command;
        int expected;
    };
    // A program ended by signal n reports 128 + n, like the shell convention, while normal exits
    // keep their own code up to 255.
    const Case cases[] = {
        {"exit 0", 0},         {"exit 1", 1},           {"exit 3", 3},           {"exit 255", 255},
        {"signal 9", 128 + 9}, {"signal 15", 128 + 15}, {"signal 10", 128 + 10},
    };
    for (const Case &c : cases) {
        const Outcome o = runScript({u"out x\\n"_s, QString::fromUtf8(c.command)});
        EXPECT_EQ(o.exitCode, c.expected) << c.command;
    }
}

TEST(ConsoleRunner, AbortEndsAHangingProgramAtOnceWithCode1)
{
    QElapsedTimer clock;
    clock.start();
    // The script hangs after its first line, and the abort is triggered by the delivery of
    // "started".
    const Outcome o = runScript({u"out started\\n"_s, u"hang"_s}, u"started"_s);
    EXPECT_EQ(o.exitCode, ConsoleRunner::AbortedExitCode);
    // The 20 s bound is generous. The aim is to show that Abort does not wait for a program that
    // never ends.
    EXPECT_LT(clock.elapsed(), 20000);
}

TEST(ConsoleRunner, ProgramThatLingersAfterClosingItsOutputSlow)
{
    // After closing its streams the program keeps running for 15 s. The runner ends with
    // StillRunningExitCode instead of waiting for the exit, and the output read so far is kept.
    const Outcome o = runScript({u"out bye\\n"_s, u"close-streams"_s, u"sleep 15000"_s, u"exit 0"_s});
    EXPECT_EQ(o.exitCode, ConsoleRunner::StillRunningExitCode);
    EXPECT_EQ(o.lines, (QStringList{u"bye"_s, u""_s}));
}

TEST(ConsoleRunner, UnusableProgramsAreReportedWithTheirMessage)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(u"notes.txt"_s);
    writeFile(text, "just text\n");
    QFile::setPermissions(text, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString plain = dir.filePath(u"plain"_s);
    writeFile(plain, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
    const QString missing = dir.filePath(u"lame"_s);

    struct Case
    {
        QString program;
        QString message;
    };
    // A missing path, a directory and a name not found on PATH all give "Could not find file". A
    // script without execute permission is "not executable", and an executable text file without a
    // #! line is "not a supported type". No case ever reports an exit code.
    const Case cases[] = {
        {missing, u"Could not find file "_s + missing},
        {dir.path(), u"Could not find file "_s + dir.path()},
        {u"no-such-encoder-here"_s, u"Could not find file no-such-encoder-here"_s},
        {plain, u"File \"%1\" is not executable"_s.arg(plain)},
        {text, u"Executable image \"%1\" is not a supported type"_s.arg(text)},
    };
    for (const Case &c : cases) {
        const Outcome o = startProgram(c.program);
        EXPECT_FALSE(o.exitCode) << c.program.toStdString();
        EXPECT_EQ(o.failure.value_or(QString()), c.message);
    }
    // A script and a bare name found on PATH both run.
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(startProgram(plain).exitCode, 0);
    EXPECT_EQ(startProgram(u"true"_s).exitCode, 0);
}

TEST(ConsoleRunner, AbortKillsAProgramThatIgnoresTerminate)
{
    QTemporaryDir dir;
    const QString stubborn = dir.filePath(u"stubborn"_s);
    // The script ignores TERM, so Abort has to go beyond a terminate request and kill it. The
    // reported code is still AbortedExitCode.
    writeFile(stubborn, "#!/bin/sh\ntrap '' TERM\necho started\nwhile :; do sleep 0.1; done\n");
    QFile::setPermissions(stubborn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::optional<int> exitCode;
    ConsoleRunner runner;
    QObject::connect(&runner, &ConsoleRunner::lineDelivered, [&](const QString &text, bool) {
        if (text == u"started"_s)
            runner.abort();
    });
    QObject::connect(&runner, &ConsoleRunner::finished, [&](int code) { exitCode = code; });
    runner.start(stubborn, {});
    ASSERT_TRUE(waitFor([&] { return exitCode.has_value(); }, 30000));
    EXPECT_EQ(exitCode, ConsoleRunner::AbortedExitCode);
}

// An encoder flooding its output, with or without line ends, must leave the
// event loop running (repaints, Abort, signals) and end promptly on Abort.
TEST(ConsoleRunner, FloodingProgramKeepsTheEventLoopRunningAndAbortEndsIt)
{
    const QString longText(4000, u'y');
    // The three floods are long text without line ends, endless empty lines and CR-rewritten
    // progress lines, so both splitting into 1024-character pieces and rewriting are under load.
    const QStringList floods{u"repeat 1000000000 "_s + longText, u"repeat 1000000000 \\n"_s,
                             u"repeat 1000000000  1234/5678 ( 22%)|    0:05/    0:15| \\r"_s};
    for (const QString &flood : floods) {
        QTemporaryDir dir;
        const QString input = dir.filePath(u"in.wav"_s);
        writeFile(input, "RIFF");
        writeFakeScript(input + u".fake"_s, {flood, u"exit 0"_s});
        ConsoleRunner runner;
        qint64 deliveries = 0;
        int ticks = 0;
        std::optional<int> exitCode;
        QElapsedTimer sinceAbort;
        QObject::connect(&runner, &ConsoleRunner::lineDelivered, [&] { ++deliveries; });
        QObject::connect(&runner, &ConsoleRunner::finished, [&](int code) { exitCode = code; });
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start();
        // Abort comes at 400 ms, while the program is still writing.
        QTimer::singleShot(400, [&] {
            sinceAbort.start();
            runner.abort();
        });
        runner.start(fakeEncoderPath(), {input, dir.filePath(u"out.mp3"_s)});
        ASSERT_TRUE(waitFor([&] { return exitCode.has_value(); }, 30000)) << flood.left(30).toStdString();
        EXPECT_EQ(exitCode, ConsoleRunner::AbortedExitCode);
        // At least one delivery shows the output was read before Abort.
        EXPECT_GT(deliveries, 0);
        // 40 ticks were due before Abort; a loop starved by the reading sees none.
        EXPECT_GE(ticks, 5) << flood.left(30).toStdString();
        // Generous, for a busy machine: the frozen runner took half a minute.
        EXPECT_LT(sinceAbort.elapsed(), 3000) << flood.left(30).toStdString();
        // Printed to the test log so slow machines can be compared, and it checks nothing.
        std::printf("[ flood    ] %s: abort took %lld ms, %d ticks, %lld deliveries\n",
                    qPrintable(flood.left(24).simplified()), sinceAbort.elapsed(), ticks, deliveries);
    }
}
