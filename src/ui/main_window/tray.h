#pragma once

#include <QObject>

class QWidget;

namespace sonwick {

class CommandGuard;
class TTrayIcon;

// The main window's tray icon and going to the tray: the window hides
// there and a click on the icon brings it back. Without a tray the window
// is only minimised, as it could not be reached again.
class MainWindowTray : public QObject
{
    Q_OBJECT

public:
    MainWindowTray(QWidget &window, const CommandGuard &guard);

    TTrayIcon *icon() const { return m_icon; }
    void minimizeToTray();
    // Brings the window back from the tray, or from being minimised, in
    // front and active, with the run's windows (windowShown).
    void bringBack();

signals:
    void windowHidden();
    void windowShown();

private:
    QWidget &m_window;
    TTrayIcon *m_icon = nullptr;
};

} // namespace sonwick
