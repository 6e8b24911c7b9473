/*
 * Creates the main window's commands and the menus, toolbar and bottom bar that show them. A
 * static table pairs each MainActions member pointer with its object name and shortcut;
 * createMainActions walks it to create one window action per row, and byName walks it again to
 * find one. The menus get entries of their own that copy an action's state on every change and
 * forward triggers to it, and the bar buttons come from createActionButton, so all of them need
 * the actions created first.
 */
#include "ui/main_window/main_actions.h"

#include "localization/string_catalogue.h"
#include "platform/product.h"
#include "ui/icons/toolbar_icons.h"
#include "ui/main_window/home_page_entry.h"
#include "ui/support/button_seam.h"
#include "ui/support/menu_accelerators.h"
#include "ui/support/widget_factory.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace sonwick {

namespace {

// An action's text is its catalogue row's built-in text (the language's,
// once the window's texts are applied).
struct ActionDescription
{
    // A pointer to a MainActions member, so the same row both fills the struct (actions.*member)
    // and reads it back (this->*member).
    QAction *MainActions::*member;
    const char *name;
    // An empty sequence leaves the action without a shortcut.
    QKeySequence shortcut;
};

// Built once on first use; the row order is the order the actions are created and the order byName
// searches.
const QList<ActionDescription> &actionDescriptions()
{
    using M = MainActions;
    static const QList<ActionDescription> descriptions{
        {&M::actEncode, "actEncode", {}},
        {&M::actExit, "actExit", {}},
        {&M::actInvertSelection, "actInvertSelection", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {&M::actSelectAll, "actSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {&M::actInitControls, "actInitControls", {}},
        {&M::actMinimizeToTray, "actMinimizeToTray", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {&M::actEnterFileName, "actEnterFileName", {}},
        {&M::actSetExpertMode, "actSetExpertMode", QKeySequence(Qt::Key_F10)},
        {&M::actSetSimpleMode, "actSetSimpleMode", QKeySequence(Qt::Key_F9)},
        {&M::actSwitchMode, "actSwitchMode", QKeySequence(Qt::Key_F11)},
        {&M::actSavePreset, "actSavePreset", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S)},
        {&M::actLoadPreset, "actLoadPreset", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_O)},
        {&M::actLoadFileList, "actLoadFileList", {}},
        {&M::actSaveFileList, "actSaveFileList", {}},
        {&M::actVisitLameHP, "actVisitLameHP", {}},
        {&M::actShowHideToolBar, "actShowHideToolBar", {}},
        {&M::actSaveBat, "actSaveBat", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_B)},
        {&M::actAddFiles, "actAddFiles", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&M::actAddFolder, "actAddFolder", {}},
        {&M::actRemoveSelected, "actRemoveSelected", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {&M::actShowHideErrors, "actShowHideErrors", QKeySequence(Qt::Key_F12)},
        {&M::actSetAssoc, "actSetAssoc", {}},
        {&M::actUnAssoc, "actUnAssoc", {}},
        {&M::actDeleteRegKeys, "actDeleteRegKeys", {}},
        {&M::actDefaultSettings, "actDefaultSettings", {}},
        {&M::actDefaultLAMESettings, "actDefaultLAMESettings", {}},
        {&M::actBatchEncode, "actBatchEncode", {}},
        {&M::actHelp, "actHelp", QKeySequence(Qt::Key_F1)},
    };
    return descriptions;
}

// The text an action starts with: its row's, or for the actions without one
// what they show instead (the mode switch offers Expert mode first; the
// home page entry shows its address).
QString initialText(const QString &name)
{
    // The switch command has no caption of its own; offerOtherMode later replaces this with the
    // other mode's text.
    if (name == QLatin1String("actSwitchMode"))
        return BuiltInCaption(QStringLiteral("actSetExpertMode"));
    if (name == QLatin1String("actVisitLameHP"))
        return lameHomePage();
    return BuiltInCaption(name);
}

// A menu entry that shows and runs an action. The entry is the menu's own,
// so the accelerator the menu gives it never reaches the action's text.
QAction *menuEntry(QMenu *menu, const QString &name, QAction *source)
{
    // Parented to the menu, so the entry is destroyed with it.
    auto *entry = new QAction(menu);
    entry->setObjectName(name);
    entry->setProperty("followsAction", true);
    // Copies text, enabled state, checkability, check mark and icon from the action; run now and
    // again on each change.
    const auto follow = [entry, source] {
        QString text = source->text();
        // The shortcut is shown, not owned: the action keeps the only binding.
        if (!source->shortcut().isEmpty())
            text += QLatin1Char('\t') + source->shortcut().toString(QKeySequence::NativeText);
        SetMenuEntryText(*entry, text);
        entry->setEnabled(source->isEnabled());
        entry->setCheckable(source->isCheckable());
        entry->setChecked(source->isChecked());
        entry->setIcon(source->icon());
    };
    follow();
    // The entry is the connection's context, so the connection ends when the entry is destroyed.
    QObject::connect(source, &QAction::changed, entry, follow);
    // For a checkable action, the entry's click toggles the entry, the trigger toggles the action,
    // and the action's changed signal resets the entry's check mark from the action.
    QObject::connect(entry, &QAction::triggered, source, [source] { source->trigger(); });
    menu->addAction(entry);
    return entry;
}

} // namespace

QAction *MainActions::byName(const QString &name) const
{
    // Linear search over the table by object name; for example byName("actHelp") returns actHelp,
    // and an unknown name falls through to nullptr.
    for (const ActionDescription &d : actionDescriptions()) {
        if (name == QLatin1String(d.name))
            return this->*d.member;
    }
    return nullptr;
}

MainActions createMainActions(QWidget &window)
{
    MainActions actions;
    for (const ActionDescription &d : actionDescriptions()) {
        const QString name = QString::fromLatin1(d.name);
        const QString text = initialText(name);
        // Each action is parented to the window, which therefore owns it.
        auto *command = new QAction(text, &window);
        command->setObjectName(name);
        // The tooltip starts as the caption, set before the one case below that empties the text.
        command->setToolTip(text);
        command->setShortcut(d.shortcut);
        // The shortcut fires wherever focus is inside the window.
        command->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window is what makes its shortcut active without any menu or
        // button showing it.
        window.addAction(command);
        actions.*d.member = command;
    }
    // The toolbar starts visible, so its command starts checked.
    actions.actShowHideToolBar->setCheckable(true);
    actions.actShowHideToolBar->setChecked(true);
    actions.actAddFiles->setIcon(toolbarIcon(ToolbarIcon::AddFiles));
    actions.actRemoveSelected->setIcon(toolbarIcon(ToolbarIcon::RemoveSelected));
    actions.actLoadFileList->setIcon(toolbarIcon(ToolbarIcon::LoadFileList));
    actions.actSaveFileList->setIcon(toolbarIcon(ToolbarIcon::SaveFileList));
    actions.actLoadPreset->setIcon(toolbarIcon(ToolbarIcon::LoadPreset));
    actions.actSavePreset->setIcon(toolbarIcon(ToolbarIcon::SavePreset));
    actions.actMinimizeToTray->setIcon(toolbarIcon(ToolbarIcon::MinimizeToTray));
    // Only its hint is translated, and only the hint is shown: its buttons
    // have no caption and no menu offers it.
    actions.actMinimizeToTray->setText(QString());
    return actions;
}

MainMenus createMainMenus(QMainWindow &window, const MainActions &a)
{
    MainMenus menus;
    QMenuBar *bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    // Adds a top-level menu whose caption and object name come from the same catalogue row name.
    const auto topMenu = [bar](const char *name) {
        const QString objectName = QString::fromLatin1(name);
        QMenu *menu = bar->addMenu(BuiltInCaption(objectName));
        menu->setObjectName(objectName);
        return menu;
    };

    QMenu *file = topMenu("mnuFile");
    menuEntry(file, QStringLiteral("mnuEncode"), a.actEncode);
    menuEntry(file, QStringLiteral("mnuSaveBat"), a.actSaveBat);
    file->addSeparator();
    // An empty name leaves the entry without an object name.
    menuEntry(file, QString(), a.actShowHideErrors);
    file->addSeparator();
    menuEntry(file, QStringLiteral("mnuExit"), a.actExit);

    QMenu *list = topMenu("mnuFileList");
    menuEntry(list, QStringLiteral("mnuAddFiles"), a.actAddFiles);
    menuEntry(list, QStringLiteral("mnuAddFolder"), a.actAddFolder);
    menuEntry(list, QStringLiteral("mnuRemoveSelected"), a.actRemoveSelected);
    menuEntry(list, QString(), a.actSelectAll);
    menuEntry(list, QString(), a.actInvertSelection);
    list->addSeparator();
    menuEntry(list, QStringLiteral("mnuLoadFileList"), a.actLoadFileList);
    menuEntry(list, QStringLiteral("mnuSaveFileList"), a.actSaveFileList);

    // The View menu is never offered: it is kept off the bar, where even a
    // hidden menu still opens with Alt and its letter.
    auto *view = new QMenu(BuiltInCaption(QStringLiteral("mnuView")), &window);
    view->setObjectName(QStringLiteral("mnuView"));
    view->addSeparator();
    menuEntry(view, QStringLiteral("mnuShowHideToolbar"), a.actShowHideToolBar);

    // Left empty here; it is filled later from the language files.
    menus.mnuLang = topMenu("mnuLang");

    QMenu *lame = topMenu("mnuLame");
    menuEntry(lame, QStringLiteral("mnuSwitchMode"), a.actSwitchMode);
    lame->addSeparator();
    menuEntry(lame, QStringLiteral("mnuLoadLameSettings"), a.actLoadPreset);
    menuEntry(lame, QStringLiteral("mnuSaveLameSettings"), a.actSavePreset);
    lame->addSeparator();
    menuEntry(lame, QStringLiteral("mnuDefaultLAMESettings"), a.actDefaultLAMESettings);
    lame->addSeparator();
    // Added as its own widget action instead of through menuEntry: it paints itself and follows
    // the source action's text on its own.
    lame->addAction(new THomePageMenuEntry(a.actVisitLameHP, lame));

    // A divider, not an entry: the arrow keys and screen readers pass over it.
    QAction *divider = bar->addSeparator();
    divider->setObjectName(QStringLiteral("mnuDivider"));
    // A bare action on the bar, not a menu: clicking it triggers actHelp directly.
    QAction *help = bar->addAction(BuiltInCaption(QStringLiteral("mnuHelp")));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QObject::connect(help, &QAction::triggered, a.actHelp, &QAction::trigger);

    // Owned by the window and not added to the bar; it is shown as the file list's context menu.
    menus.popLvFiles = new QMenu(&window);
    QMenu *popup = menus.popLvFiles;
    popup->setObjectName(QStringLiteral("popLvFiles"));
    menuEntry(popup, QString(), a.actAddFiles);
    menuEntry(popup, QStringLiteral("popAddFolder"), a.actAddFolder);
    menuEntry(popup, QString(), a.actRemoveSelected);
    menuEntry(popup, QString(), a.actSelectAll);
    menuEntry(popup, QString(), a.actInvertSelection);
    popup->addSeparator();
    menuEntry(popup, QStringLiteral("popLoadFileList"), a.actLoadFileList);
    menuEntry(popup, QStringLiteral("popSaveFileList"), a.actSaveFileList);

    KeepMenuAccelerators(*bar);
    // Only the menus reachable from the bar are walked here, so the popup is handled separately
    // below.
    for (QAction *top : bar->actions()) {
        if (QMenu *menu = top->menu())
            KeepMenuAccelerators(*menu);
    }
    KeepMenuAccelerators(*popup);
    return menus;
}

namespace {

// A captioned button of the bars keeps its designed width unless a caption
// it shows needs more room (a longer text in another language).
void keepWideEnough(QAbstractButton *button, int designedWidth, const QList<QAction *> &captionSources)
{
    // The width is the designed one or the widest caption plus 16, whichever is larger: designed
    // 145 with a 150 px caption gives 166, with a 100 px caption 145. Captured by value, so it can
    // rerun on every caption change, such as a language switch.
    const auto fit = [button, designedWidth, captionSources] {
        const QFontMetrics metrics(button->font());
        int widest = 0;
        for (const QAction *source : captionSources)
            widest = std::max(widest, metrics.size(Qt::TextShowMnemonic, source->text()).width());
        button->setFixedWidth(std::max(designedWidth, widest + 16));
    };
    fit();
    for (QAction *source : captionSources)
        QObject::connect(source, &QAction::changed, button, fit);
}

// An 8 px sunken vertical line between groups of toolbar buttons.
QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(8);
    return line;
}

} // namespace

