/*
 * Behaviour tests of the main window built by MainWindowTest; each checks one rule that ties
 * controls, actions, settings and the command-line preview together. Most drive the window as a
 * user would, clicking or setting controls found by object name, then read back control states,
 * window->settings() and preview(), the text of the command-line box. Tests that read the expert
 * command line switch to expert mode and call InitControls first, since the preview follows the
 * mode. File-list tests show the window at a fixed size so the views have real geometry, and the
 * centring function is also checked alone with plain sizes.
 */
#include "main_window_fixture.h"

#include "localization/lang.h"
#include "localization/menu_accelerators.h"
#include "localization/string_catalogue.h"
#include "settings/encoder_settings.h"
#include "ui/controls/centering_host.h"
#include "ui/controls/simple_scale.h"
#include "ui/main_window/program_options_view.h"
#include "ui/main_window/settings_files.h"
#include "ui/pages/file_list_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSlider>
#include <QUrl>
#include <QtCore/qtestsupport_core.h>

#include <stdexcept>

#include <sys/stat.h>

namespace sonwick::test {

namespace {

// Tries each widget kind in turn and returns the text that kind shows; any other kind gives an
// empty string, so an unexpected control shows up as a mismatch.
QString shownText(QObject *object)
{
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(object))
        return group->title();
    if (auto *label = qobject_cast<QLabel *>(object))
        return label->text();
    // Menus show their entries with an accelerator the language file does not hold.
    if (auto *menu = qobject_cast<QMenu *>(object))
        return WithoutAccelerator(menu->title());
    if (auto *command = qobject_cast<QAction *>(object))
        return WithoutAccelerator(command->text());
    return {};
}

} // namespace

// Every text of the window's catalogue lands on a control of that name, and
// every control shows its built-in text before any language is applied.
TEST_F(MainWindowTest, EveryCatalogueControlExistsWithItsBuiltInText)
{
    for (const CatalogueEntry &entry : CatalogueRows(CatalogueWindow::Main)) {
        // Rows with no object name or a name starting with dlg are not looked up under the window.
        if (entry.objectName.isEmpty() || entry.objectName.startsWith(QLatin1String("dlg")))
            continue;
        QObject *target = window->findChild<QObject *>(entry.objectName);
        ASSERT_NE(target, nullptr) << entry.objectName.toStdString();
        if (entry.target == TextTarget::Caption || entry.target == TextTarget::Action) {
            QString expected = entry.builtIn;
            // A text read with a leading blank is shown with one, so the expectation gains a space
            // unless the built-in text has it already: built-in Abc is expected as " Abc".
            if (entry.reading == TextReading::LookedUpLeadingBlank && !expected.startsWith(QLatin1Char(' ')))
                expected.prepend(QLatin1Char(' '));
            EXPECT_EQ(shownText(target), expected) << entry.objectName.toStdString();
        }
        // List items are checked by position: entry.index picks the combo item that must hold the
        // built-in text.
        if (entry.target == TextTarget::Item) {
            auto *list = qobject_cast<QComboBox *>(target);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->itemText(entry.index), entry.builtIn) << entry.key.toStdString();
        }
    }
}

TEST_F(MainWindowTest, EverySettingHasItsControlShowingTheFirstStartValue)
{
    for (const QString &name : SettingControlNames())
        EXPECT_NE(window->findChild<QWidget *>(name), nullptr) << name.toStdString();
    // The whole settings value must equal the first-start defaults; the control checks below show
    // those values reached the widgets.
    EXPECT_EQ(window->settings(), FirstStartSettings());
    EXPECT_EQ(control<QComboBox>("cbPresets")->currentIndex(), 1);
    EXPECT_EQ(control<QLineEdit>("edTonality")->text(), QStringLiteral("8.8717"));
    EXPECT_EQ(control<QLineEdit>("edAbrBitrate")->text(), QStringLiteral("192"));
    EXPECT_TRUE(control<QRadioButton>("rbSimpleQuality")->isChecked());
    EXPECT_EQ(control<QLabel>("lblSimpleBitrateValue")->text(), QStringLiteral("192"));
    EXPECT_EQ(control<QLabel>("lblSimpleQualityValue")->text(), QStringLiteral("80"));
}

TEST_F(MainWindowTest, StartsInSimpleModeOnInputOutputAtMinimumSize)
{
    EXPECT_EQ(currentPage(), control("tsInOut"));
    EXPECT_TRUE(tabShown("tsSimple"));
    EXPECT_FALSE(tabShown("tsExpert"));
    EXPECT_EQ(window->minimumSize(), QSize(474, 474));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sonwick 1.0"));
    EXPECT_EQ(act("actSwitchMode")->text(), QStringLiteral("Switch to Expert Mode"));
}

