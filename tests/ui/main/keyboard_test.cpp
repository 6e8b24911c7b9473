#include "main_window_fixture.h"

#include "localization/lang.h"
#include "localization/menu_accelerators.h"
#include "ui/pages/file_list_view.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QTabBar>
#include <QTest>
#include <QWidgetAction>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

QStringList shippedLangFiles()
{
    const QDir folder(QStringLiteral(SONWICK_SOURCE_DIR "/data/lang"));
    QStringList files;
    for (const QString &name : folder.entryList({u"*.ini"_s}, QDir::Files))
        files.append(folder.filePath(name));
    return files;
}

// The entries of a menu or the menu bar that the keyboard can reach.
QList<QAction *> reachableEntries(const QWidget &menuOrBar)
{
    QList<QAction *> entries;
    for (QAction *entry : menuOrBar.actions()) {
        if (entry->isVisible() && !entry->isSeparator() && !qobject_cast<QWidgetAction *>(entry) &&
            !WithoutAccelerator(entry->text()).trimmed().isEmpty())
            entries.append(entry);
    }
    return entries;
}

// Fails unless every reachable entry has an accelerator and no two share one.
void expectDistinctAccelerators(const QWidget &menuOrBar, const QString &where)
{
    QHash<QChar, QString> taken;
    for (const QAction *entry : reachableEntries(menuOrBar)) {
        const QString text = entry->text();
        const QChar letter = AcceleratorOf(text);
        // "|" has no letter to mark.
        if (!WithoutAccelerator(text).contains(QRegularExpression(u"\\w"_s)))
            continue;
        EXPECT_FALSE(letter.isNull()) << where.toStdString() << ": " << text.toStdString();
        EXPECT_FALSE(taken.contains(letter)) << where.toStdString() << ": " << text.toStdString() << " and "
                                             << taken.value(letter).toStdString();
        taken.insert(letter, text);
    }
}

Qt::Key keyOf(QChar letter)
{
    return Qt::Key(letter.toUpper().unicode());
}

} // namespace

class KeyboardTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        CloseLangFile();
    }
    void TearDown() override
    {
        CloseLangFile();
        MainWindowTest::TearDown();
    }

    // The window shown and active, as a user has it.
    void showActive()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QMenuBar *bar() const { return window->menuBar(); }
    QList<QMenu *> menus() const
    {
        QList<QMenu *> all;
        for (QAction *top : bar()->actions()) {
            if (top->menu())
                all.append(top->menu());
        }
        all.append(control<QMenu>("popLvFiles"));
        return all;
    }
    // Every shipped language listed in the Language menu.
    void listShippedLanguages()
    {
        const QString folder = env->filePath(u"lang"_s);
        QDir().mkpath(folder);
        for (const QString &file : shippedLangFiles())
            ASSERT_TRUE(QFile::copy(file, folder + u'/' + QFileInfo(file).fileName()));
        window->InitLang({folder}, true);
    }
    // Presses Alt and the accelerator of the top menu `name`; returns the menu.
    QMenu *openByKeyboard(const char *name)
    {
        QMenu *menu = control<QMenu>(name);
        const QChar letter = AcceleratorOf(menu->title());
        EXPECT_FALSE(letter.isNull()) << name;
        QTest::keyClick(window.get(), keyOf(letter), Qt::AltModifier);
        return menu;
    }
};

// In every shipped language, in both modes, the menu bar and each menu give
// every entry a letter of its own; the language files keep their texts.
TEST_F(KeyboardTest, EveryMenuHasDistinctAcceleratorsInEveryShippedLanguage)
{
    const QStringList files = shippedLangFiles();
    ASSERT_GE(files.size(), 2);
    listShippedLanguages();
    for (const QString &file : files) {
        OpenLangFile(file);
        window->LoadStrings();
        for (const bool expert : {false, true}) {
            if (expert)
                window->actSetExpertModeExecute();
            else
                window->actSetSimpleModeExecute();
            const QString where = QFileInfo(file).fileName() + (expert ? u" expert"_s : u" simple"_s);
            expectDistinctAccelerators(*bar(), where + u" menu bar"_s);
            for (QMenu *menu : menus())
                expectDistinctAccelerators(*menu, where + u' ' + menu->objectName());
        }
        // The marks are the menu's: the commands and the file keep the text.
        const QString fileMenu = GetLangString(u"MAIN"_s, u"mnuFile"_s, u"File"_s);
        EXPECT_EQ(WithoutAccelerator(control<QMenu>("mnuFile")->title()), fileMenu);
        EXPECT_FALSE(fileMenu.contains(u'&'));
        EXPECT_FALSE(act("actEncode")->text().contains(u'&'));
        EXPECT_EQ(control<QAbstractButton>("btnEncode")->text(), act("actEncode")->text());
    }
}

