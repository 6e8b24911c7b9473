#pragma once

#include "filelist/file_list_model.h"
#include "settings/encoder_settings.h"
#include "ui/main_window/command_guard.h"
#include "ui/main_window/encoder_choice.h"
#include "ui/main_window/file_list_commands.h"
#include "ui/main_window/main_actions.h"
#include "ui/main_window/main_page_control.h"
#include "ui/main_window/rules_suspension.h"
#include "ui/main_window/services.h"
#include "ui/main_window/tray.h"
#include "ui/pages/about_page.h"
#include "ui/pages/expert_page.h"
#include "ui/pages/in_out_page.h"
#include "ui/pages/options_page.h"
#include "ui/pages/simple_page.h"
#include "ui/pages/tag_page.h"

#include <QMainWindow>

#include <exception>
#include <functional>
#include <memory>

class QFrame;
class QTabWidget;

namespace sonwick {

class ControlIndex;
class FolderAdding;
class OutputPathPreview;
class ControlRulesView;
struct FolderLayout;
struct OutputOptions;
class MainWindowDialogs;
class ProgramOptionsView;
class SettingsFiles;
class TFileListView;
class TLanguageMenu;
class TSettingsBinder;
class TTrayIcon;

// The program's main window: it builds the pages, the actions with their
// menus, toolbar and shortcuts, holds the encoder settings record its
// controls are views of, applies the control rules and the texts of the
// language, and hands the rest to its parts: the file list's commands, the
// page control (modes and layout), the program's options, the settings
// files, the path dialogs and the tray.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // The program around the window. Without run commands or desktop
    // commands their actions do nothing; errors are printed and questions
    // asked in a message box until others are given. Not owned.
    void setRunCommands(RunCommands *commands) { m_runCommands = commands; }
    void setErrorReporter(ErrorReporter *reporter) { m_guard.setErrorReporter(reporter); }
    void setDesktopCommands(DesktopCommands *commands) { m_desktopCommands = commands; }
    void setUserDesk(UserDesk *desk);
    // Through the user desk: a message box, or what a test puts there.
    void showWarning(const QString &text);

    EncoderSettings &settings() { return m_settings; }
    const EncoderSettings &settings() const { return m_settings; }
    // The output options, the encoder box, files at once and shortcuts.
    ProgramOptionsView &programOptions() const { return *m_programOptions; }
    // Shows new output options (program settings read at start).
    void setOutputOptions(const OutputOptions &options);
    // The Tag page's texts and switches as they stand.
    TagPageState tagPageState() const { return m_tag.state(); }
    ReplayGainMode replayGain() const { return m_tag.replayGain(); }
    void setReplayGain(ReplayGainMode mode) const { m_tag.setReplayGain(mode); }
    FileListModel *fileList() const { return m_files; }
    // Adds whole folders to the list without stopping the window.
    FolderAdding &folderAdding() const { return *m_folderAdding; }
    // Loading and saving settings files, and the shell script.
    SettingsFiles &settingsFiles() const { return *m_settingsFiles; }
    TFileListView *fileListView() const { return m_inOut.lvFiles; }
    const MainActions &commands() const { return m_actions; }
    // The action of that object name, or nullptr.
    QAction *action(const QString &name) const { return m_actions.byName(name); }
    QTabWidget *pages() const { return m_pages; }
    TTrayIcon *trayIcon() const { return m_tray->icon(); }
    const InOutPage &inOutPage() const { return m_inOut; }
    const OptionsPage &optionsPage() const { return m_options; }
    bool rulesSuspended() const { return m_rulesSuspension.active(); }

    bool isExpertMode() const { return m_pageControl->isExpertMode(); }
    QString lameExe() const { return m_encoder.path(); }
    // Back from the tray or from being minimised, in front of the desktop
    // with the run's windows: what a second start of the program does.
    void bringToFront();
    // What the encoder accepts, as far as its version is known yet (asking
    // it runs in the background; until then every switch is accepted).
    EncoderCapabilities encoderCapabilities() { return m_encoder.capabilities(); }
    void setLameExe(const QString &path);
    // Where dialogs start, the presets folder, the genre and larger-category
    // lists and the default help file.
    void setFolderLayout(const FolderLayout &layout);
    QString programFolder() const { return m_programFolder; }
    // The help file whose folder holds the help pages.
    void setHelpFile(const QString &path) { m_helpFile = path; }
    QString helpFile() const { return m_helpFile; }
    void setPresetsFolder(const QString &folder) { m_presetsFolder = folder; }
    QString presetsFolder() const { return m_presetsFolder; }

