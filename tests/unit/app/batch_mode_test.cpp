/*
 * Tests batch mode: how MakeBatchJobOptions turns the program state and command line into a job's
 * options, how TerminalOverwriteHost asks and parses overwrite answers, how TerminalOutputMirror
 * copies the encoder's output edits to a stream, and how RunBatchJob runs the fake encoder from
 * start to end. CapturedStream gives the code a stream that is no terminal and whose contents can
 * be read back. RunBatchJobTest points FAKE_ENCODER_LOG at a file, so each test can count the
 * encoder's runs and their arguments, and it writes a small audio input before every test.
 */
#include "app/batch_mode.h"

#include "jobs/error_log.h"
#include "support/fake_encoder.h"
#include "support/temp_env.h"
#include "support/wav.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

#include "support/core_application.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// A temporary stream whose contents can be read back.
class CapturedStream
{
public:
    // The tmpfile stream is opened for update, and the system deletes the file once the destructor
    // closes it.
    CapturedStream() : m_file(std::tmpfile()) {}
    ~CapturedStream() { std::fclose(m_file); }
    std::FILE *get() const { return m_file; }
    QString text() const
    {
        // Flushing pushes buffered writes into the file and rewinding reads it from the start; the
        // content is read in 512-byte chunks until fread returns 0.
        std::fflush(m_file);
        std::rewind(m_file);
        QByteArray bytes;
        char buffer[512];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            bytes.append(buffer, qsizetype(count));
        return QString::fromLocal8Bit(bytes);
    }

private:
    std::FILE *m_file;
};

TEST(BatchOptionsTest, CommandLineAndSettingsBecomeTheJob)
{
    ProgramState state;
    // With the portable layout over /opt/prog/sonwick, the presets folder and the error log are
    // expected in /opt/prog.
    state.layout = FolderLayout::portable(u"/opt/prog/sonwick"_s);
    state.settings.LameExe = u"/usr/local/bin/lame"_s;
    state.settings.bSaveErrorLog = false;
    state.encoder = FirstStartSettings();
    TCmdLineRec &cmd = state.commandLine.cmdLine;
    // The record is filled by position; the expectations below show which of its values reach
    // which option, and the leading space of " out.mp3" is kept as given.
    cmd = {true,         true,       true,      true,        true,          true,
           u"extreme"_s, u"Radio"_s, u"-q 2"_s, u"in.wav"_s, u" out.mp3"_s, true};

    const BatchJobOptions options = MakeBatchJobOptions(state);
    EXPECT_EQ(options.encoderPath, u"/usr/local/bin/lame"_s);
    EXPECT_EQ(options.fileIn, u"in.wav"_s);
    EXPECT_EQ(options.fileOut, u" out.mp3"_s);
    EXPECT_TRUE(options.overwrite && options.presetFile && options.preset && options.lameParams &&
                options.trackGain);
    EXPECT_EQ(options.presetFileName, u"Radio"_s);
    EXPECT_EQ(options.presetsFolder, u"/opt/prog/presets"_s);
    EXPECT_EQ(options.presetName, u"extreme"_s);
    EXPECT_EQ(options.lameParamsText, u"-q 2"_s);
    // The switches must be exactly those built from the encoder settings, with no input
    // placeholder among them.
    EXPECT_EQ(options.encodingSwitches, EncodingSwitches(state.encoder).arguments());
    EXPECT_FALSE(options.encodingSwitches.contains(u"<input_file>"_s));
    EXPECT_EQ(options.decodingSwitches, DecodingSwitches(state.encoder).arguments());
    EXPECT_FALSE(options.saveErrorLog);
    EXPECT_EQ(options.errorLogPath, u"/opt/prog/Errors.log"_s);
}

