/*
 * Tests of how the main window works with files and the program around it: genre lists read from
 * the program folder, a shell script written for the selected rows, language files turned into
 * menu entries, errors thrown inside event handlers, and the drawn home-page entry of a menu. The
 * first four use the MainWindowTest fixture, which builds a new window over a temporary home for
 * each test, so every file a test writes through env is seen by that test alone. The home-page
 * tests build their own image or menu and only need the shared application to exist.
 */
#include "main_window_fixture.h"

#include "frame/folder_layout.h"
#include "localization/lang.h"
#include "localization/menu_accelerators.h"
#include "ui/main_window/home_page_entry.h"
#include "ui/main_window/settings_files.h"

#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>

namespace sonwick::test {

TEST_F(MainWindowTest, ProgramFolderListsReplaceTheBuiltInGenres)
{
    writeFile(env->filePath(QStringLiteral("genres.txt")), "Alpha\nBeta\n");
    // The text is typed before the layout changes, so the check below shows that reloading the
    // genre items keeps the edit text instead of clearing it.
    control<QComboBox>("cbGenres")->setEditText(QStringLiteral("typed"));
    window->setFolderLayout(FolderLayout::portable(env->filePath(QStringLiteral("sonwick"))));
    auto *genres = control<QComboBox>("cbGenres");
    // genres.txt holds two lines, so exactly two items must replace the built-in genres, with Beta
    // second.
    ASSERT_EQ(genres->count(), 2);
    EXPECT_EQ(genres->itemText(1), QStringLiteral("Beta"));
    EXPECT_EQ(genres->currentText(), QStringLiteral("typed"));
    // No lcat.txt: the built-in categories stay.
    EXPECT_EQ(control<QComboBox>("cbLCat")->count(), 9);
    EXPECT_TRUE(window->helpFile().endsWith(QStringLiteral("/help/Swk.chm")));
}

TEST_F(MainWindowTest, ScriptExportWritesTheSelectedRows)
{
    const QString wav = addFile(QStringLiteral("one.wav"));
    const QString mp3 = addFile(QStringLiteral("two.mp3"));
    addFile(QStringLiteral("three.wav"));
    // Both rows added before are still selected, and only the third is cleared, so the script must
    // name one.wav and two.mp3 but not three.wav.
    window->fileList()->setSelected(2, false);
    const QString script = env->filePath(QStringLiteral("job.sh"));
    // The script starts with a shell line and calls the encoder path set by the fixture,
    // /usr/bin/lame.
    window->settingsFiles().saveBatchScript(script);
    const QString text = QString::fromUtf8(readFile(script));
    EXPECT_TRUE(text.startsWith(QStringLiteral("#!/bin/sh")));
    EXPECT_TRUE(text.contains(QStringLiteral("/usr/bin/lame")));
    EXPECT_TRUE(text.contains(wav));
    EXPECT_TRUE(text.contains(mp3));
    EXPECT_FALSE(text.contains(QStringLiteral("three.wav")));
    // The saved script must carry execute permission, not only the right text.
    EXPECT_TRUE(QFileInfo(script).isExecutable());
}

TEST_F(MainWindowTest, LanguageMenuSwitchesEveryText)
{
    const QString folder = env->filePath(QStringLiteral("lang"));
    writeFile(folder + QStringLiteral("/Deutsch.ini"),
              "[INFO]\nLangName=Deutsch\n[MAIN]\nactEncode=Kodieren\nmnuFile=Datei\n");
    // notes.ini has no [INFO] section with a LangName, so only Deutsch.ini may become a menu
    // entry.
    writeFile(folder + QStringLiteral("/notes.ini"), "[OTHER]\nx=1\n");
    window->InitLang(QStringList{folder}, true);
    QMenu *menu = control<QMenu>("mnuLang");
    ASSERT_EQ(menu->actions().size(), 1);
    // No language has been applied yet, so the entry starts unchecked.
    EXPECT_FALSE(menu->actions().constFirst()->isChecked());

    int changed = 0;
    // Counts languageChanged emissions so the test can show one trigger emits it exactly once.
    QObject::connect(window.get(), &TFormMain::languageChanged, [&changed] { ++changed; });
    menu->actions().constFirst()->trigger();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(control<QAbstractButton>("btnEncode")->text(), QStringLiteral("Kodieren"));
    // The shown menu title carries an accelerator mark the language file lacks, so it is stripped
    // before comparing with Datei.
    EXPECT_EQ(WithoutAccelerator(control<QMenu>("mnuFile")->title()), QStringLiteral("Datei"));
    EXPECT_TRUE(control<QMenu>("mnuLang")->actions().constFirst()->isChecked());
    EXPECT_EQ(window->currentLanguageFile(), folder + QStringLiteral("/Deutsch.ini"));
    // Closes the language file the trigger opened, so it is not left open for the next test.
    CloseLangFile();
}

} // namespace sonwick::test

