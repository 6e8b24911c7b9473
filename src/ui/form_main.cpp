#include "ui/form_main.h"

#include "filelist/file_list_model.h"
#include "frame/folder_layout.h"
#include "localization/lang_menu.h"
#include "platform/locale_map.h"
#include "shell/help_lookup.h"
#include "platform/product.h"
#include "tagging/tag_lists.h"
#include "ui/button_seam.h"
#include "ui/centering_host.h"
#include "ui/controls/tray_icon.h"
#include "ui/home_page_entry.h"
#include "ui/icons/toolbar_icons.h"
#include "ui/pages/about_page.h"
#include "ui/pages/expert_page.h"
#include "ui/pages/file_list_view.h"
#include "ui/pages/in_out_page.h"
#include "ui/pages/options_page.h"
#include "ui/pages/page_control_seam.h"
#include "ui/pages/simple_page.h"
#include "ui/pages/tag_page.h"
#include "ui/settings_binder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

namespace sonwick {

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(productTitle());
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    SetRulesSuspended(false);
    m_files = new FileListModel(this);
    m_programFolder = QCoreApplication::applicationDirPath();
    m_presetsFolder = m_programFolder;

    createActions();
    createPages();
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnMain"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(createToolbar());
    column->addWidget(m_pc, 1);
    column->addWidget(createBottomBar());
    setCentralWidget(central);
    createMenus();
    createTrayIcon();

    // Layout: the panels start centred and the preview empty.
    CenterPnSimple();
    CenterPnAbout();
    CenterPnBasic();
    CenterPnAdvanced();
    findChild<QPlainTextEdit *>(QStringLiteral("meCommandLine"))->clear();
    for (const char *panel : {"pnAboutBg", "pnAbout", "pnAboutU"})
        findChild<QWidget *>(QString::fromLatin1(panel))->installEventFilter(this);

    m_binder = new TSettingsBinder(this, m_settings, this);
    connect(m_binder, &TSettingsBinder::changed, this, [this] { InitControls(); });
    connectActions();
    connectWindowControls();

    InitControls();
    refreshSimpleValues();
    ClearTagControls();
    setAcceptDrops(true);
    InitActions();
    LoadStrings();
    setMinimumSize(474, 474);
    resize(474, 474);
    if (m_pc->isTabVisible(m_pc->indexOf(m_tsExpert)) == m_pc->isTabVisible(m_pc->indexOf(m_tsSimple)))
        actSetSimpleModeExecute();
    setCurrentPageQuietly(m_tsInOut);
}

TFormMain::~TFormMain() = default;

void TFormMain::loadTagLists(const QString &genresFile, const QString &lcatFile)
{
    const auto refill = [this](const char *name, const QStringList &items) {
        auto *list = findChild<QComboBox *>(QString::fromLatin1(name));
        const QString text = list->currentText();
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(-1);
        list->setEditText(text);
    };
    refill("cbGenres", loadGenreList(genresFile));
    refill("cbLCat", loadLargerCategoryList(lcatFile));
}

void TFormMain::InitLang(const QString &langFolder, bool programSettingsFileExists)
{
    if (!m_langMenu)
        m_langMenu = std::make_unique<LangMenuModel>();
    if (m_langMenu->InitLang(langFolder, programSettingsFileExists, SystemPrimaryLanguage()))
        actSetSimpleModeExecute();
    rebuildLanguageMenu();
}

void TFormMain::rebuildLanguageMenu()
{
    m_mnuLang->clear();
    const QList<LangMenuEntry> &entries = m_langMenu->Entries();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        QAction *entry = m_mnuLang->addAction(entries[index].Text);
        entry->setCheckable(true);
        entry->setChecked(entries[index].Checked);
        connect(entry, &QAction::triggered, this, [this, index] {
            runGuarded([this, index] {
                const bool switched = m_langMenu->LangMenuClick(index);
                rebuildLanguageMenu();
                if (switched) {
                    LoadStrings();
                    emit languageChanged();
                }
            });
        });
    }
}

QString TFormMain::currentLanguageFile() const
{
    const TIniListItem *item = m_langMenu ? m_langMenu->GetCurrentLangItem() : nullptr;
    return item ? item->FileName : QString();
}

