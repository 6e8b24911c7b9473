/*
 * Runs the built program end to end in batch mode, inside a temporary program folder and work
 * folder, and checks exit codes, standard error, output files and what is left behind.
 * BatchModeTest uses the real lame and skips when it is not installed. BatchCommandLineTest points
 * LameExe at a fake encoder instead. That encoder logs its arguments to the file named by
 * FAKE_ENCODER_LOG and follows a script kept beside each input, so command lines and endings can
 * be checked without lame. Several tests signal the program and read /proc to find and watch its
 * encoder child.
 */
#include "program_fixture.h"

#include "jobs/exit_codes.h"
#include "platform/registry_store.h"
#include "platform/staged_output.h"
#include "settings/encoder_settings.h"
#include "shell/registry_cleanup.h"
#include "support/fake_encoder.h"
#include "support/wav.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// env is declared first, so that program and work, which take their paths from it, are built after
// it.
class BatchModeTest : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(work); }

    // Every run uses work as its working directory, so relative names in args are files there.
    test::RunResult run(const QStringList &args,
                        const QProcessEnvironment &environment = test::programEnvironment())
    {
        return test::runProgram(program.executable(), args, work, environment);
    }

    test::TempEnvironment env;
    test::ProgramFolder program{env};
    QString work = env.filePath(u"work"_s);
};

// Accepts an ID3 tag or the MPEG audio frame sync: byte 0 is 0xFF and the top three bits of byte 1
// are set.
bool looksLikeMp3(const QByteArray &bytes)
{
    if (bytes.startsWith("ID3"))
        return true;
    return bytes.size() > 2 && quint8(bytes[0]) == 0xFF && (quint8(bytes[1]) & 0xE0) == 0xE0;
}

// Runs that fail must leave every file they were given as it was: the input,
// and an existing output that -o allowed them to replace.
TEST_F(BatchModeTest, FailedRunsLeaveTheInputAndTheOldOutputIntact)
{
    if (QStandardPaths::findExecutable(u"lame"_s).isEmpty())
        GTEST_SKIP() << "lame is not installed";
    test::writeFile(work + u"/x.wav"_s, test::makeWav(20));
    const QByteArray wav = test::readFile(work + u"/x.wav"_s);
    const QByteArray oldMp3("an older encoding");
    // The file size limit stands in for a full disk: lame may write 100 blocks.
    const QString limitedShell = u"ulimit -f 100 && exec \"$0\" \"$@\""_s;
    struct Case
    {
        const char *name;
        QStringList args;
        bool fullDisk;
        int exitCode; // -1: whatever failure code lame gives
    };
    // "output is the input" is refused before the encoder starts, hence the program's own Failed
    // code. The full-disk case expects SignalBase plus SIGXFSZ, the signal a process gets for
    // writing past its file size limit.
    const Case cases[] = {
        {"output is the input", {u"-b"_s, u"x.wav"_s, u"x.wav"_s, u"-o"_s}, false, exit_codes::Failed},
        {"missing input", {u"-b"_s, u"-o"_s, u"gone.wav"_s, u"x.mp3"_s}, false, -1},
        {"bad switch",
         {u"-b"_s, u"-o"_s, u"-lp"_s, u"--no-such-switch"_s, u"x.wav"_s, u"x.mp3"_s},
         false,
         -1},
        {"full disk", {u"-b"_s, u"-o"_s, u"x.wav"_s, u"x.mp3"_s}, true, exit_codes::SignalBase + SIGXFSZ},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old output is written again before each case, so every case starts from the same
        // file that -o allows it to replace.
        test::writeFile(work + u"/x.mp3"_s, oldMp3);
        // The limit is set in a shell that then execs the program, so it holds for the program and
        // for the encoder it starts; $0 is the program and $@ the case's arguments.
        const test::RunResult result =
            c.fullDisk
                ? test::runProgram(u"/bin/sh"_s,
                                   QStringList{u"-c"_s, limitedShell, program.executable()} + c.args, work)
                : run(c.args);
        // Cases marked -1 accept any non-zero code, since lame's own failure code is not fixed
        // here.
        if (c.exitCode < 0)
            EXPECT_NE(result.exitCode, 0) << result.errorOutput.toStdString();
        else
            EXPECT_EQ(result.exitCode, c.exitCode) << result.errorOutput.toStdString();
        EXPECT_EQ(test::readFile(work + u"/x.wav"_s), wav);
        EXPECT_EQ(test::readFile(work + u"/x.mp3"_s), oldMp3);
        // No hidden file written beside the output may remain in work after a failed run.
        EXPECT_TRUE(test::unfinishedOutputs(work).isEmpty())
            << test::unfinishedOutputs(work).join(u' ').toStdString();
    }
    // The same replaces the old output once nothing stands in the way.
    const test::RunResult result = run({u"-b"_s, u"-o"_s, u"x.wav"_s, u"x.mp3"_s});
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
    EXPECT_TRUE(looksLikeMp3(test::readFile(work + u"/x.mp3"_s)));
    const QString errors = QString::fromUtf8(test::readFile(program.folder() + u"/Errors.log"_s));
    // The refusal from the first case must still be in the program folder's error log after all
    // the later runs.
    EXPECT_TRUE(errors.contains(u"is the input file \""_s)) << errors.toStdString();
}

