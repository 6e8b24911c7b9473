/*
 * Runs the built program as a separate process and checks what is visible from outside: the
 * answers to --help, --version and an unknown option, and, after a cmake --install into a
 * temporary prefix, the installed files, the settings written when the program is started as its
 * menu entry starts it, and a batch encode. runCommand is the shared way to start a tool and
 * collect its exit code and both output streams under a time limit. Each InstalledProgramE2eTest
 * gets a fresh TempEnvironment and installs again in SetUp, so the tests share neither a prefix
 * nor settings.
 */
#include "program_fixture.h"

#include "support/core_application.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// exitCode stays -1 when the process ran out of time; -2 marks an abnormal exit such as a crash.
struct Output
{
    int exitCode = -1;
    QString standardOutput;
    QString errorOutput;
};

Output runCommand(const QString &program, const QStringList &args,
                  const QProcessEnvironment &environment = test::programEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    // Closing stdin gives the child end of file at once, so a program that reads input cannot wait
    // on it.
    process.closeWriteChannel();
    Output output;
    // After 120 s the process is killed and reaped, a failure is recorded, and the Output is
    // returned with exitCode -1 and empty streams.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not end in time";
        return output;
    }
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    output.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    output.errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
    return output;
}

TEST(CommandLineOptionsE2e, HelpVersionAndUnknownOptionsNeedNoDisplayAndStartNothing)
{
    test::coreTestApplication();
    test::TempEnvironment env;
    const test::ProgramFolder program(env);

    const Output help = runCommand(program.executable(), {u"--help"_s});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.standardOutput.startsWith(u"Usage: sonwick"_s)) << help.standardOutput.toStdString();
    EXPECT_TRUE(help.errorOutput.isEmpty()) << help.errorOutput.toStdString();

    const Output version = runCommand(program.executable(), {u"--version"_s});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.standardOutput.startsWith(u"Sonwick 1.0\n"_s));

    // A file argument together with an unknown option: the option error decides the result, with
    // exit code 2, nothing on standard output, and the usage text after the message on standard
    // error.
    const Output unknown = runCommand(program.executable(), {u"song.wav"_s, u"--frobnicate"_s});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.standardOutput.isEmpty());
    EXPECT_TRUE(unknown.errorOutput.startsWith(u"sonwick: unknown option --frobnicate\nUsage: sonwick"_s))
        << unknown.errorOutput.toStdString();

    // Answered before anything starts: no start counted, no folders made.
    EXPECT_FALSE(QFileInfo::exists(program.registryFile()));
    EXPECT_FALSE(QFileInfo::exists(program.presetsFolder()));
}

// The program as `cmake --install` puts it into a prefix, run from there.
class InstalledProgramE2eTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::coreTestApplication();
        // Installs the build tree into this test's prefix; the cmake command and the build folder
        // come from the SONWICK_CMAKE_COMMAND and SONWICK_BINARY_DIR macros.
        const Output install =
            runCommand(QStringLiteral(SONWICK_CMAKE_COMMAND),
                       {u"--install"_s, QStringLiteral(SONWICK_BINARY_DIR), u"--prefix"_s, prefix});
        ASSERT_EQ(install.exitCode, 0)
            << install.standardOutput.toStdString() << install.errorOutput.toStdString();
        QDir().mkpath(work);
    }

    // Gives the path of every file under prefix, recursing into subfolders, relative to prefix,
    // for example "bin/sonwick".
    QStringList installedFiles() const
    {
        QStringList files;
        QDirIterator it(prefix, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(prefix).relativeFilePath(it.next());
        return files;
    }
    // Resolves against XDG_CONFIG_HOME as this test process sees it, so it points where the
    // program writes only if the child inherits the same value.
    QString config(const QString &name) const
    {
        return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(u"sonwick/"_s + name);
    }

    // env comes first because prefix, executable and work are built from it, and members are
    // initialized in declaration order.
    test::TempEnvironment env;
    QString prefix = env.filePath(u"prefix"_s);
    QString executable = prefix + u"/bin/sonwick"_s;
    QString work = env.filePath(u"work"_s);
};

