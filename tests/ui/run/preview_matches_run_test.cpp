#include "run_windows_fixture.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

} // namespace

// Whatever mode key was pressed last, the Expert page's preview is the
// command Encode then runs: its switches, with the two files put in, are the
// encoder's arguments (after "--nohist").
TEST_F(RunWindowsTest, PreviewShowsTheCommandEncodeRunsAfterEveryModeKey)
{
    struct Case
    {
        const char *label;
        bool startExpert;
        const char *modeAction;
    };
    const Case cases[] = {
        {"F10 from Simple", false, "actSetExpertMode"},
        {"F11 from Simple", false, "actSwitchMode"},
        {"F9 from Expert", true, "actSetSimpleMode"},
        {"F11 from Expert", true, "actSwitchMode"},
    };
    const QString log = env->filePath(u"args.log"_s);
    qputenv("FAKE_ENCODER_LOG", QFile::encodeName(log));
    check("chOverwrite")->setChecked(true);
    // Simple mode at 200 kbps and Expert mode at its preset give different commands.
    childOf<QRadioButton>(*mainWindow, "rbSimpleBitrate")->click();
    childOf<QSlider>(*mainWindow, "tbSimpleBitrate")->setValue(200);
    const QString input = addInput(u"song.wav"_s, {u"write-output"_s, u"exit 0"_s});
    const QString output = input.chopped(4) + u".mp3"_s;
    auto *preview = childOf<QPlainTextEdit>(*mainWindow, "meCommandLine");
    QStringList previews;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.startExpert)
            mainWindow->actSetExpertModeExecute();
        else
            mainWindow->actSetSimpleModeExecute();
        mainWindow->InitControls();
        QFile::remove(log);

        mainAction(c.modeAction)->trigger();
        const QString shown = preview->toPlainText();
        previews << shown;
        ASSERT_TRUE(encodeToEnd());

        const QString prefix = mainWindow->lameExe() + u' ';
        ASSERT_TRUE(shown.startsWith(prefix)) << shown.toStdString();
        QStringList expected = QProcess::splitCommand(shown.mid(prefix.size()));
        expected.replace(expected.indexOf(u"<input_file>"_s), input);
        expected.replace(expected.indexOf(u"<output_file>"_s), output);
        expected.prepend(u"--nohist"_s);
        const auto runs = readFakeEncoderLog(log);
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(withOutputNamed(runs.first()), expected) << shown.toStdString();
    }
    qunsetenv("FAKE_ENCODER_LOG");
    // The two modes really differ, so each key had a command to change.
    EXPECT_NE(previews[0], previews[2]);
    EXPECT_EQ(previews[0], previews[1]);
    EXPECT_EQ(previews[2], previews[3]);
}

} // namespace sonwick::test