// Without a display, a run refused before the encoder starts says why on
// standard error, where the rest of its output goes.
TEST_F(BatchModeTest, RefusedRunSaysWhyWithoutADisplay)
{
    test::writeFile(work + u"/x.wav"_s, test::makeWav(0.1));
    // Input and output name the same file. The run is refused with exit_codes::Failed and the
    // reason is printed, without any encoding.
    const test::RunResult result = run({u"-b"_s, u"x.wav"_s, u"x.wav"_s});
    EXPECT_EQ(result.exitCode, exit_codes::Failed);
    EXPECT_TRUE(result.errorOutput.contains(u"Output file \"x.wav\" is the input file \"x.wav\""_s))
        << result.errorOutput.toStdString();
}

TEST_F(BatchModeTest, RealEncoderEncodesAndDecodesWithoutADisplay)
{
    if (QStandardPaths::findExecutable(u"lame"_s).isEmpty())
        GTEST_SKIP() << "lame is not installed";
    test::writeFile(work + u"/x.wav"_s, test::makeWav(0.5));

    // With only an input given, the output takes the input's name with .mp3.
    test::RunResult result = run({u"-b"_s, u"x.wav"_s});
    ASSERT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
    EXPECT_TRUE(looksLikeMp3(test::readFile(work + u"/x.mp3"_s)));
    // The encoder's own output reaches standard error.
    EXPECT_TRUE(result.errorOutput.contains(u"LAME"_s)) << result.errorOutput.toStdString();
    EXPECT_TRUE(result.errorOutput.contains(u"Done"_s)) << result.errorOutput.toStdString();

    // The MP3 is decoded from a copy in a subfolder, so the decoded x.wav does not collide with
    // the x.wav already in work.
    QDir().mkpath(work + u"/decoded"_s);
    ASSERT_TRUE(QFile::copy(work + u"/x.mp3"_s, work + u"/decoded/x.mp3"_s));
    // -batch is given instead of -b and must start a batch run too.
    result = run({u"-batch"_s, u"decoded/x.mp3"_s});
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
    const QByteArray wav = test::readFile(work + u"/decoded/x.wav"_s);
    // RIFF at the start and more than a bare 44-byte header: the decoded file holds more than a
    // header.
    EXPECT_TRUE(wav.startsWith("RIFF") && wav.size() > 44);
}

TEST_F(BatchModeTest, InputWithoutAudioEndsWithAFailureAndNoOutput)
{
    const QString lame = QStandardPaths::findExecutable(u"lame"_s);
    if (lame.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    // A proper WAV header, but nine channels, which the encoder refuses, and
    // no samples: the program's decoder finds no audio in it either.
    QByteArray header("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x09\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0data"
                      "\0\0\0\0",
                      44);
    test::writeFile(work + u"/bad.wav"_s, header);
    // What lame itself answers to this input.
    QProcess direct;
    direct.setWorkingDirectory(work);
    direct.start(lame, {u"--nohist"_s, u"bad.wav"_s, u"direct.mp3"_s});
    ASSERT_TRUE(direct.waitForFinished(60000));
    // The case only means something while lame refuses this input itself.
    ASSERT_NE(direct.exitCode(), 0);

    const test::RunResult result = run({u"-b"_s, u"bad.wav"_s});
    EXPECT_NE(result.exitCode, 0) << result.errorOutput.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work + u"/bad.mp3"_s));
    // Even a failed run leaves the error log in the program folder.
    EXPECT_TRUE(QFileInfo::exists(program.folder() + u"/Errors.log"_s)) << "the error log is saved";
}