// A language file that marks a letter itself keeps it; the other entries
// avoid that letter, and "&&" stays a literal ampersand.
TEST_F(KeyboardTest, AnEntrysOwnMarkerWins)
{
    const QString lang = env->filePath(u"Own.ini"_s);
    writeFile(lang, "[INFO]\nLangName=Own\n[MAIN]\nmnuFile=Fi&le\nmnuLame=Lame && more\n"
                    "[INPUT_OUTPUT]\nactSelectAll=&Invert nothing\n");
    OpenLangFile(lang);
    window->LoadStrings();

    EXPECT_EQ(control<QMenu>("mnuFile")->title(), u"Fi&le"_s);
    EXPECT_NE(AcceleratorOf(control<QMenu>("mnuFileList")->title()), u'l');
    EXPECT_NE(AcceleratorOf(control<QMenu>("mnuLang")->title()), u'l');
    const QString lame = control<QMenu>("mnuLame")->title();
    EXPECT_EQ(WithoutAccelerator(lame), u"Lame & more"_s);
    EXPECT_FALSE(AcceleratorOf(lame).isNull());
    expectDistinctAccelerators(*bar(), u"menu bar"_s);

    // In the File list menu "&Invert nothing" keeps its I; Invert selection takes another.
    QMenu *list = control<QMenu>("mnuFileList");
    expectDistinctAccelerators(*list, u"mnuFileList"_s);
    QStringList texts;
    for (QAction *entry : reachableEntries(*list))
        texts.append(entry->text().section(u'\t', 0, 0));
    EXPECT_TRUE(texts.contains(u"&Invert nothing"_s)) << texts.join(u" | "_s).toStdString();

    // Back to the built-in texts: the entry's marker goes with its text.
    CloseLangFile();
    window->LoadStrings();
    EXPECT_EQ(WithoutAccelerator(control<QMenu>("mnuFile")->title()), u"File"_s);
    expectDistinctAccelerators(*list, u"mnuFileList built-in"_s);
}

// Alt and a menu's letter opens it, in English (Alt+F) and in German; a
// letter inside the open menu runs its entry.
TEST_F(KeyboardTest, AltAndTheLetterOpenTheMenuAndTheEntryLetterRunsIt)
{
    listShippedLanguages();
    addFile(u"one.wav"_s);
    addFile(u"two.wav"_s);
    showActive();
    EXPECT_EQ(AcceleratorOf(control<QMenu>("mnuFile")->title()), u'f');

    for (const char *lang : {"", "German.ini"}) {
        SCOPED_TRACE(lang);
        if (*lang) {
            OpenLangFile(QStringLiteral(SONWICK_SOURCE_DIR "/data/lang/") + QLatin1String(lang));
            window->LoadStrings();
        }
        QMenu *file = openByKeyboard("mnuFile");
        ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 2000));
        QTest::keyClick(file, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([file] { return !file->isVisible(); }, 2000));
        // Close the bar's keyboard mode too.
        QTest::keyClick(bar(), Qt::Key_Escape);

        window->fileList()->setSelected(0, false);
        window->fileList()->setSelected(1, false);
        QMenu *list = openByKeyboard("mnuFileList");
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
        QAction *selectAll = nullptr;
        for (QAction *entry : list->actions()) {
            if (WithoutAccelerator(entry->text()).startsWith(act("actSelectAll")->text()))
                selectAll = entry;
        }
        ASSERT_NE(selectAll, nullptr);
        QTest::keyClick(list, keyOf(AcceleratorOf(selectAll->text())));
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->fileList()->selectedCount() == 2; }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
    }
}