    // Re-applies the control rules (enabled states, preview, scales).
    void InitControls();
    // Enables the list and run commands by the rows and the selection.
    void InitActions() { m_fileCommands->enableCommands(); }
    // Puts every text of the current language on the window.
    void LoadStrings();
    // Builds the Language menu from the language folder; at the very first
    // start opens the language of the user's locale and switches to Simple
    // mode. Checks the entry of the open language file.
    void InitLang(const QStringList &langFolders, bool programSettingsFileExists);
    // The language file of the checked Language menu entry, or empty.
    QString currentLanguageFile() const;
    // After the record changed outside the controls (a settings file was
    // loaded): shows it, including the mode it names, and applies the rules.
    void settingsChangedElsewhere();

    // Mode switching: F10, F9 and F11.
    void actSetExpertModeExecute();
    void actSetSimpleModeExecute();
    void actSwitchModeExecute();

    // Help context of the page in front (300 or 400 on the Expert page).
    int helpContext() const { return m_pageControl->helpContext(); }

    // An error that escaped a command: logged under "Application" with the
    // error's type as the function, then the error-log window opens.
    void ApplicationEvents1Exception(const std::exception &error) { m_guard.report(error); }

    // Runs a command; an error escaping it is reported as above.
    void runGuarded(const std::function<void()> &command) { m_guard.run(command); }

    // The Open-with caption of the current language (the shell entry's name).
    QString openWithCaption() const { return m_openWithCaption; }
    // The add-files dialog's filter, "description|patterns|...".
    QString addFilesFilter() const { return m_filters.addFiles; }
    const DialogFilters &dialogFilters() const { return m_filters; }

signals:
    // A language was picked and the window shows its texts; the other
    // windows apply theirs now.
    void languageChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createPages();
    void loadTagLists(const QString &genresFile, const QString &lcatFile);
    void connectActions();
    void connectWindowControls();

    void refreshSimpleValues();
    void setMCLText();
    void selectMode(bool expert);

    // Handlers of the commands that have no home elsewhere.
    void actDefaultSettingsExecute();
    void actDefaultLAMESettingsExecute();
    void actEnterFileNameExecute();
    void actShowHideToolBarExecute();
    bool askYesNo(const QString &text);

    CommandGuard m_guard;
    EncoderSettings m_settings;
    EncoderChoice m_encoder{m_settings, m_guard};
    FileListModel *m_files = nullptr;
    MainActions m_actions;
    InOutPage m_inOut;
    ExpertPage m_expert;
    SimplePage m_simple;
    TagPage m_tag;
    OptionsPage m_options;
    AboutPage m_about;
    std::unique_ptr<ControlIndex> m_controls;
    TSettingsBinder *m_binder = nullptr;
    ProgramOptionsView *m_programOptions = nullptr;
    RulesSuspension m_rulesSuspension;
    std::unique_ptr<ControlRulesView> m_rulesView;
    QTabWidget *m_pages = nullptr; // the page control pc
    MainPageControl *m_pageControl = nullptr;
    FileListCommands *m_fileCommands = nullptr;
    FolderAdding *m_folderAdding = nullptr;
    OutputPathPreview *m_outputPreview = nullptr;
    SettingsFiles *m_settingsFiles = nullptr;
    QFrame *m_toolbar = nullptr; // pnMenu
    std::unique_ptr<TLanguageMenu> m_langMenu;
    MainWindowDialogs *m_dialogs = nullptr;
    MainWindowTray *m_tray = nullptr;
    RunCommands *m_runCommands = nullptr;
    DesktopCommands *m_desktopCommands = nullptr;
    UserDesk *m_userDesk = nullptr;
    std::unique_ptr<UserDesk> m_messageBoxDesk;
    QString m_programFolder;
    QString m_presetsFolder;
    QString m_openWithCaption;
    QString m_helpFile;
    DialogFilters m_filters;
};

} // namespace sonwick