QAction *TFormMain::action(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

QAction *TFormMain::addAction(const QString &name, const QString &text, const QKeySequence &shortcut)
{
    auto *command = new QAction(text, this);
    command->setObjectName(name);
    command->setToolTip(text);
    command->setShortcut(shortcut);
    command->setShortcutContext(Qt::WindowShortcut);
    QWidget::addAction(command);
    return command;
}

void TFormMain::createActions()
{
    struct Spec
    {
        const char *name;
        QString text;
        QKeySequence shortcut;
    };
    const Spec specs[] = {
        {"actEncode", QStringLiteral("Encode / Decode"), {}},
        {"actExit", QStringLiteral("Exit"), {}},
        {"actInvertSelection", QStringLiteral("Invert selection"), QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"actSelectAll", QStringLiteral("Select all"), QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"actInitControls", QString(), {}},
        {"actMinimizeToTray", QStringLiteral("Minimize to tray"), QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"actEnterFileName", QStringLiteral("<- FN"), {}},
        {"actSetExpertMode", QStringLiteral("Switch to Expert Mode"), QKeySequence(Qt::Key_F10)},
        {"actSetSimpleMode", QStringLiteral("Switch to Simple Mode"), QKeySequence(Qt::Key_F9)},
        {"actSwitchMode", QStringLiteral("Switch to Expert Mode"), QKeySequence(Qt::Key_F11)},
        {"actSavePreset", QStringLiteral("Save LAME settings..."), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S)},
        {"actLoadPreset", QStringLiteral("Load LAME settings..."), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_O)},
        {"actLoadFileList", QStringLiteral("Load file list..."), {}},
        {"actSaveFileList", QStringLiteral("Save file list..."), {}},
        {"actVisitLameHP", lameHomePage(), {}},
        {"actShowHideToolBar", QStringLiteral("Show / hide toolbar"), {}},
        {"actSaveBat", QStringLiteral("Save BAT file..."), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_B)},
        {"actAddFiles", QStringLiteral("Add files to list..."), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"actRemoveSelected", QStringLiteral("Remove selected files from list"),
         QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"actShowHideErrors", QStringLiteral("Show / Hide errors"), QKeySequence(Qt::Key_F12)},
        {"actSetAssoc", QStringLiteral("Add \"Open with ...\" to context menu"), {}},
        {"actUnAssoc", QStringLiteral("Remove \"Open with ...\" from context menu"), {}},
        {"actDeleteRegKeys", QStringLiteral("Delete all registry keys created by program and exit"), {}},
        {"actDefaultSettings", QStringLiteral("Default settings..."), {}},
        {"actDefaultLAMESettings", QStringLiteral("Default LAME Settings"), {}},
        {"actBatchEncode", QString(), {}},
        {"actHelp", QString(), QKeySequence(Qt::Key_F1)},
    };
    for (const Spec &spec : specs)
        addAction(QString::fromLatin1(spec.name), spec.text, spec.shortcut);
    action(QStringLiteral("actShowHideToolBar"))->setCheckable(true);
    action(QStringLiteral("actShowHideToolBar"))->setChecked(true);
    action(QStringLiteral("actAddFiles"))->setIcon(toolbarIcon(ToolbarIcon::AddFiles));
    action(QStringLiteral("actRemoveSelected"))->setIcon(toolbarIcon(ToolbarIcon::RemoveSelected));
    action(QStringLiteral("actLoadFileList"))->setIcon(toolbarIcon(ToolbarIcon::LoadFileList));
    action(QStringLiteral("actSaveFileList"))->setIcon(toolbarIcon(ToolbarIcon::SaveFileList));
    action(QStringLiteral("actLoadPreset"))->setIcon(toolbarIcon(ToolbarIcon::LoadPreset));
    action(QStringLiteral("actSavePreset"))->setIcon(toolbarIcon(ToolbarIcon::SavePreset));
    action(QStringLiteral("actMinimizeToTray"))->setIcon(toolbarIcon(ToolbarIcon::MinimizeToTray));
}

// A menu entry with a name of its own that shows and runs an action.
QAction *TFormMain::menuEntry(QMenu *menu, const QString &name, QAction *source)
{
    auto *entry = new QAction(menu);
    entry->setObjectName(name);
    entry->setProperty("followsAction", true);
    const auto follow = [entry, source] {
        QString text = source->text();
        // The shortcut is shown, not owned: the action keeps the only binding.
        if (!source->shortcut().isEmpty())
            text += QLatin1Char('\t') + source->shortcut().toString(QKeySequence::NativeText);
        entry->setText(text);
        entry->setEnabled(source->isEnabled());
        entry->setCheckable(source->isCheckable());
        entry->setChecked(source->isChecked());
        entry->setIcon(source->icon());
    };
    follow();
    connect(source, &QAction::changed, entry, follow);
    connect(entry, &QAction::triggered, source, [source] { source->trigger(); });
    menu->addAction(entry);
    return entry;
}