TEST(TerminalOverwriteHostTest, AnswersNoWithoutATerminalAndParsesTypedAnswers)
{
    // The input holds "y", yet the answer is No: the streams are files, not a terminal, so nothing
    // is read and the prompt is written with "n" as its answer.
    CapturedStream in;
    CapturedStream out;
    std::fputs("y\n", in.get());
    std::rewind(in.get());
    TerminalOverwriteHost host(in.get(), out.get());
    std::optional<OverwriteAnswer> answer;
    host.askOverwrite(u"File exists"_s, u"/x.mp3"_s, [&](OverwriteAnswer a) { answer = a; });
    EXPECT_EQ(answer, OverwriteAnswer::No);
    EXPECT_EQ(out.text(), u"File exists [y/N] n\n"_s) << "nobody to ask: the question and its answer";

    // parseAnswer ignores surrounding spaces and case; "a" means yes to all, while empty or any
    // other text, "yep" included, means No.
    const std::pair<const char *, OverwriteAnswer> cases[] = {
        {"y\n", OverwriteAnswer::Yes}, {" YES \n", OverwriteAnswer::Yes}, {"a", OverwriteAnswer::YesToAll},
        {"n\n", OverwriteAnswer::No},  {"", OverwriteAnswer::No},         {"yep", OverwriteAnswer::No},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(TerminalOverwriteHost::parseAnswer(QString::fromLatin1(line)), expected) << line;
}

TEST(TerminalOutputMirrorTest, WritesFinishedLinesAndRedrawsTheOpenOneOnlyOnATerminal)
{
    // Without redraw only finished lines are written: "  10%" and "  50%" are replaced before
    // their line ends, so " 100%" is written when "OK" is appended, and finish ends "next file".
    const OutputEdit edits[] = {
        {OutputEdit::Append, u"LAME 3.100"_s},
        {OutputEdit::Append, u"  10%"_s},
        {OutputEdit::ReplaceLast, u"  50%"_s},
        {OutputEdit::ReplaceLast, u" 100%"_s},
        {OutputEdit::Append, u"OK"_s},
        {OutputEdit::Clear, QString()},
        {OutputEdit::ReplaceLast, u"next file"_s}, // nothing open: a new line
    };
    {
        CapturedStream out;
        TerminalOutputMirror mirror(out.get());
        mirror.setRedrawInPlace(false);
        for (const OutputEdit &edit : edits)
            mirror.apply(edit);
        mirror.finish();
        EXPECT_EQ(out.text(), u"LAME 3.100\n 100%\nOK\nnext file\n"_s);
    }
    {
        CapturedStream out;
        TerminalOutputMirror mirror(out.get());
        // With redraw, each edit goes back to the line start and erases it (carriage return, then
        // the ANSI erase-to-end-of-line sequence) before writing the open line; a finished line is
        // drawn once more with its newline.
        mirror.setRedrawInPlace(true);
        for (const OutputEdit &edit : edits)
            mirror.apply(edit);
        mirror.finish();
        const QString clear = u"\r\x1b[K"_s;
        EXPECT_EQ(out.text(), clear + u"LAME 3.100"_s + clear + u"LAME 3.100\n"_s + clear + u"  10%"_s +
                                  clear + u"  50%"_s + clear + u" 100%"_s + clear + u" 100%\n"_s + clear +
                                  u"OK"_s + clear + u"OK\n"_s + clear + u"next file"_s + clear +
                                  u"next file\n"_s);
    }
}

class RunBatchJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // FAKE_ENCODER_LOG tells the fake encoder where to record each run's arguments; TearDown
        // unsets it so later tests start without it.
        sonwick::test::coreTestApplication();
        qputenv("FAKE_ENCODER_LOG", log.toUtf8());
        test::writeFile(input, test::tinyAudioFor(input));
    }
    void TearDown() override { qunsetenv("FAKE_ENCODER_LOG"); }

    BatchJobOptions options() const
    {
        // Only paths are set; every other field keeps its default.
        BatchJobOptions o;
        o.encoderPath = test::fakeEncoderPath();
        o.fileIn = input;
        o.presetsFolder = env.filePath(u"presets"_s);
        o.errorLogPath = env.filePath(u"Errors.log"_s);
        return o;
    }

    // env is declared first because the paths below are initialized from it in declaration order.
    test::TempEnvironment env;
    QString log = env.filePath(u"args.log"_s);
    QString input = env.filePath(u"in.wav"_s);
    QString output = env.filePath(u"in.mp3"_s);
};

