#include "ui/support/button_seam.h"

#include "localization/string_catalogue.h"

#include "ui/controls/button_ex.h"

#include <QAction>

namespace sonwick {

QAbstractButton *createCaptionButton(QWidget *parent, const QString &name)
{
    auto *button = new TButtonEx(BuiltInCaption(name), parent);
    button->setObjectName(name);
    applySharedButtonLook(*button, SharedButtonKind::Captioned);
    return button;
}

QAbstractButton *createActionButton(QWidget *parent, const QString &name, QAction *action, ButtonText text,
                                    ButtonLook look)
{
    auto *button = new TButtonEx(parent);
    button->setObjectName(name);
    switch (look) {
    case ButtonLook::Icon:
        applySharedButtonLook(*button, SharedButtonKind::Icon);
        break;
    case ButtonLook::Captioned:
        applySharedButtonLook(*button, SharedButtonKind::Captioned);
        break;
    case ButtonLook::Start:
        applyEncodeButtonLook(*button);
        break;
    }
    button->setAction(action, text == ButtonText::Caption ? ActionText::AsCaption : ActionText::AsHint);
    button->setIconSize(QSize(16, 16));
    // The action's icon is the glyph, taken at the screen's pixel ratio each
    // time the button is drawn; a disabled button shows it washed out.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace sonwick
