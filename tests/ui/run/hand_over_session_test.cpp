#include "run_windows_fixture.h"
#include "support/wav.h"

#include "app/program_state.h"
#include "frame/folder_layout.h"
#include "platform/single_instance.h"
#include "ui/interactive_session.h"

#include <QWindow>

#include <thread>

namespace sonwick::test {

// The running instance's side of a second start: every name of one
// hand-over becomes a row of the file list.
TEST(HandOverSessionTest, EveryHandedOverNameBecomesARow)
{
    testApplication();
    CloseLangFile();
    TempEnvironment env;
    const FolderLayout layout = portableProgramIn(env);
    SingleInstance instance(layout.executable);
    ASSERT_TRUE(instance.claim());
    ASSERT_TRUE(instance.listen()) << instance.errorString().toStdString();
    InteractiveSession session(LoadProgramState(layout, {}), &instance);
    session.show();

    const QStringList names = {env.filePath(QStringLiteral("one.wav")),
                               env.filePath(QStringLiteral("two c.mp3"))};
    for (const QString &name : names)
        writeFile(name, tinyAudioFor(name));
    bool handedOver = false;
    // A second start waits for the answer, so it cannot share this thread.
    std::thread second([&] {
        handedOver =
            SingleInstance::handOver(layout.executable, names.join(u'\n')) == HandOverResult::Delivered;
    });
    const FileListModel &list = *session.mainWindow().fileList();
    const bool listed = QTest::qWaitFor([&] { return list.count() == 2; }, 20000);
    second.join();
    EXPECT_TRUE(handedOver);
    ASSERT_TRUE(listed);
    EXPECT_EQ(QStringList({list.fullPath(0), list.fullPath(1)}), names);
}

namespace {

TFormProgress *progressWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *progress = qobject_cast<TFormProgress *>(window))
            return progress;
    }
    return nullptr;
}

} // namespace

// A second start brings the running window back from wherever it went (the
// tray, minimised for want of one), with its progress window during a run,
// whether it hands over files or none.
TEST(HandOverSessionTest, ASecondStartBringsTheWindowBackWithItsRunWindows)
{
    testApplication();
    CloseLangFile();
    TempEnvironment env;
    const FolderLayout layout = portableProgramIn(env);
    SingleInstance instance(layout.executable);
    ASSERT_TRUE(instance.claim());
    ASSERT_TRUE(instance.listen()) << instance.errorString().toStdString();
    InteractiveSession session(LoadProgramState(layout, {}), &instance);
    TFormMain &window = session.mainWindow();
    session.show();
    window.setLameExe(fakeEncoderPath());
    childOf<QCheckBox>(window, "chAddId3Tag")->setChecked(false);

    // Going away without a tray minimises; an empty hand-over (no files) brings it back.
    window.commands().actMinimizeToTray->trigger();
    ASSERT_TRUE(window.isMinimized());
    emit instance.textReceived(QString());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());

    // During a run the window goes to the tray with its progress window.
    const QString input = env.filePath(QStringLiteral("long.wav"));
    writeFile(input, tinyAudioFor(input));
    writeFakeScript(input + QStringLiteral(".fake"),
                    {QStringLiteral("sleep 20000"), QStringLiteral("exit 0")});
    window.fileList()->AddFiles({input});
    window.commands().actEncode->trigger();
    TFormProgress *progress = progressWindow();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isVisible(); }, 5000));
    window.hide(); // as the tray takes it
    progress->hide();

    const QString handed = env.filePath(QStringLiteral("handed.wav"));
    writeFile(handed, tinyAudioFor(handed));
    bool handedOver = false;
    std::thread second([&] {
        handedOver = SingleInstance::handOver(layout.executable, handed) == HandOverResult::Delivered;
    });
    const bool back = QTest::qWaitFor([&] { return window.isVisible() && progress->isVisible(); }, 20000);
    second.join();
    EXPECT_TRUE(handedOver);
    EXPECT_TRUE(back) << "main window " << window.isVisible() << ", progress window "
                      << progress->isVisible();

    progress->findChild<QAction *>(QStringLiteral("actAbort"))->trigger();
    const FileListModel &list = *window.fileList();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return list.count() > 0 && list.fullPath(list.count() - 1) == handed; }, 10000))
        << "the handed-over file joins the list once the run has ended";
}

} // namespace sonwick::test