TEST_F(RunBatchJobTest, EndsWithTheEncodersCodeAndRemovesAFailedOutput)
{
    // The script writes the output, prints "bad input" to stderr and exits with 7. The test
    // expects that code back, the output removed, the message at the start of the mirror, and one
    // error saved to the log file.
    test::writeFakeScript(input + u".fake"_s, {u"write-output"_s, u"err bad input\\n"_s, u"exit 7"_s});
    ErrorLog errorLog;
    CapturedStream in;
    // One empty file serves as both the host's input and output, and it is not a terminal.
    TerminalOverwriteHost host(in.get(), in.get());
    CapturedStream out;
    TerminalOutputMirror mirror(out.get());
    const int code =
        RunBatchJob(options(), errorLog, host, [&](JobEngine &engine) { mirror.attach(engine); });
    EXPECT_EQ(code, 7);
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_TRUE(out.text().startsWith(u"bad input\n"_s)) << out.text().toStdString();
    EXPECT_EQ(errorLog.ErrorCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(env.filePath(u"Errors.log"_s)));
}

TEST_F(RunBatchJobTest, ExistingOutputIsKeptWhenNobodyCanBeAsked)
{
    test::writeFile(output, "keep me");
    ErrorLog errorLog;
    CapturedStream in;
    TerminalOverwriteHost host(in.get(), in.get());
    // Without overwrite and with nobody to ask, the job ends with 0, the file is left untouched
    // and the encoder never runs.
    EXPECT_EQ(RunBatchJob(options(), errorLog, host), 0);
    EXPECT_EQ(test::readFile(output), QByteArray("keep me"));
    EXPECT_TRUE(test::readFakeEncoderLog(log).isEmpty());

    BatchJobOptions overwrite = options();
    overwrite.overwrite = true;
    // With overwrite set, the encoder runs once and replaces the file.
    EXPECT_EQ(RunBatchJob(overwrite, errorLog, host), 0);
    EXPECT_NE(test::readFile(output), QByteArray("keep me"));
    ASSERT_EQ(test::readFakeEncoderLog(log).size(), 1);
}

