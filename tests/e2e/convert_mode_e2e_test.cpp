// "-convert" with the real lame: a tree in, the same tree out, one line per
// file, and the exit codes 0, 1, 2 and 128 + the signal's number.
#include "program_fixture.h"

#include "app/convert_mode.h"
#include "jobs/exit_codes.h"
#include "jobs/script_export.h"
#include "platform/staged_output.h"
#include "support/flac_library.h"
#include "support/media_tools.h"
#include "support/qt_printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// Each test gets a fresh TempEnvironment; program and work are built from env, so env must stay
// declared above them, because members are initialized in declaration order.
class ConvertModeTest : public ::testing::Test
{
protected:
    // Skips the whole test when no lame is on the search path, because every case here encodes
    // with it; work is the working directory of each run, so it is made before any input is
    // written into it.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"lame"_s).isEmpty())
            GTEST_SKIP() << "lame is not installed";
        QDir().mkpath(work);
    }

    // Runs the program with work as its working directory, so relative arguments such as "src" and
    // "out" resolve inside it.
    test::RunResult run(const QStringList &args)
    {
        return test::runProgram(program.executable(), args, work);
    }

    test::TempEnvironment env;
    test::ProgramFolder program{env};
    QString work = env.filePath(u"work"_s);
};

TEST_F(ConvertModeTest, ConvertsATreeAndSkipsItTheSecondTime)
{
    // Names with ':' and '?' and a folder ending in dots exercise the renaming of the tree: as the
    // expected list shows, they come out as AC_DC, What_ and Live, and the .hidden folder is left
    // out entirely.
    test::writeFile(work + u"/src/AC:DC/What?/01 Intro.wav"_s, test::makeWav(0.5));
    test::writeFile(work + u"/src/AC:DC/What?/10 End.wav"_s, test::makeWav(0.5));
    test::writeFile(work + u"/src/Live.../2 b.wav"_s, test::makeWav(0.5));
    test::writeFile(work + u"/src/Live.../cover.jpg"_s, "jpeg");
    test::writeFile(work + u"/src/.hidden/x.wav"_s, test::makeWav(0.5));

    // -tree keeps the source folders below out, and -covers copies cover.jpg beside the MP3s.
    const test::RunResult first =
        run({u"-convert"_s, u"src"_s, u"-to"_s, u"out"_s, u"-tree"_s, u"-covers"_s});
    ASSERT_EQ(first.exitCode, exit_codes::Success) << first.errorOutput.toStdString();
    const QStringList expected{u"AC_DC/What_/01 Intro.mp3"_s, u"AC_DC/What_/10 End.mp3"_s, u"Live/2 b.mp3"_s,
                               u"Live/cover.jpg"_s};
    EXPECT_EQ(test::filesBelow(work + u"/out"_s), expected);
    const QByteArray mp3 = test::readFile(work + u"/out/Live/2 b.mp3"_s);
    // A valid MP3 begins either with an ID3 tag or with an MPEG frame whose first byte is 0xFF;
    // the size check guards the index.
    EXPECT_TRUE(mp3.startsWith("ID3") || (mp3.size() > 2 && quint8(mp3[0]) == 0xFF));

    // Again with -skip and one file more: only that one is encoded, nothing else is touched.
    const QDateTime before = QFileInfo(work + u"/out/Live/2 b.mp3"_s).lastModified();
    test::writeFile(work + u"/src/Live.../3 c.wav"_s, test::makeWav(0.5));
    // Started directly rather than through run(), so that its standard output can be read here.
    QProcess second;
    second.setWorkingDirectory(work);
    second.setProcessEnvironment(test::programEnvironment());
    second.start(program.executable(), {u"-convert"_s, u"src"_s, u"-to"_s, u"out"_s, u"-tree"_s, u"-skip"_s});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), exit_codes::Success);
    const QString lines = QString::fromLocal8Bit(second.readAllStandardOutput());
    EXPECT_TRUE(lines.contains(work + u"/src/Live.../3 c.wav: done"_s)) << lines.toStdString();
    // Worked count: 01 Intro, 10 End and 2 b already have outputs and are skipped, and 3 c is new
    // and done, so the summary shows 4 files with 1 done and 3 skipped; neither the cover nor the
    // hidden file is counted.
    EXPECT_EQ(lines.count(u": skipped\n"_s), 3) << lines.toStdString();
    EXPECT_TRUE(lines.contains(u"4 files: 1 done, 3 skipped, 0 failed in "_s)) << lines.toStdString();
    // An unchanged modification time shows that the skipped output was not rewritten.
    EXPECT_EQ(QFileInfo(work + u"/out/Live/2 b.mp3"_s).lastModified(), before);
    EXPECT_TRUE(QFileInfo::exists(work + u"/out/Live/3 c.mp3"_s));
}

