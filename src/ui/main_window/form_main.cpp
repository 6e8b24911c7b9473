/*
 * Builds the main window and wires its parts together. The actions, pages, toolbar, bottom bar and
 * menus come first. The helpers that take references to them follow: folder adding, file list
 * commands, language menu, tray, program options, output preview, settings files, dialogs, page
 * control, control index, rules view and binder. This makes the order of construction matter.
 * Commands run through m_guard, which reports escaping errors. InitControls re-applies the control
 * rules from m_settings and a few window controls when the binder, the encoder version, the page
 * or those controls change, except while m_rulesSuspension is active. Run and desktop commands are
 * optional and are checked for null where used.
 */
#include "ui/main_window/form_main.h"

#include "frame/folder_layout.h"
#include "frame/program_settings.h"
#include "localization/string_catalogue.h"
#include "platform/product.h"
#include "tagging/tag_lists.h"
#include "ui/controls/accessible_controls.h"
#include "ui/controls/centering_host.h"
#include "ui/controls/system_colors.h"
#include "ui/icons/toolbar_icons.h"
#include "ui/main_window/control_rules_view.h"
#include "ui/main_window/dialogs.h"
#include "ui/main_window/folder_adding.h"
#include "ui/main_window/language_menu.h"
#include "ui/main_window/output_path_preview.h"
#include "ui/main_window/program_options_view.h"
#include "ui/main_window/settings_binder.h"
#include "ui/main_window/settings_files.h"
#include "ui/pages/file_list_view.h"
#include "ui/pages/page_control_seam.h"
#include "ui/support/catalogue_texts.h"
#include "ui/support/control_index.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace sonwick {

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    // Before any control is asked what it is.
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(productTitle());
    setFont(desktopFont(DesktopFont::General, 8));
    m_files = new FileListModel(this);
    m_programFolder = QCoreApplication::applicationDirPath();
    m_presetsFolder = m_programFolder;
    // Creates the message-box desk, so warnings, questions and help have somewhere to go before
    // any other desk is given.
    setUserDesk(nullptr);

    // The actions are built before the pages because createPages hands actEnterFileName and the
    // options page's actions to them.
    m_actions = createMainActions(*this);
    createPages();
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnMain"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_toolbar = createToolbar(m_actions);
    column->addWidget(m_toolbar);
    column->addWidget(m_pages, 1);
    const BottomBar bottom = createBottomBar(m_actions);
    column->addWidget(bottom.frame);
    setCentralWidget(central);
    const MainMenus menus = createMainMenus(*this, m_actions);
    // Unreadable folders are reported as one warning: the catalogue text, a blank line, then one
    // folder per line.
    m_folderAdding = new FolderAdding(
        *m_files, *this,
        [this](const QStringList &folders) {
            showWarning(CatalogueString(QStringLiteral("INPUT_OUTPUT"), QStringLiteral("FoldersNotRead")) +
                        QStringLiteral("\n\n") + folders.join(QLatin1Char('\n')));
        },
        this);
    // Needs the list's context menu from createMainMenus and the folder adding above, so it comes
    // after both.
    m_fileCommands = new FileListCommands(*m_files, *m_inOut.lvFiles, m_actions, *menus.popLvFiles, m_guard,
                                          *m_folderAdding, this);
    // A pick re-applies every text and tells the other windows through languageChanged, but only
    // when pick returns true; the whole step runs guarded.
    m_langMenu = std::make_unique<TLanguageMenu>(*menus.mnuLang, [this](qsizetype index) {
        runGuarded([this, index] {
            if (m_langMenu->pick(index)) {
                LoadStrings();
                emit languageChanged();
            }
        });
    });
    setWindowIcon(toolbarIcon(ToolbarIcon::Program));
    m_tray = new MainWindowTray(*this, m_guard);
    // The run's progress window follows the main window into and out of the tray; both handlers do
    // nothing without run commands.
    connect(m_tray, &MainWindowTray::windowHidden, this, [this] {
        if (m_runCommands)
            m_runCommands->hideProgressWindow();
    });
    connect(m_tray, &MainWindowTray::windowShown, this, [this] {
        if (m_runCommands)
            m_runCommands->showProgressWindow();
    });
    m_programOptions = new ProgramOptionsView(
        m_inOut, m_options, bottom.chClose, [this] { return lameExe(); }, this);
    m_outputPreview = new OutputPathPreview(*m_files, m_inOut, *m_programOptions, this);
    m_settingsFiles = new SettingsFiles(m_settings, m_encoder, m_programOptions->output(), *m_files, this);
    // A loaded settings file changes m_settings behind the controls, so the window shows the
    // record again and re-applies the rules.
    connect(m_settingsFiles, &SettingsFiles::settingsLoaded, this, &TFormMain::settingsChangedElsewhere);
    DialogTargets dialogTargets;
    dialogTargets.window = this;
    dialogTargets.actions = &m_actions;
    dialogTargets.btnBrowseOutDir = m_inOut.btnBrowseOutDir;
    dialogTargets.btnBrowseLameExe = m_options.btnBrowseLameExe;
    dialogTargets.edOutDir = m_inOut.edOutDir;
    dialogTargets.files = m_files;
    dialogTargets.folderAdding = m_folderAdding;
    dialogTargets.settingsFiles = m_settingsFiles;
    dialogTargets.programOptions = m_programOptions;
    // The folders, encoder path and filters are passed as lambdas because setFolderLayout,
    // setLameExe and LoadStrings replace them after construction.
    dialogTargets.programFolder = [this] { return m_programFolder; };
    dialogTargets.presetsFolder = [this] { return m_presetsFolder; };
    dialogTargets.lameExe = [this] { return lameExe(); };
    dialogTargets.filters = [this] { return m_filters; };
    m_dialogs = new MainWindowDialogs(std::move(dialogTargets), m_guard, this);
    connect(m_dialogs, &MainWindowDialogs::lameExeChosen, this, &TFormMain::setLameExe);

    // Layout: the panels start centred and the preview empty.
    m_pageControl = new MainPageControl(*m_pages, m_actions, m_expert, m_simple, m_about, this);
    m_pageControl->centerPanels();
    m_expert.meCommandLine->clear();

    // Built from the window once the pages, bars and menus exist; the rules view and the binder
    // both take it.
    m_controls = std::make_unique<ControlIndex>(*this);
    m_rulesView = std::make_unique<ControlRulesView>(*m_controls, m_actions, m_simple, m_expert);
    m_binder = new TSettingsBinder(*m_controls, m_settings, this);
    // A change the binder reports re-applies the rules. So does learning the encoder version,
    // which changes the capabilities handed to the rules.
    connect(m_binder, &TSettingsBinder::changed, this, [this] { InitControls(); });
    connect(&m_encoder, &EncoderChoice::versionKnown, this, [this] { InitControls(); });
    connectActions();
    connectWindowControls();

    InitControls();
    refreshSimpleValues();
    m_tag.clearTexts();
    setAcceptDrops(true);
    InitActions();
    LoadStrings();
    setMinimumSize(474, 474);
    resize(474, 474);
    // If the Expert and Simple tabs are both visible, or both hidden, Simple mode is selected.
    // This also sets m_settings.Mode and the preview.
    if (m_pages->isTabVisible(m_pages->indexOf(m_expert.page)) ==
        m_pages->isTabVisible(m_pages->indexOf(m_simple.page)))
        actSetSimpleModeExecute();
    // The In/Out page goes in front only after the mode is settled.
    m_pageControl->setCurrentPageQuietly(m_inOut.page);
}