void TFormMain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    const auto topMenu = [bar](const char *name, const QString &title) {
        QMenu *menu = bar->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    const auto act = [this](const char *name) { return action(QString::fromLatin1(name)); };

    QMenu *file = topMenu("mnuFile", QStringLiteral("File"));
    menuEntry(file, QStringLiteral("mnuEncode"), act("actEncode"));
    menuEntry(file, QStringLiteral("mnuSaveBat"), act("actSaveBat"));
    file->addSeparator();
    file->addAction(act("actShowHideErrors"));
    file->addSeparator();
    menuEntry(file, QStringLiteral("mnuExit"), act("actExit"));

    QMenu *list = topMenu("mnuFileList", QStringLiteral("File list"));
    menuEntry(list, QStringLiteral("mnuAddFiles"), act("actAddFiles"));
    menuEntry(list, QStringLiteral("mnuRemoveSelected"), act("actRemoveSelected"));
    list->addAction(act("actSelectAll"));
    list->addAction(act("actInvertSelection"));
    list->addSeparator();
    menuEntry(list, QStringLiteral("mnuLoadFileList"), act("actLoadFileList"));
    menuEntry(list, QStringLiteral("mnuSaveFileList"), act("actSaveFileList"));

    QMenu *view = topMenu("mnuView", QStringLiteral("View"));
    view->addSeparator();
    menuEntry(view, QStringLiteral("mnuShowHideToolbar"), act("actShowHideToolBar"));
    view->menuAction()->setVisible(false);

    m_mnuLang = topMenu("mnuLang", QStringLiteral("Language"));

    QMenu *lame = topMenu("mnuLame", QStringLiteral("LAME"));
    menuEntry(lame, QStringLiteral("mnuSwitchMode"), act("actSwitchMode"));
    lame->addSeparator();
    menuEntry(lame, QStringLiteral("mnuLoadLameSettings"), act("actLoadPreset"));
    menuEntry(lame, QStringLiteral("mnuSaveLameSettings"), act("actSavePreset"));
    lame->addSeparator();
    menuEntry(lame, QStringLiteral("mnuDefaultLAMESettings"), act("actDefaultLAMESettings"));
    lame->addSeparator();
    lame->addAction(new THomePageMenuEntry(act("actVisitLameHP"), lame));

    QAction *divider = bar->addAction(QStringLiteral("|"));
    divider->setObjectName(QStringLiteral("mnuDivider"));
    divider->setEnabled(false);
    QAction *help = bar->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, act("actHelp"), &QAction::trigger);

    m_popLvFiles = new QMenu(this);
    m_popLvFiles->setObjectName(QStringLiteral("popLvFiles"));
    m_popLvFiles->addAction(act("actAddFiles"));
    m_popLvFiles->addAction(act("actRemoveSelected"));
    m_popLvFiles->addAction(act("actSelectAll"));
    m_popLvFiles->addAction(act("actInvertSelection"));
    m_popLvFiles->addSeparator();
    menuEntry(m_popLvFiles, QStringLiteral("popLoadFileList"), act("actLoadFileList"));
    menuEntry(m_popLvFiles, QStringLiteral("popSaveFileList"), act("actSaveFileList"));
}

namespace {

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(8);
    return line;
}

} // namespace

