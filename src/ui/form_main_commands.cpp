// The main window's commands: what its actions, buttons and rules do.
#include "ui/form_main.h"

#include "filelist/file_list_model.h"
#include "frame/program_settings.h"
#include "jobs/script_export.h"
#include "localization/string_catalogue.h"
#include "platform/process_priority.h"
#include "ui/catalogue_texts.h"
#include "ui/control_index.h"
#include "ui/control_rules_view.h"
#include "ui/controls/accessible_controls.h"
#include "ui/controls/tray_icon.h"
#include "ui/error_type_name.h"
#include "ui/main_window_dialogs.h"
#include "ui/output_options_binder.h"
#include "ui/pages/about_page.h"
#include "ui/pages/file_list_view.h"
#include "ui/settings_binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace sonwick {

void TFormMain::setErrorReporter(ErrorReporter *reporter)
{
    if (!reporter && !m_printedErrors)
        m_printedErrors = makePrintedErrors();
    m_errorReporter = reporter ? reporter : m_printedErrors.get();
}

void TFormMain::setUserDesk(UserDesk *desk)
{
    if (!desk && !m_messageBoxDesk)
        m_messageBoxDesk = makeMessageBoxDesk(*this, [this] { return m_helpFile; });
    m_userDesk = desk ? desk : m_messageBoxDesk.get();
}

void TFormMain::onAction(QAction *action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] { runGuarded(handler); });
}

void TFormMain::connectActions()
{
    const MainActions &a = m_actions;
    const auto run = [this](void (RunCommands::*command)()) {
        return [this, command] {
            if (m_runCommands)
                (m_runCommands->*command)();
        };
    };
    const auto desktop = [this](void (DesktopCommands::*command)()) {
        return [this, command] {
            if (m_desktopCommands)
                (m_desktopCommands->*command)();
        };
    };
    onAction(a.actEncode, run(&RunCommands::encode));
    onAction(a.actShowHideErrors, run(&RunCommands::showHideErrors));
    onAction(a.actExit, [this] { close(); });
    onAction(a.actInvertSelection, [this] {
        m_files->InvertSelection();
        InitActions();
    });
    onAction(a.actSelectAll, [this] {
        m_files->SelectAll();
        InitActions();
    });
    onAction(a.actInitControls, [this] { InitControls(); });
    onAction(a.actMinimizeToTray, [this] { actMinimizeToTrayExecute(); });
    onAction(a.actEnterFileName, [this] { actEnterFileNameExecute(); });
    onAction(a.actSetExpertMode, [this] { actSetExpertModeExecute(); });
    onAction(a.actSetSimpleMode, [this] { actSetSimpleModeExecute(); });
    onAction(a.actSwitchMode, [this] { actSwitchModeExecute(); });
    onAction(a.actSavePreset, [this] { m_dialogs->savePreset(); });
    onAction(a.actLoadPreset, [this] { m_dialogs->loadPreset(); });
    onAction(a.actLoadFileList, [this] { m_dialogs->loadFileList(); });
    onAction(a.actSaveFileList, [this] { m_dialogs->saveFileList(); });
    onAction(a.actVisitLameHP, [this] { m_userDesk->openAddress(lameHomePage()); });
    onAction(a.actShowHideToolBar, [this] { actShowHideToolBarExecute(); });
    onAction(a.actSaveBat, [this] { m_dialogs->saveScript(); });
    onAction(a.actAddFiles, [this] { m_dialogs->addFiles(); });
    onAction(a.actRemoveSelected, [this] {
        m_files->RemoveSelected();
        m_files->RenumLvFiles();
        InitActions();
    });
    onAction(a.actSetAssoc, desktop(&DesktopCommands::setAssoc));
    onAction(a.actUnAssoc, desktop(&DesktopCommands::unAssoc));
    onAction(a.actDeleteRegKeys, desktop(&DesktopCommands::deleteRegKeys));
    onAction(a.actDefaultSettings, [this] { actDefaultSettingsExecute(); });
    onAction(a.actDefaultLAMESettings, [this] { actDefaultLAMESettingsExecute(); });
    onAction(a.actHelp, [this] { m_userDesk->showHelp(helpContext()); });
}