// Command lines, checked through the arguments the fake encoder receives.
class BatchCommandLineTest : public BatchModeTest
{
protected:
    void SetUp() override
    {
        BatchModeTest::SetUp();
        // LameExe in the program's settings points every test of this class at the fake encoder.
        program.writeSettings("LameExe=" + test::fakeEncoderPath().toUtf8() + "\n");
        // Radio is saved in the program's presets folder, so -pf finds it by bare name. Other is
        // saved elsewhere and can only be named by its full path.
        radio = FirstStartSettings();
        radio.Target = TargetChoice::rbSimpleBitrate;
        radio.tbSimpleBitrate = 128;
        radio.chSimpleMono = true;
        QDir().mkpath(program.presetsFolder());
        ASSERT_TRUE(SaveLameSettings(radio, program.presetsFolder() + u"/Radio.ini"_s));
        other = FirstStartSettings();
        other.Mode = SettingsMode::Expert;
        other.cbVbrQuality = 0;
        QDir().mkpath(env.filePath(u"elsewhere"_s));
        ASSERT_TRUE(SaveLameSettings(other, env.filePath(u"elsewhere/Other.ini"_s)));
        test::writeFile(work + u"/in.wav"_s, test::tinyAudioFor(u"in.wav"_s));
        test::writeFile(work + u"/song.mp3"_s, test::tinyAudioFor(u"song.mp3"_s));
    }

    // The encoder's arguments, its output named as the file it stands for:
    // the encoder writes a hidden file beside the output, never the output itself.
    QList<QStringList> runAndRecord(const QStringList &args, int *exitCode = nullptr)
    {
        // The log is removed first, so only this run's encoder calls are read.
        QFile::remove(log);
        QProcessEnvironment environment = test::programEnvironment();
        environment.insert(u"FAKE_ENCODER_LOG"_s, log);
        const test::RunResult result = run(args, environment);
        if (exitCode)
            *exitCode = result.exitCode;
        else
            EXPECT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
        // The batch run first asks the encoder its version; only the encoding runs count here.
        QList<QStringList> runs = test::readFakeEncoderLog(log);
        runs.removeAll(QStringList{u"--version"_s});
        for (QStringList &arguments : runs) {
            // Each output the encoder is given must be a staging file, never the final output
            // name.
            EXPECT_TRUE(StagedOutput::isStagingFile(arguments.last())) << arguments.last().toStdString();
            // The staging name is mapped back to the output it stands for and made relative to
            // work, so cases can write it as typed.
            arguments = test::withOutputNamed(arguments);
            arguments.last() = QDir(work).relativeFilePath(arguments.last());
        }
        return runs;
    }

    // The switches of a settings file as a batch run adds them.
    static QStringList encodingSwitches(const EncoderSettings &settings)
    {
        return QProcess::splitCommand(GetEncodingParams(settings, true));
    }
    static QStringList decodingSwitches(const EncoderSettings &settings)
    {
        QStringList switches = QProcess::splitCommand(GetDecodingParams(settings));
        // The file placeholders are dropped, because the recorded arguments carry the real paths
        // in their place.
        switches.removeAll(u"<input_file>"_s);
        switches.removeAll(u"<output_file>"_s);
        return switches;
    }

    QString log = env.filePath(u"encoder-args.log"_s);
    EncoderSettings radio;
    EncoderSettings other;
};