QFrame *TFormMain::createToolbar()
{
    m_pnMenu = new QFrame;
    m_pnMenu->setObjectName(QStringLiteral("pnMenu"));
    m_pnMenu->setFrameShape(QFrame::Panel);
    m_pnMenu->setFrameShadow(QFrame::Raised);
    m_pnMenu->setFixedHeight(27);
    auto *row = new QHBoxLayout(m_pnMenu);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    const auto iconButton = [this](const char *name, const char *actionName) {
        QAbstractButton *button = createActionButton(m_pnMenu, QString::fromLatin1(name),
                                                     action(QString::fromLatin1(actionName)), ButtonText::HintOnly,
                                                     ButtonLook::Icon);
        button->setFixedSize(24, 23);
        return button;
    };
    row->addWidget(iconButton("btnAddFiles", "actAddFiles"));
    row->addWidget(iconButton("btnRemoveSelected", "actRemoveSelected"));
    row->addWidget(separator(m_pnMenu));
    row->addWidget(iconButton("btnLoadFileList", "actLoadFileList"));
    row->addWidget(iconButton("btnSaveFileList", "actSaveFileList"));
    row->addWidget(separator(m_pnMenu));
    QAbstractButton *switchMode = createActionButton(m_pnMenu, QStringLiteral("btnSwitchMode"),
                                                     action(QStringLiteral("actSwitchMode")), ButtonText::Caption,
                                                     ButtonLook::Icon);
    switchMode->setFixedSize(145, 23);
    row->addWidget(switchMode);
    row->addWidget(separator(m_pnMenu));
    row->addWidget(new QLabel(QStringLiteral("LAME :"), m_pnMenu));
    row->addWidget(iconButton("btnLoadPreset", "actLoadPreset"));
    row->addWidget(iconButton("btnSavePreset", "actSavePreset"));
    row->addWidget(separator(m_pnMenu));
    row->addStretch(1);
    // The encoder's logo has no picture of its own here; it stays hidden.
    auto *logo = new QLabel(m_pnMenu);
    logo->setObjectName(QStringLiteral("imgLame"));
    logo->hide();
    row->addWidget(logo);
    return m_pnMenu;
}

QFrame *TFormMain::createBottomBar()
{
    m_pnBottom = new QFrame;
    m_pnBottom->setObjectName(QStringLiteral("pnBottom"));
    m_pnBottom->setFixedHeight(30);
    auto *row = new QHBoxLayout(m_pnBottom);
    row->setContentsMargins(4, 3, 6, 3);
    row->setSpacing(6);
    QAbstractButton *tray = createActionButton(m_pnBottom, QStringLiteral("btnMinimizeToTray"),
                                               action(QStringLiteral("actMinimizeToTray")), ButtonText::HintOnly,
                                               ButtonLook::Icon);
    tray->setFixedSize(24, 23);
    row->addWidget(tray);
    auto *close = new QCheckBox(QStringLiteral("Close after encoding/decoding"), m_pnBottom);
    close->setObjectName(QStringLiteral("chClose"));
    row->addWidget(close, 1);
    QAbstractButton *encode = createActionButton(m_pnBottom, QStringLiteral("btnEncode"),
                                                 action(QStringLiteral("actEncode")), ButtonText::Caption,
                                                 ButtonLook::Start);
    encode->setFixedSize(126, 24);
    row->addWidget(encode);
    return m_pnBottom;
}

void TFormMain::createPages()
{
    m_pc = createPageControl(nullptr, QStringLiteral("pc"));
    m_tsInOut = createInOutPage(m_files);
    m_lvFiles = m_tsInOut->findChild<TFileListView *>(QStringLiteral("lvFiles"));
    m_tsExpert = createExpertPage();
    m_pcLame = m_tsExpert->findChild<QTabWidget *>(QStringLiteral("pcLame"));
    m_tsSimple = createSimplePage();
    m_tsTag = createTagPage(action(QStringLiteral("actEnterFileName")), builtInGenres(), builtInLargerCategories());
    m_tsOptions = createOptionsPage([this](const QString &name) { return action(name); });
    m_tsAbout = createAboutPage([this](const QString &address) {
        const QString trimmed = address.trimmed();
        if (!trimmed.isEmpty())
            runGuarded([this, trimmed] { m_hooks.openAddress(trimmed); });
    });
    m_pc->addTab(m_tsInOut, QStringLiteral("Input / Output"));
    m_pc->addTab(m_tsExpert, QStringLiteral("LAME Settings"));
    m_pc->addTab(m_tsSimple, QStringLiteral("LAME Settings"));
    m_pc->addTab(m_tsTag, QStringLiteral("ID3v2 Tag"));
    m_pc->addTab(m_tsOptions, QStringLiteral("Options"));
    m_pc->addTab(m_tsAbout, QStringLiteral("About"));
}

void TFormMain::createTrayIcon()
{
    m_ti = new TTrayIcon(this);
    m_ti->setObjectName(QStringLiteral("ti"));
    m_ti->setIcon(toolbarIcon(ToolbarIcon::Program));
    m_ti->setHint(productTitle());
    m_ti->setShowHint(true);
    m_ti->setIconVisible(true);
    setWindowIcon(toolbarIcon(ToolbarIcon::Program));
    connect(m_ti, &TTrayIcon::clicked, this, [this] { runGuarded([this] { tiClick(); }); });
}

