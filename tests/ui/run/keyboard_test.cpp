#include "run_windows_fixture.h"

#include <QTest>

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

} // namespace sonwick::test