TFormMain::~TFormMain() = default;

void TFormMain::loadTagLists(const QString &genresFile, const QString &lcatFile)
{
    m_tag.setTagLists(loadGenreList(genresFile), loadLargerCategoryList(lcatFile));
}

void TFormMain::InitLang(const QStringList &langFolders, bool programSettingsFileExists)
{
    // Simple mode is selected only when the language menu's InitLang returns true.
    if (m_langMenu->InitLang(langFolders, programSettingsFileExists))
        actSetSimpleModeExecute();
}

QString TFormMain::currentLanguageFile() const
{
    return m_langMenu->currentLanguageFile();
}

void TFormMain::createPages()
{
    m_pages = createPageControl(nullptr, QStringLiteral("pc"));
    m_inOut = createInOutPage(m_files);
    m_expert = createExpertPage();
    m_simple = createSimplePage();
    m_tag = createTagPage(m_actions.actEnterFileName, builtInGenres(), builtInLargerCategories());
    m_options = createOptionsPage({m_actions.actSetAssoc, m_actions.actUnAssoc, m_actions.actDefaultSettings,
                                   m_actions.actDefaultLAMESettings, m_actions.actDeleteRegKeys});
    // Addresses from the About page are trimmed and blank ones are ignored; opening runs guarded,
    // so a failure is reported.
    m_about = createAboutPage([this](const QString &address) {
        const QString trimmed = address.trimmed();
        if (!trimmed.isEmpty())
            runGuarded([this, trimmed] { m_userDesk->openAddress(trimmed); });
    });
    // The cast gives the initializer list one element type, QWidget *.
    for (QWidget *page : {m_inOut.page, m_expert.page, static_cast<QWidget *>(m_simple.page), m_tag.page,
                          m_options.page, m_about.page})
        m_pages->addTab(page, BuiltInCaption(page->objectName()));
}

void TFormMain::bringToFront()
{
    m_tray->bringBack();
}

void TFormMain::setLameExe(const QString &path)
{
    m_encoder.setPath(path);
    setMCLText();
}

void TFormMain::setOutputOptions(const OutputOptions &options)
{
    // The rules are suspended for the scope of this call, so the control changes it causes do not
    // re-apply them one by one.
    const RulesSuspension::Guard suspended = m_rulesSuspension.suspend();
    m_programOptions->setOutput(options);
}

void TFormMain::setFolderLayout(const FolderLayout &layout)
{
    m_programFolder = layout.documentsFolder;
    m_presetsFolder = layout.presetsFolder;
    loadTagLists(layout.genresFile, layout.lcatFile);
    // A help file set earlier by setHelpFile is kept; the layout's default fills only an empty
    // one.
    if (m_helpFile.isEmpty())
        m_helpFile = layout.defaultHelpFile;
}