void TFormMain::connectWindowControls()
{
    // Window controls outside the encoder settings that the rules read.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             m_inOut.rbUseBelow, m_inOut.rbOutIn, m_tag.chAddId3Tag, m_tag.chAutoNumbering}) {
        connect(button, &QAbstractButton::toggled, this, [this] { runGuarded([this] { InitControls(); }); });
    }
    connect(m_pc, &QTabWidget::currentChanged, this, [this] {
        if (!m_switchingPages)
            runGuarded([this] { InitControls(); });
    });
    connect(m_files, &FileListModel::selectionStateChanged, this, &TFormMain::InitActions);
    connect(m_files, &QAbstractItemModel::rowsInserted, this, &TFormMain::InitActions);
    connect(m_files, &QAbstractItemModel::rowsRemoved, this, &TFormMain::InitActions);
    connect(m_files, &QAbstractItemModel::modelReset, this, &TFormMain::InitActions);
    connect(m_inOut.lvFiles, &TFileListView::filesDropped, this, [this](const QStringList &paths) {
        runGuarded([this, paths] { m_files->AddDroppedFiles(paths); });
    });
    connect(m_inOut.lvFiles, &QWidget::customContextMenuRequested, this, &TFormMain::popLvFilesPopup);
    // Delete removes the selected rows too, but only in the list: in a text
    // box it keeps deleting text.
    auto *deleteKey = new QAction(m_inOut.lvFiles);
    deleteKey->setObjectName(QStringLiteral("actRemoveSelectedByDelete"));
    deleteKey->setShortcut(QKeySequence::Delete);
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    m_inOut.lvFiles->addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, m_actions.actRemoveSelected, &QAction::trigger);
    connect(m_inOut.btnBrowseOutDir, &QAbstractButton::clicked, this,
            [this] { runGuarded([this] { m_dialogs->browseOutputFolder(); }); });
    connect(m_options.btnBrowseLameExe, &QAbstractButton::clicked, this,
            [this] { runGuarded([this] { m_dialogs->browseLameExe(); }); });
    connect(m_options.edLameExe, &QLineEdit::textChanged, this, &TFormMain::edLameExeChange);
    for (const bool desktop : {true, false}) {
        connect(m_options.shortcutBox(desktop), &QCheckBox::clicked, this, [this, desktop](bool checked) {
            runGuarded([this, desktop, checked] {
                if (m_desktopCommands)
                    m_desktopCommands->shortcutChecked(desktop, checked);
            });
        });
    }
}

void TFormMain::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ApplicationEvents1Exception(error);
    }
}

void TFormMain::ApplicationEvents1Exception(const std::exception &error)
{
    m_errorReporter->addError(QString::fromUtf8(error.what()), QStringLiteral("Application"),
                              errorTypeName(error));
    m_errorReporter->showErrors();
}

void TFormMain::InitActions()
{
    const int rows = m_files->count();
    const int selected = m_files->selectedCount();
    for (QAction *command : {m_actions.actSelectAll, m_actions.actInvertSelection, m_actions.actSaveFileList})
        command->setEnabled(rows > 0);
    for (QAction *command : {m_actions.actRemoveSelected, m_actions.actSaveBat, m_actions.actEncode})
        command->setEnabled(selected > 0);
}

void TFormMain::InitControls()
{
    // The run's result column stays out of sight, rules suspended or not.
    m_inOut.lvFiles->setColumnHidden(FileListModel::ResultColumn, true);
    if (m_rulesSuspension.active())
        return;
    ControlRuleInputs inputs;
    inputs.rbUseBelow = m_output.rbUseBelow;
    inputs.chAddId3Tag = m_tag.chAddId3Tag->isChecked();
    inputs.chAutoNumbering = m_tag.chAutoNumbering->isChecked();
    inputs.capabilities = encoderCapabilities();
    m_rulesView->apply(m_settings, inputs, m_lameExe);
}

void TFormMain::refreshSimpleValues()
{
    m_rulesView->refreshSimpleValues(m_settings);
}

void TFormMain::setMCLText()
{
    m_rulesView->showPreview(m_settings, m_lameExe, encoderCapabilities());
}

EncoderCapabilities TFormMain::encoderCapabilities()
{
    return CapabilitiesOfLameVersion(m_versionProbe.version(m_lameExe));
}

// Loaded settings that ask for a switch the encoder lacks are told once, as
// soon as the encoder's version is known.
void TFormMain::noteMissingSwitches()
{
    bool known = false;
    const QString version = m_versionProbe.version(m_lameExe, &known);
    if (!m_switchNotePending || !known)
        return;
    m_switchNotePending = false;
    const EncoderCapabilities capabilities = CapabilitiesOfLameVersion(version);
    const QString note =
        MissingSwitchesMessage(RequestedMissingSwitches(m_settings, capabilities), capabilities);
    if (!note.isEmpty())
        m_errorReporter->addError(note, QStringLiteral("Main"), QStringLiteral("LoadLameSettings"));
}

void TFormMain::settingsChangedElsewhere()
{
    selectMode(m_settings.Mode == SettingsMode::Expert);
    m_binder->showSettings();
    InitControls();
    InitActions();
}

