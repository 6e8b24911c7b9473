#include "ui/pages/options_page.h"

#include "ui/button_seam.h"
#include "ui/widget_factory.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sonwick {

QWidget *createOptionsPage(const std::function<QAction *(const QString &)> &action)
{
    auto *page = named(new QWidget, QStringLiteral("tsOptions"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    const auto actionButton = [&](QWidget *parent, const char *name, const char *actionName) {
        return createActionButton(parent, QString::fromLatin1(name), action(QString::fromLatin1(actionName)),
                                  ButtonText::Caption);
    };

    QGroupBox *files = makeGroup(page, QStringLiteral("gbSupportedFiles"), QStringLiteral("Supported files"));
    auto *filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(actionButton(files, "btnSetAssoc", "actSetAssoc"));
    filesLayout->addWidget(actionButton(files, "btnUnAssoc", "actUnAssoc"));
    column->addWidget(files);

    QGroupBox *shortcuts = makeGroup(page, QStringLiteral("gbShortcuts"), QStringLiteral("Shortcuts"));
    auto *shortcutsLayout = new QVBoxLayout(shortcuts);
    shortcutsLayout->addWidget(
        makeCheck(shortcuts, QStringLiteral("chShortcut_Desktop"), QStringLiteral("Create shortcut on the Desktop")));
    shortcutsLayout->addWidget(makeCheck(shortcuts, QStringLiteral("chShortcut_StartMenu"),
                                         QStringLiteral("Create shortcut in the Start Menu")));
    column->addWidget(shortcuts);

    QGroupBox *lame = makeGroup(page, QStringLiteral("gbLameExe"), QStringLiteral("LAME.EXE"));
    auto *lameLayout = new QHBoxLayout(lame);
    lameLayout->addWidget(makeEdit(lame, QStringLiteral("edLameExe")), 1);
    lameLayout->addWidget(createCaptionButton(lame, QStringLiteral("btnBrowseLameExe"), QStringLiteral("Browse...")));
    column->addWidget(lame);

    QGroupBox *defaults = makeGroup(page, QStringLiteral("gbDefaultSettings"), QStringLiteral("Default settings"));
    auto *defaultsLayout = new QHBoxLayout(defaults);
    defaultsLayout->addWidget(actionButton(defaults, "btnAppDefault", "actDefaultSettings"), 1);
    defaultsLayout->addWidget(actionButton(defaults, "btnLameDefault", "actDefaultLAMESettings"), 1);
    column->addWidget(defaults);

    column->addWidget(actionButton(page, "btnDelRegAndGoodbye", "actDeleteRegKeys"));
    column->addStretch(1);
    return page;
}

} // namespace sonwick
