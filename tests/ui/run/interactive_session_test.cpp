#include "run_windows_fixture.h"

#include "app/program_state.h"
#include "frame/folder_layout.h"
#include "support/loudness_readers.h"
#include "support/wait.h"
#include "support/wav.h"
#include "ui/interactive_session.h"

#include <QComboBox>
#include <QStandardPaths>

namespace sonwick::test {

// Closing the window during a run is refused; the settings are written at the
// close that really happens, and the end of the session aborts the run first,
// deleting its partial output.
TEST(InteractiveSessionTest, SettingsWaitForTheRealCloseAndTheSessionEndAbortsTheRun)
{
    testApplication();
    CloseLangFile();
    TempEnvironment env;
    const FolderLayout layout = portableProgramIn(env);
    writeFile(layout.settingsFile, "[MAIN]\nLameExe=" + fakeEncoderPath().toUtf8() + "\nchClose=0\n");
    const QString input = env.filePath(QStringLiteral("song.wav"));
    const QString output = env.filePath(QStringLiteral("song.mp3"));
    writeFile(input, tinyAudioFor(input));
    writeFakeScript(
        input + QStringLiteral(".fake"),
        {QStringLiteral("write-output 100"), QStringLiteral("lame-progress 2"), QStringLiteral("hang")});

    InteractiveSession session(LoadProgramState(layout, {input}), nullptr);
    session.show();
    TFormMain &window = session.mainWindow();
    ASSERT_TRUE(waitFor([&] { return window.fileList()->rowCount() == 1; }));
    window.action(QStringLiteral("actEncode"))->trigger();
    ASSERT_TRUE(waitFor([&] { return !unfinishedOutputs(env.filePath(QStringLiteral("."))).isEmpty(); }));

    EXPECT_FALSE(window.close());
    EXPECT_FALSE(readFile(layout.settingsFile).contains("Mode="));

    session.closeAndQuit();
    EXPECT_TRUE(waitFor([&] { return readFile(layout.settingsFile).contains("Mode="); }));
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_TRUE(unfinishedOutputs(env.filePath(QStringLiteral("."))).isEmpty());
    EXPECT_TRUE(QFile::exists(layout.lastLameSettingsFile));
}

// The number of simultaneous encodings comes from the settings file onto the
// Options page, and the user's choice there is written back at close.
TEST(InteractiveSessionTest, SimultaneousEncodingsAreShownAndKept)
{
    testApplication();
    CloseLangFile();
    TempEnvironment env;
    const FolderLayout layout = portableProgramIn(env);
    writeFile(layout.settingsFile, "[MAIN]\ncbSimultaneousEncodings=0x4\n");
    {
        InteractiveSession session(LoadProgramState(layout, {}), nullptr);
        TFormMain &window = session.mainWindow();
        auto *list = window.findChild<QComboBox *>(QStringLiteral("cbSimultaneousEncodings"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentText(), QStringLiteral("4"));
        list->setCurrentIndex(0); // automatic
        EXPECT_TRUE(window.close());
    }
    EXPECT_TRUE(readFile(layout.settingsFile).contains("cbSimultaneousEncodings=0\n"));
}

// Settings that cannot be written at close are not lost in silence: the
// user is told which files and why, while the window is still there.
TEST(InteractiveSessionTest, SettingsThatCannotBeSavedAtCloseAreReported)
{
    testApplication();
    CloseLangFile();
    TempEnvironment env;
    const QString program = env.filePath(QStringLiteral("program"));
    const FolderLayout layout = FolderLayout::portable(program + QStringLiteral("/sonwick"));
    // Folders where the two files belong: neither can be read or replaced.
    QDir().mkpath(layout.settingsFile);
    QDir().mkpath(layout.lastLameSettingsFile);

    InteractiveSession session(LoadProgramState(layout, {}), nullptr);
    session.show();
    TFormMain &window = session.mainWindow();
    struct WarningsSeen : UserDesk
    {
        TFormMain *window = nullptr;
        QStringList warnings;
        bool visibleWhenWarned = false;
        bool askYesNo(const QString &) override { return false; }
        void showWarning(const QString &text) override
        {
            warnings << text;
            visibleWhenWarned = window->isVisible();
        }
        void showHelp(int) override {}
        void openAddress(const QString &) override {}
    } desk;
    desk.window = &window;
    window.setUserDesk(&desk);
    EXPECT_TRUE(window.close());
    window.setUserDesk(nullptr);
    const QStringList &warnings = desk.warnings;

    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(desk.visibleWhenWarned);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("The settings could not be saved.\n\n")))
        << qPrintable(warnings[0]);
    for (const QString &file : {layout.settingsFile, layout.lastLameSettingsFile})
        EXPECT_TRUE(warnings[0].contains(QStringLiteral("Cannot write \"%1\": ").arg(file)))
            << qPrintable(warnings[0]);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("could not be read"))) << qPrintable(warnings[0]);
}

} // namespace sonwick::test

