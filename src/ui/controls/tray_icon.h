#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <QMenu>

namespace sonwick {

// The tooltip the icon shows: the hint when hints are on and there is one,
// else nothing; cut to the 63 characters a notification-area tip holds.
QString trayToolTip(const QString &hint, bool showHint);

// One icon in the desktop's notification area. Where the desktop has no
// notification area, the component keeps its properties and shows nothing;
// isAvailable() tells the owner so it can offer another way back to the
// window.
class TTrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TTrayIcon(QObject *parent = nullptr);
    ~TTrayIcon() override;

    static bool isAvailable();

    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    QString hint() const { return m_hint; }
    void setHint(const QString &hint);
    bool showHint() const { return m_showHint; }
    void setShowHint(bool show);
    bool iconVisible() const { return m_iconVisible; }
    void setIconVisible(bool visible);
    QMenu *popupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu *menu);
    // Also show the menu on a left click.
    bool leftPopup() const { return m_leftPopup; }
    void setLeftPopup(bool on) { m_leftPopup = on; }
    // Read by the owner at start-up: start with the main window hidden.
    bool startMinimized() const { return m_startMinimized; }
    void setStartMinimized(bool on) { m_startMinimized = on; }

    // The tooltip currently given to the desktop.
    QString toolTip() const;
    // Whether the icon is in the notification area now.
    bool isShown() const;

    // What the desktop reports about the icon; public so that a host without
    // a notification area (and a test) can drive it.
    void handleActivation(QSystemTrayIcon::ActivationReason reason);

signals:
    void clicked();
    void doubleClicked();
    void middleClicked();

private:
    void refresh();

    QSystemTrayIcon *m_tray = nullptr;
    QIcon m_icon;
    QString m_hint;
    bool m_showHint = false;
    bool m_iconVisible = true;
    QPointer<QMenu> m_popupMenu;
    bool m_leftPopup = false;
    bool m_startMinimized = false;
};

} // namespace sonwick
