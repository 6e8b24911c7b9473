/*
 * Checks through Qt's accessibility layer that each control a screen reader can reach reports the
 * role, name, value and checked state that match what the window shows. expectedRole picks the
 * role a widget's class should have, and shownValue gives the text the user sees.
 * expectEveryControlAnnounced walks the visible, tab-reachable children of one window and compares
 * each accessible interface against both. AccessibilityTest::walkMainWindow brings each visible
 * page, and each inner Expert page, to the front before that walk. Both tests switch to German by
 * copying German.ini into the program's lang folder, calling InitLang and triggering the language
 * menu's only action.
 */
#include "run_windows_fixture.h"

#include "localization/menu_accelerators.h"
#include "ui/controls/tick_slider.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

// The role screen readers must hear for a control, by what it is.
QAccessible::Role expectedRole(const QWidget *control)
{
    // Radio buttons and check boxes are QAbstractButtons too, so they, and a push button with a
    // menu, must be tested before the generic button case below; otherwise they would be expected
    // to report plain Button.
    if (qobject_cast<const QRadioButton *>(control))
        return QAccessible::RadioButton;
    if (qobject_cast<const QCheckBox *>(control))
        return QAccessible::CheckBox;
    // A button that opens a menu says so.
    if (const auto *push = qobject_cast<const QPushButton *>(control); push && push->menu())
        return QAccessible::ButtonMenu;
    if (qobject_cast<const QAbstractButton *>(control))
        return QAccessible::Button;
    if (qobject_cast<const QComboBox *>(control))
        return QAccessible::ComboBox;
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control))
        return QAccessible::EditableText;
    if (qobject_cast<const QSlider *>(control))
        return QAccessible::Slider;
    if (qobject_cast<const QTabBar *>(control))
        return QAccessible::PageTabList;
    // The file list and any other item view are expected to report Table.
    if (qobject_cast<const QAbstractItemView *>(control))
        return QAccessible::Table;
    // NoRole marks a widget class this mapping does not cover, and the caller reports it as an
    // unknown control instead of passing it silently.
    return QAccessible::NoRole;
}

// The value a user sees on a control, as a screen reader must say it.
QString shownValue(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentText();
    // The slider's raw position is not what the user reads; shownValue converts it, so raw 8 is
    // expected to be announced as 80, as the second test checks.
    if (const auto *slider = qobject_cast<const TTickSlider *>(control))
        return QString::number(slider->shownValue(slider->value()));
    // An empty result means the control has no shown value, and the caller then skips the value
    // comparison.
    return {};
}

// Every control of `window` the keyboard can reach, as a screen reader
// finds it: its real role, a name, and the value the user sees.
void expectEveryControlAnnounced(QWidget &window, const QString &where)
{
    int checked = 0;
    for (QWidget *control : window.findChildren<QWidget *>()) {
        // Only controls a keyboard user can land on count: those hidden relative to the window,
        // those without tab focus and those that hand focus to a proxy are skipped.
        if (!control->isVisibleTo(&window) || !(control->focusPolicy() & Qt::TabFocus) ||
            control->focusProxy())
            continue;
        if (qobject_cast<QLineEdit *>(control->parentWidget()) ||
            qobject_cast<QComboBox *>(control->parentWidget()))
            continue; // the edit box inside an editable list
        // The failure label joins the page path, object name and class name, for example "English
        // simple tsTag edArtist (QLineEdit)".
        const std::string what = (where + u' ' + control->objectName() + u" ("_s +
                                  QString::fromLatin1(control->metaObject()->className()) + u')')
                                     .toStdString();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        // ASSERT inside a void function returns from the whole walk, so one control without an
        // interface stops the checks of the rest of that window.
        ASSERT_NE(iface, nullptr) << what;
        const QAccessible::Role role = expectedRole(control);
        EXPECT_NE(role, QAccessible::NoRole) << what << ": a control the test does not know";
        EXPECT_EQ(iface->role(), role) << what;
        if (role == QAccessible::PageTabList) {
            // The tabs carry the names.
            for (int i = 0; i < iface->childCount(); ++i)
                EXPECT_FALSE(iface->child(i)->text(QAccessible::Name).trimmed().isEmpty())
                    << what << " tab " << i;
        } else {
            // Trimming makes a name made only of spaces count as missing.
            EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << what;
        }
        const QString value = shownValue(control);
        if (!value.isEmpty()) {
            EXPECT_EQ(iface->text(QAccessible::Value), value) << what;
        }
        // Only checkable buttons are compared, so an option that reads as checked while unticked,
        // or the other way round, fails.
        if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable()) {
            EXPECT_EQ(iface->state().checked, button->isChecked()) << what;
        }
        ++checked;
    }
    // A walk that finds nothing fails, so a page switch that leaves no reachable control cannot
    // pass unnoticed.
    EXPECT_GT(checked, 0) << where.toStdString();
}