namespace sonwick::test {

namespace {

// Throws FileCreateError from event() when it gets a QEvent::User and hands every other event to
// QWidget, so a test can make an error escape an event handler on demand.
class ThrowingWidget : public QWidget
{
protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw FileCreateError(QStringLiteral("Cannot create file \"x\". Permission denied"));
        return QWidget::event(event);
    }
};

} // namespace

// An error escaping any event handler reaches the window's report, and the
// program goes on.
TEST_F(MainWindowTest, ErrorEscapingAnEventHandlerIsReported)
{
    QStringList logged;
    services.onAddError = [&](const QString &message, const QString &module, const QString &function) {
        logged << message << module << function;
    };
    // The application passes errors that escape event delivery to this handler; routing them to
    // the window's exception method is the path under test.
    testApplication().setUnhandledErrorHandler(
        [this](const std::exception &error) { window->ApplicationEvents1Exception(error); });
    ThrowingWidget widget;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&widget, &event);
    // The handler captures this and so reaches window, which TearDown destroys; clearing it keeps
    // later events from calling into a destroyed window.
    testApplication().setUnhandledErrorHandler({});
    // The module slot reads Application and the function slot holds the exception's type name,
    // FileCreateError.
    EXPECT_EQ(logged, (QStringList{QStringLiteral("Cannot create file \"x\". Permission denied"),
                                   QStringLiteral("Application"), QStringLiteral("FileCreateError")}));
}

} // namespace sonwick::test

namespace sonwick::test {

TEST(HomePageMenuEntry, DrawsTheAddressInBlueOnTheHoverColours)
{
    // Only makes sure the application exists; painting the entry needs no window.
    testApplication();
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // With the last argument true the entry is painted in the hover colours: a dark outline at
        // the corner, a light fill inside and the address in blue.
        drawHomePageEntry(painter, image.rect(), QStringLiteral("https://lame.sourceforge.io/"), true);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(80, 80, 80));     // outline
    EXPECT_EQ(image.pixelColor(2, 10), QColor(216, 213, 207)); // fill
    // Where the text lands depends on font metrics, so the whole image is scanned for one pure
    // blue pixel instead of checking a fixed spot.
    bool blue = false;
    for (int x = 0; x < image.width() && !blue; ++x)
        for (int y = 0; y < image.height() && !blue; ++y)
            blue = image.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);

    image.fill(Qt::white);
    {
        QPainter painter(&image);
        drawHomePageEntry(painter, image.rect(), QStringLiteral("x"), false);
    }
    // Without hover the corner takes the palette's button colour instead of the outline.
    EXPECT_EQ(image.pixelColor(0, 0), QPalette().color(QPalette::Button));
}

} // namespace sonwick::test

namespace sonwick::test {

// The drawn entry is the LAME menu's last: reached from the keyboard it is
// highlighted like under the mouse, and Enter opens the address as a click
// does, once.
TEST(HomePageMenuEntry, KeyboardReachesHighlightsAndOpensIt)
{
    testApplication();
    QAction visit(QStringLiteral("https://lame.sourceforge.io/"));
    int opened = 0;
    QObject::connect(&visit, &QAction::triggered, [&] { ++opened; });
    QMenu menu;
    menu.addAction(QStringLiteral("Switch to Expert Mode"));
    menu.addSeparator();
    // The menu becomes the entry's parent and deletes it, so the test does not delete it.
    auto *entry = new THomePageMenuEntry(&visit, &menu);
    menu.addAction(entry);
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    // The first Down reaches the mode entry and the second skips the separator to the drawn entry.
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Down);
    ASSERT_EQ(menu.activeAction(), entry);
    const QImage image = menu.grab(menu.actionGeometry(entry)).toImage();
    // The keyboard highlight must paint the same fill as the mouse hover.
    EXPECT_EQ(image.pixelColor(2, image.height() / 2), QColor(216, 213, 207));

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &menu, Qt::Key_Return);
    EXPECT_EQ(opened, 1);

    // Popped up again so the mouse path can be checked on the same entry after the key path.
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QPoint centre = menu.actionGeometry(entry).center();
    // The entry is drawn by a child widget of the menu, so the click is sent to that child at the
    // entry's centre, mapped into the child's coordinates.
    QWidget *drawn = menu.childAt(centre);
    ASSERT_NE(drawn, nullptr);
    QTest::mouseClick(drawn, Qt::LeftButton, {}, drawn->mapFrom(&menu, centre));
    // The click opens the address a second time and closes the menu, as a plain action would.
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(menu.isVisible());
}

} // namespace sonwick::test