TEST_F(ConvertModeTest, ExitCodes)
{
    test::writeFile(work + u"/a.wav"_s, test::makeWav(0.3));
    struct Case
    {
        const char *name;
        QStringList args;
        int exitCode;
        QString says; // in standard output, or in standard error for a usage error
    };
    // The cases run in order in the same work folder: 0 means every file is done, 1 means at least
    // one file failed (one missing source next to an existing one gives 1, not 2), and 2 is a
    // usage error.
    const Case cases[] = {
        {"every file done", {u"-convert"_s, u"a.wav"_s, u"-to"_s, u"ok"_s}, 0, u"a.wav: done"_s},
        {"the encoder fails",
         {u"-convert"_s, u"a.wav"_s, u"-to"_s, u"bad"_s, u"-lp"_s, u"--no-such-switch"_s},
         1,
         u"a.wav: failed: "_s},
        {"a source that is not there",
         {u"-convert"_s, u"a.wav"_s, u"gone"_s, u"-to"_s, u"gone-out"_s},
         1,
         u"gone: failed: no such file or folder"_s},
        {"no output folder", {u"-convert"_s, u"a.wav"_s}, 2, u"-to FOLDER"_s},
        {"a pattern that leaves the folder",
         {u"-convert"_s, u"a.wav"_s, u"-to"_s, u"x"_s, u"-name"_s, u"../%title%"_s},
         2,
         u"-name: "_s},
        {"jobs out of range",
         {u"-convert"_s, u"a.wav"_s, u"-to"_s, u"x"_s, u"-jobs"_s, u"99"_s},
         2,
         u"-jobs"_s},
        {"unknown switch",
         {u"-convert"_s, u"a.wav"_s, u"-to"_s, u"x"_s, u"-frobnicate"_s},
         2,
         u"-frobnicate"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QProcess process;
        process.setWorkingDirectory(work);
        process.setProcessEnvironment(test::programEnvironment());
        process.start(program.executable(), c.args);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), c.exitCode);
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // A usage error (code 2) is reported on standard error and every other outcome on standard
        // output, so the expected text is searched for in the matching stream.
        EXPECT_TRUE((c.exitCode == 2 ? err : out).contains(c.says)) << out.toStdString() << err.toStdString();
    }
    // After all cases: the good run left its MP3, the failed encoder left no output in bad, and
    // the source a.wav is still there.
    EXPECT_TRUE(QFileInfo::exists(work + u"/ok/a.mp3"_s));
    EXPECT_FALSE(QFileInfo::exists(work + u"/bad/a.mp3"_s));
    EXPECT_TRUE(QFileInfo::exists(work + u"/a.wav"_s));
}

