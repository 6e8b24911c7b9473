#include "run_windows_fixture.h"

#include "localization/menu_accelerators.h"
#include "localization/string_catalogue.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

QString shippedLangFile(const QString &name)
{
    return QStringLiteral(SONWICK_SOURCE_DIR) + u"/data/lang/"_s + name;
}

class LanguageTest : public RunWindowsTest
{
protected:
    QString langFolder() const { return programFolder + u"/lang"_s; }
    void install(const QString &name)
    {
        ASSERT_TRUE(QFile::copy(shippedLangFile(name), langFolder() + u'/' + name)) << name.toStdString();
    }
    QMenu *langMenu() const { return childOf<QMenu>(*mainWindow, "mnuLang"); }
    QAction *menuEntry(const QString &text) const
    {
        for (QAction *entry : langMenu()->actions()) {
            if (WithoutAccelerator(entry->text()) == text)
                return entry;
        }
        ADD_FAILURE() << "no Language menu entry " << text.toStdString();
        return nullptr;
    }
    // A text of the open language file, for comparing with what is shown.
    static QString german(const char *section, const char *key)
    {
        const QString section16 = QString::fromLatin1(section);
        const QString key16 = QString::fromLatin1(key);
        const QString text = GetLangString(section16, key16, BuiltInText(section16, key16));
        EXPECT_NE(text, BuiltInText(section16, key16)) << key << " is not translated";
        return text;
    }
};

} // namespace

// Switching the language while Expert mode is on relabels all four windows
// at once, and every drop-down list keeps the item chosen in it.
TEST_F(LanguageTest, SwitchingRelabelsAllFourWindowsAndKeepsEveryChoice)
{
    install(u"English.ini"_s);
    install(u"German.ini"_s);
    windows->InitLang(true, 9);
    ASSERT_EQ(langMenu()->actions().size(), 2);
    mainWindow->actSetExpertModeExecute();

    // Every list with a choice other than its first item.
    QHash<QComboBox *, int> chosen;
    for (QComboBox *list : mainWindow->findChildren<QComboBox *>()) {
        if (list->count() > 1 && !list->isEditable()) {
            list->setCurrentIndex(list->count() - 1);
            chosen.insert(list, list->currentIndex());
        }
    }
    ASSERT_FALSE(chosen.isEmpty());
    const QString englishOpenWith = mainWindow->openWithCaption();
    const QString englishFilter = mainWindow->addFilesFilter();

    ASSERT_NE(menuEntry(u"Deutsch"_s), nullptr);
    menuEntry(u"Deutsch"_s)->trigger();
    // The menu may have made its entries afresh.
    EXPECT_TRUE(menuEntry(u"Deutsch"_s)->isChecked());
    EXPECT_FALSE(menuEntry(u"English"_s)->isChecked());

    // The main window, in Expert mode.
    const QString toSimple = german("INPUT_OUTPUT", "actSwitchToSimple");
    EXPECT_EQ(mainAction("actSwitchMode")->text(), toSimple);
    EXPECT_TRUE(
        WithoutAccelerator(childOf<QAction>(*mainWindow, "mnuSwitchMode")->text()).startsWith(toSimple));
    EXPECT_NE(mainWindow->openWithCaption(), englishOpenWith);
    EXPECT_EQ(mainWindow->openWithCaption(), german("MAIN", "OpenWith").replace(u"%s"_s, u"Sonwick 1.0"_s));
    EXPECT_NE(mainWindow->addFilesFilter(), englishFilter) << englishFilter.toStdString();
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        EXPECT_EQ(it.key()->currentIndex(), it.value()) << it.key()->objectName().toStdString();

    // The progress window, with "Abort after current file" fitted to its new caption.
    EXPECT_EQ(progress().actAbort()->text(), german("MAIN", "Abort"));
    EXPECT_EQ(progress().actAbortA()->text(), german("MAIN", "AbortAfterCurrent"));
    EXPECT_EQ(childOf<QLabel>(progress(), "lblFile")->text(), german("MAIN", "lblFile"));
    auto *btnAbortA = childOf<QWidget>(progress(), "btnAbortA");
    auto *btnAbort = childOf<QWidget>(progress(), "btnAbort");
    QString abortA = progress().actAbortA()->text();
    abortA.remove(u'&');
    const int textWidth = QFontMetrics(btnAbortA->font()).horizontalAdvance(abortA);
    EXPECT_EQ(btnAbortA->width(), textWidth + 20);
    EXPECT_EQ(btnAbortA->geometry().right() + 1 + 8, btnAbort->x());

    // The error-log window, its buttons and the labels of new entries.
    EXPECT_EQ(errors().windowTitle(), german("MAIN", "Errors"));
    EXPECT_EQ(childOf<QAbstractButton>(errors(), "btnTerminate")->text(), german("MAIN", "Terminate"));
    EXPECT_EQ(childOf<QAbstractButton>(errors(), "btnSave")->text(), german("MAIN", "SaveErrorLog"));
    windows->errorLog().AddError(u"x"_s, u"Main"_s, u"Encoding"_s);
    EXPECT_TRUE(errors().text().contains(german("MAIN", "Module") + u":  Main"_s));

    // The overwrite question; its caption stays the product's.
    EXPECT_EQ(childOf<QAbstractButton>(query(), "btnYes")->text(), german("MAIN", "btnYes"));
    EXPECT_EQ(childOf<QAbstractButton>(query(), "btnNoToAll")->text(), german("MAIN", "btnNoToAll"));
    EXPECT_EQ(query().windowTitle(), u"Sonwick 1.0"_s);

    // Back to English: the built-in texts again.
    menuEntry(u"English"_s)->trigger();
    EXPECT_EQ(mainAction("actSwitchMode")->text(), u"Switch to Simple Mode"_s);
    EXPECT_EQ(progress().actAbort()->text(), u"Abort"_s);
    EXPECT_EQ(errors().windowTitle(), u"Errors"_s);
    EXPECT_EQ(childOf<QAbstractButton>(query(), "btnYes")->text(), u"&Yes"_s);
}