TEST_F(InstalledProgramE2eTest, InstallsTheProgramItsDataAndDesktopFilesButNoTests)
{
    const QString id = QStringLiteral(SONWICK_APP_ID);
    const QStringList files = installedFiles();
    const QStringList expected = {
        u"bin/sonwick"_s,
        u"share/sonwick/lang/English.ini"_s,
        u"share/sonwick/help/html/index.html"_s,
        u"share/applications/"_s + id + u".desktop"_s,
        u"share/metainfo/"_s + id + u".metainfo.xml"_s,
        u"share/icons/hicolor/scalable/apps/"_s + id + u".svg"_s,
        u"share/icons/hicolor/256x256/apps/"_s + id + u".png"_s,
        u"share/man/man1/sonwick.1"_s,
    };
    for (const QString &file : expected)
        EXPECT_TRUE(files.contains(file)) << file.toStdString();
    // Only the program and its data: no tests, benchmarks or their tools.
    for (const QString &file : files) {
        EXPECT_TRUE(file == u"bin/sonwick"_s || file.startsWith(u"share/"_s)) << file.toStdString();
        EXPECT_FALSE(file.contains(u"test"_s) || file.contains(u"bench"_s) || file.contains(u"fake"_s))
            << file.toStdString();
    }

    // Each validator runs only if it is installed; desktop-file-validate must also print nothing,
    // so warnings count as failures too.
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    if (!validator.isEmpty()) {
        const Output desktop =
            runCommand(validator, {prefix + u"/share/applications/"_s + id + u".desktop"_s});
        EXPECT_EQ(desktop.exitCode, 0) << desktop.standardOutput.toStdString();
        EXPECT_TRUE(desktop.standardOutput.isEmpty()) << desktop.standardOutput.toStdString();
    }
    const QString appstream = QStandardPaths::findExecutable(u"appstreamcli"_s);
    if (!appstream.isEmpty()) {
        const Output metainfo =
            runCommand(appstream, {u"validate"_s, u"--no-net"_s,
                                   prefix + u"/share/metainfo/"_s + id + u".metainfo.xml"_s});
        EXPECT_EQ(metainfo.exitCode, 0) << metainfo.standardOutput.toStdString();
    }
}

TEST_F(InstalledProgramE2eTest, StartedByItsMenuEntryItKeepsSettingsInTheUserFolders)
{
    // The menu entry's Exec line: "sonwick %F", found on PATH.
    QProcessEnvironment environment = test::programEnvironment(u"offscreen"_s);
    // The prefix's bin goes first on PATH, so "sonwick" resolves to the installed copy.
    environment.insert(u"PATH"_s, prefix + u"/bin:"_s + environment.value(u"PATH"_s));
    test::writeFile(work + u"/tone.wav"_s, test::makeWav(0.2));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work);
    // ForwardedChannels passes the child's output straight to the test's own streams instead of
    // buffering it.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // A shell finds the program on the PATH given, as a desktop does.
    process.start(u"/bin/sh"_s, {u"-c"_s, u"exec sonwick \"$@\""_s, u"sh"_s, work + u"/tone.wav"_s});
    // Because of exec, sh is replaced by sonwick, so the started process and the later terminate()
    // reach the program itself; "sh" fills $0 and the wav file becomes "$@".
    ASSERT_TRUE(process.waitForStarted(30000));
    EXPECT_TRUE(test::waitFor([] { return test::readRunCounter() == 1; }));
    // terminate() sends SIGTERM, which the program is expected to answer by exiting with code 0.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);

    EXPECT_TRUE(QFileInfo(config(u"sonwick.ini"_s)).isFile());
    EXPECT_TRUE(QFileInfo(config(u"presets/__Last.ini"_s)).isFile());
    // The shipped language was found in the share folder and stored relative to it.
    const QString settings = QString::fromUtf8(test::readFile(config(u"sonwick.ini"_s)));
    EXPECT_FALSE(settings.contains(prefix)) << settings.toStdString();
    // Nothing was written beside the program or into its data.
    EXPECT_EQ(QDir(prefix + u"/bin"_s).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{u"sonwick"_s});
    EXPECT_FALSE(QFileInfo::exists(prefix + u"/share/sonwick/presets"_s));
}

TEST_F(InstalledProgramE2eTest, BatchRunEncodesWithTheDefaultEncoderFoundOnThePath)
{
    if (QStandardPaths::findExecutable(u"lame"_s).isEmpty())
        GTEST_SKIP() << "lame is not installed";
    test::writeFile(work + u"/tone.wav"_s, test::makeWav(0.3));
    // -b encodes tone.wav in a batch run; the MP3 is expected beside the source, the presets
    // folder in the user's config folder, and bin still holds only the program.
    const Output batch = runCommand(executable, {u"-b"_s, work + u"/tone.wav"_s});
    EXPECT_EQ(batch.exitCode, 0) << batch.errorOutput.toStdString();
    EXPECT_TRUE(QFileInfo(work + u"/tone.mp3"_s).size() > 0);
    EXPECT_TRUE(QFileInfo(config(u"presets"_s)).isDir());
    EXPECT_EQ(QDir(prefix + u"/bin"_s).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{u"sonwick"_s});
}

} // namespace
} // namespace sonwick
