/*
 * Builds the Options page as a column of groups: file association buttons, shortcut check boxes,
 * the encoder path with its count of simultaneous encodings, two default-settings buttons and a
 * final button. Each command button is made from an action in OptionsPageActions, so the action
 * supplies its behaviour. Two state labels report what a command did; they start hidden, and
 * showOptionsState shows one only while it has text. The returned OptionsPage keeps pointers to
 * the controls the window reads and writes.
 */
#include "ui/pages/options_page.h"

#include "frame/program_settings.h"
#include "ui/support/button_seam.h"
#include "ui/support/widget_factory.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sonwick {

namespace {

// A line that reports what a command did; hidden while it has nothing to say.
QLabel *makeStateLabel(QWidget *parent, const QString &name)
{
    QLabel *label = makeLabel(parent, name, QString());
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->hide();
    return label;
}

} // namespace

void showOptionsState(QLabel *line, const QString &text)
{
    line->setText(text);
    // Empty text hides the line, so it takes no room in its group.
    line->setVisible(!text.isEmpty());
}

OptionsPage createOptionsPage(const OptionsPageActions &actions)
{
    OptionsPage controls;
    auto *page = named(new QWidget, QStringLiteral("tsOptions"));
    controls.page = page;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    // Every command button takes its caption from its object name and is driven by the given
    // action.
    const auto actionButton = [](QWidget *parent, const char *name, QAction *action) {
        return createActionButton(parent, QString::fromLatin1(name), action, ButtonText::Caption);
    };

    QGroupBox *files = makeGroup(page, QStringLiteral("gbSupportedFiles"));
    auto *filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(actionButton(files, "btnSetAssoc", actions.actSetAssoc));
    filesLayout->addWidget(actionButton(files, "btnUnAssoc", actions.actUnAssoc));
    controls.lblAssocState = makeStateLabel(files, QStringLiteral("lblAssocState"));
    filesLayout->addWidget(controls.lblAssocState);
    column->addWidget(files);

    QGroupBox *shortcuts = makeGroup(page, QStringLiteral("gbShortcuts"));
    auto *shortcutsLayout = new QVBoxLayout(shortcuts);
    controls.chShortcut_Desktop = makeCheck(shortcuts, QStringLiteral("chShortcut_Desktop"));
    controls.chShortcut_StartMenu = makeCheck(shortcuts, QStringLiteral("chShortcut_StartMenu"));
    shortcutsLayout->addWidget(controls.chShortcut_Desktop);
    shortcutsLayout->addWidget(controls.chShortcut_StartMenu);
    column->addWidget(shortcuts);

    // The encoder, and how many of it run at once.
    QGroupBox *lame = makeGroup(page, QStringLiteral("gbLameExe"));
    auto *lameLayout = new QGridLayout(lame);
    controls.edLameExe = makeEdit(lame, QStringLiteral("edLameExe"));
    controls.btnBrowseLameExe = createCaptionButton(lame, QStringLiteral("btnBrowseLameExe"));
    lameLayout->addWidget(controls.edLameExe, 0, 0, 1, 2);
    lameLayout->addWidget(controls.btnBrowseLameExe, 0, 2);
    QLabel *simultaneousLabel = makeLabel(lame, QStringLiteral("lblSimultaneousEncodings"));
    controls.cbSimultaneousEncodings = named(new QComboBox(lame), QStringLiteral("cbSimultaneousEncodings"));
    // Item 0 is a catalogue text and items 1 to MaxSimultaneousFiles are their own numbers, so an
    // index of 3 means three at once.
    controls.cbSimultaneousEncodings->addItem(
        BuiltInText(QStringLiteral("OPTIONS"), QStringLiteral("cbSimultaneousEncodings0")));
    for (int n = 1; n <= MaxSimultaneousFiles; ++n)
        controls.cbSimultaneousEncodings->addItem(QString::number(n));
    // The default is index 1, one encoding at a time.
    controls.cbSimultaneousEncodings->setCurrentIndex(1);
    // The box's width follows its longest item, which is the text in item 0.
    controls.cbSimultaneousEncodings->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    simultaneousLabel->setBuddy(controls.cbSimultaneousEncodings);
    controls.lblLameExeState = makeStateLabel(lame, QStringLiteral("lblLameExeState"));
    // The state line spans all three columns between the path row and the count row.
    lameLayout->addWidget(controls.lblLameExeState, 1, 0, 1, 3);
    lameLayout->addWidget(simultaneousLabel, 2, 0);
    // It may reach under the browse button: its first item is a long text.
    lameLayout->addWidget(controls.cbSimultaneousEncodings, 2, 1, 1, 2, Qt::AlignLeft);
    lameLayout->setColumnStretch(1, 1);
    column->addWidget(lame);

    QGroupBox *defaults = makeGroup(page, QStringLiteral("gbDefaultSettings"));
    auto *defaultsLayout = new QHBoxLayout(defaults);
    // Both buttons get stretch 1, so they share the width equally.
    defaultsLayout->addWidget(actionButton(defaults, "btnAppDefault", actions.actDefaultSettings), 1);
    defaultsLayout->addWidget(actionButton(defaults, "btnLameDefault", actions.actDefaultLAMESettings), 1);
    column->addWidget(defaults);

    column->addWidget(actionButton(page, "btnDelRegAndGoodbye", actions.actDeleteRegKeys));
    // The closing stretch keeps the groups packed at the top of the page.
    column->addStretch(1);
    return controls;
}

} // namespace sonwick