TEST_F(BatchCommandLineTest, SwitchesShapeTheEncoderArguments)
{
    const QString nohist = u"--nohist"_s;
    struct Case
    {
        const char *name;
        QStringList args;
        QStringList expected;
    };
    // In the third case, "-q 2 --abr 128" is one argument that the program splits into separate
    // switches, and the uppercase -B, -LP and -PRESET still work. In the fifth, -lp follows the
    // input, yet its -k lands before the files. For MP3 input, -preset is dropped and only the
    // settings file's decoding switches are passed.
    const Case cases[] = {
        {"plain", {u"-b"_s, u"in.wav"_s}, {nohist, u"in.wav"_s, u"in.mp3"_s}},
        {"preset",
         {u"-b"_s, u"in.wav"_s, u"-preset"_s, u"extreme"_s},
         {nohist, u"--preset"_s, u"extreme"_s, u"in.wav"_s, u"in.mp3"_s}},
        {"preset before extra parameters, both before the files",
         {u"-B"_s, u"-LP"_s, u"-q 2 --abr 128"_s, u"-PRESET"_s, u"insane"_s, u"in.wav"_s,
          u"sub dir/out.mp3"_s},
         {nohist, u"--preset"_s, u"insane"_s, u"-q"_s, u"2"_s, u"--abr"_s, u"128"_s, u"in.wav"_s,
          u"sub dir/out.mp3"_s}},
        {"settings file by bare name",
         {u"-b"_s, u"-pf"_s, u"Radio"_s, u"in.wav"_s},
         QStringList{nohist} + encodingSwitches(radio) + QStringList{u"in.wav"_s, u"in.mp3"_s}},
        {"settings file by full path",
         {u"-b"_s, u"-preset-file"_s, env.filePath(u"elsewhere/Other.ini"_s), u"in.wav"_s, u"-lp"_s, u"-k"_s},
         QStringList{nohist} + encodingSwitches(other) + QStringList{u"-k"_s, u"in.wav"_s, u"in.mp3"_s}},
        {"missing settings file adds nothing",
         {u"-b"_s, u"-pf"_s, u"/no/such/file.ini"_s, u"in.wav"_s},
         {nohist, u"in.wav"_s, u"in.mp3"_s}},
        {"decoding takes the decoding switches alone",
         {u"-b"_s, u"-pf"_s, u"Radio"_s, u"-preset"_s, u"standard"_s, u"song.mp3"_s},
         decodingSwitches(radio) + QStringList{u"song.mp3"_s, u"song.wav"_s}},
        {"decoding without a settings file",
         {u"-b"_s, u"song.mp3"_s},
         decodingSwitches(FirstStartSettings()) + QStringList{u"song.mp3"_s, u"song.wav"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QStringList> runs = runAndRecord(c.args);
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs.front(), c.expected) << runs.front().join(u" | "_s).toStdString();
        // Outputs are removed after each case, so the next case does not meet an existing file,
        // which without -o is never replaced.
        QFile::remove(work + u"/in.mp3"_s);
        QFile::remove(work + u"/song.wav"_s);
    }
    // Only the third case writes there, so the folder "sub dir" must have been created by the run.
    EXPECT_TRUE(QFileInfo(work + u"/sub dir/out.mp3"_s).isFile()) << "the output folder is created";
}

TEST_F(BatchCommandLineTest, ExistingOutputNeedsTheOverwriteSwitch)
{
    test::writeFile(work + u"/existing.mp3"_s, "keep");
    // Standard input is no terminal, so the question is answered No.
    EXPECT_TRUE(runAndRecord({u"-b"_s, u"in.wav"_s, u"existing.mp3"_s}).isEmpty());
    // Answering No leaves the file untouched and starts no encoder.
    EXPECT_EQ(test::readFile(work + u"/existing.mp3"_s), QByteArray("keep"));

    const QList<QStringList> runs = runAndRecord({u"-b"_s, u"-o"_s, u"in.wav"_s, u"existing.mp3"_s});
    ASSERT_EQ(runs.size(), 1);
    // With -o the encoder gets the usual arguments, its output recorded under the existing file's
    // name.
    EXPECT_EQ(runs.front(), (QStringList{u"--nohist"_s, u"in.wav"_s, u"existing.mp3"_s}));
    // After the run, the fake encoder's output has replaced the old content.
    EXPECT_NE(test::readFile(work + u"/existing.mp3"_s), QByteArray("keep"));
}

// The codes a shell sees: the encoder's own, 128 + n after signal n, and the
// 8-bit code the README lists for an encoder that closed its output and lingered.
TEST_F(BatchCommandLineTest, EncoderEndingsReachTheShellWithTheirCodesAndNoOutputSlow)
{
    struct Case
    {
        const char *name;
        QStringList script;
        int exitCode;
    };
    // Each script first writes output, so a missing in.mp3 afterwards shows that the program
    // discarded what the failed encoder wrote.
    const Case cases[] = {
        {"failure code", {u"write-output"_s, u"err broken\\n"_s, u"exit 5"_s}, 5},
        {"killed by a signal", {u"write-output"_s, u"signal 9"_s}, 128 + 9},
        {"lingers after closing its output",
         {u"write-output"_s, u"close-streams"_s, u"sleep 15000"_s, u"exit 0"_s},
         exit_codes::EncoderStillRunning},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The script is written beside the input as in.wav.fake, where the fake encoder reads it
        // for that input.
        test::writeFakeScript(work + u"/in.wav.fake"_s, c.script);
        int exitCode = -1;
        // The exit code is read out instead of being required to be zero, and exactly one encoding
        // run must have started.
        ASSERT_EQ(runAndRecord({u"-b"_s, u"in.wav"_s}, &exitCode).size(), 1);
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_FALSE(QFileInfo::exists(work + u"/in.mp3"_s));
    }
}

// The processes whose parent is pid, from /proc.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 candidate = entry.toLongLong(&number);
        if (!number)
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ")".
        const QByteArray stat = test::readFile(u"/proc/%1/stat"_s.arg(candidate));
        // Skipping past ") " leaves the state as fields[0] and the parent pid as fields[1].
        // Example: "42 (my app) S 7 ..." gives ["S", "7", ...], so 42 is a child of 7.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == pid)
            children << candidate;
    }
    return children;
}

