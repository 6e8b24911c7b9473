// "-convert" with the real lame: a tree in, the same tree out, one line per
// file, and the exit codes 0, 1, 2 and 128 + the signal's number.
#include "program_fixture.h"

#include "jobs/exit_codes.h"
#include "platform/staged_output.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

class ConvertModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"lame"_s).isEmpty())
            GTEST_SKIP() << "lame is not installed";
        QDir().mkpath(work);
    }

    test::RunResult run(const QStringList &args)
    {
        return test::runProgram(program.executable(), args, work);
    }

    // The files below a folder, relative to it, sorted.
    static QStringList tree(const QString &folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    test::TempEnvironment env;
    test::ProgramFolder program{env};
    QString work = env.filePath(u"work"_s);
};

TEST_F(ConvertModeTest, ConvertsATreeAndSkipsItTheSecondTime)
{
    test::writeFile(work + u"/src/AC:DC/What?/01 Intro.wav"_s, test::makeWav(0.5));
    test::writeFile(work + u"/src/AC:DC/What?/10 End.wav"_s, test::makeWav(0.5));
    test::writeFile(work + u"/src/Live.../2 b.wav"_s, test::makeWav(0.5));
    test::writeFile(work + u"/src/Live.../cover.jpg"_s, "jpeg");
    test::writeFile(work + u"/src/.hidden/x.wav"_s, test::makeWav(0.5));

    const test::RunResult first =
        run({u"-convert"_s, u"src"_s, u"-to"_s, u"out"_s, u"-tree"_s, u"-covers"_s});
    ASSERT_EQ(first.exitCode, exit_codes::Success) << first.errorOutput.toStdString();
    const QStringList expected{u"AC_DC/What_/01 Intro.mp3"_s, u"AC_DC/What_/10 End.mp3"_s, u"Live/2 b.mp3"_s,
                               u"Live/cover.jpg"_s};
    EXPECT_EQ(tree(work + u"/out"_s), expected);
    const QByteArray mp3 = test::readFile(work + u"/out/Live/2 b.mp3"_s);
    EXPECT_TRUE(mp3.startsWith("ID3") || (mp3.size() > 2 && quint8(mp3[0]) == 0xFF));

    // Again with -skip and one file more: only that one is encoded, nothing else is touched.
    const QDateTime before = QFileInfo(work + u"/out/Live/2 b.mp3"_s).lastModified();
    test::writeFile(work + u"/src/Live.../3 c.wav"_s, test::makeWav(0.5));
    QProcess second;
    second.setWorkingDirectory(work);
    second.setProcessEnvironment(test::programEnvironment());
    second.start(program.executable(), {u"-convert"_s, u"src"_s, u"-to"_s, u"out"_s, u"-tree"_s, u"-skip"_s});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), exit_codes::Success);
    const QString lines = QString::fromLocal8Bit(second.readAllStandardOutput());
    EXPECT_TRUE(lines.contains(work + u"/src/Live.../3 c.wav: done"_s)) << lines.toStdString();
    EXPECT_EQ(lines.count(u": skipped\n"_s), 3) << lines.toStdString();
    EXPECT_TRUE(lines.contains(u"4 files: 1 done, 3 skipped, 0 failed in "_s)) << lines.toStdString();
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
        EXPECT_TRUE((c.exitCode == 2 ? err : out).contains(c.says)) << out.toStdString() << err.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(work + u"/ok/a.mp3"_s));
    EXPECT_FALSE(QFileInfo::exists(work + u"/bad/a.mp3"_s));
    EXPECT_TRUE(QFileInfo::exists(work + u"/a.wav"_s));
}

// SIGTERM or SIGINT stops the encoders: the files done stay, nothing half
// written is left, and the exit code names the signal.
TEST_F(ConvertModeTest, SignalEndsTheRunCleanly)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const QString out = work + u"/out%1"_s.arg(signal);
        for (int i = 1; i <= 3; ++i)
            test::writeFile(work + u"/long/%1.wav"_s.arg(i), test::makeWav(60));
        QProcess process;
        process.setWorkingDirectory(work);
        process.setProcessEnvironment(test::programEnvironment());
        process.start(program.executable(), {u"-convert"_s, u"long"_s, u"-to"_s, out, u"-jobs"_s, u"1"_s});
        ASSERT_TRUE(process.waitForStarted());
        // Once the first encoder writes.
        ASSERT_TRUE(test::waitFor([&] { return !tree(out).isEmpty(); }, 30000));
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), exit_codes::SignalBase + signal);
        for (const QString &file : tree(out))
            EXPECT_FALSE(StagedOutput::isStagingFile(out + u'/' + file)) << file.toStdString();
        EXPECT_LT(tree(out).size(), 3);
        EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardOutput()).contains(u"(interrupted)"_s));
    }
}

} // namespace
} // namespace sonwick
