#include "run_windows_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace sonwick::test {

namespace {

// Makes `window` the active window and presses F12 in it.
void pressF12In(QWidget &window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
    QTest::keyClick(&window, Qt::Key_F12);
}

} // namespace

using KeyboardRunTest = RunWindowsTest;

// F12 shows the error log from the main, progress and question windows, and
// hides it again from every window, the error log itself included.
TEST_F(KeyboardRunTest, F12TogglesTheErrorLogFromEveryWindow)
{
    const std::pair<const char *, QWidget *> windowsToPressIn[] = {
        {"main", mainWindow.get()}, {"progress", &progress()}, {"question", &query()}};
    for (const auto &[name, window] : windowsToPressIn) {
        SCOPED_TRACE(name);
        errors().hide();
        pressF12In(*window);
        EXPECT_TRUE(errors().isVisible());
        pressF12In(*window);
        EXPECT_FALSE(errors().isVisible());
        window->hide();
    }

    pressF12In(*mainWindow);
    ASSERT_TRUE(errors().isVisible());
    pressF12In(errors());
    EXPECT_FALSE(errors().isVisible());
}

// Escape closes the progress window once its run has ended, never during it.
TEST_F(KeyboardRunTest, EscapeClosesTheFinishedRunWindow)
{
    addInput(u"slow.wav"_s, {u"sleep 1500"_s, u"write-output 10"_s, u"exit 0"_s});
    mainWindow->show();
    mainAction("actEncode")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return progress().isVisible(); }, 5000));
    progress().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &progress(); }, 2000));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &progress(), Qt::Key_Escape);
    EXPECT_TRUE(progress().isVisible()) << "a run in progress keeps its window";

    ASSERT_TRUE(QTest::qWaitFor([this] { return !windows->run().isActive(); }, 10000));
    ASSERT_TRUE(progress().isVisible());
    // As a user finds it: the window in front, the key pressed wherever the focus is.
    progress().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &progress(); }, 2000));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &progress(), Qt::Key_Escape);
    EXPECT_FALSE(progress().isVisible());

    // The window manager may leave the keyboard with the main window while the
    // run's window is in front of it: Escape there closes the finished window too.
    progress().show();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == mainWindow.get(); }, 2000));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : mainWindow.get(),
                    Qt::Key_Escape);
    EXPECT_FALSE(progress().isVisible());
}

} // namespace sonwick::test