// Whatever keeps the encoder from running says why on the terminal, and
// the error log keeps it too.
TEST_F(RunBatchJobTest, RefusedRunSaysWhyOnTheTerminal)
{
    // A folder named like an audio file and a plain file standing where a folder path must be
    // created give two inputs that cannot run.
    const QString folderInput = env.filePath(u"folder.wav"_s);
    QDir().mkpath(folderInput);
    const QString blocker = env.filePath(u"blocker"_s);
    test::writeFile(blocker, "a file where a folder should be");
    test::writeFile(output, "keep me");
    struct Case
    {
        const char *name;
        QString fileIn;
        QString fileOut;
        bool overwrite;
        QString reason;
        int exitCode;
    };
    // Refusals end with 1; a declined overwrite ends with 0 and is the only case that is not
    // written to the error log.
    const Case cases[] = {
        {"output is the input", input, input, true,
         u"Output file \"%1\" is the input file \"%1\"; it was left untouched."_s.arg(input), 1},
        {"input is a folder", folderInput, output, true,
         u"File \"%1\" is not a regular file!"_s.arg(folderInput), 1},
        {"output folder cannot be made", input, blocker + u"/sub/x.mp3"_s, true,
         u"Unable to create directory \"%1/sub\""_s.arg(blocker), 1},
        {"existing output, nobody to ask", input, output, false,
         u"File \"%1\" already exists!\nDo you wish to overwrite it? [y/N] n"_s.arg(output), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log is removed so that each case's check for no encoder run sees only that case.
        QFile::remove(log);
        BatchJobOptions o = options();
        o.fileIn = c.fileIn;
        o.fileOut = c.fileOut;
        o.overwrite = c.overwrite;
        ErrorLog errorLog;
        CapturedStream in;
        CapturedStream out;
        TerminalOverwriteHost host(in.get(), out.get());
        TerminalOutputMirror mirror(out.get());
        mirror.setRedrawInPlace(false);
        EXPECT_EQ(RunBatchJob(o, errorLog, host, [&](JobEngine &engine) { mirror.attach(engine); }),
                  c.exitCode);
        EXPECT_TRUE(test::readFakeEncoderLog(log).isEmpty());
        EXPECT_TRUE(out.text().startsWith(c.reason + u'\n')) << out.text().toStdString();
        EXPECT_EQ(errorLog.text().contains(c.reason), c.exitCode != 0) << errorLog.text().toStdString();
    }
    EXPECT_EQ(test::readFile(output), QByteArray("keep me"));
}

// A termination signal stops the encoder like Abort, leaves no unfinished
// file and ends the job with 128 + the signal; the program's own handling
// of the signals is back afterwards.
TEST_F(RunBatchJobTest, TerminationSignalAbortsTheJobWithTheSignalsCode)
{
    // The script hangs after its first stderr line, so the job keeps running until SIGTERM, raised
    // on the first displayEdited signal, stops it.
    test::writeFakeScript(input + u".fake"_s, {u"write-output"_s, u"err started\\n"_s, u"hang"_s});
    test::writeFile(output, "old");
    BatchJobOptions o = options();
    o.overwrite = true;
    ErrorLog errorLog;
    CapturedStream in;
    TerminalOverwriteHost host(in.get(), in.get());
    const int code = RunBatchJob(o, errorLog, host, [](JobEngine &engine) {
        QObject::connect(&engine, &JobEngine::displayEdited, [] { ::raise(SIGTERM); });
    });
    EXPECT_EQ(code, 128 + SIGTERM);
    // The old output survives, and no unfinished file is left in the folder.
    EXPECT_EQ(test::readFile(output), QByteArray("old"));
    EXPECT_TRUE(test::unfinishedOutputs(env.filePath(u"."_s)).isEmpty());
    // sigaction with no new action only reads the current disposition, which must be the default
    // again.
    struct sigaction now = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(RunBatchJobTest, TheEncodersVersionDecidesItsSwitchesAndThePriorityItsNiceness)
{
    // A stored preset asks for the tonality limit (--cwlimit) and the idle priority.
    test::writeFile(
        env.filePath(u"presets/Tonal.ini"_s),
        "[GENERAL]\nMode=Expert\n[EXPERT_ADVANCED]\nUseTonality=1\nTonalityVal=9\nLAMEPriority=0\n");
    test::writeFakeScript(input + u".fake"_s, {u"niceness"_s, u"write-output"_s, u"exit 0"_s});
    struct Case
    {
        const char *version;
        bool passesTonality;
    };
    // Version 3.100 is expected to drop --cwlimit, add a settings note and log one error; 3.97 and
    // an empty version keep the switch.
    for (const Case c : {Case{"3.100", false}, Case{"3.97", true}, Case{"", true}}) {
        SCOPED_TRACE(c.version);
        qputenv("FAKE_ENCODER_VERSION", c.version);
        // The log and the output are removed so that each version's runs are counted alone and the
        // output is written afresh.
        QFile::remove(log);
        QFile::remove(output);
        ProgramState state;
        state.settings.LameExe = test::fakeEncoderPath();
        state.settings.bSaveErrorLog = false;
        state.layout.presetsFolder = env.filePath(u"presets"_s);
        TCmdLineRec &cmd = state.commandLine.cmdLine;
        cmd.bPresetFile = true;
        cmd.PresetFileName = env.filePath(u"presets/Tonal.ini"_s);
        cmd.FileIn = input;
        ASSERT_TRUE(LoadLameSettings(state.encoder, env.filePath(u"presets/Tonal.ini"_s)));

        const BatchJobOptions batch = MakeBatchJobOptions(state);
        EXPECT_EQ(batch.encodingSwitches.join(u' ').contains(u"--cwlimit 9"_s), c.passesTonality);
        EXPECT_EQ(batch.settingsNote.isEmpty(), c.passesTonality) << batch.settingsNote.toStdString();
        // Priority 0 is expected to become niceness 19, applied to the process and never passed as
        // --priority.
        EXPECT_EQ(batch.niceness, 19);

        ErrorLog errorLog;
        CapturedStream in;
        TerminalOverwriteHost host(in.get(), in.get());
        CapturedStream out;
        TerminalOutputMirror mirror(out.get());
        EXPECT_EQ(RunBatchJob(batch, errorLog, host, [&](JobEngine &engine) { mirror.attach(engine); }), 0);
        EXPECT_TRUE(out.text().contains(u"niceness 19"_s)) << out.text().toStdString();
        const QList<QStringList> runs = test::readFakeEncoderLog(log);
        ASSERT_EQ(runs.size(), 2) << "--version, then the file";
        EXPECT_EQ(runs.last().contains(u"--cwlimit"_s), c.passesTonality);
        EXPECT_FALSE(runs.last().contains(u"--priority"_s));
        EXPECT_EQ(errorLog.ErrorCount(), c.passesTonality ? 0 : 1) << "said once in the error log";
    }
    // Unset so that later tests see the fake's own version.
    qunsetenv("FAKE_ENCODER_VERSION");
}

} // namespace
} // namespace sonwick