QString accessibleName(QWidget *control)
{
    // Assumes the control has an accessible interface; a null one here would crash rather than
    // fail.
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

} // namespace

class AccessibilityTest : public RunWindowsTest
{
protected:
    QTabWidget *pages() const { return mainWindow->pages(); }
    // The main window with each page in front, and on the Expert page each
    // of its inner pages.
    void walkMainWindow(const QString &mode)
    {
        auto *inner = childOf<QTabWidget>(*mainWindow, "pcLame");
        for (int i = 0; i < pages()->count(); ++i) {
            // Hidden tabs are skipped because their controls could not be in front to be checked.
            if (!pages()->isTabVisible(i))
                continue;
            pages()->setCurrentIndex(i);
            const QString page = mode + u' ' + pages()->widget(i)->objectName();
            // Only the inner page in front has visible controls, so the Expert page is walked once
            // for each tab of pcLame.
            if (pages()->widget(i)->objectName() == u"tsExpert"_s) {
                for (int j = 0; j < inner->count(); ++j) {
                    inner->setCurrentIndex(j);
                    expectEveryControlAnnounced(*mainWindow, page + u'/' + inner->widget(j)->objectName());
                }
            } else {
                expectEveryControlAnnounced(*mainWindow, page);
            }
        }
    }
};

// Every window, in both modes and on every page, in English and German.
TEST_F(AccessibilityTest, EveryControlReportsItsRoleNameAndValue)
{
    QDir().mkpath(programFolder + u"/lang"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(SONWICK_SOURCE_DIR "/data/lang/German.ini"),
                            programFolder + u"/lang/German.ini"_s));
    // After the copy, InitLang sets up the languages again, so the language menu is expected to
    // hold exactly one entry, German.
    windows->InitLang(true, 9);
    mainWindow->fileList()->AddFiles({env->filePath(u"x.wav"_s)});
    mainWindow->show();
    // English is walked first; triggering German then leaves it in force for the separate windows
    // checked in the same pass.
    for (const bool german : {false, true}) {
        if (german) {
            QMenu *languages = childOf<QMenu>(*mainWindow, "mnuLang");
            ASSERT_EQ(languages->actions().size(), 1);
            languages->actions().constFirst()->trigger();
        }
        const QString lang = german ? u"German"_s : u"English"_s;
        mainWindow->actSetSimpleModeExecute();
        walkMainWindow(lang + u" simple"_s);
        mainWindow->actSetExpertModeExecute();
        walkMainWindow(lang + u" expert"_s);
        for (QWidget *window : {static_cast<QWidget *>(&progress()), static_cast<QWidget *>(&errors()),
                                static_cast<QWidget *>(&query())}) {
            // Each window is shown only for its walk and hidden again, so the next one starts from
            // the same state.
            window->show();
            expectEveryControlAnnounced(*window, lang + u' ' + window->objectName());
            window->hide();
        }
    }
}

