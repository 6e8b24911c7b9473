/*
 * Builds the main window: its pages, toolbar, bottom bar and menus, plus helper objects for the
 * file-list commands, tray, program options, settings files, dialogs, page layout, control rules
 * and settings binding. The constructor's order matters: actions come before pages, pages before
 * the toolbar and the page control, the control index before the rules view and binder, and every
 * connection before the first InitControls, LoadStrings and mode choice. Most other members
 * forward to these helpers. Choosing a mode updates the page control, the record's Mode, the
 * switch action's caption and the command-line preview together.
 */
#include "ui/form_main.h"

#include "frame/folder_layout.h"
#include "frame/program_settings.h"
#include "localization/string_catalogue.h"
#include "platform/product.h"
#include "tagging/tag_lists.h"
#include "ui/centering_host.h"
#include "ui/control_index.h"
#include "ui/control_rules_view.h"
#include "ui/controls/accessible_controls.h"
#include "ui/file_list_commands.h"
#include "ui/icons/toolbar_icons.h"
#include "ui/language_menu.h"
#include "ui/main_page_control.h"
#include "ui/main_window_dialogs.h"
#include "ui/main_window_tray.h"
#include "ui/pages/file_list_view.h"
#include "ui/pages/page_control_seam.h"
#include "ui/program_options_view.h"
#include "ui/settings_binder.h"
#include "ui/settings_files.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace sonwick {

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    // Before any control is asked what it is.
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(productTitle());
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The list model must exist before createPages, which hands it to the In/Out page.
    m_files = new FileListModel(this);
    m_programFolder = QCoreApplication::applicationDirPath();
    // Presets start in the program folder until setFolderLayout replaces both folders.
    m_presetsFolder = m_programFolder;
    // A null desk falls back to the message-box desk, so m_userDesk has a desk from here on.
    setUserDesk(nullptr);

    // Actions are created first because createPages passes actEnterFileName to the tag page and
    // the whole set to the options page.
    m_actions = createMainActions(*this);
    createPages();
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnMain"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pnMenu = createToolbar(m_actions);
    column->addWidget(m_pnMenu);
    column->addWidget(m_pc, 1);
    const BottomBar bottom = createBottomBar(m_actions);
    column->addWidget(bottom.frame);
    setCentralWidget(central);
    const MainMenus menus = createMainMenus(*this, m_actions);
    m_fileCommands =
        new FileListCommands(*m_files, *m_inOut.lvFiles, m_actions, *menus.popLvFiles, m_guard, this);
    // The menu reports the picked index. Texts are reloaded and languageChanged is emitted only
    // when pick returns true, and any error is reported through runGuarded.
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
    // Hiding or showing the window through the tray also hides or shows the run's progress window,
    // but only when run commands are installed.
    connect(m_tray, &MainWindowTray::windowHidden, this, [this] {
        if (m_runCommands)
            m_runCommands->hideProgressWindow();
    });
    connect(m_tray, &MainWindowTray::windowShown, this, [this] {
        if (m_runCommands)
            m_runCommands->showProgressWindow();
    });
    m_programOptions = new ProgramOptionsView(m_inOut, m_options, bottom.chClose, this);
    m_settingsFiles = new SettingsFiles(m_settings, m_encoder, m_programOptions->output(), *m_files, this);
    connect(m_settingsFiles, &SettingsFiles::settingsLoaded, this, &TFormMain::settingsChangedElsewhere);
    m_dialogs = new MainWindowDialogs(*this, m_guard);

    // Layout: the panels start centred and the preview empty.
    m_pageControl = new MainPageControl(*m_pc, m_expert, m_simple, m_about, this);
    m_pageControl->centerPanels();
    m_expert.meCommandLine->clear();

    // The control index needs the built pages; the rules view and the binder both reach the
    // controls through it.
    m_controls = std::make_unique<ControlIndex>(*this);
    m_rulesView = std::make_unique<ControlRulesView>(*m_controls, m_actions, m_simple, m_expert);
    m_binder = new TSettingsBinder(*m_controls, m_settings, this);
    // Every edit the binder writes into m_settings re-applies the rules, and so does learning the
    // encoder's version.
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
    // When the Expert and Simple tabs are both visible or both hidden, no mode is settled yet, so
    // Simple is chosen. This also sets the switch caption and the preview.
    if (m_pc->isTabVisible(m_pc->indexOf(m_expert.page)) == m_pc->isTabVisible(m_pc->indexOf(m_simple.page)))
        actSetSimpleModeExecute();
    m_pageControl->setCurrentPageQuietly(m_inOut.page);
}