TEST_F(MainWindowTest, ActionStatesFollowRowsAndSelection)
{
    // Actions fall into two groups: those that need any row in the list and those that need a
    // selected row.
    const char *needRows[] = {"actSelectAll", "actInvertSelection", "actSaveFileList"};
    const char *needSelection[] = {"actRemoveSelected", "actSaveBat", "actEncode"};
    for (const char *name : needRows)
        EXPECT_FALSE(act(name)->isEnabled()) << name;
    for (const char *name : needSelection)
        EXPECT_FALSE(act(name)->isEnabled()) << name;
    // Buttons and menu entries follow their actions.
    EXPECT_FALSE(control("btnRemoveSelected")->isEnabled());
    EXPECT_FALSE(control("btnEncode")->isEnabled());
    EXPECT_FALSE(window->findChild<QAction *>(QStringLiteral("mnuSaveBat"))->isEnabled());
    EXPECT_FALSE(window->findChild<QAction *>(QStringLiteral("popSaveFileList"))->isEnabled());

    addFile(QStringLiteral("a.wav")); // a new row is selected
    for (const char *name : needRows)
        EXPECT_TRUE(act(name)->isEnabled()) << name;
    for (const char *name : needSelection)
        EXPECT_TRUE(act(name)->isEnabled()) << name;
    EXPECT_TRUE(control<QAbstractButton>("btnEncode")->isEnabled());
    EXPECT_TRUE(window->findChild<QAction *>(QStringLiteral("mnuSaveBat"))->isEnabled());

    // Inverting the only selected row leaves one unselected row, which splits the groups: the row
    // actions stay on while the selection actions turn off.
    act("actInvertSelection")->trigger(); // nothing selected, one row
    EXPECT_TRUE(act("actSelectAll")->isEnabled());
    for (const char *name : needSelection)
        EXPECT_FALSE(act(name)->isEnabled()) << name;

    // A selection made in the view reaches the model and the actions.
    window->fileListView()->selectRow(0);
    EXPECT_TRUE(window->fileList()->isSelected(0));
    EXPECT_TRUE(act("actEncode")->isEnabled());

    // Removing the selected only row empties the list, so the row actions turn off too.
    act("actRemoveSelected")->trigger();
    EXPECT_EQ(window->fileList()->count(), 0);
    EXPECT_FALSE(act("actSelectAll")->isEnabled());
}

TEST_F(MainWindowTest, ActionsCarryTheirShortcuts)
{
    const std::pair<const char *, QKeySequence> cases[] = {
        {"actSetSimpleMode", QKeySequence(Qt::Key_F9)},
        {"actSetExpertMode", QKeySequence(Qt::Key_F10)},
        {"actSwitchMode", QKeySequence(Qt::Key_F11)},
        {"actShowHideErrors", QKeySequence(Qt::Key_F12)},
        {"actAddFiles", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"actRemoveSelected", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"actSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"actInvertSelection", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"actMinimizeToTray", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"actSavePreset", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S)},
        {"actLoadPreset", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_O)},
        {"actSaveBat", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_B)},
    };
    for (const auto &[name, keys] : cases) {
        EXPECT_EQ(act(name)->shortcut(), keys) << name;
        // Bound to the window, so the keys work on every page.
        EXPECT_TRUE(window->actions().contains(act(name))) << name;
        EXPECT_EQ(act(name)->shortcutContext(), Qt::WindowShortcut) << name;
    }
}

