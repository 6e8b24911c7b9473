#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class QWidget;

namespace sonwick {

// How a button bound to an action shows the action's text.
enum class ButtonText { Caption, HintOnly };
// Which of the window's shared button looks it takes.
enum class ButtonLook { Icon, Captioned, Start };

// The buttons of the main window are made here, so their look lives in one
// place: captioned buttons (Browse, the Options page, "<- FN"), and buttons
// bound to an action, which follow its text, hint, icon and enabled state.
// A captioned button shows its built-in caption from the text catalogue.
QAbstractButton *createCaptionButton(QWidget *parent, const QString &name);
QAbstractButton *createActionButton(QWidget *parent, const QString &name, QAction *action, ButtonText text,
                                    ButtonLook look = ButtonLook::Captioned);

} // namespace sonwick
