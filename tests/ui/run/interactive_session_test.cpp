#include "run_windows_fixture.h"

#include "app/program_state.h"
#include "frame/folder_layout.h"
#include "ui/interactive_session.h"

namespace sonwick::test {

namespace {

bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 20000);
}

} // namespace

// Closing the window during a run is refused; the settings are written at the
// close that really happens, and the end of the session aborts the run first,
// deleting its partial output.
TEST(InteractiveSessionTest, SettingsWaitForTheRealCloseAndTheSessionEndAbortsTheRun)
{
    testApplication();
    CloseLangFile();
    TempEnvironment env;
    const QString program = env.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    const FolderLayout layout = FolderLayout::forExecutable(program + QStringLiteral("/sonwick"));
    writeFile(layout.settingsFile, "[MAIN]\nLameExe=" + fakeEncoderPath().toUtf8() + "\nchClose=0\n");
    const QString input = env.filePath(QStringLiteral("song.wav"));
    const QString output = env.filePath(QStringLiteral("song.mp3"));
    writeFile(input, "RIFF");
    writeFakeScript(input + QStringLiteral(".fake"),
                    {QStringLiteral("write-output 100"), QStringLiteral("lame-progress 2"), QStringLiteral("hang")});

    InteractiveSession session(LoadProgramState(layout, {input}), nullptr);
    session.show();
    TFormMain &window = session.mainWindow();
    ASSERT_TRUE(waitFor([&] { return window.fileList()->rowCount() == 1; }));
    window.action(QStringLiteral("actEncode"))->trigger();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(output); }));

    EXPECT_FALSE(window.close());
    EXPECT_FALSE(readFile(layout.settingsFile).contains("Mode="));

    session.closeAndQuit();
    EXPECT_TRUE(waitFor([&] { return readFile(layout.settingsFile).contains("Mode="); }));
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_TRUE(QFile::exists(layout.lastLameSettingsFile));
}

} // namespace sonwick::test