QFrame *createToolbar(const MainActions &actions)
{
    // Created without a parent; the caller places it in the window's layout.
    auto *toolbar = new QFrame;
    toolbar->setObjectName(QStringLiteral("pnMenu"));
    toolbar->setFrameShape(QFrame::Panel);
    toolbar->setFrameShadow(QFrame::Raised);
    toolbar->setFixedHeight(27);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    const auto iconButton = [toolbar](const char *name, QAction *action) {
        // Icon-only buttons show the action's text only as a hint.
        QAbstractButton *button = createActionButton(toolbar, QString::fromLatin1(name), action,
                                                     ButtonText::HintOnly, ButtonLook::Icon);
        button->setFixedSize(24, 23);
        return button;
    };
    QAbstractButton *add = iconButton("btnAddFiles", actions.actAddFiles);
    // Files or a whole folder: the button offers both.
    if (auto *push = qobject_cast<QPushButton *>(add)) {
        auto *choices = new QMenu(push);
        choices->setObjectName(QStringLiteral("popAddFiles"));
        menuEntry(choices, QStringLiteral("popAddFilesFiles"), actions.actAddFiles);
        menuEntry(choices, QStringLiteral("popAddFilesFolder"), actions.actAddFolder);
        KeepMenuAccelerators(*choices);
        push->setMenu(choices);
    }
    row->addWidget(add);
    row->addWidget(iconButton("btnRemoveSelected", actions.actRemoveSelected));
    row->addWidget(separator(toolbar));
    row->addWidget(iconButton("btnLoadFileList", actions.actLoadFileList));
    row->addWidget(iconButton("btnSaveFileList", actions.actSaveFileList));
    row->addWidget(separator(toolbar));
    QAbstractButton *switchMode =
        createActionButton(toolbar, QStringLiteral("btnSwitchMode"), actions.actSwitchMode,
                           ButtonText::Caption, ButtonLook::Icon);
    switchMode->setFixedHeight(23);
    // Wide enough for either mode's caption, so that it does not jump.
    keepWideEnough(switchMode, 145, {actions.actSetExpertMode, actions.actSetSimpleMode});
    row->addWidget(switchMode);
    row->addWidget(separator(toolbar));
    // A fixed label, not taken from the catalogue.
    row->addWidget(new QLabel(QStringLiteral("LAME :"), toolbar));
    row->addWidget(iconButton("btnLoadPreset", actions.actLoadPreset));
    row->addWidget(iconButton("btnSavePreset", actions.actSavePreset));
    row->addWidget(separator(toolbar));
    // The stretch pushes the hidden logo to the right end of the row.
    row->addStretch(1);
    // The encoder's logo has no picture of its own here; it stays hidden.
    auto *logo = new QLabel(toolbar);
    logo->setObjectName(QStringLiteral("imgLame"));
    logo->hide();
    row->addWidget(logo);
    return toolbar;
}

