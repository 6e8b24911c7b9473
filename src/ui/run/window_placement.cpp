#include "ui/run/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace sonwick {

QPoint CenteredPosition(const QSize &size, const QRect &owner, const QRect &screen)
{
    QPoint topLeft =
        owner.topLeft() + QPoint((owner.width() - size.width()) / 2, (owner.height() - size.height()) / 2);
    // A window wider than its owner would reach past the screen's edge when
    // the owner sits at it; keep the whole window (its top-left above all)
    // on the screen.
    if (!screen.isEmpty()) {
        topLeft.setX(std::max(screen.left(), std::min(topLeft.x(), screen.right() + 1 - size.width())));
        topLeft.setY(std::max(screen.top(), std::min(topLeft.y(), screen.bottom() + 1 - size.height())));
    }
    return topLeft;
}

void CenterOverOwner(QWidget &window, const QWidget *owner)
{
    QRect screenArea;
    if (const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())
        screenArea = screen->availableGeometry();
    const QRect area = owner && owner->isVisible() ? owner->frameGeometry() : screenArea;
    if (area.isEmpty())
        return;
    window.move(CenteredPosition(window.frameGeometry().size(), area, screenArea));
}

void KeepAboveOwner(QWidget &window, QWidget *owner)
{
    if (!owner)
        return;
    window.winId();
    owner->winId();
    if (QWindow *handle = window.windowHandle())
        handle->setTransientParent(owner->windowHandle());
}

} // namespace sonwick
