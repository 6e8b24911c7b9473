/*
 * Puts the main window in the system tray and brings it back. The tray object is a child of the
 * window and owns the icon; clicking the icon runs bringBack through the command guard.
 * minimizeToTray hides the window and emits windowHidden, or only minimises it when there is no
 * tray.
 */
#include "ui/main_window/tray.h"

#include "platform/product.h"
#include "ui/controls/tray_icon.h"
#include "ui/icons/toolbar_icons.h"
#include "ui/main_window/command_guard.h"

#include <QWidget>

namespace sonwick {

MainWindowTray::MainWindowTray(QWidget &window, const CommandGuard &guard)
    : QObject(&window), m_window(window), m_icon(new TTrayIcon(this))
{
    m_icon->setObjectName(QStringLiteral("ti"));
    m_icon->setIcon(toolbarIcon(ToolbarIcon::Program));
    m_icon->setHint(productTitle());
    m_icon->setShowHint(true);
    m_icon->setIconVisible(true);
    // guard is captured by reference, so it must outlive this object.
    connect(m_icon, &TTrayIcon::clicked, this, [this, &guard] { guard.run([this] { bringBack(); }); });
}

void MainWindowTray::minimizeToTray()
{
    // Hidden with no tray icon, the window could not be brought back, so it is minimised and
    // windowHidden is not sent.
    if (!TTrayIcon::isAvailable()) {
        m_window.showMinimized();
        return;
    }
    m_window.hide();
    emit windowHidden();
}

void MainWindowTray::bringBack()
{
    // A minimised window stays minimised when it is only shown.
    if (m_window.isMinimized())
        m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
    m_window.show();
    // Raising and activating bring the window in front of others with focus, not just visible.
    m_window.raise();
    m_window.activateWindow();
    emit windowShown();
}

} // namespace sonwick