// Lays out the tray button, the close-after-run check box and Encode; the check box takes all
// spare width, which pushes Encode to the right edge.
BottomBar createBottomBar(const MainActions &actions)
{
    BottomBar bar;
    auto *bottom = new QFrame;
    bar.frame = bottom;
    bottom->setObjectName(QStringLiteral("pnBottom"));
    bottom->setFixedHeight(30);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(4, 3, 6, 3);
    row->setSpacing(6);
    QAbstractButton *tray =
        createActionButton(bottom, QStringLiteral("btnMinimizeToTray"), actions.actMinimizeToTray,
                           ButtonText::HintOnly, ButtonLook::Icon);
    tray->setFixedSize(24, 23);
    row->addWidget(tray);
    bar.chClose = makeCheck(bottom, QStringLiteral("chClose"));
    row->addWidget(bar.chClose, 1);
    QAbstractButton *encode = createActionButton(bottom, QStringLiteral("btnEncode"), actions.actEncode,
                                                 ButtonText::Caption, ButtonLook::Start);
    encode->setFixedHeight(24);
    // Encode keeps at least 126 px and widens only if its caption, in the current language, needs
    // more.
    keepWideEnough(encode, 126, {actions.actEncode});
    row->addWidget(encode);
    return bar;
}

} // namespace sonwick