void TFormMain::LoadStrings()
{
    m_openWithCaption = applyMainWindowTexts(*m_controls, {m_pc, m_expert.pcLame});
    m_files->LoadStrings();
    const QAction *other = isExpertMode() ? m_actions.actSetSimpleMode : m_actions.actSetExpertMode;
    m_actions.actSwitchMode->setText(other->text());
    m_actions.actSwitchMode->setToolTip(other->text());
    m_filters = InitFilters();
    RefreshCaptionNames(*this);
}

bool TFormMain::askYesNo(const QString &text)
{
    return m_userDesk->askYesNo(text);
}

void TFormMain::showWarning(const QString &text)
{
    m_userDesk->showWarning(text);
}

void TFormMain::addFiles(const QStringList &paths)
{
    m_files->AddFiles(paths);
    InitActions();
}

void TFormMain::loadFileList(const QString &path)
{
    m_files->LoadFileList(path);
    InitActions();
}

void TFormMain::saveFileList(const QString &path)
{
    m_files->SaveFileList(path);
}

void TFormMain::loadLameSettings(const QString &path)
{
    QString error;
    const bool loaded = LoadLameSettings(m_settings, path, &error);
    settingsChangedElsewhere();
    m_switchNotePending = loaded;
    noteMissingSwitches();
    if (!loaded)
        throw std::runtime_error(error.toStdString());
}

void TFormMain::saveLameSettings(const QString &path)
{
    QString error;
    // The user asked for this file; a failure must not pass for success.
    if (!SaveLameSettings(m_settings, path, &error))
        throw std::runtime_error(error.toStdString());
}

void TFormMain::saveBatchScript(const QString &path)
{
    ScriptOptions options;
    options.encoderPath = m_lameExe;
    options.encodingParams = GetEncodingParams(m_settings, false, encoderCapabilities());
    options.decodingParams = GetDecodingParams(m_settings);
    options.niceness = RunnableNiceness(EncoderNiceness(m_settings));
    options.outputFolderChoice =
        m_output.rbUseBelow ? OutputFolderChoice::UseBelow : OutputFolderChoice::SameAsInput;
    options.outputFolderText = m_output.OutDir;
    SaveShellScript(path, *m_files, options);
}

void TFormMain::actDefaultSettingsExecute()
{
    if (!askYesNo(CatalogueString(QStringLiteral("OPTIONS"), QStringLiteral("actDefaultAppSettings_Query"))))
        return;
    try {
        const RulesSuspension::Guard suspended = m_rulesSuspension.suspend();
        RestoreDefaultOutputOptions(m_output);
        m_outputBinder->showOptions();
        m_tag.clearTexts();
        m_tag.chAddEncoderInfo->setChecked(true);
        m_tag.chAddId3Tag->setChecked(true);
        showLameExe(DefaultLameExe());
        m_lameExe = DefaultLameExe();
        setSimultaneousEncodings(1);
        for (const bool desktop : {true, false})
            m_options.shortcutBox(desktop)->setChecked(false);
        if (m_desktopCommands)
            m_desktopCommands->restoreDefaultShortcuts();
        m_dialogs->setAddFilesFolder(m_programFolder);
    } catch (...) {
        InitControls();
        throw;
    }
    InitControls();
}

void TFormMain::actDefaultLAMESettingsExecute()
{
    if (!askYesNo(CatalogueString(QStringLiteral("OPTIONS"), QStringLiteral("actDefaultLAMESettings_Query"))))
        return;
    try {
        RestoreDefaultLameSettings(m_settings);
    } catch (...) {
        settingsChangedElsewhere();
        throw;
    }
    settingsChangedElsewhere();
}

void TFormMain::actEnterFileNameExecute()
{
    // Replaces the selection, if any, at the caret.
    m_tag.edTitle->insert(fileNamePlaceholder());
}

void TFormMain::actMinimizeToTrayExecute()
{
    if (!TTrayIcon::isAvailable()) {
        // Without a tray the window could not be reached again.
        showMinimized();
        return;
    }
    hide();
    if (m_runCommands)
        m_runCommands->hideProgressWindow();
}

void TFormMain::tiClick()
{
    show();
    raise();
    activateWindow();
    if (m_runCommands)
        m_runCommands->showProgressWindow();
}

void TFormMain::actShowHideToolBarExecute()
{
    m_pnMenu->setVisible(!m_pnMenu->isVisibleTo(this));
    m_actions.actShowHideToolBar->setChecked(m_pnMenu->isVisibleTo(this));
    InitActions();
}

void TFormMain::edLameExeChange(const QString &text)
{
    if (QFileInfo(text).isFile())
        setLameExe(text);
}

void TFormMain::popLvFilesPopup(const QPoint &position)
{
    InitActions();
    m_popLvFiles->popup(m_inOut.lvFiles->viewport()->mapToGlobal(position));
}

} // namespace sonwick
