#pragma once

#include <QList>

class QAction;
class QCheckBox;
class QFrame;
class QMainWindow;
class QMenu;
class QString;
class QWidget;

namespace sonwick {

// The main window's commands. Each is an action of the window, named for
// the language files and the tests, with its built-in text and shortcut.
struct MainActions
{
    QAction *actEncode = nullptr;
    QAction *actExit = nullptr;
    QAction *actInvertSelection = nullptr;
    QAction *actSelectAll = nullptr;
    QAction *actInitControls = nullptr;
    QAction *actMinimizeToTray = nullptr;
    QAction *actEnterFileName = nullptr;
    QAction *actSetExpertMode = nullptr;
    QAction *actSetSimpleMode = nullptr;
    QAction *actSwitchMode = nullptr;
    QAction *actSavePreset = nullptr;
    QAction *actLoadPreset = nullptr;
    QAction *actLoadFileList = nullptr;
    QAction *actSaveFileList = nullptr;
    QAction *actVisitLameHP = nullptr;
    QAction *actShowHideToolBar = nullptr;
    QAction *actSaveBat = nullptr;
    QAction *actAddFiles = nullptr;
    QAction *actAddFolder = nullptr;
    QAction *actRemoveSelected = nullptr;
    QAction *actShowHideErrors = nullptr;
    QAction *actSetAssoc = nullptr;
    QAction *actUnAssoc = nullptr;
    QAction *actDeleteRegKeys = nullptr;
    QAction *actDefaultSettings = nullptr;
    QAction *actDefaultLAMESettings = nullptr;
    QAction *actBatchEncode = nullptr;
    QAction *actHelp = nullptr;

    // The action of that object name, or nullptr.
    QAction *byName(const QString &name) const;
};

// Creates the actions on `window`.
MainActions createMainActions(QWidget &window);

// The menus the window keeps: the Language menu it refills, and the file
// list's context menu.
struct MainMenus
{
    QMenu *mnuLang = nullptr;
    QMenu *popLvFiles = nullptr;
};

// The menu bar of `window` and the file list's context menu over `actions`.
MainMenus createMainMenus(QMainWindow &window, const MainActions &actions);

// The toolbar pnMenu: the file list's and the settings files' commands and
// the mode switch.
QFrame *createToolbar(const MainActions &actions);

// The bar pnBottom below the pages: minimise to the tray, the close-after-run
// switch and the Encode button.
struct BottomBar
{
    QFrame *frame = nullptr;
    QCheckBox *chClose = nullptr;
};
BottomBar createBottomBar(const MainActions &actions);

} // namespace sonwick
