#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace sonwick {

// Where a window of the given size goes to sit over the middle of owner,
// kept inside screen (an empty screen rectangle keeps nothing).
QPoint CenteredPosition(const QSize &size, const QRect &owner, const QRect &screen);

// Places a window over the middle of its owner, or of the screen when the
// owner is missing or hidden (batch runs show no main window).
void CenterOverOwner(QWidget &window, const QWidget *owner);

// Keeps a tool window above its owner without making it a child widget, so
// that looking up controls by name in the owner never finds the tool window's.
void KeepAboveOwner(QWidget &window, QWidget *owner);

} // namespace sonwick