// Delete removes the selected rows while the list has the focus, as Ctrl+Del
// does anywhere in the window; in a text box it still deletes text.
TEST_F(KeyboardTest, DeleteRemovesTheSelectedRowsOnlyFromTheList)
{
    for (const char *name : {"a.wav", "b.wav", "c.wav"})
        addFile(QString::fromLatin1(name));
    window->fileList()->setSelected(1, false);
    showActive();

    auto *artist = control<QLineEdit>("edArtist");
    window->pages()->setCurrentWidget(control("tsTag"));
    artist->setText(u"Artist"_s);
    artist->setFocus();
    artist->setCursorPosition(0);
    QTest::keyClick(artist, Qt::Key_Delete);
    EXPECT_EQ(artist->text(), u"rtist"_s);
    EXPECT_EQ(window->fileList()->count(), 3);

    window->pages()->setCurrentWidget(control("tsInOut"));
    window->fileListView()->setFocus();
    QTest::keyClick(window->fileListView(), Qt::Key_Delete);
    ASSERT_EQ(window->fileList()->count(), 1);
    EXPECT_TRUE(window->fileList()->row(0).file.startsWith(u'b'));

    // With nothing selected Delete does nothing; Ctrl+Del works from elsewhere.
    QTest::keyClick(window->fileListView(), Qt::Key_Delete);
    EXPECT_EQ(window->fileList()->count(), 1);
    window->fileList()->setSelected(0, true);
    window->pages()->setCurrentWidget(control("tsTag"));
    auto *tagSwitch = control<QCheckBox>("chAddId3Tag");
    tagSwitch->setFocus();
    QTest::keyClick(tagSwitch, Qt::Key_Delete);
    EXPECT_EQ(window->fileList()->count(), 1);
    QTest::keyClick(tagSwitch, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(window->fileList()->count(), 0);
}

// Tab, Shift+Tab and Ctrl+Tab leave the file list instead of walking its cells.
TEST_F(KeyboardTest, TabKeysLeaveTheFileList)
{
    for (const char *name : {"a.wav", "b.wav", "c.wav"})
        addFile(QString::fromLatin1(name));
    showActive();
    window->pages()->setCurrentWidget(control("tsInOut"));
    QWidget *list = window->fileListView();
    const struct
    {
        const char *label;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.label);
        window->pages()->setCurrentWidget(control("tsInOut"));
        list->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }, 2000));
        QTest::keyClick(list, k.key, k.modifiers);
        EXPECT_FALSE(list->hasFocus());
    }
}

// The arrow keys on the page tabs and Ctrl+Tab reach the pages of the mode
// shown, never the hidden one.
TEST_F(KeyboardTest, TheHiddenModesPageIsOutOfReach)
{
    showActive();
    QTabBar *tabs = window->pages()->tabBar();
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert" : "simple");
        if (expert)
            window->actSetExpertModeExecute();
        else
            window->actSetSimpleModeExecute();
        QWidget *hidden = control(expert ? "tsSimple" : "tsExpert");
        QSet<QWidget *> reached;
        const auto walk = [&](QWidget *receiver, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            window->pages()->setCurrentWidget(control("tsInOut"));
            for (int i = 0; i < 12; ++i) {
                QTest::keyClick(receiver, key, modifiers);
                reached.insert(currentPage());
            }
        };
        tabs->setFocus();
        walk(tabs, Qt::Key_Right, Qt::NoModifier);
        walk(tabs, Qt::Key_Left, Qt::NoModifier);
        walk(window->pages(), Qt::Key_Tab, Qt::ControlModifier);
        walk(window->pages(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(reached.contains(hidden));
        for (const char *page :
             {"tsInOut", expert ? "tsExpert" : "tsSimple", "tsTag", "tsOptions", "tsAbout"})
            EXPECT_TRUE(reached.contains(control(page))) << page;
        EXPECT_EQ(window->isExpertMode(), expert);
    }
}

// Some desktop styles let the arrow keys stop on disabled entries of the bar.
class DisabledEntriesReachableStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Walking the menu bar with the arrow keys meets the menus and Help only: no
// hidden View menu, no divider, in any style; Alt with View's letter opens nothing.
TEST_F(KeyboardTest, TheMenuBarsKeyboardPathHoldsOnlyItsMenus)
{
    showActive();
    DisabledEntriesReachableStyle permissive;
    for (QStyle *style : {static_cast<QStyle *>(nullptr), static_cast<QStyle *>(&permissive)}) {
        SCOPED_TRACE(style ? "disabled entries reachable" : "default style");
        if (style)
            bar()->setStyle(style);
        QMenu *file = openByKeyboard("mnuFile");
        ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 2000));
        QStringList path;
        for (int i = 0; i < 7; ++i) {
            QAction *active = bar()->activeAction();
            ASSERT_NE(active, nullptr);
            path << WithoutAccelerator(active->text());
            QWidget *receiver = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                  : static_cast<QWidget *>(bar());
            QTest::keyClick(receiver, Qt::Key_Right);
        }
        const QStringList expected = {u"File"_s, u"File list"_s, u"Language"_s, u"LAME"_s,
                                      u"Help"_s, u"File"_s,      u"File list"_s};
        EXPECT_EQ(path, expected) << path.join(u" | "_s).toStdString();
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QTest::keyClick(bar(), Qt::Key_Escape);
    }
    bar()->setStyle(nullptr);

    QMenu *view = control<QMenu>("mnuView");
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    QTest::qWait(100);
    EXPECT_FALSE(view->isVisible());
}

} // namespace sonwick::test
