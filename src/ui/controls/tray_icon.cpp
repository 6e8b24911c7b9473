/*
 * Wraps a system tray icon, keeping icon, hint and visibility as its own properties and pushing
 * them to the tray through refresh after each setter. Activation reports become clicked,
 * doubleClicked and middleClicked signals, with the menu optionally popped up on a left click. The
 * menu is held through a guarded pointer, so a deleted menu counts as none.
 */
#include "ui/controls/tray_icon.h"

#include <QCursor>
#include <QMenu>

namespace sonwick {

QString trayToolTip(const QString &hint, bool showHint)
{
    if (!showHint || hint.isEmpty())
        return QString();
    // A 70-unit hint keeps its first 63 code units; when the last of them opens a surrogate pair,
    // it is dropped too, leaving 62.
    QString tip = hint.left(63);
    // Never keep half of a character that needs two code units.
    if (tip.size() == 63 && tip.back().isHighSurrogate())
        tip.chop(1);
    return tip;
}

TTrayIcon::TTrayIcon(QObject *parent) : QObject(parent), m_tray(new QSystemTrayIcon(this))
{
    connect(m_tray, &QSystemTrayIcon::activated, this, &TTrayIcon::handleActivation);
}

TTrayIcon::~TTrayIcon()
{
    // Hides the icon in the destructor body, before the child tray object is deleted with this
    // one.
    m_tray->hide();
}

bool TTrayIcon::isAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIcon::setIcon(const QIcon &icon)
{
    m_icon = icon;
    m_tray->setIcon(icon);
    refresh();
}

void TTrayIcon::setHint(const QString &hint)
{
    m_hint = hint;
    refresh();
}

void TTrayIcon::setShowHint(bool show)
{
    m_showHint = show;
    refresh();
}

void TTrayIcon::setIconVisible(bool visible)
{
    m_iconVisible = visible;
    refresh();
}

void TTrayIcon::setPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
    m_tray->setContextMenu(menu);
}

QString TTrayIcon::toolTip() const
{
    return m_tray->toolTip();
}

bool TTrayIcon::isShown() const
{
    return m_tray->isVisible();
}

void TTrayIcon::refresh()
{
    m_tray->setToolTip(trayToolTip(m_hint, m_showHint));
    // An icon without a picture would be an empty square; show it once there
    // is something to show.
    const bool show = m_iconVisible && !m_icon.isNull() && isAvailable();
    // setVisible runs only on a real change, so repeated setters do not re-show the icon.
    if (show != m_tray->isVisible())
        m_tray->setVisible(show);
}

void TTrayIcon::handleActivation(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit clicked();
        // The guarded pointer turns null once the menu is deleted, so a destroyed menu is never
        // popped up.
        if (m_leftPopup && m_popupMenu)
            m_popupMenu->popup(QCursor::pos());
        break;
    case QSystemTrayIcon::DoubleClick:
        emit doubleClicked();
        break;
    case QSystemTrayIcon::MiddleClick:
        emit middleClicked();
        break;
    case QSystemTrayIcon::Context:
    case QSystemTrayIcon::Unknown:
        // The context menu is shown by the desktop itself.
        break;
    }
}

} // namespace sonwick