// A FLAC library named by its tags: the folders and names of the pattern,
// values a FAT medium cannot hold made safe, fallbacks for missing tags, the
// tags and the embedded cover in every MP3, the folder's cover beside them;
// then a run with -skip that starts no encoder and touches no output.
TEST_F(ConvertModeTest, ConvertsAFlacLibraryByItsTagsAndTouchesNothingTheSecondTimeTakesSeconds)
{
    // If either check reports a missing tool, the test is skipped with that message.
    for (const QString &missing : {test::missingMediaTools(), test::missingTagReader()}) {
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    const test::FlacLibrary library = test::makeFlacLibrary(work + u"/Library"_s);
    ASSERT_TRUE(library.error.isEmpty()) << library.error.toStdString();
    // The encoder beside the program is the one it uses: this one notes each start.
    const QString starts = work + u"/lame-starts.log"_s;
    // Writes a wrapper named lame into the program's folder. It appends its arguments to
    // lame-starts.log and then execs the real lame with the same arguments, so each encoder start
    // leaves one line.
    test::writeFile(program.folder() + u"/lame"_s,
                    "#!/bin/sh\necho \"$*\" >>'" + starts.toUtf8() + "'\nexec " +
                        QStandardPaths::findExecutable(u"lame"_s).toUtf8() + " \"$@\"\n");
    // Owner-execute permission lets the program start the wrapper; without it, the start would
    // fail.
    QFile::setPermissions(program.folder() + u"/lame"_s,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList convert{
        u"-convert"_s, u"Library"_s, u"-to"_s, u"out"_s, u"-name"_s, test::kFlacLibraryPattern, u"-covers"_s};

    const test::RunResult first = run(convert);
    ASSERT_EQ(first.exitCode, exit_codes::Success) << first.errorOutput.toStdString();
    EXPECT_EQ(test::filesBelow(work + u"/out"_s), test::expectedFlacLibraryOutputs(library));
    // Every MP3 must carry exactly the ID3 frames expected for its source.
    for (const test::FlacLibraryFile &file : library.files)
        EXPECT_EQ(test::readId3Frames(work + u"/out/"_s + file.output), file.frames)
            << file.source.toStdString();
    // pictures maps a picture's path in the library to the path its copy must have below out, and
    // the bytes must be identical.
    for (auto it = library.pictures.begin(); it != library.pictures.end(); ++it)
        EXPECT_EQ(test::readFile(work + u"/out/"_s + it.value()),
                  test::readFile(library.folder + u'/' + it.key()));
    // Each logged start names an output path below work/out/, so counting that text counts encoder
    // starts, and there must be one per library file.
    const int encoderStarts = int(test::readFile(starts).count(work.toUtf8() + "/out/"));
    EXPECT_EQ(encoderStarts, library.files.size());

    // The modification time of every output is recorded before the -skip run, to show afterwards
    // that the run rewrote nothing.
    QMap<QString, QDateTime> written;
    for (const QString &file : test::filesBelow(work + u"/out"_s))
        written.insert(file, QFileInfo(work + u"/out/"_s + file).lastModified());
    QProcess second;
    second.setWorkingDirectory(work);
    second.setProcessEnvironment(test::programEnvironment());
    second.start(program.executable(), convert + QStringList{u"-skip"_s});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), exit_codes::Success);
    const QString lines = QString::fromLocal8Bit(second.readAllStandardOutput());
    EXPECT_TRUE(lines.contains(u"3 files: 0 done, 3 skipped, 0 failed in "_s)) << lines.toStdString();
    // The same count as before: the -skip run started no encoder.
    EXPECT_EQ(test::readFile(starts).count(work.toUtf8() + "/out/"), encoderStarts);
    QMap<QString, QDateTime> after;
    for (const QString &file : test::filesBelow(work + u"/out"_s))
        after.insert(file, QFileInfo(work + u"/out/"_s + file).lastModified());
    EXPECT_EQ(after, written);
    EXPECT_FALSE(QFileInfo::exists(work + u"/pwned"_s));
}

