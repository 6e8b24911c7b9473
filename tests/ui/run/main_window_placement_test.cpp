/*
 * Checks that a main-window position and size saved in the settings file are pulled back onto the
 * primary screen's available area when they lie off it or are larger than it. Each case writes a
 * MAIN section into a fresh portable program's settings file, loads the program state from it,
 * shows a session, and compares the window's geometry and frame geometry with the screen.
 */
#include "run_windows_fixture.h"

#include "app/program_state.h"
#include "frame/folder_layout.h"
#include "ui/interactive_session.h"

#include <QGuiApplication>
#include <QScreen>

namespace sonwick::test {

namespace {

// Formats a rectangle for failure messages, e.g. QRect(10, 20, 300, 200) gives "10,20 300x200".
std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

// A position and size saved on another monitor or at another scale open on
// this screen, no larger than it, with the window's top left corner on it.
TEST(MainWindowPlacement, SavedOffScreenOpensOnTheScreen)
{
    testApplication();
    CloseLangFile();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *label;
        QByteArray keys;
    } cases[] = {
        {"far right and below", "Left=9000\nTop=7000\n"},
        {"left and above", "Left=-9000\nTop=-7000\n"},
        {"larger than the screen", "Left=0\nTop=0\nWidth=5000\nHeight=4000\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A new temporary environment per case keeps one case's settings file from carrying into
        // the next.
        TempEnvironment env;
        const FolderLayout layout = portableProgramIn(env);
        writeFile(layout.settingsFile, "[MAIN]\n" + c.keys);
        InteractiveSession session(LoadProgramState(layout, {}), nullptr);
        session.show();
        const QRect placed = session.mainWindow().geometry();
        const QRect frame = session.mainWindow().frameGeometry();
        // The frame, which includes the window decorations, and the inner geometry must both start
        // on the screen.
        EXPECT_TRUE(screen.contains(frame.topLeft())) << text(frame) << " on " << text(screen);
        EXPECT_TRUE(screen.contains(placed.topLeft())) << text(placed) << " on " << text(screen);
        EXPECT_LE(placed.width(), screen.width()) << text(placed) << " on " << text(screen);
        EXPECT_LE(placed.height(), screen.height()) << text(placed) << " on " << text(screen);
        session.mainWindow().hide();
    }
}

} // namespace sonwick::test