bool TFormMain::isExpertMode() const
{
    return m_pc->isTabVisible(m_pc->indexOf(m_tsExpert));
}

void TFormMain::setLameExe(const QString &path)
{
    m_lameExe = path;
    setMCLText();
}

void TFormMain::setProgramFolder(const QString &folder)
{
    m_programFolder = folder;
    // The same layout the rest of the program derives from its folder.
    const FolderLayout layout = FolderLayout::forExecutable(QDir(folder).filePath(QStringLiteral("sonwick")));
    loadTagLists(layout.genresFile, layout.lcatFile);
    if (m_helpFile.isEmpty())
        m_helpFile = layout.defaultHelpFile;
}

void TFormMain::setPresetsFolder(const QString &folder)
{
    m_presetsFolder = folder;
}

void TFormMain::setCurrentPageQuietly(QWidget *page)
{
    m_switchingPages = true;
    m_pc->setCurrentWidget(page);
    m_switchingPages = false;
}

void TFormMain::selectMode(bool expert)
{
    QWidget *shown = expert ? m_tsExpert : m_tsSimple;
    QWidget *hidden = expert ? m_tsSimple : m_tsExpert;
    const bool hiddenWasActive = m_pc->currentWidget() == hidden;
    m_switchingPages = true;
    m_pc->setTabVisible(m_pc->indexOf(shown), true);
    if (hiddenWasActive)
        m_pc->setCurrentWidget(shown);
    m_pc->setTabVisible(m_pc->indexOf(hidden), false);
    m_switchingPages = false;
    m_settings.Mode = expert ? SettingsMode::Expert : SettingsMode::Simple;
    // The switch command offers the other mode.
    QAction *other = action(expert ? QStringLiteral("actSetSimpleMode") : QStringLiteral("actSetExpertMode"));
    QAction *toggle = action(QStringLiteral("actSwitchMode"));
    toggle->setText(other->text());
    toggle->setToolTip(other->text());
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
    if (isExpertMode())
        actSetSimpleModeExecute();
    else
        actSetExpertModeExecute();
    InitControls();
    InitActions();
}

void TFormMain::CenterPnSimple()
{
    m_tsSimple->centerPanel();
}

void TFormMain::CenterPnAbout()
{
    if (auto *host = m_tsAbout->findChild<TCenteringHost *>(QStringLiteral("pnAboutBg")))
        host->centerPanel();
}

namespace {

void centerScrolled(QWidget *page, const QString &areaName)
{
    auto *area = page->findChild<QScrollArea *>(areaName);
    if (!area)
        return;
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    if (auto *host = qobject_cast<TCenteringHost *>(area->widget()))
        host->centerPanel();
}

} // namespace

void TFormMain::CenterPnBasic()
{
    centerScrolled(m_tsExpert, QStringLiteral("sboxB"));
}

void TFormMain::CenterPnAdvanced()
{
    centerScrolled(m_tsExpert, QStringLiteral("sboxA"));
}

void TFormMain::resizeEvent(QResizeEvent *event)
{
    fitFormToRegions();
    QMainWindow::resizeEvent(event);
    CenterPnSimple();
    CenterPnAbout();
    CenterPnBasic();
    CenterPnAdvanced();
}

// Rounded corners of the About page's panels, over their current size.
void TFormMain::fitFormToRegions()
{
    const auto round = [this](const char *name, int ellipse) {
        if (auto *panel = findChild<QWidget *>(QString::fromLatin1(name))) {
            QPainterPath path;
            path.addRoundedRect(QRectF(panel->rect()), ellipse / 2.0, ellipse / 2.0);
            panel->setMask(QRegion(path.toFillPolygon().toPolygon()));
        }
    };
    round("pnAboutBg", 5);
    round("pnAbout", 2);
    round("pnAboutU", 8);
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    // The panels get their size from layouts after the window's own resize.
    if (event->type() == QEvent::Resize)
        fitFormToRegions();
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshSimpleValues();
}

int TFormMain::helpContext() const
{
    return helpContextForPage(m_pc->currentWidget()->objectName(), m_pcLame->currentWidget()->objectName());
}

void TFormMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedLocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent *event)
{
    const QStringList paths = droppedLocalFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    runGuarded([this, paths] { m_files->AddDroppedFiles(paths); });
}

} // namespace sonwick
