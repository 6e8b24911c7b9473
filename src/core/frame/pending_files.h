#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace sonwick {

// File names waiting to enter the file list: those from the command line and
// those handed over by a second start. They are delivered together, sorted,
// once tmExpl fires, 1.5 seconds after start-up or after the last hand-over.
class PendingFileList : public QObject
{
    Q_OBJECT

public:
    static constexpr int DelayMs = 1500;

    explicit PendingFileList(QObject *parent = nullptr);

    // Starts the delay, as at main-window creation.
    void start();
    void append(const QStringList &names);
    // Text from a second start: each line becomes a name, unchanged; the
    // delay starts again.
    void WMCopyData(const QString &text);

    // While held (a run walks the file list), names stay pending and are
    // delivered when the hold ends.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }

    QStringList names() const { return m_names; }
    bool isTimerActive() const { return tmExpl.isActive(); }

signals:
    // The pending names, sorted without regard to case; the list is empty afterwards.
    void filesReady(const QStringList &names);

private:
    void tmExplTimer();
    void deliver();

    QTimer tmExpl;
    QStringList m_names;
    bool m_held = false;
    bool m_deliverWhenReleased = false;
};

} // namespace sonwick