namespace sonwick::test {

// The end of the session while the overwrite question waits for an answer:
// the question goes away, the existing output stays as it was, and the
// settings are written without anyone answering.
TEST(InteractiveSessionTest, SessionEndDoesNotWaitForTheOverwriteQuestion)
{
    testApplication();
    CloseLangFile();
    TempEnvironment env;
    const FolderLayout layout = portableProgramIn(env);
    writeFile(layout.settingsFile, "[MAIN]\nLameExe=" + fakeEncoderPath().toUtf8() + "\nchOverwrite=0\n");
    const QString input = env.filePath(QStringLiteral("song.wav"));
    const QString output = env.filePath(QStringLiteral("song.mp3"));
    writeFile(input, tinyAudioFor(input));
    writeFile(output, "old");
    writeFakeScript(input + QStringLiteral(".fake"),
                    {QStringLiteral("write-output 100"), QStringLiteral("exit 0")});

    InteractiveSession session(LoadProgramState(layout, {input}), nullptr);
    session.show();
    TFormMain &window = session.mainWindow();
    auto *runWindows = window.findChild<RunWindows *>();
    ASSERT_NE(runWindows, nullptr);
    TFormQuery *question = &runWindows->query();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.fileList()->rowCount() == 1; }, 20000));
    window.action(QStringLiteral("actEncode"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return question->isVisible(); }, 20000));

    session.closeAndQuit();
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(readFile(layout.settingsFile).contains("Mode="));
    EXPECT_EQ(readFile(output), "old");
}

// A settings file from before the ReplayGain choice runs as it always did:
// the Tag page shows "off" and the new MP3 gets no ReplayGain frame. Chosen
// on the page, the next run writes the track's values, and the choice is
// written back at close.
TEST(InteractiveSessionTest, ReplayGainIsOffUnlessChosenAndTheChoiceIsKept)
{
    if (const QString missing = missingLoudnessReaders(); !missing.isEmpty())
        GTEST_SKIP() << "needs " << missing.toStdString();
    testApplication();
    CloseLangFile();
    TempEnvironment env;
    const FolderLayout layout = portableProgramIn(env);
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    writeFile(layout.settingsFile,
              "[MAIN]\nLameExe=" + lame.toUtf8() + "\nchClose=0\nchOverwrite=1\nchRemoveFromList=0\n");
    const QString input = env.filePath(QStringLiteral("song.wav"));
    const QString output = env.filePath(QStringLiteral("song.mp3"));
    writeFile(input, sineWav(-20.0, 1.0));
    {
        InteractiveSession session(LoadProgramState(layout, {input}), nullptr);
        session.show();
        TFormMain &window = session.mainWindow();
        auto *choice = window.findChild<QComboBox *>(QStringLiteral("cbReplayGain"));
        auto *runWindows = window.findChild<RunWindows *>();
        ASSERT_TRUE(choice && runWindows);
        EXPECT_EQ(choice->currentText(), QStringLiteral("off"));
        EXPECT_EQ(choice->count(), 3);
        ASSERT_TRUE(waitFor([&] { return window.fileList()->rowCount() == 1; }, 20000));
        const auto runAndRead = [&]() -> QStringList {
            if (window.fileList()->rowCount() != 1)
                return {QStringLiteral("(the row is gone)")};
            window.action(QStringLiteral("actSelectAll"))->trigger();
            window.action(QStringLiteral("actEncode"))->trigger();
            if (!waitFor([&] { return runWindows->run().isActive(); }, 20000) ||
                !waitFor([&] { return !runWindows->run().isActive(); }, 60000))
                return {QStringLiteral("(the run did not end)")};
            const auto read = userTextsByMutagen({output});
            return read && read->size() == 1 ? read->first().keys() : QStringList{QStringLiteral("(unread)")};
        };
        EXPECT_EQ(runAndRead(), QStringList());
        choice->setCurrentIndex(1);
        EXPECT_EQ(runAndRead(), (QStringList{QStringLiteral("REPLAYGAIN_TRACK_GAIN"),
                                             QStringLiteral("REPLAYGAIN_TRACK_PEAK")}));
        EXPECT_TRUE(window.close());
    }
    EXPECT_TRUE(readFile(layout.settingsFile).contains("cbReplayGain=1\n"));
}

} // namespace sonwick::test