// Gone, or a zombie nobody has collected yet.
bool processEnded(qint64 pid)
{
    const QByteArray stat = test::readFile(u"/proc/%1/stat"_s.arg(pid));
    // An empty read means /proc has no entry for pid; state Z after the name means a zombie.
    return stat.isEmpty() || stat.mid(stat.lastIndexOf(')') + 2).startsWith('Z');
}

// Ending the program ends its encoder. A signal it can handle also removes
// the encoder's unfinished file and tells which signal it was by the exit
// code; SIGKILL leaves only that hidden file behind, never a result.
TEST_F(BatchCommandLineTest, EndingTheProgramEndsItsEncoder)
{
    // The encoder writes some output and then hangs, so only the signal can end the run.
    test::writeFakeScript(work + u"/in.wav.fake"_s, {u"write-output 10"_s, u"err started\\n"_s, u"hang"_s});
    const int signalNumbers[] = {SIGTERM, SIGINT, SIGHUP, SIGKILL};
    for (const int signalNumber : signalNumbers) {
        SCOPED_TRACE(signalNumber);
        // Hidden files left by a SIGKILL round are removed first, so each round counts only its
        // own.
        for (const QString &name : test::unfinishedOutputs(work))
            QFile::remove(work + u'/' + name);
        test::writeFile(work + u"/in.mp3"_s, "old");
        QProcess sonwick;
        sonwick.setProcessEnvironment(test::programEnvironment());
        sonwick.setWorkingDirectory(work);
        sonwick.start(program.executable(), {u"-b"_s, u"-o"_s, u"in.wav"_s});
        ASSERT_TRUE(sonwick.waitForStarted());
        QList<qint64> encoder;
        // The signal waits until the encoder child exists and its unfinished file has appeared, so
        // cleanup is tested while there is something to clean.
        ASSERT_TRUE(test::waitFor([&] {
            encoder = childrenOf(sonwick.processId());
            return !encoder.isEmpty() && !test::unfinishedOutputs(work).isEmpty();
        }));

        ::kill(pid_t(sonwick.processId()), signalNumber);
        ASSERT_TRUE(sonwick.waitForFinished(30000));
        // encoder.front() is the program's child; once the program has finished, it must end
        // within ten seconds.
        EXPECT_TRUE(test::waitFor([&] { return processEnded(encoder.front()); }, 10000));
        EXPECT_EQ(test::readFile(work + u"/in.mp3"_s), QByteArray("old"));
        // SIGKILL cannot be handled, so the program cannot clean up. Exactly one file is left: the
        // hidden one named from the output with a leading dot.
        if (signalNumber == SIGKILL) {
            EXPECT_EQ(sonwick.exitStatus(), QProcess::CrashExit);
            const QStringList left = test::unfinishedOutputs(work);
            ASSERT_EQ(left.size(), 1);
            EXPECT_TRUE(left.front().startsWith(u".in.mp3."_s)) << left.front().toStdString();
        } else {
            EXPECT_EQ(sonwick.exitStatus(), QProcess::NormalExit);
            // A handled signal ends the program normally, with SignalBase plus the signal's number
            // as its code.
            EXPECT_EQ(sonwick.exitCode(), exit_codes::SignalBase + signalNumber);
            EXPECT_TRUE(test::unfinishedOutputs(work).isEmpty());
        }
    }
}