// F9, F10 and F11 pressed on each page, in each mode.
TEST_F(MainWindowTest, ModeKeysFromEveryPage)
{
    // One case: the starting mode and page, the key pressed, and the mode and page expected after
    // it.
    struct Case
    {
        bool startExpert;
        const char *page; // the page in front before the key ("settings": the mode's page)
        Qt::Key key;
        bool expertAfter;
        const char *pageAfter;
    };
    // F11 toggles the mode, F10 always chooses expert and F9 simple; if the old mode's settings
    // page was in front the new mode's page replaces it, any other page stays in front.
    const Case cases[] = {
        {false, "settings", Qt::Key_F11, true, "tsExpert"},
        {false, "settings", Qt::Key_F10, true, "tsExpert"},
        {false, "settings", Qt::Key_F9, false, "tsSimple"},
        {true, "settings", Qt::Key_F11, false, "tsSimple"},
        {true, "settings", Qt::Key_F9, false, "tsSimple"},
        {true, "settings", Qt::Key_F10, true, "tsExpert"},
        {false, "tsInOut", Qt::Key_F10, true, "tsInOut"},
        {true, "tsInOut", Qt::Key_F9, false, "tsInOut"},
        {false, "tsTag", Qt::Key_F11, true, "tsTag"},
        {true, "tsOptions", Qt::Key_F11, false, "tsOptions"},
        {false, "tsAbout", Qt::Key_F10, true, "tsAbout"},
        {true, "tsAbout", Qt::Key_F9, false, "tsAbout"},
    };
    // The action a key is bound to (the binding itself is checked above).
    const auto pressKey = [this](Qt::Key key) {
        // Triggers the first window action whose shortcut is exactly this key; a key with no
        // action records a failure and the loop goes on.
        for (QAction *command : window->actions()) {
            if (command->shortcut() == QKeySequence(key)) {
                command->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no action for key " << key;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " key " << c.key << " expert " << c.startExpert);
        // Each case sets its own start mode, so no case depends on where the previous one ended.
        if (c.startExpert)
            window->actSetExpertModeExecute();
        else
            window->actSetSimpleModeExecute();
        // "settings" means the start mode's own page: startExpert true gives tsExpert, false gives
        // tsSimple.
        const char *page =
            std::string_view(c.page) == "settings" ? (c.startExpert ? "tsExpert" : "tsSimple") : c.page;
        window->pages()->setCurrentWidget(control(page));
        pressKey(c.key);
        EXPECT_EQ(window->isExpertMode(), c.expertAfter);
        EXPECT_EQ(tabShown("tsExpert"), c.expertAfter);
        EXPECT_EQ(tabShown("tsSimple"), !c.expertAfter);
        EXPECT_EQ(currentPage(), control(c.pageAfter));
        // The switch button names the mode the user would switch to, the opposite of the current
        // one.
        EXPECT_EQ(control<QAbstractButton>("btnSwitchMode")->text(),
                  c.expertAfter ? QStringLiteral("Switch to Simple Mode")
                                : QStringLiteral("Switch to Expert Mode"));
    }
}

TEST_F(MainWindowTest, ModeDecidesTheCommandLine)
{
    window->actSetExpertModeExecute();
    window->InitControls();
    // Expert mode builds the line from the first-start preset settings; after the switch the line
    // comes from the simple page's quality instead.
    EXPECT_EQ(preview(),
              QStringLiteral("/usr/bin/lame --preset standard --vbr-new -q2 <input_file> <output_file>"));
    act("actSwitchMode")->trigger();
    EXPECT_EQ(preview(), QStringLiteral("/usr/bin/lame -V 2 --vbr-new <input_file> <output_file>"));
}

TEST_F(MainWindowTest, DisablingAthGreysTheOtherAthControlsAndKeepsTheirValues)
{
    // Two ATH checks turned on and a list changed give non-default values that must survive
    // disabling ATH.
    control<QCheckBox>("chAthType")->click();
    control<QCheckBox>("chAthLower")->click();
    control<QComboBox>("cbAthType")->setCurrentIndex(1);
    const char *checks[] = {"chAthShort", "chAthOnly",   "chAthType",
                            "chAthLower", "chAthAAType", "chAthAASensitivity"};
    const char *boxes[] = {"cbAthType",   "edAthLower",         "udAthLower",
                           "cbAthAAType", "edAthAASensitivity", "udAthAASensitivity"};
    EXPECT_TRUE(control("cbAthType")->isEnabled());
    EXPECT_TRUE(control("edAthLower")->isEnabled());
    EXPECT_FALSE(control("cbAthAAType")->isEnabled()); // its check is off

    // Disabling ATH greys every other ATH check and box but leaves their checked states, list
    // index and stored setting alone.
    control<QCheckBox>("chAthDisable")->click();
    for (const char *name : checks)
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    for (const char *name : boxes)
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    EXPECT_TRUE(control<QCheckBox>("chAthType")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("chAthLower")->isChecked());
    EXPECT_EQ(control<QComboBox>("cbAthType")->currentIndex(), 1);
    EXPECT_TRUE(window->settings().chAthType);

    // Enabling again brings back each control's own rule: a box returns only where its check is
    // on, so cbAthAAType stays grey.
    control<QCheckBox>("chAthDisable")->click();
    for (const char *name : checks)
        EXPECT_TRUE(control(name)->isEnabled()) << name;
    EXPECT_TRUE(control("cbAthType")->isEnabled());
    EXPECT_TRUE(control("edAthLower")->isEnabled());
    EXPECT_FALSE(control("cbAthAAType")->isEnabled());
}

TEST_F(MainWindowTest, SettingsTypeOptionsAreOneChoiceAcrossPanels)
{
    // The three settings-type options sit in different panels yet act as one group: choosing free
    // bitstream unchecks the others and disables preset and custom controls.
    control<QRadioButton>("rbFreeBitstream")->click();
    EXPECT_TRUE(control<QRadioButton>("rbFreeBitstream")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("rbLamePresets")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("rbLameCustom")->isChecked());
    EXPECT_TRUE(control("edFreeBitstream")->isEnabled());
    EXPECT_TRUE(control("udFreeBitstream")->isEnabled());
    EXPECT_FALSE(control("cbPresets")->isEnabled());
    EXPECT_FALSE(control("edAbrBitrate")->isEnabled());
    EXPECT_FALSE(control("gbVBRParams")->isEnabled());

    // Clicking the chosen option again leaves it chosen.
    control<QRadioButton>("rbFreeBitstream")->click();
    EXPECT_TRUE(control<QRadioButton>("rbFreeBitstream")->isChecked());
    EXPECT_EQ(window->settings().SettingsType, SettingsTypeChoice::rbFreeBitstream);

    // The bitrate-type options act only under custom settings: ABR enables both its bitrate and
    // the VBR group, CBR disables the group and enables the CBR bitrate.
    control<QRadioButton>("rbLameCustom")->click();
    control<QRadioButton>("rbAbr")->click();
    EXPECT_FALSE(control<QRadioButton>("rbFreeBitstream")->isChecked());
    EXPECT_TRUE(control("edAbrBitrate")->isEnabled());
    EXPECT_TRUE(control("gbVBRParams")->isEnabled());
    control<QRadioButton>("rbCbr")->click();
    EXPECT_FALSE(control("gbVBRParams")->isEnabled());
    EXPECT_TRUE(control("cbCbrBitrate")->isEnabled());
}

TEST_F(MainWindowTest, VbrQualityAndRangeKeepOneOn)
{
    control<QRadioButton>("rbLameCustom")->click();
    // Quality starts off, and one click turns it on.
    control<QCheckBox>("chVbrQuality")->click();
    EXPECT_TRUE(control<QCheckBox>("chVbrQuality")->isChecked());
    // With the bitrate range on, quality may be turned off because one of the two stays on; its
    // list greys while the range lists are enabled.
    control<QCheckBox>("chVbrMinMax")->click();
    control<QCheckBox>("chVbrQuality")->click();
    EXPECT_FALSE(control<QCheckBox>("chVbrQuality")->isChecked());
    EXPECT_FALSE(control("cbVbrQuality")->isEnabled());
    EXPECT_TRUE(control("cbVbrMinBitrate")->isEnabled());
}

// The preview follows every kind of control: options, lists, checks, texts,
// number boxes and the preview's own choice.
TEST_F(MainWindowTest, PreviewFollowsEveryChange)
{
    window->actSetExpertModeExecute();
    window->InitControls();
    const QString start =
        QStringLiteral("/usr/bin/lame --preset standard --vbr-new -q2 <input_file> <output_file>");
    EXPECT_EQ(preview(), start);

    // Index 10 of the algorithm quality list removes the -q switch altogether.
    control<QComboBox>("cbAlgorithmQuality")->setCurrentIndex(10);
    EXPECT_EQ(preview(),
              QStringLiteral("/usr/bin/lame --preset standard --vbr-new <input_file> <output_file>"));
    control<QRadioButton>("rbJointStereo")->click();
    EXPECT_TRUE(preview().contains(QStringLiteral(" -m j ")));
    control<QCheckBox>("chCrc")->click();
    EXPECT_TRUE(preview().contains(QStringLiteral(" -p ")));
    control<QRadioButton>("rbFreeBitstream")->click();
    // Moving the caret to the end makes the insert append a digit to the current 192.
    control<QLineEdit>("edFreeBitstream")->end(false);
    control<QLineEdit>("edFreeBitstream")->insert(QStringLiteral("0")); // "1920" is out of bounds
    // The out-of-range text is not used: the preview keeps the last valid 192, and the box is
    // flagged through its textUnused property.
    EXPECT_TRUE(preview().contains(QStringLiteral("--freeformat -b 192 ")));
    EXPECT_TRUE(control<QLineEdit>("edFreeBitstream")->property("textUnused").toBool());
    control<QLineEdit>("edUserParams")->setText(QStringLiteral("--silent"));
    EXPECT_TRUE(preview().endsWith(QStringLiteral(" --silent <input_file> <output_file>")));
    // Decoding replaces every encoding switch with --decode but keeps the user's own parameters.
    control<QRadioButton>("rbCLDecoding")->click();
    EXPECT_EQ(preview(), QStringLiteral("/usr/bin/lame --decode --silent <input_file> <output_file>"));
}

TEST_F(MainWindowTest, NumberBoxKeepsItsLastValidNumber)
{
    control<QRadioButton>("rbLameCustom")->click();
    control<QRadioButton>("rbAbr")->click();
    auto *edit = control<QLineEdit>("edAbrBitrate");
    // A text that is not a number is stored as typed while the number keeps its last valid value,
    // so the settings hold both.
    edit->setText(QStringLiteral("abc"));
    EXPECT_EQ(window->settings().udAbrBitrate.number, 192);
    EXPECT_EQ(window->settings().udAbrBitrate.text, QStringLiteral("abc"));
    window->actSetExpertModeExecute();
    window->InitControls();
    // The preview uses the stored number, not the text.
    EXPECT_TRUE(preview().contains(QStringLiteral("--abr 192 ")));
    edit->setText(QStringLiteral("128"));
    EXPECT_EQ(window->settings().udAbrBitrate.number, 128);
}

TEST_F(MainWindowTest, SimplePageValuesAndRules)
{
    auto *bitrateScale = qobject_cast<TSimpleScale *>(control("pbox"));
    auto *qualityScale = qobject_cast<TSimpleScale *>(control("pboxq"));
    ASSERT_TRUE(bitrateScale && qualityScale);
    // Exactly one scale is active, following which simple option is chosen; quality is chosen at
    // first start.
    EXPECT_FALSE(bitrateScale->targetActive());
    EXPECT_TRUE(qualityScale->targetActive());
    control<QRadioButton>("rbSimpleBitrate")->click();
    EXPECT_TRUE(bitrateScale->targetActive());
    EXPECT_FALSE(qualityScale->targetActive());
    auto *bitrate = control<QSlider>("tbSimpleBitrate");
    EXPECT_TRUE(control("chSimpleCbr")->isEnabled());
    EXPECT_FALSE(control("tbSimpleQuality")->isEnabled());
    // The CBR check follows the slider: it greys at 200 and comes back at 192.
    bitrate->setValue(200);
    EXPECT_EQ(control<QLabel>("lblSimpleBitrateValue")->text(), QStringLiteral("200"));
    EXPECT_FALSE(control("chSimpleCbr")->isEnabled());
    bitrate->setValue(192);
    EXPECT_TRUE(control("chSimpleCbr")->isEnabled());
    control<QRadioButton>("rbSimpleQuality")->click();
    EXPECT_FALSE(control("gbSimpleBitrate")->isEnabled());
    // The label shows ten times the slider and -V is ten minus it: value 1 shows 10 and gives -V
    // 9, while the first-start label 80 matches the -V 2 seen in simple mode.
    control<QSlider>("tbSimpleQuality")->setValue(1);
    EXPECT_EQ(control<QLabel>("lblSimpleQualityValue")->text(), QStringLiteral("10"));
    EXPECT_EQ(preview(), QStringLiteral("/usr/bin/lame -V 9 --vbr-new <input_file> <output_file>"));
}

TEST_F(MainWindowTest, TagPageFollowsAddTagAndAutoNumbering)
{
    EXPECT_TRUE(control("edArtist")->isEnabled());
    EXPECT_FALSE(control("cbTrackNo")->isEnabled()); // auto numbering is on
    control<QCheckBox>("chAutoNumbering")->click();
    EXPECT_TRUE(control("cbTrackNo")->isEnabled());
    EXPECT_TRUE(control("cbTrackNo2")->isEnabled());
    // Turning the tag off greys every tag field and the filename action and button, but not the
    // tag check itself, so it can be turned on again.
    control<QCheckBox>("chAddId3Tag")->click();
    for (const char *name : {"edArtist", "edTitle", "meComment", "cbGenres", "cbTrackNo", "chAddEncoderInfo"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    EXPECT_FALSE(act("actEnterFileName")->isEnabled());
    EXPECT_FALSE(control("btnFN")->isEnabled());
    EXPECT_TRUE(control("chAddId3Tag")->isEnabled());
}

TEST_F(MainWindowTest, FileNameButtonReplacesTheSelectionAtTheCaret)
{
    auto *title = control<QLineEdit>("edTitle");
    title->setText(QStringLiteral("Live - old"));
    // Characters 7 to 9, the word old, are selected, so the button replaces that word with the
    // filename placeholder.
    title->setSelection(7, 3);
    control<QAbstractButton>("btnFN")->click();
    EXPECT_EQ(title->text(), QStringLiteral("Live - <FILENAME>"));
}

TEST_F(MainWindowTest, OutputFolderBoxFollowsUseBelow)
{
    EXPECT_TRUE(control<QRadioButton>("rbOutIn")->isChecked());
    EXPECT_FALSE(control("edOutDir")->isEnabled());
    EXPECT_FALSE(control("btnBrowseOutDir")->isEnabled());
    control<QRadioButton>("rbUseBelow")->click();
    EXPECT_FALSE(control<QRadioButton>("rbOutIn")->isChecked());
    EXPECT_TRUE(control("edOutDir")->isEnabled());
    EXPECT_TRUE(control("btnBrowseOutDir")->isEnabled());
}

TEST_F(MainWindowTest, DecodableRowsAreBold)
{
    // Bold marks rows that can be decoded; the extension is matched without regard to case, so
    // song.MP3 counts while its stored type is lower-case mp3.
    addFile(QStringLiteral("song.MP3"));
    addFile(QStringLiteral("take.wav"));
    addFile(QStringLiteral("clip.mp2"));
    auto *delegate = qobject_cast<TFileListDelegate *>(window->fileListView()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    FileListModel *files = window->fileList();
    const QFont base;
    // cellFont works from the model index alone, so no painting is needed; the number column of a
    // decodable row is bold too.
    EXPECT_TRUE(TFileListDelegate::cellFont(files->index(0, FileListModel::FileColumn), base).bold());
    EXPECT_FALSE(TFileListDelegate::cellFont(files->index(1, FileListModel::FileColumn), base).bold());
    EXPECT_TRUE(TFileListDelegate::cellFont(files->index(2, FileListModel::NoColumn), base).bold());
    EXPECT_EQ(files->row(0).type, QStringLiteral("mp3"));
}

TEST_F(MainWindowTest, DraggingARowOntoAnotherExchangesThem)
{
    // Shown at a fixed size so visualRect gives real positions for the drop point.
    window->resize(800, 600);
    window->show();
    const QString a = addFile(QStringLiteral("a.wav"));
    const QString b = addFile(QStringLiteral("b.wav"));
    const QString c = addFile(QStringLiteral("c.mp3"));
    FileListModel *files = window->fileList();
    files->setSelected(0, false);
    files->setSelected(2, false); // only b stays selected
    TFileListView *view = window->fileListView();
    const QPoint onThird = view->visualRect(files->index(2, FileListModel::FileColumn)).center();
    // Dropping the selected row b on the third row exchanges the two paths, while the marks stay
    // on their positions: the second row, now c, is still selected and the third still reads 3.
    view->lvFilesDragDrop(onThird);
    EXPECT_EQ(files->fullPath(0), a);
    EXPECT_EQ(files->fullPath(1), c);
    EXPECT_EQ(files->fullPath(2), b);
    EXPECT_TRUE(files->isSelected(1)); // the marks stay on their positions
    EXPECT_FALSE(files->isSelected(2));
    EXPECT_EQ(files->data(files->index(2, FileListModel::NoColumn)).toString(), QStringLiteral("3"));

    // A drop below the last row changes nothing.
    view->lvFilesDragDrop(QPoint(5, view->viewport()->height() - 2));
    EXPECT_EQ(files->fullPath(1), c);
}

TEST_F(MainWindowTest, ListViewSelectionFollowsBulkChangesBothWays)
{
    window->resize(800, 600);
    window->show();
    QByteArray listText;
    // Two hundred rows make selection changes bulk changes rather than one row at a time.
    for (int i = 0; i < 200; ++i) {
        const QString path = env->filePath(QStringLiteral("many/%1.wav").arg(i, 3, 10, QLatin1Char('0')));
        writeFile(path, "x");
        listText += path.toUtf8() + '\n';
    }
    const QString list = env->filePath(QStringLiteral("many.lst"));
    writeFile(list, listText);
    window->fileList()->LoadFileList(list);
    TFileListView *view = window->fileListView();
    FileListModel *files = window->fileList();
    ASSERT_EQ(files->count(), 200);
    // Every loaded row starts selected, and the view shows the same.
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 200);

    // The user selects rows 10 to 19 alone in the view; the model follows.
    view->selectionModel()->select(
        QItemSelection(files->index(10, 0), files->index(19, FileListModel::ColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
    QList<int> expected;
    for (int row = 10; row < 20; ++row)
        expected << row;
    EXPECT_EQ(files->selectedRows(), expected);
    // And the view follows the model.
    files->InvertSelection();
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 190);
    EXPECT_FALSE(view->selectionModel()->isRowSelected(15));
    EXPECT_TRUE(act("actEncode")->isEnabled());
}

TEST_F(MainWindowTest, FilesDroppedFromTheFileManagerAreAddedInNameOrder)
{
    window->resize(800, 600);
    window->show();
    const QString later = env->filePath(QStringLiteral("b.wav"));
    const QString first = env->filePath(QStringLiteral("A.wav"));
    const QString list = env->filePath(QStringLiteral("more.lst"));
    const QString listed = env->filePath(QStringLiteral("z.mp3"));
    for (const QString &path : {later, first, listed})
        writeFile(path, "x");
    writeFile(list, (listed + QStringLiteral("\n")).toUtf8());

    QMimeData mime;
    // The drop holds b.wav before A.wav, the temporary folder and a list file naming z.mp3; the
    // count of three shows the folder adds no further row.
    mime.setUrls({QUrl::fromLocalFile(later), QUrl::fromLocalFile(env->root()), QUrl::fromLocalFile(list),
                  QUrl::fromLocalFile(first)});
    TFileListView *view = window->fileListView();
    const QPoint middle = view->viewport()->rect().center();
    // The view must accept the enter event, or the drop would never be delivered.
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    FileListModel *files = window->fileList();
    ASSERT_EQ(files->count(), 3);
    // The two audio files are sorted by name, and the file named inside the list comes after them.
    EXPECT_EQ(files->fullPath(0), first);
    EXPECT_EQ(files->fullPath(1), later);
    EXPECT_EQ(files->fullPath(2), listed);
    EXPECT_TRUE(act("actEncode")->isEnabled());
}

TEST_F(MainWindowTest, ErrorEscapingACommandIsLoggedAndShown)
{
    QStringList logged;
    int shown = 0;
    services.onAddError = [&](const QString &message, const QString &module, const QString &function) {
        logged << message << module << function;
    };
    services.onShowErrors = [&] { ++shown; };
    // The encode callback throws; the window catches the error, logs message, module and type
    // name, and shows the error list once.
    services.onEncode = [] { throw std::invalid_argument("bad row"); };
    addFile(QStringLiteral("a.wav"));
    control<QAbstractButton>("btnEncode")->click();
    EXPECT_EQ(logged, (QStringList{QStringLiteral("bad row"), QStringLiteral("Application"),
                                   QStringLiteral("invalid_argument")}));
    EXPECT_EQ(shown, 1);

    // A file list that cannot be read goes the same way; nothing is added.
    logged.clear();
    // runGuarded routes any call through the same handling as a command, here loading a list that
    // does not exist.
    window->runGuarded(
        [&] { window->fileList()->LoadFileList(env->filePath(QStringLiteral("missing.lst"))); });
    ASSERT_EQ(logged.size(), 3);
    EXPECT_EQ(logged[1], QStringLiteral("Application"));
    EXPECT_EQ(logged[2], QStringLiteral("FileOpenError"));
    // The row added earlier is still the only one.
    EXPECT_EQ(window->fileList()->count(), 1);

    // A list that is a FIFO is refused at once instead of waiting for a writer.
    logged.clear();
    const QString fifo = env->filePath(QStringLiteral("pipe.lst"));
    // A named pipe with owner read and write; reading it normally waits for a writer to open it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    window->runGuarded([&] { window->fileList()->LoadFileList(fifo); });
    ASSERT_EQ(logged.size(), 3);
    EXPECT_TRUE(logged[0].endsWith(QStringLiteral("Not a regular file"))) << logged[0].toStdString();
    EXPECT_EQ(logged[2], QStringLiteral("FileListRefusedError"));
}

TEST_F(MainWindowTest, RestoreLameDefaultsAsksFirst)
{
    QStringList questions;
    bool answer = false;
    services.onAskYesNo = [&](const QString &text) {
        questions << text;
        return answer;
    };
    window->actSetExpertModeExecute();
    control<QRadioButton>("rbLameCustom")->click();
    control<QRadioButton>("rbCbr")->click();
    control<QCheckBox>("chTonality")->click();
    // A copy of all settings, so the test can show that answering No changes nothing.
    const EncoderSettings before = window->settings();

    // The action and the button take the same path: the first is answered No, the second Yes.
    act("actDefaultLAMESettings")->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Restore default LAME settings.\nAre you sure?"));
    EXPECT_EQ(window->settings(), before);
    EXPECT_TRUE(window->isExpertMode());

    answer = true;
    control<QAbstractButton>("btnLameDefault")->click();
    EXPECT_FALSE(window->isExpertMode());
    EXPECT_TRUE(control<QRadioButton>("rbLamePresets")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("rbLameCustom")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("rbCbr")->isChecked()); // the bitrate type is kept
    EXPECT_FALSE(control<QCheckBox>("chTonality")->isChecked());
    EXPECT_TRUE(control("cbPresets")->isEnabled());
    // The restore must leave the rules running, so later changes still update dependent controls.
    EXPECT_FALSE(window->rulesSuspended());
}

TEST_F(MainWindowTest, RestoreProgramDefaultsAsksFirst)
{
    bool answer = false;
    services.onAskYesNo = [&](const QString &) { return answer; };
    control<QRadioButton>("rbUseBelow")->click();
    control<QCheckBox>("chOverwrite")->click();
    control<QLineEdit>("edArtist")->setText(QStringLiteral("Someone"));
    // Index 0 of the simultaneous list stores 0, so the restore to 1 can be seen.
    control<QComboBox>("cbSimultaneousEncodings")->setCurrentIndex(0);
    act("actDefaultSettings")->trigger();
    EXPECT_TRUE(control<QRadioButton>("rbUseBelow")->isChecked());
    EXPECT_EQ(window->programOptions().simultaneousEncodings(), 0);

    answer = true;
    control<QAbstractButton>("btnAppDefault")->click();
    EXPECT_TRUE(control<QRadioButton>("rbOutIn")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chOverwrite")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("chRemoveFromList")->isChecked());
    EXPECT_TRUE(control<QLineEdit>("edArtist")->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>("edTitle")->text(), QStringLiteral("<FILENAME>"));
    // The program restore also resets the encoder path from the fixture's full path to the bare
    // name lame.
    EXPECT_EQ(window->lameExe(), QStringLiteral("lame"));
    EXPECT_EQ(window->programOptions().simultaneousEncodings(), 1);
    EXPECT_FALSE(control("edOutDir")->isEnabled()); // the rules ran afterwards
}

TEST_F(MainWindowTest, LameSettingsFileRoundTripIncludingMode)
{
    window->actSetExpertModeExecute();
    // Index 3 differs from the first-start index 1, and the preview shows it as --preset insane
    // after reloading.
    control<QComboBox>("cbPresets")->setCurrentIndex(3);
    control<QCheckBox>("chAthDisable")->click();
    const QString path = env->filePath(QStringLiteral("mine.ini"));
    window->settingsFiles().saveLameSettings(path);

    // Mode, preset and ATH are all changed before loading, so each must come back from the file.
    act("actSetSimpleMode")->trigger();
    control<QComboBox>("cbPresets")->setCurrentIndex(0);
    control<QCheckBox>("chAthDisable")->click();
    window->settingsFiles().loadLameSettings(path);
    EXPECT_TRUE(window->isExpertMode());
    EXPECT_EQ(control<QComboBox>("cbPresets")->currentIndex(), 3);
    EXPECT_TRUE(control<QCheckBox>("chAthDisable")->isChecked());
    // Loading also reapplies the ATH rule, so the other ATH checks are grey again.
    EXPECT_FALSE(control("chAthShort")->isEnabled());
    EXPECT_TRUE(preview().contains(QStringLiteral("--preset insane")));
}

TEST_F(MainWindowTest, HelpContextFollowsThePageInFront)
{
    const std::pair<const char *, int> cases[] = {
        {"tsInOut", 100}, {"tsTag", 500}, {"tsOptions", 600}, {"tsAbout", 1}, {"tsSimple", 200}};
    for (const auto &[page, context] : cases) {
        window->pages()->setCurrentWidget(control(page));
        EXPECT_EQ(window->helpContext(), context) << page;
    }
    window->actSetExpertModeExecute();
    window->pages()->setCurrentWidget(control("tsExpert"));
    auto *inner = control<QTabWidget>("pcLame");
    inner->setCurrentWidget(control("tsLameAdvanced"));
    int asked = 0;
    services.onShowHelp = [&](int context) { asked = context; };
    // actHelp hands the current context to showHelp, which the callback records.
    act("actHelp")->trigger();
    EXPECT_EQ(asked, 400);
    inner->setCurrentWidget(control("tsLameBasic"));
    EXPECT_EQ(window->helpContext(), 300);
}

TEST_F(MainWindowTest, LanguageFileTextsReachTheirControls)
{
    const QString lang = env->filePath(QStringLiteral("Test.ini"));
    // Keys sit in sections named after pages; Caption under ID3TAG names the tag tab, and the
    // escaped backslash-n stays two characters in the group title.
    writeFile(lang, "[INFO]\nLangName=Test\n"
                    "[INPUT_OUTPUT]\nactSwitchToExpert=Zum Experten\nactSwitchToSimple=Zum Einfachen\n"
                    "actAddFiles=Dateien...\n"
                    "[LAME_EXPERT]\nlblCommandLine=Befehl :\n"
                    "[LAME_EXPERT_BASIC]\ncbPresets1=Normal\ngbChannelMode=Kanal\\nmodus\n"
                    "[ID3TAG]\nCaption=Etikett\n");
    // The preset index is set first, so the test can show that renaming list items keeps the
    // chosen index.
    control<QComboBox>("cbPresets")->setCurrentIndex(1);
    window->actSetExpertModeExecute();
    OpenLangFile(lang);
    // LoadStrings reads from the open language file, so it must run between opening and closing
    // it.
    window->LoadStrings();
    CloseLangFile();

    EXPECT_EQ(act("actSetExpertMode")->text(), QStringLiteral("Zum Experten"));
    EXPECT_EQ(act("actSwitchMode")->text(), QStringLiteral("Zum Einfachen"));
    EXPECT_EQ(control<QAbstractButton>("btnSwitchMode")->text(), QStringLiteral("Zum Einfachen"));
    // The add-files text lands on the button's tool tip, not on its caption.
    EXPECT_EQ(control<QAbstractButton>("btnAddFiles")->toolTip(), QStringLiteral("Dateien..."));
    // This label's text is shown with a blank added in front.
    EXPECT_EQ(control<QLabel>("lblCommandLine")->text(), QStringLiteral(" Befehl :"));
    EXPECT_EQ(control<QComboBox>("cbPresets")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("cbPresets")->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(control<QGroupBox>("gbChannelMode")->title(), QStringLiteral("Kanal\\nmodus"));
    EXPECT_EQ(window->pages()->tabText(window->pages()->indexOf(control("tsTag"))),
              QStringLiteral("Etikett"));
    // Menu entries carry their shortcut after a tab, so only the part before it is compared.
    EXPECT_EQ(WithoutAccelerator(window->findChild<QAction *>(QStringLiteral("mnuSwitchMode"))->text())
                  .section(QLatin1Char('\t'), 0, 0),
              QStringLiteral("Zum Einfachen"));
}

TEST(CenteredPanelOrigin, PlacesThePanelInTheMiddleOrAtZero)
{
    struct Case
    {
        QSize container, panel;
        QPoint origin;
    };
    // Each axis gets half the spare room with the odd pixel on the left or top, and never less
    // than 0: 501 - 300 = 201 gives 101, while a 200-wide page under a 300-wide panel gives 0.
    const Case cases[] = {
        {{500, 400}, {300, 200}, {100, 100}},
        {{501, 401}, {300, 200}, {101, 101}}, // the odd pixel goes left and top
        {{200, 400}, {300, 200}, {0, 100}},
        {{300, 200}, {300, 200}, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(centeredPanelOrigin(c.container, c.panel), c.origin);
}

TEST_F(MainWindowTest, PanelsStayCentredWhenTheWindowGrows)
{
    window->resize(1200, 900);
    window->show();
    // Layout is done through posted events, so they are handled before positions are read.
    QCoreApplication::processEvents();
    QWidget *page = control("tsSimple");
    QWidget *panel = control("pnSimple");
    const QPoint expected = centeredPanelOrigin(page->size(), panel->size());
    EXPECT_EQ(panel->pos(), expected);
    // The window is wider than the panel, so a positive x shows the centring took effect.
    EXPECT_GT(expected.x(), 0);
}

} // namespace sonwick::test

namespace sonwick::test {

// A new window titles every encoded file after the file itself.
TEST_F(MainWindowTest, NewWindowTitlesTagsWithTheFileName)
{
    EXPECT_EQ(control<QLineEdit>("edTitle")->text(), QStringLiteral("<FILENAME>"));
    EXPECT_TRUE(control<QLineEdit>("edArtist")->text().isEmpty());
    // -1 is the combo box's index when no item is chosen.
    EXPECT_EQ(control<QComboBox>("cbGenres")->currentIndex(), -1);
}

} // namespace sonwick::test

namespace sonwick::test {

// Every settings list shows the items the command line reads: choosing the
// n-th item a user sees puts that item into the parameters.
TEST_F(MainWindowTest, ListsShowTheItemsTheCommandLineReads)
{
    for (const SettingDescription &d : SettingDescriptions()) {
        // Only list settings are checked here; other kinds have no items to compare.
        if (d.kind != SettingKind::List)
            continue;
        const QByteArray name = d.name.toLatin1();
        auto *list = control<QComboBox>(name.constData());
        ASSERT_NE(list, nullptr);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        EXPECT_EQ(shown, d.items) << name.constData();
        for (int i = 0; i < list->count(); ++i) {
            list->setCurrentIndex(i);
            // Choosing each index must make ListText read back exactly the text the user sees.
            EXPECT_EQ(ListText(window->settings(), d.name), list->currentText()) << name.constData();
        }
    }
    window->actSetExpertModeExecute();
    control<QRadioButton>("rbLameCustom")->click();
    control<QRadioButton>("rbCbr")->click();
    auto *bitrate = control<QComboBox>("cbCbrBitrate");
    // The item is found by its text so the check does not depend on its index; the CBR bitrate
    // switch is written with no space before the number.
    bitrate->setCurrentIndex(bitrate->findText(QStringLiteral("112")));
    EXPECT_TRUE(preview().contains(QStringLiteral("--cbr -b112"))) << preview().toStdString();
}

// A number box whose text LAME would refuse shows that the text is not used,
// and the command line leaves it out.
TEST_F(MainWindowTest, NumberBoxShowsATextThatIsNotUsed)
{
    window->actSetExpertModeExecute();
    control<QRadioButton>("rbFiltersCustom")->click();
    control<QCheckBox>("chLFilter")->click();
    auto *lowpass = control<QLineEdit>("edLFilter");
    lowpass->setText(QStringLiteral("abc"));
    EXPECT_TRUE(lowpass->property("textUnused").toBool());
    // An unused text also gets a tool tip with the reason, and it is cleared once the text is
    // valid.
    EXPECT_FALSE(lowpass->toolTip().isEmpty());
    // While the text is unusable the switch is left out entirely.
    EXPECT_FALSE(preview().contains(QStringLiteral("--lowpass")));
    lowpass->setText(QStringLiteral("16"));
    EXPECT_FALSE(lowpass->property("textUnused").toBool());
    EXPECT_TRUE(lowpass->toolTip().isEmpty());
    EXPECT_TRUE(preview().contains(QStringLiteral("--lowpass 16 ")));
}

// The encoder is asked its version in the background; a switch it lacks is
// left out of the preview and its control disabled with the reason.
TEST_F(MainWindowTest, ASwitchTheEncoderLacksIsDisabledWithTheReason)
{
    window->actSetExpertModeExecute();
    // Checked before the encoder's version is known, so the test shows a lacking switch stays
    // checked yet leaves the preview.
    control<QCheckBox>("chTonality")->setChecked(true);
    // Setting the path again starts the background version query.
    window->setLameExe(QStringLiteral("/usr/bin/lame")); // LAME 3.100
    auto *tonality = control<QCheckBox>("chTonality");
    // The query answers in the background, so the test waits up to 30 seconds for the check to
    // grey.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tonality->isEnabled(); }, 30000));
    EXPECT_EQ(tonality->toolTip(), QStringLiteral("not supported by LAME 3.100"));
    EXPECT_FALSE(control<QLineEdit>("edTonality")->isEnabled());
    EXPECT_TRUE(tonality->isChecked());
    EXPECT_FALSE(preview().contains(QStringLiteral("--cwlimit")));
}

// No placeholder address reaches the user: About shows no product link.
TEST_F(MainWindowTest, AboutShowsNoProductLinkWithoutAnAddress)
{
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("lblWWW")), nullptr);
    // Every label is searched as well, so a product address moved to another label would still
    // fail.
    for (const QLabel *label : window->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains(QStringLiteral(".example"))) << label->objectName().toStdString();
}

} // namespace sonwick::test
