// The main window's commands: what its actions, buttons and rules do.
#include "ui/form_main.h"

#include "frame/program_settings.h"
#include "localization/string_catalogue.h"
#include "ui/catalogue_texts.h"
#include "ui/control_rules_view.h"
#include "ui/controls/accessible_controls.h"
#include "ui/file_list_commands.h"
#include "ui/main_page_control.h"
#include "ui/main_window_dialogs.h"
#include "ui/main_window_tray.h"
#include "ui/pages/file_list_view.h"
#include "ui/program_options_view.h"
#include "ui/settings_binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>

namespace sonwick {

// Passing null restores the message-box desk, which is created once on first need and reused
// afterwards. Its help lookup reads m_helpFile at call time, so a later setHelpFile is seen.
void TFormMain::setUserDesk(UserDesk *desk)
{
    if (!desk && !m_messageBoxDesk)
        m_messageBoxDesk = makeMessageBoxDesk(*this, [this] { return m_helpFile; });
    m_userDesk = desk ? desk : m_messageBoxDesk.get();
}

void TFormMain::connectActions()
{
    const MainActions &a = m_actions;
    // Each handler is registered with the guard rather than connected to the action directly.
    const auto onTriggered = [this](QAction *action, std::function<void()> command) {
        m_guard.onTriggered(action, this, std::move(command));
    };
    // run and desktop wrap member-function pointers in lambdas that look up the helper at trigger
    // time. An action fired before the run or desktop commands are installed therefore does
    // nothing.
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
    onTriggered(a.actEncode, run(&RunCommands::encode));
    onTriggered(a.actShowHideErrors, run(&RunCommands::showHideErrors));
    onTriggered(a.actExit, [this] { close(); });
    onTriggered(a.actInitControls, [this] { InitControls(); });
    onTriggered(a.actMinimizeToTray, [this] { m_tray->minimizeToTray(); });
    onTriggered(a.actEnterFileName, [this] { actEnterFileNameExecute(); });
    onTriggered(a.actSetExpertMode, [this] { actSetExpertModeExecute(); });
    onTriggered(a.actSetSimpleMode, [this] { actSetSimpleModeExecute(); });
    onTriggered(a.actSwitchMode, [this] { actSwitchModeExecute(); });
    onTriggered(a.actVisitLameHP, [this] { m_userDesk->openAddress(lameHomePage()); });
    onTriggered(a.actShowHideToolBar, [this] { actShowHideToolBarExecute(); });
    onTriggered(a.actSetAssoc, desktop(&DesktopCommands::setAssoc));
    onTriggered(a.actUnAssoc, desktop(&DesktopCommands::unAssoc));
    onTriggered(a.actDeleteRegKeys, desktop(&DesktopCommands::deleteRegKeys));
    onTriggered(a.actDefaultSettings, [this] { actDefaultSettingsExecute(); });
    onTriggered(a.actDefaultLAMESettings, [this] { actDefaultLAMESettingsExecute(); });
    onTriggered(a.actHelp, [this] { m_userDesk->showHelp(helpContext()); });
}

void TFormMain::connectWindowControls()
{
    // Window controls outside the encoder settings that the rules read.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             m_inOut.rbUseBelow, m_inOut.rbOutIn, m_tag.chAddId3Tag, m_tag.chAutoNumbering}) {
        connect(button, &QAbstractButton::toggled, this, [this] { runGuarded([this] { InitControls(); }); });
    }
    connect(m_pageControl, &MainPageControl::pageChanged, this,
            [this] { runGuarded([this] { InitControls(); }); });
    connect(m_programOptions, &ProgramOptionsView::lameExeChosen, this, &TFormMain::setLameExe);
    // The shortcut boxes act only once desktop commands are installed; errors are reported by
    // runGuarded.
    connect(m_programOptions, &ProgramOptionsView::shortcutChecked, this, [this](bool desktop, bool checked) {
        runGuarded([this, desktop, checked] {
            if (m_desktopCommands)
                m_desktopCommands->shortcutChecked(desktop, checked);
        });
    });
}

void TFormMain::InitActions()
{
    m_fileCommands->enableCommands();
}

void TFormMain::InitControls()
{
    // The run's result column stays out of sight, rules suspended or not.
    m_inOut.lvFiles->setColumnHidden(FileListModel::ResultColumn, true);
    // While the rules are suspended they are skipped. The caller runs InitControls once its batch
    // of changes is done, as actDefaultSettingsExecute does.
    if (m_rulesSuspension.active())
        return;
    ControlRuleInputs inputs;
    inputs.rbUseBelow = m_programOptions->output().rbUseBelow;
    inputs.chAddId3Tag = m_tag.chAddId3Tag->isChecked();
    inputs.chAutoNumbering = m_tag.chAutoNumbering->isChecked();
    inputs.capabilities = encoderCapabilities();
    m_rulesView->apply(m_settings, inputs, lameExe());
}

void TFormMain::refreshSimpleValues()
{
    m_rulesView->refreshSimpleValues(m_settings);
}

void TFormMain::setMCLText()
{
    m_rulesView->showPreview(m_settings, lameExe(), encoderCapabilities());
}

void TFormMain::settingsChangedElsewhere()
{
    // The record's Mode is applied first, then the binder writes every field to the controls, and
    // then the rules and command states follow.
    selectMode(m_settings.Mode == SettingsMode::Expert);
    m_binder->showSettings();
    InitControls();
    InitActions();
}

void TFormMain::LoadStrings()
{
    // The Open-with caption returned here is the one DesktopIntegration::setAssoc registers
    // through openWithCaption.
    m_openWithCaption = applyMainWindowTexts(*m_controls, {m_pc, m_expert.pcLame});
    m_files->LoadStrings();
    // The switch action's text is rebuilt from the newly translated mode actions.
    offerOtherMode();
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

void TFormMain::actDefaultSettingsExecute()
{
    // Nothing is reset unless the user answers Yes.
    if (!askYesNo(CatalogueString(QStringLiteral("OPTIONS"), QStringLiteral("actDefaultAppSettings_Query"))))
        return;
    try {
        // Suspending the rules keeps the many resets from each re-running them. The guard is
        // destroyed before either the catch block or the final InitControls runs, so those calls
        // see the rules active.
        const RulesSuspension::Guard suspended = m_rulesSuspension.suspend();
        m_programOptions->restoreDefaults();
        m_tag.clearTexts();
        m_tag.chAddEncoderInfo->setChecked(true);
        m_tag.chAddId3Tag->setChecked(true);
        m_encoder.setPath(DefaultLameExe());
        if (m_desktopCommands)
            m_desktopCommands->restoreDefaultShortcuts();
        m_dialogs->setAddFilesFolder(m_programFolder);
    } catch (...) {
        // On failure the controls are still brought in line with whatever was already reset, and
        // then the error goes on to the caller.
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
        // Even if restoring the defaults fails partway, the controls, mode and commands are
        // refreshed from the record before the error propagates.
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

void TFormMain::actShowHideToolBarExecute()
{
    // isVisibleTo(this) checks the toolbar's own visibility relative to the window, so the toggle
    // works even while the window itself is hidden in the tray.
    m_pnMenu->setVisible(!m_pnMenu->isVisibleTo(this));
    m_actions.actShowHideToolBar->setChecked(m_pnMenu->isVisibleTo(this));
    InitActions();
}

} // namespace sonwick