TEST_F(BatchCommandLineTest, EveryStartIsCountedAndBatchRunsSaveNoSettings)
{
    // Batch runs must leave the settings file byte for byte as it was.
    const QByteArray settingsBefore = test::readFile(program.settingsFile());
    runAndRecord({u"-b"_s, u"in.wav"_s, u"a.mp3"_s});
    runAndRecord({u"-b"_s, u"in.wav"_s, u"b.mp3"_s});
    // Nothing ran before in this fresh program folder, so two runs count 2.
    EXPECT_EQ(test::readRunCounter(program.registryFile()), 2);
    EXPECT_EQ(test::readFile(program.settingsFile()), settingsBefore);
    EXPECT_FALSE(QFileInfo::exists(program.presetsFolder() + u"/__Last.ini"_s));

    const QString store = program.registryFile();
    const RegistryStore registry(store);
    // The registry store must hold the program's path for the current user and its folder under
    // the App Paths key.
    EXPECT_EQ(registry.readString(RegistryStore::Root::CurrentUser, perUserKeyPath(), u"ExePath"_s),
              program.executable());
    EXPECT_EQ(
        registry.readString(RegistryStore::Root::LocalMachine, appPathsKeyPath(u"sonwick"_s), u"Path"_s),
        program.folder());

    // A counter that is not a number counts as zero on the next run, which makes it 1.
    RegistryStore::edit(store, [](RegistryStore &r) {
        r.writeString(RegistryStore::Root::CurrentUser, perUserKeyPath(), u"RunCounter"_s, u"text"_s);
    });
    runAndRecord({u"-b"_s, u"in.wav"_s, u"c.mp3"_s});
    EXPECT_EQ(test::readRunCounter(program.registryFile()), 1);
}

// A settings file named with "-pf" that holds no LAME settings is refused:
// encoding with LAME's defaults instead of what was asked for is no answer.
TEST_F(BatchCommandLineTest, ASettingsFileThatIsNoneIsRefused)
{
    // The bytes come from a fixed formula, so the file is the same on every run and holds no
    // settings.
    QByteArray randomBytes(4096, '\0');
    for (qsizetype i = 0; i < randomBytes.size(); ++i)
        randomBytes[i] = char((i * 7919 + 13) % 251);
    test::writeFile(work + u"/random.ini"_s, randomBytes);
    // A well-formed INI file of another kind, readable as key and value lines but holding none of
    // the program's settings.
    test::writeFile(work + u"/other program.ini"_s, "[Desktop Entry]\nName=x\n");
    for (const QString &name : {u"random.ini"_s, u"other program.ini"_s}) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(log);
        const test::RunResult result = run({u"-b"_s, u"-pf"_s, work + u'/' + name, u"in.wav"_s});
        EXPECT_EQ(result.exitCode, exit_codes::Failed);
        EXPECT_TRUE(
            result.errorOutput.contains(u"\"%1\" is not a LAME settings file."_s.arg(work + u'/' + name)))
            << result.errorOutput.toStdString();
        EXPECT_TRUE(test::readFakeEncoderLog(log).isEmpty()) << "the encoder never runs";
        EXPECT_FALSE(QFileInfo::exists(work + u"/in.mp3"_s));
    }
    // A settings file of the program's own, written as UTF-16, still is one.
    const QString radioText = QString::fromUtf8(test::readFile(program.presetsFolder() + u"/Radio.ini"_s));
    // The same settings are rewritten as UTF-16 little-endian with a byte order mark; the expected
    // switches are those of the UTF-8 original.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    test::writeFile(work + u"/Radio16.ini"_s, utf16(radioText));
    const QList<QStringList> runs = runAndRecord({u"-b"_s, u"-pf"_s, work + u"/Radio16.ini"_s, u"in.wav"_s});
    ASSERT_EQ(runs.size(), 1);
    const QStringList expected =
        QStringList{u"--nohist"_s} + encodingSwitches(radio) + QStringList{u"in.wav"_s, u"in.mp3"_s};
    EXPECT_EQ(runs.front(), expected);
}

