#pragma once

#include "jobs/run_plan.h"

#include <QList>

#include <vector>

namespace sonwick {

// Which of a run's planned files takes its turn next. Turns go in list order,
// up to a number of files at once; a file that writes what a running one
// reads or writes, or whose input a running one writes, waits for it, and
// the files after it wait too.
class TurnOrder
{
public:
    TurnOrder() = default;
    TurnOrder(QList<PlannedFile> files, int simultaneous);

    // The next file, when it may start now beside the running ones; null
    // while it must wait, or when every file had its turn.
    const PlannedFile *nextToStart(const std::vector<const PlannedFile *> &running) const
    {
        return nextToStart(running, qsizetype(running.size()));
    }
    // The same when fewer of the running files take a place of their own
    // (slotsTaken): the others only keep the files that use what they
    // write waiting.
    const PlannedFile *nextToStart(const std::vector<const PlannedFile *> &running,
                                   qsizetype slotsTaken) const;
    // The next file, which takes its turn now.
    const PlannedFile &take() { return m_files.at(m_next++); }

private:
    QList<PlannedFile> m_files;
    int m_simultaneous = 1;
    qsizetype m_next = 0;
};

// Two files that must not run at once: one writes what the other reads or writes.
bool WritesWhatTheOtherUses(const PlannedFile &a, const PlannedFile &b);

} // namespace sonwick