// The controls the screen reader got wrong before: options drawn as radio
// buttons, tag boxes without a name, the quality scale's value; the names
// follow the language.
TEST_F(AccessibilityTest, OptionsTagBoxesAndTheQualityScaleSayWhatTheWindowShows)
{
    for (const char *name : {"rbLamePresets", "rbLameCustom", "rbFreeBitstream", "rbOutIn", "rbUseBelow"}) {
        auto *option = childOf<QRadioButton>(*mainWindow, name);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(option);
        EXPECT_EQ(iface->role(), QAccessible::RadioButton) << name;
        EXPECT_EQ(iface->text(QAccessible::Name), WithoutAccelerator(option->text())) << name;
        EXPECT_TRUE(iface->state().checkable) << name;
        EXPECT_EQ(iface->state().checked, option->isChecked()) << name;
    }
    // Pressing it through the screen reader chooses it and clears the other.
    auto *useBelow = childOf<QRadioButton>(*mainWindow, "rbUseBelow");
    QAccessibleInterface *useBelowIface = QAccessible::queryAccessibleInterface(useBelow);
    // Pressing through the action interface, not by clicking, checks that the accessible press
    // really selects the option.
    useBelowIface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(useBelow->isChecked());
    EXPECT_FALSE(childOf<QRadioButton>(*mainWindow, "rbOutIn")->isChecked());
    // The accessible state must follow the change too, not only the widget.
    EXPECT_TRUE(useBelowIface->state().checked);

    const std::pair<const char *, const char *> labelled[] = {
        {"edArtist", "lblArtist"},  {"edTitle", "lblTitle"},           {"cbGenres", "lblGenre"},
        {"cbYear", "lblYear"},      {"meComment", "lblComment"},       {"lvFiles", "lblInputFiles"},
        {"cbPresets", "lblPreset"}, {"edAbrBitrate", "lblABRBitrate"}, {"edUserParams", "lblUserParams"},
    };
    // A list says its text as its name; its label comes as the list's label
    // (how screen readers on Linux read lists).
    const auto expectLabelNames = [&](const char *lang) {
        for (const auto &[control, label] : labelled) {
            QWidget *widget = childOf<QWidget>(*mainWindow, control);
            QLabel *caption = childOf<QLabel>(*mainWindow, label);
            // Combo boxes are checked through their Label relation instead of their name,
            // following the comment above this lambda.
            if (qobject_cast<QComboBox *>(widget)) {
                const auto relations =
                    QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
                ASSERT_FALSE(relations.isEmpty()) << lang << ' ' << control;
                EXPECT_EQ(relations.constFirst().first->text(QAccessible::Name).trimmed(),
                          caption->text().trimmed())
                    << lang << ' ' << control;
            } else {
                EXPECT_EQ(accessibleName(widget).trimmed(), caption->text().trimmed())
                    << lang << ' ' << control;
            }
        }
    };
    expectLabelNames("English");

    auto *quality = childOf<TTickSlider>(*mainWindow, "tbSimpleQuality");
    // The scale's raw steps are shown times ten: raw 8 reads as 80, the range 10 to 100 maps to
    // raw 1 to 10, and setting the accessible value 30 must move the slider to 3 and update the
    // label.
    quality->setValue(8);
    QAccessibleValueInterface *value = QAccessible::queryAccessibleInterface(quality)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 80);
    EXPECT_EQ(childOf<QLabel>(*mainWindow, "lblSimpleQualityValue")->text(), u"80"_s);
    EXPECT_EQ(value->minimumValue().toInt(), 10);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    value->setCurrentValue(30);
    EXPECT_EQ(quality->value(), 3);
    EXPECT_EQ(childOf<QLabel>(*mainWindow, "lblSimpleQualityValue")->text(), u"30"_s);

    // In German the names are the German captions.
    QDir().mkpath(programFolder + u"/lang"_s);
    // This test copies the language file itself, because the first test's copy is not relied on
    // here.
    ASSERT_TRUE(QFile::copy(QStringLiteral(SONWICK_SOURCE_DIR "/data/lang/German.ini"),
                            programFolder + u"/lang/German.ini"_s));
    windows->InitLang(true, 9);
    childOf<QMenu>(*mainWindow, "mnuLang")->actions().constFirst()->trigger();
    // The English caption must not survive the switch, so an untranslated name fails even before
    // the label comparison.
    EXPECT_NE(accessibleName(childOf<QWidget>(*mainWindow, "edArtist")), u"Artist :"_s);
    expectLabelNames("German");
    // A button's name must follow its action's text, which is translated with the menus.
    EXPECT_EQ(accessibleName(childOf<QWidget>(*mainWindow, "btnAddFiles")),
              mainAction("actAddFiles")->text());
}

} // namespace sonwick::test