void TFormMain::selectMode(bool expert)
{
    m_pageControl->showMode(expert);
    m_settings.Mode = expert ? SettingsMode::Expert : SettingsMode::Simple;
    // The mode decides what Encode runs; the preview must say so at once.
    setMCLText();
}

void TFormMain::actSetExpertModeExecute()
{
    selectMode(true);
}

void TFormMain::actSetSimpleModeExecute()
{
    selectMode(false);
}

void TFormMain::actSwitchModeExecute()
{
    // Unlike the two direct mode commands, switching also re-applies the rules and the commands'
    // enabled states.
    if (isExpertMode())
        actSetSimpleModeExecute();
    else
        actSetExpertModeExecute();
    InitControls();
    InitActions();
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    // roundPanels runs before the base class lays out the new size, and centerPanels runs after
    // it.
    m_pageControl->roundPanels();
    QMainWindow::resizeEvent(event);
    m_pageControl->centerPanels();
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Each time the window becomes active, the Simple page's values are read again from
    // m_settings.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshSimpleValues();
}

void TFormMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying at least one local file are accepted.
    if (!droppedLocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent *event)
{
    const QStringList paths = droppedLocalFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Drops on the window take the same guarded path as drops on the list, so folders among them
    // are scanned too.
    m_fileCommands->addDroppedFiles(paths);
}

void TFormMain::setUserDesk(UserDesk *desk)
{
    // The message-box desk is made once and kept, so passing nullptr again falls back to it
    // without building a new one.
    if (!desk && !m_messageBoxDesk)
        m_messageBoxDesk = makeMessageBoxDesk(*this, [this] { return m_helpFile; });
    m_userDesk = desk ? desk : m_messageBoxDesk.get();
}

void TFormMain::connectActions()
{
    const MainActions &a = m_actions;
    // Each command is bound through m_guard, so an error escaping it is reported instead of
    // leaving the slot.
    const auto onTriggered = [this](QAction *action, std::function<void()> command) {
        m_guard.onTriggered(action, this, std::move(command));
    };
    // Wraps a RunCommands member so the action does nothing while no run commands are set; desktop
    // below does the same for DesktopCommands.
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
    // Paths chosen in the options and in the dialogs both go through setLameExe, which also
    // refreshes the preview.
    connect(m_programOptions, &ProgramOptionsView::lameExeChosen, this, &TFormMain::setLameExe);
    connect(m_programOptions, &ProgramOptionsView::shortcutChecked, this, [this](bool desktop, bool checked) {
        runGuarded([this, desktop, checked] {
            if (m_desktopCommands)
                m_desktopCommands->shortcutChecked(desktop, checked);
        });
    });
}

void TFormMain::InitControls()
{
    // The run's result column stays out of sight, rules suspended or not.
    m_inOut.lvFiles->setColumnHidden(FileListModel::ResultColumn, true);
    // While suspended, only the column is hidden; the code that suspends calls InitControls once
    // the suspension ends.
    if (m_rulesSuspension.active())
        return;
    ControlRuleInputs inputs;
    // rbUseBelow is taken from the program options' output rather than from the radio button.
    inputs.rbUseBelow = m_programOptions->output().rbUseBelow;
    inputs.chAddId3Tag = m_tag.chAddId3Tag->isChecked();
    inputs.chAutoNumbering = m_tag.chAutoNumbering->isChecked();
    // Until the probe knows the version, every switch is accepted; versionKnown then runs
    // InitControls again with the real capabilities.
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
    // selectMode writes the same Mode back and shows its page and preview. The binder then shows
    // the record, and the rules and commands are re-applied.
    selectMode(m_settings.Mode == SettingsMode::Expert);
    m_binder->showSettings();
    InitControls();
    InitActions();
}

void TFormMain::LoadStrings()
{
    // The Open-with caption comes from the same pass that puts the texts on the controls, and is
    // kept for openWithCaption.
    m_openWithCaption = applyMainWindowTexts(*m_controls, {m_pages, m_expert.pcLame});
    m_files->LoadStrings();
    m_pageControl->offerOtherMode();
    // The filters depend on the language, so they are rebuilt on each call; the dialogs read them
    // through a lambda.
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
    if (!askYesNo(CatalogueString(QStringLiteral("OPTIONS"), QStringLiteral("actDefaultAppSettings_Query"))))
        return;
    try {
        // Suspension stops the many control changes from re-applying the rules one by one. It must
        // end before InitControls, which does nothing while suspended, hence the inner scope.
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

void TFormMain::actShowHideToolBarExecute()
{
    // isVisibleTo(this) rather than isVisible, so the toggle reads the toolbar's own state even
    // while the window is hidden, for example in the tray.
    m_toolbar->setVisible(!m_toolbar->isVisibleTo(this));
    // The check state is read back after the toggle, so the menu entry matches what the toolbar
    // now is.
    m_actions.actShowHideToolBar->setChecked(m_toolbar->isVisibleTo(this));
    InitActions();
}

} // namespace sonwick