// Ctrl-C while the terminal asks whether to overwrite ends the run at once,
// as it does while the encoder runs, instead of waiting for Enter.
TEST_F(BatchCommandLineTest, InterruptAtTheOverwriteQuestionEndsTheRunAtOnce)
{
    test::writeFile(work + u"/in.mp3"_s, "keep");
    // The terminal device named by ptsname becomes standard input, so the program sees a terminal
    // and asks the overwrite question instead of answering No.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const QString typing = QString::fromLocal8Bit(::ptsname(terminal));
    QProcess sonwick;
    sonwick.setProcessEnvironment(test::programEnvironment());
    sonwick.setWorkingDirectory(work);
    sonwick.setStandardInputFile(typing);
    sonwick.start(program.executable(), {u"-b"_s, u"in.wav"_s});
    ASSERT_TRUE(sonwick.waitForStarted());
    QByteArray errorOutput;
    // Standard error is read in 50 ms slices until the "[y/N] " prompt appears, so the signal
    // arrives while the program waits for an answer.
    ASSERT_TRUE(test::waitFor([&] {
        sonwick.waitForReadyRead(50);
        errorOutput += sonwick.readAllStandardError();
        return errorOutput.contains("[y/N] ");
    })) << errorOutput.toStdString();

    ::kill(pid_t(sonwick.processId()), SIGINT);
    const bool ended = sonwick.waitForFinished(20000);
    if (!ended) {
        // Answers so that an unfixed program ends too.
        (void)!::write(terminal, "n\n", 2);
        sonwick.waitForFinished(20000);
    }
    ::close(terminal);
    EXPECT_TRUE(ended) << "the run waited for an answer after Ctrl-C";
    EXPECT_EQ(sonwick.exitStatus(), QProcess::NormalExit);
    // Ctrl-C ends the run with SignalBase plus SIGINT, and in.mp3 keeps its content.
    EXPECT_EQ(sonwick.exitCode(), exit_codes::SignalBase + SIGINT);
    EXPECT_EQ(test::readFile(work + u"/in.mp3"_s), QByteArray("keep"));
    EXPECT_TRUE(test::unfinishedOutputs(work).isEmpty());
}

