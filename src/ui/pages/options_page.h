#pragma once

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QString;
class QLabel;
class QLineEdit;
class QWidget;

namespace sonwick {

// The controls of the Options page that the window works with.
struct OptionsPage
{
    QWidget *page = nullptr; // tsOptions
    QCheckBox *chShortcut_Desktop = nullptr;
    QCheckBox *chShortcut_StartMenu = nullptr;
    // What the last "Open with" command did; empty until one ran.
    QLabel *lblAssocState = nullptr;
    QLineEdit *edLameExe = nullptr;
    QAbstractButton *btnBrowseLameExe = nullptr;
    // Why a path typed into edLameExe is not used; empty while it is.
    QLabel *lblLameExeState = nullptr;
    // Item 0: one per processor core; item n: n files at once.
    QComboBox *cbSimultaneousEncodings = nullptr;

    QCheckBox *shortcutBox(bool desktop) const { return desktop ? chShortcut_Desktop : chShortcut_StartMenu; }
};

// Shows text in one of the page's state lines, or hides the line when text is empty.
void showOptionsState(QLabel *line, const QString &text);

// The window's commands whose buttons sit on the Options page.
struct OptionsPageActions
{
    QAction *actSetAssoc = nullptr;
    QAction *actUnAssoc = nullptr;
    QAction *actDefaultSettings = nullptr;
    QAction *actDefaultLAMESettings = nullptr;
    QAction *actDeleteRegKeys = nullptr;
};

// The Options page tsOptions: the "Open with" entry, the shortcuts, the
// encoder's path, how many files are encoded at once, the two restore commands and the clean-up command; the
// command buttons show their actions.
OptionsPage createOptionsPage(const OptionsPageActions &actions);

} // namespace sonwick
