/*
 * Gathers file names from the command line and from later starts, then hands them on in one sorted
 * batch once things go quiet. Each hand-over restarts the single-shot timer, so a burst yields one
 * delivery 1.5 s after the last. While held, a timeout only records that a delivery is owed, and
 * setHeld(false) makes it.
 */
#include "frame/pending_files.h"

#include <QRegularExpression>

#include <algorithm>

namespace sonwick {

PendingFileList::PendingFileList(QObject *parent) : QObject(parent)
{
    tmExpl.setObjectName(QStringLiteral("tmExpl"));
    tmExpl.setInterval(DelayMs);
    tmExpl.setSingleShot(true);
    // PreciseTimer asks Qt to keep the 1500 ms delay at millisecond accuracy.
    tmExpl.setTimerType(Qt::PreciseTimer);
    connect(&tmExpl, &QTimer::timeout, this, &PendingFileList::tmExplTimer);
}

void PendingFileList::start()
{
    tmExpl.start();
}

void PendingFileList::append(const QStringList &names)
{
    // The timer is not started here; the names wait for start() or the next hand-over.
    m_names += names;
}

void PendingFileList::WMCopyData(const QString &text)
{
    // "a\r\nb\n" splits into "a", "b", "" and loses the final empty entry. Empty lines in the
    // middle stay.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line rather than starting an empty one.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    m_names += lines;
    tmExpl.start();
}

void PendingFileList::setHeld(bool held)
{
    m_held = held;
    // Releasing delivers only when a timeout fell inside the hold; otherwise a running timer fires
    // as usual.
    if (!held && m_deliverWhenReleased) {
        m_deliverWhenReleased = false;
        deliver();
    }
}

void PendingFileList::tmExplTimer()
{
    tmExpl.stop();
    if (m_held) {
        m_deliverWhenReleased = true;
        return;
    }
    deliver();
}

void PendingFileList::deliver()
{
    // The list is emptied before the signal, so names appended by a slot go into a fresh list.
    // stable_sort keeps duplicates that differ only in case in arrival order: "b", "A", "a" gives
    // "A", "a", "b".
    QStringList sorted = m_names;
    m_names.clear();
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    emit filesReady(sorted);
}

} // namespace sonwick