TFormMain::~TFormMain() = default;

void TFormMain::loadTagLists(const QString &genresFile, const QString &lcatFile)
{
    m_tag.setTagLists(loadGenreList(genresFile), loadLargerCategoryList(lcatFile));
}

void TFormMain::InitLang(const QStringList &langFolders, bool programSettingsFileExists)
{
    // When the language menu's InitLang returns true, the window switches to Simple mode.
    if (m_langMenu->InitLang(langFolders, programSettingsFileExists))
        actSetSimpleModeExecute();
}

QString TFormMain::currentLanguageFile() const
{
    return m_langMenu->currentLanguageFile();
}

void TFormMain::createPages()
{
    m_pc = createPageControl(nullptr, QStringLiteral("pc"));
    m_inOut = createInOutPage(m_files);
    m_expert = createExpertPage();
    m_simple = createSimplePage();
    m_tag = createTagPage(m_actions.actEnterFileName, builtInGenres(), builtInLargerCategories());
    m_options = createOptionsPage(m_actions);
    // Blank or whitespace-only addresses are dropped. Any other address is trimmed and opened
    // through the user desk, with errors reported by runGuarded.
    m_about = createAboutPage([this](const QString &address) {
        const QString trimmed = address.trimmed();
        if (!trimmed.isEmpty())
            runGuarded([this, trimmed] { m_userDesk->openAddress(trimmed); });
    });
    // The tab order follows this list. Each tab's caption is the built-in one looked up by the
    // page's object name.
    for (QWidget *page : {m_inOut.page, m_expert.page, static_cast<QWidget *>(m_simple.page), m_tag.page,
                          m_options.page, m_about.page})
        m_pc->addTab(page, BuiltInCaption(page->objectName()));
}

TTrayIcon *TFormMain::trayIcon() const
{
    return m_tray->icon();
}

bool TFormMain::isExpertMode() const
{
    return m_pageControl->isExpertMode();
}

void TFormMain::setLameExe(const QString &path)
{
    m_encoder.setPath(path);
    setMCLText();
}

void TFormMain::setOutputOptions(const OutputOptions &options)
{
    // Rules stay suspended while the options are written, so InitControls returns early instead of
    // acting on half-set options. The guard ends the suspension when it leaves scope.
    const RulesSuspension::Guard suspended = m_rulesSuspension.suspend();
    m_programOptions->setOutput(options);
}

void TFormMain::setFolderLayout(const FolderLayout &layout)
{
    m_programFolder = layout.documentsFolder;
    m_presetsFolder = layout.presetsFolder;
    loadTagLists(layout.genresFile, layout.lcatFile);
    // A help file set earlier is kept; the layout's default only fills an empty one.
    if (m_helpFile.isEmpty())
        m_helpFile = layout.defaultHelpFile;
}

void TFormMain::selectMode(bool expert)
{
    m_pageControl->showMode(expert);
    m_settings.Mode = expert ? SettingsMode::Expert : SettingsMode::Simple;
    // The switch action is then renamed to offer the other mode.
    offerOtherMode();
    // The mode decides what Encode runs; the preview must say so at once.
    setMCLText();
}

void TFormMain::offerOtherMode()
{
    const QAction *other = isExpertMode() ? m_actions.actSetSimpleMode : m_actions.actSetExpertMode;
    m_actions.actSwitchMode->setText(other->text());
    m_actions.actSwitchMode->setToolTip(other->text());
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
    if (isExpertMode())
        actSetSimpleModeExecute();
    else
        actSetExpertModeExecute();
    InitControls();
    InitActions();
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    // The panels are rounded before the base class handles the resize and centred after it, once
    // the new size is in place.
    m_pageControl->roundPanels();
    QMainWindow::resizeEvent(event);
    m_pageControl->centerPanels();
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Each time the window becomes active, the Simple page's values are shown again from the
    // record.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshSimpleValues();
}

int TFormMain::helpContext() const
{
    return m_pageControl->helpContext();
}

void TFormMain::dragEnterEvent(QDragEnterEvent *event)
{
    // The drag is accepted only when it carries at least one local file.
    if (!droppedLocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent *event)
{
    const QStringList paths = droppedLocalFiles(event->mimeData());
    // A drop without local files is left unaccepted and adds nothing.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    m_fileCommands->addDroppedFiles(paths);
}

} // namespace sonwick