// The encoder asked for its version before a batch run ends with the program,
// however the program ends, even when it never answers.
TEST_F(BatchCommandLineTest, AnEncoderAskedItsVersionDiesWithAKilledProgram)
{
    const QString pidFile = work + u"/probe.pid"_s;
    const QString encoder = work + u"/silent-lame"_s;
    // The script encoder writes its pid and then execs sleep, so the pid stays that of the
    // sleeping process, which never answers the version query.
    test::writeFile(encoder, "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 600\n");
    QFile::setPermissions(encoder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    program.writeSettings("LameExe=" + encoder.toUtf8() + "\n");
    QProcess sonwick;
    sonwick.setProcessEnvironment(test::programEnvironment());
    sonwick.setWorkingDirectory(work);
    sonwick.start(program.executable(), {u"-b"_s, u"in.wav"_s});
    ASSERT_TRUE(sonwick.waitForStarted());
    qint64 probe = 0;
    // Seeing sleep in /proc's command line shows the exec has happened before the program is
    // killed.
    ASSERT_TRUE(test::waitFor([&] {
        probe = test::readFile(pidFile).trimmed().toLongLong();
        return probe > 0 && test::readFile(u"/proc/%1/cmdline"_s.arg(probe)).startsWith("sleep");
    }));
    // QProcess::kill sends SIGKILL, so the program gets no chance to run its own cleanup before
    // its child must end.
    sonwick.kill();
    sonwick.waitForFinished(30000);
    const bool ended = test::waitFor([&] { return processEnded(probe); }, 10000);
    if (!ended)
        ::kill(pid_t(probe), SIGKILL);
    EXPECT_TRUE(ended) << "the version probe outlived the killed program";
}

// A portable program folder keeps every file it writes: nothing lands in the
// user's XDG folders, not even the registry store.
TEST_F(BatchCommandLineTest, APortableFolderWritesNothingOutsideItself)
{
    // bSaveErrorLog=1 makes the failing run write Errors.log, one of the files that must land in
    // the program folder.
    program.writeSettings("LameExe=" + test::fakeEncoderPath().toUtf8() + "\nbSaveErrorLog=1\n");
    test::writeFakeScript(work + u"/in.wav.fake"_s, {u"write-output"_s, u"err broken\\n"_s, u"exit 5"_s});
    int exitCode = 0;
    runAndRecord({u"-b"_s, u"in.wav"_s}, &exitCode);
    EXPECT_EQ(exitCode, 5);
    EXPECT_TRUE(QFileInfo(program.registryFile()).isFile());
    EXPECT_TRUE(QFileInfo(program.folder() + u"/Errors.log"_s).isFile());
    // Any file under these folders fails the test, hidden ones included, so they must start out
    // empty.
    for (const char *variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        QStringList written;
        QDirIterator files(qEnvironmentVariable(variable), QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            written << files.next();
        EXPECT_TRUE(written.isEmpty()) << variable << ": " << written.join(u", "_s).toStdString();
    }
}

// An error log that cannot be written is said, not dropped without a word.
TEST_F(BatchCommandLineTest, AnErrorLogThatCannotBeSavedIsReported)
{
    program.writeSettings("LameExe=" + test::fakeEncoderPath().toUtf8() + "\nbSaveErrorLog=1\n");
    // This script writes no output and fails with code 5, so the run has an error to log.
    test::writeFakeScript(work + u"/in.wav.fake"_s, {u"err broken\\n"_s, u"exit 5"_s});
    // A folder where the log file belongs.
    QDir().mkpath(program.folder() + u"/Errors.log/inside"_s);
    const test::RunResult result = run({u"-b"_s, u"in.wav"_s});
    EXPECT_EQ(result.exitCode, 5);
    // The failure to save the log is printed on standard error with the log's path, and the
    // encoder's code 5 is still returned.
    EXPECT_TRUE(result.errorOutput.contains(u"Cannot write \"%1/Errors.log\""_s.arg(program.folder())))
        << result.errorOutput.toStdString();
}

TEST_F(BatchCommandLineTest, DisplayDecidesBetweenTheProgressWindowAndTheTerminal)
{
    test::writeFakeScript(work + u"/in.wav.fake"_s,
                          {u"out hello from the encoder\\n"_s, u"write-output"_s, u"exit 0"_s});
    struct Case
    {
        const char *name;
        QString display;
        QString platform;
        bool outputOnTerminal;
    };
    // The display named here has no server accepting connections, so connecting to it fails.
    const test::UnusedDisplay refusingDisplay;
    const Case cases[] = {
        {"no display", {}, {}, true},
        {"a display that refuses the connection", refusingDisplay.name(), {}, true},
        {"a platform that can show the window", {}, u"offscreen"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(work + u"/in.mp3"_s);
        // The argument picks the Qt platform; with none given, a run without a usable display
        // falls back to the terminal.
        QProcessEnvironment environment = test::programEnvironment(c.platform);
        if (!c.display.isEmpty())
            environment.insert(u"DISPLAY"_s, c.display);
        const test::RunResult result = run({u"-b"_s, u"in.wav"_s}, environment);
        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
        EXPECT_TRUE(QFileInfo::exists(work + u"/in.mp3"_s));
        // The encoder's standard output reaches standard error only when the run uses the
        // terminal; when the progress window is shown, it does not.
        EXPECT_EQ(result.errorOutput.contains(u"hello from the encoder\n"_s), c.outputOnTerminal)
            << result.errorOutput.toStdString();
    }
}

} // namespace
} // namespace sonwick