// An exported script writes each output where the run does, folders of the
// tree and names of the pattern included, and no tag value changes what the
// script runs.
TEST_F(ConvertModeTest, ExportedScriptWritesWhereTheRunWritesTakesSeconds)
{
    if (const QString missing = test::missingMediaTools(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const test::FlacLibrary library = test::makeFlacLibrary(work + u"/Library"_s);
    ASSERT_TRUE(library.error.isEmpty()) << library.error.toStdString();

    // The run's file list is the reference the script must reproduce; -tree puts the library's own
    // folders (AC-DC/Live/CD 2) before the folders made by the pattern.
    const test::RunResult converted = run(
        {u"-convert"_s, u"Library"_s, u"-to"_s, u"run"_s, u"-tree"_s, u"-name"_s, test::kFlacLibraryPattern});
    ASSERT_EQ(converted.exitCode, exit_codes::Success) << converted.errorOutput.toStdString();
    const QStringList written = test::filesBelow(work + u"/run"_s);
    ASSERT_EQ(written.size(), library.files.size());
    // This one path checks both parts: the tree part AC-DC/Live/CD 2 and the pattern part, whose
    // unsafe characters became underscores, as in AC_DC.
    EXPECT_TRUE(
        written.contains(u"AC-DC/Live/CD 2/AC_DC/If You Want Blood/2-03 Whole Lotta _Rosie___ _____.mp3"_s))
        << written.join(u'\n').toStdString();

    // The options match the run: lame from the search path, the <input_file> and <output_file>
    // placeholders, output below work/script, the tree kept and the same name pattern.
    ScriptOptions options;
    options.encoderPath = QStandardPaths::findExecutable(u"lame"_s);
    options.encodingParams = u"--quiet -V 5 <input_file> <output_file>"_s;
    options.decodingParams = u"--decode <input_file> <output_file>"_s;
    options.outputFolderChoice = OutputFolderChoice::UseBelow;
    options.outputFolderText = work + u"/script"_s;
    options.keepFolderStructure = true;
    options.namePattern = test::kFlacLibraryPattern;
    const ConvertInputs inputs = CollectConvertInputs({library.folder}, work);
    ASSERT_EQ(inputs.inputs.size(), library.files.size());
    const QString script = work + u"/convert.sh"_s;
    SaveShellScript(script, inputs.inputs, options);

    QProcess shell;
    shell.setWorkingDirectory(work);
    // Started without programEnvironment, so the script runs with the test's own environment and
    // the encoder path stored in the options.
    shell.start(script, {});
    ASSERT_TRUE(shell.waitForFinished(120000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    // The script must produce the same relative paths as the run, and each file must be over 1000
    // bytes, so an empty or stub output fails.
    EXPECT_EQ(test::filesBelow(work + u"/script"_s), written) << test::readFile(script).toStdString();
    for (const QString &file : written)
        EXPECT_GT(QFileInfo(work + u"/script/"_s + file).size(), 1000) << file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work + u"/pwned"_s));
}

// SIGTERM or SIGINT stops the encoders: the files done stay, nothing half
// written is left, and the exit code names the signal.
TEST_F(ConvertModeTest, SignalEndsTheRunCleanly)
{
    // Each signal gets its own out folder named by its number, for example out15 for SIGTERM on
    // Linux, so the two rounds do not see each other's files.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const QString out = work + u"/out%1"_s.arg(signal);
        for (int i = 1; i <= 3; ++i)
            test::writeFile(work + u"/long/%1.wav"_s.arg(i), test::makeWav(60));
        QProcess process;
        process.setWorkingDirectory(work);
        process.setProcessEnvironment(test::programEnvironment());
        // -jobs 1 runs one encoder at a time, so when the first output appears the other files
        // have not been started, and fewer than three outputs can exist.
        process.start(program.executable(), {u"-convert"_s, u"long"_s, u"-to"_s, out, u"-jobs"_s, u"1"_s});
        ASSERT_TRUE(process.waitForStarted());
        // Once the first encoder writes.
        ASSERT_TRUE(test::waitFor([&] { return !test::filesBelow(out).isEmpty(); }, 30000));
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(30000));
        // NormalExit means the program handled the signal and exited by itself instead of being
        // killed by it; its code is 128 plus the signal, for example 143 for SIGTERM and 130 for
        // SIGINT.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), exit_codes::SignalBase + signal);
        // No staging file may remain: the partial output of the interrupted encoder must be gone.
        for (const QString &file : test::filesBelow(out))
            EXPECT_FALSE(StagedOutput::isStagingFile(out + u'/' + file)) << file.toStdString();
        EXPECT_LT(test::filesBelow(out).size(), 3);
        EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardOutput()).contains(u"(interrupted)"_s));
    }
}

} // namespace
} // namespace sonwick
