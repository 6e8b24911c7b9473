/*
 * Freezes the main window for the length of a run. lock() disables the pages and a fixed list of
 * commands, recording each command's enabled state, and unlock() puts those states back. While
 * locked, an event filter on the main window refuses close requests, calling the optional
 * refused-close callback, and refuses drag and drop. A per-command enabledChanged handler switches
 * straight back off any command that gets enabled in the meantime. Repeated lock or unlock calls
 * do nothing, because m_locked guards both.
 */
#include "ui/run/main_window_lock.h"

#include "ui/main_window/form_main.h"

#include <QAction>
#include <QCloseEvent>
#include <QTabWidget>

namespace sonwick {

// A child QObject of the main window, so it is destroyed with it.
MainWindowLock::MainWindowLock(TFormMain &main) : QObject(&main), m_main(main)
{
    main.installEventFilter(this);
    // Connections are made once here, so a command the window does not have by that name at
    // construction is never guarded.
    for (const QString &name : lockedActionNames()) {
        if (QAction *command = main.action(name))
            connect(command, &QAction::enabledChanged, this, [this, command](bool enabled) {
                // keepDisabled's own setEnabled(false) emits enabledChanged(false), which this
                // test ignores, so re-disabling cannot loop.
                if (m_locked && enabled)
                    keepDisabled(command);
            });
    }
}

const QList<QString> &MainWindowLock::lockedActionNames()
{
    // Starting a run, leaving the program, and everything that changes the
    // file list or the settings a run reads.
    static const QList<QString> names = {
        QStringLiteral("actEncode"),          QStringLiteral("actExit"),
        QStringLiteral("actAddFiles"),        QStringLiteral("actRemoveSelected"),
        QStringLiteral("actSelectAll"),       QStringLiteral("actInvertSelection"),
        QStringLiteral("actLoadFileList"),    QStringLiteral("actLoadPreset"),
        QStringLiteral("actDefaultSettings"), QStringLiteral("actDefaultLAMESettings"),
        QStringLiteral("actSetExpertMode"),   QStringLiteral("actSetSimpleMode"),
        QStringLiteral("actSwitchMode"),      QStringLiteral("actEnterFileName"),
        QStringLiteral("actDeleteRegKeys"),
    };
    return names;
}

void MainWindowLock::keepDisabled(QAction *command)
{
    command->setEnabled(false);
}

void MainWindowLock::lock()
{
    if (m_locked)
        return;
    m_locked = true;
    m_wasEnabled.clear();
    if (QTabWidget *pages = m_main.pages())
        pages->setEnabled(false);
    for (const QString &name : lockedActionNames()) {
        if (QAction *command = m_main.action(name)) {
            // The state before locking is what unlock restores; for example, a command that was
            // off because nothing was selected comes back off.
            m_wasEnabled.insert(command, command->isEnabled());
            command->setEnabled(false);
        }
    }
}

void MainWindowLock::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    if (QTabWidget *pages = m_main.pages())
        pages->setEnabled(true);
    for (auto it = m_wasEnabled.cbegin(); it != m_wasEnabled.cend(); ++it)
        it.key()->setEnabled(it.value());
    m_wasEnabled.clear();
    // Runs after the restore so Encode and Exit end up enabled whatever was recorded for them.
    for (const char *name : {"actEncode", "actExit"}) {
        if (QAction *command = m_main.action(QString::fromLatin1(name)))
            command->setEnabled(true);
    }
    // Lets the main window's own rules recompute the commands after the restore.
    m_main.InitActions();
}

bool MainWindowLock::eventFilter(QObject *watched, QEvent *event)
{
    // Events for other objects, or while unlocked, pass through unchanged.
    if (watched != &m_main || !m_locked)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Close:
        // ignore() plus returning true keeps the window open and stops the event from reaching it.
        event->ignore();
        if (m_onRefusedClose)
            m_onRefusedClose();
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Refusing DragEnter as well as Drop means the window shows no drop cursor during a run.
        event->ignore();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace sonwick
