#include "main_window_fixture.h"

#include <QDir>

namespace sonwick::test {

// Not a check: writes pictures of every page for a person to look at.
// Run with --gtest_also_run_disabled_tests; the folder comes from
// SONWICK_SCREENSHOT_DIR (default: the system's temporary folder).
TEST_F(MainWindowTest, DISABLED_WriteScreenshotsOfEveryPage)
{
    const QString folder = qEnvironmentVariableIsSet("SONWICK_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("SONWICK_SCREENSHOT_DIR")
                               : QDir::tempPath();
    addFile(QStringLiteral("Track 01.wav"));
    addFile(QStringLiteral("Live recording.mp3"));
    addFile(QStringLiteral("Track 02.wav"));
    // The rows as a run leaves them.
    window->fileList()->setRunState(0, RowRunState::Done);
    window->fileList()->setRunState(1, RowRunState::Encoding);
    window->fileList()->setRunState(2, RowRunState::Failed, QStringLiteral("Error!"));
    struct Shot
    {
        const char *name;
        const char *page;
        bool expert;
        const char *innerPage;
    };
    const Shot shots[] = {
        {"inout", "tsInOut", false, nullptr},       {"simple", "tsSimple", false, nullptr},
        {"basic", "tsExpert", true, "tsLameBasic"}, {"advanced", "tsExpert", true, "tsLameAdvanced"},
        {"tag", "tsTag", false, nullptr},           {"options", "tsOptions", false, nullptr},
        {"about", "tsAbout", false, nullptr},
    };
    window->show();
    for (const QSize size : {QSize(474, 474), QSize(1100, 800)}) {
        window->resize(size);
        for (const Shot &shot : shots) {
            if (shot.expert)
                window->actSetExpertModeExecute();
            else
                window->actSetSimpleModeExecute();
            window->pages()->setCurrentWidget(control(shot.page));
            if (shot.innerPage)
                control<QTabWidget>("pcLame")->setCurrentWidget(control(shot.innerPage));
            QCoreApplication::processEvents();
            const QString path = QDir(folder).filePath(QStringLiteral("mainwin-%1-%2x%3.png")
                                                           .arg(QLatin1String(shot.name))
                                                           .arg(size.width())
                                                           .arg(size.height()));
            EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
        }
    }
}

} // namespace sonwick::test
