#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;

namespace sonwick {

class TFormMain;

// While a run is active the main window must not change what the run reads:
// the pages, the file-list and settings commands and dropped files are
// refused, and the window does not close (the run still uses its list and
// settings). Commands re-enabled by the window's own rules in the meantime
// are disabled again at once.
class MainWindowLock : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowLock(TFormMain &main);

    void lock();
    // Gives the pages and commands back; the list commands then follow the
    // rows and the selection again.
    void unlock();
    bool isLocked() const { return m_locked; }

    // Called when a close was refused (the progress window is brought forward).
    void setOnRefusedClose(std::function<void()> onRefusedClose)
    {
        m_onRefusedClose = std::move(onRefusedClose);
    }

    // The commands disabled during a run.
    static const QList<QString> &lockedActionNames();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepDisabled(QAction *command);

    TFormMain &m_main;
    bool m_locked = false;
    QHash<QAction *, bool> m_wasEnabled;
    std::function<void()> m_onRefusedClose;
};

} // namespace sonwick
