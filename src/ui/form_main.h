#pragma once

#include "settings/encoder_settings.h"

#include <QMainWindow>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>

class QAbstractButton;
class QFrame;
class QMenu;
class QTabWidget;

namespace sonwick {

class FileListModel;
class LangMenuModel;
class TCenteringHost;
class TFileListView;
class TSettingsBinder;
class TTrayIcon;

// What the main window hands to the parts of the program built around it.
// Each hook has a harmless default so the window works on its own (tests).
struct MainWindowHooks
{
    std::function<void()> encode;                       // actEncode: run the selected rows
    std::function<void()> showHideErrors;               // actShowHideErrors
    std::function<void()> showErrors;                   // after an unhandled error was logged
    std::function<void(const QString &message, const QString &module, const QString &function)> addError;
    std::function<void(int helpContext)> showHelp;      // F1, the Help menu
    std::function<void(const QString &address)> openAddress;
    std::function<void()> setAssoc;                     // actSetAssoc
    std::function<void()> unAssoc;                      // actUnAssoc
    std::function<void()> deleteRegKeys;                // actDeleteRegKeys
    std::function<void(bool desktop, bool checked)> shortcutChecked;
    std::function<void()> restoreDefaultShortcuts;      // part of actDefaultSettings
    std::function<void()> showProgressWindow;           // the tray icon clicked during a run
    std::function<void()> hideProgressWindow;           // minimising to the tray
    std::function<void(const QString &path)> saveBatchScript; // actSaveBat, after the dialog
    // A question with Yes and No; true for Yes. Tests answer it themselves.
    std::function<bool(const QString &text)> askYesNo;
};

// The program's main window: the file list, the settings pages, the tag and
// options pages, the actions with their menus, toolbar and shortcuts, and
// the switch between Simple and Expert mode. The encoder settings live in
// one record; the settings controls are views of it.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    MainWindowHooks &hooks() { return m_hooks; }

    EncoderSettings &settings() { return m_settings; }
    const EncoderSettings &settings() const { return m_settings; }
    FileListModel *fileList() const { return m_files; }
    TFileListView *fileListView() const { return m_lvFiles; }
    QAction *action(const QString &name) const;
    QTabWidget *pages() const { return m_pc; }
    TTrayIcon *trayIcon() const { return m_ti; }

    bool isExpertMode() const;
    QString lameExe() const { return m_lameExe; }
    void setLameExe(const QString &path);
    // The program folder: where dialogs start, and where the genre and
    // larger-category lists and the help are looked for.
    void setProgramFolder(const QString &folder);
    // The help file whose folder holds the help pages.
    void setHelpFile(const QString &path) { m_helpFile = path; }
    QString helpFile() const { return m_helpFile; }
    void setPresetsFolder(const QString &folder);

    // Re-applies the control rules (enabled states, preview, scales).
    void InitControls();
    // Enables the list and run commands by the rows and the selection.
    void InitActions();
    // Puts every text of the current language on the window.
    void LoadStrings();
    // Builds the Language menu from the language folder; at the very first
    // start opens the language of the user's locale and switches to Simple
    // mode. Checks the entry of the open language file.
    void InitLang(const QString &langFolder, bool programSettingsFileExists);
    // The language file of the checked Language menu entry, or empty.
    QString currentLanguageFile() const;
    // After the record changed outside the controls (a settings file was
    // loaded): shows it, including the mode it names, and applies the rules.
    void settingsChangedElsewhere();

    // Mode switching: F10, F9 and F11.
    void actSetExpertModeExecute();
    void actSetSimpleModeExecute();
    void actSwitchModeExecute();

    void CenterPnSimple();
    void CenterPnAbout();
    void CenterPnBasic();
    void CenterPnAdvanced();

    // Help context of the page in front (300 or 400 on the Expert page).
    int helpContext() const;

    // An error that escaped a command: logged under "Application" with the
    // error's type as the function, then the error-log window opens.
    void ApplicationEvents1Exception(const std::exception &error);

    // Runs a command; an error escaping it is reported as above.
    void runGuarded(const std::function<void()> &command);

    // The Open-with caption of the current language (the shell entry's name).
    QString openWithCaption() const { return m_openWithCaption; }
    // The add-files dialog's filter, "description|patterns|...".
    QString addFilesFilter() const { return m_addFilesFilter; }

    // Commands of the file list and the settings files, taking the path a
    // dialog would return (the menu handlers ask for it first).
    void addFiles(const QStringList &paths);
    void loadFileList(const QString &path);
    void saveFileList(const QString &path);
    void loadLameSettings(const QString &path);
    void saveLameSettings(const QString &path);
    void saveBatchScript(const QString &path);

signals:
    // A language was picked and the window shows its texts; the other
    // windows apply theirs now.
    void languageChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createActions();
    void createMenus();
    QFrame *createToolbar();
    QFrame *createBottomBar();
    void createPages();
    void createTrayIcon();
    void rebuildLanguageMenu();
    void loadTagLists(const QString &genresFile, const QString &lcatFile);
    void connectActions();
    void connectWindowControls();
    QAction *addAction(const QString &name, const QString &text, const QKeySequence &shortcut = {});
    QAction *menuEntry(QMenu *menu, const QString &name, QAction *source);

    void applyEnabledStates(const QHash<QString, bool> &states);
    void refreshSimpleValues();
    void setMCLText();
    void fitFormToRegions();
    void selectMode(bool expert);
    void setCurrentPageQuietly(QWidget *page);

    // Handlers of the commands that have no home elsewhere.
    void actAddFilesExecute();
    void actLoadFileListExecute();
    void actSaveFileListExecute();
    void actLoadPresetExecute();
    void actSavePresetExecute();
    void actSaveBatExecute();
    void actDefaultSettingsExecute();
    void actDefaultLAMESettingsExecute();
    void actEnterFileNameExecute();
    void ClearTagControls();
    void actMinimizeToTrayExecute();
    void actShowHideToolBarExecute();
    void actVisitLameHPExecute();
    void btnBrowseOutDirClick();
    void btnBrowseLameExeClick();
    void edLameExeChange(const QString &text);
    void popLvFilesPopup(const QPoint &position);
    void tiClick();
    bool askYesNo(const QString &text);

    EncoderSettings m_settings;
    FileListModel *m_files = nullptr;
    TFileListView *m_lvFiles = nullptr;
    TSettingsBinder *m_binder = nullptr;
    QTabWidget *m_pc = nullptr;
    QTabWidget *m_pcLame = nullptr;
    QWidget *m_tsInOut = nullptr;
    QWidget *m_tsExpert = nullptr;
    TCenteringHost *m_tsSimple = nullptr;
    QWidget *m_tsTag = nullptr;
    QWidget *m_tsOptions = nullptr;
    QWidget *m_tsAbout = nullptr;
    QFrame *m_pnMenu = nullptr;
    QFrame *m_pnBottom = nullptr;
    QMenu *m_popLvFiles = nullptr;
    QMenu *m_mnuLang = nullptr;
    TTrayIcon *m_ti = nullptr;
    MainWindowHooks m_hooks;
    QString m_lameExe;
    QString m_programFolder;
    QString m_presetsFolder;
    QString m_addFilesFolder;
    QString m_openWithCaption;
    QString m_helpFile;
    std::unique_ptr<LangMenuModel> m_langMenu;
    QString m_addFilesFilter;
    QString m_fileListFilter;
    QString m_saveFileListFilter;
    QString m_fileListExtension;
    bool m_switchingPages = false;
};

} // namespace sonwick
