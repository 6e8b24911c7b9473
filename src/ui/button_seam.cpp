/*
 * Builds the program's two kinds of named buttons: a plain push button that shows a caption, and a
 * flat tool button that mirrors a QAction and shows either the action's text or its icon.
 */
#include "ui/button_seam.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

namespace sonwick {

QAbstractButton *createCaptionButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QAbstractButton *createActionButton(QWidget *parent, const QString &name, QAction *action, ButtonText text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(text == ButtonText::Caption ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    return button;
}

} // namespace sonwick
