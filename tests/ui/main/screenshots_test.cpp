#include "main_window_fixture.h"
#include "theme_palettes.h"

#include "localization/lang.h"

#include <QDir>

namespace sonwick::test {

// Not a check: writes pictures of every page for a person to look at.
// Run with --gtest_also_run_disabled_tests; the folder comes from
// SONWICK_SCREENSHOT_DIR (default: the system's temporary folder).
// SONWICK_SCREENSHOT_LANG names a language file to show, and
// SONWICK_SCREENSHOT_THEME=dark uses a dark desktop palette; run under
// QT_SCALE_FACTOR=2 for pictures at twice the size.
TEST_F(MainWindowTest, DISABLED_WriteScreenshotsOfEveryPage)
{
    const QString folder = qEnvironmentVariableIsSet("SONWICK_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("SONWICK_SCREENSHOT_DIR")
                               : QDir::tempPath();
    const bool dark = qEnvironmentVariable("SONWICK_SCREENSHOT_THEME") == QLatin1String("dark");
    const QPalette previous = QApplication::palette();
    QApplication::setPalette(dark ? darkThemePalette() : lightThemePalette());
    makeWindow();
    const QString langFile = qEnvironmentVariable("SONWICK_SCREENSHOT_LANG");
    if (!langFile.isEmpty()) {
        OpenLangFile(langFile);
        window->LoadStrings();
    }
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
    for (const QSize size : {window->minimumSize(), QSize(1100, 800)}) {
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
    CloseLangFile();
    window.reset();
    QApplication::setPalette(previous);
}

} // namespace sonwick::test