// A language whose file has gone since start-up: the check mark moves and
// nothing else changes.
TEST_F(LanguageTest, VanishedLanguageFileOnlyMovesTheCheckMark)
{
    install(u"German.ini"_s);
    windows->InitLang(true, 9);
    QFile::remove(langFolder() + u"/German.ini"_s);
    menuEntry(u"Deutsch"_s)->trigger();
    EXPECT_TRUE(menuEntry(u"Deutsch"_s)->isChecked());
    EXPECT_FALSE(IsLangFileOpen());
    EXPECT_EQ(progress().actAbort()->text(), u"Abort"_s);
}

// At the very first start the locale's language file is used when it is
// installed, and Simple mode is set either way.
TEST_F(LanguageTest, FirstStartTakesTheLocalesLanguageAndSimpleMode)
{
    for (const bool germanInstalled : {true, false}) {
        SCOPED_TRACE(germanInstalled);
        CloseLangFile();
        QFile::remove(langFolder() + u"/German.ini"_s);
        if (germanInstalled)
            install(u"German.ini"_s);
        mainWindow->actSetExpertModeExecute();
        windows->InitLang(false, 7);

        EXPECT_FALSE(mainWindow->isExpertMode());
        EXPECT_EQ(IsLangFileOpen(), germanInstalled);
        const QString expected = germanInstalled ? german("MAIN", "Abort") : u"Abort"_s;
        EXPECT_EQ(progress().actAbort()->text(), expected);
        if (germanInstalled) {
            ASSERT_EQ(langMenu()->actions().size(), 1);
            EXPECT_TRUE(langMenu()->actions().first()->isChecked());
            EXPECT_EQ(mainWindow->currentLanguageFile(), langFolder() + u"/German.ini"_s);
        }
    }
}

// The main window announces a language picked in its menu; the other three
// windows follow it.
TEST_F(LanguageTest, RunWindowsFollowTheMainWindowsSwitch)
{
    install(u"German.ini"_s);
    OpenLangFile(langFolder() + u"/German.ini"_s);
    emit mainWindow->languageChanged();
    EXPECT_EQ(progress().actAbort()->text(), german("MAIN", "Abort"));
    EXPECT_EQ(errors().windowTitle(), german("MAIN", "Errors"));
    EXPECT_EQ(childOf<QAbstractButton>(query(), "btnYes")->text(), german("MAIN", "btnYes"));
}

// A language picked after a run names the run's ending and the button that
// now closes the progress window in that language.
TEST_F(LanguageTest, AfterARunTheProgressWindowFollowsTheSwitchToo)
{
    install(u"German.ini"_s);
    windows->InitLang(true, 9);
    addInput(u"one.wav"_s, {u"write-output"_s, u"exit 0"_s});
    ASSERT_TRUE(encodeToEnd());
    ASSERT_EQ(progress().windowTitle(), u"Done"_s);
    ASSERT_EQ(progress().actAbort()->text(), u"Close"_s);

    menuEntry(u"Deutsch"_s)->trigger();
    EXPECT_EQ(progress().windowTitle(), german("MAIN", "Done"));
    EXPECT_EQ(progress().actAbort()->text(), german("MAIN", "Close"));

    // The next run starts with the abort caption and its own title again.
    addInput(u"two.wav"_s, {u"hang"_s});
    mainAction("actEncode")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return windows->run().isActive(); }, 10000));
    EXPECT_EQ(progress().actAbort()->text(), german("MAIN", "Abort"));
    EXPECT_NE(progress().windowTitle(), german("MAIN", "Done"));
}

} // namespace sonwick::test
