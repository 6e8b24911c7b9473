#pragma once

#include "jobs/run_plan.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QTimer>

#include <map>
#include <memory>

namespace sonwick {

class TimeLeftEstimate;

// The gauges of a run and its time left. The engine tells it how the files
// advance and end; it works out the file and total gauges and the time left,
// and says what changed through its signals (at most one time left a second).
class RunGauges : public QObject
{
    Q_OBJECT

public:
    explicit RunGauges(QObject *parent = nullptr);
    ~RunGauges() override;

    // A run over these files begins; its clock starts. fileCount is the
    // number of files the total gauge counts (0: it has none); simultaneous
    // is how many files run at once. The files' weights for the time left are
    // read from their headers on a worker thread, never on this one.
    void start(const QList<PlannedFile> &files, int fileCount, int simultaneous);
    // Whether the run only waits for a person (the overwrite question, with
    // nothing else running): that time is not work, and the time left does
    // not count it.
    void setWaitingForPerson(bool waiting);
    // The run ended: no time left any more.
    void stop();
    // After the run: the gauges show the work really done; a file that never
    // ran, or ran only in part, adds nothing.
    void showWorkDone(int doneCount);
    qint64 elapsedMs() const { return m_clock.elapsed(); }

    // The encoder of file fileNo is at percent (as it said); doneCount is how
    // many files of the run are done.
    void fileAdvanced(int fileNo, int percent, int doneCount);
    // File fileNo's audio was measured when its turn came: it lasts this many
    // seconds (its weight until then was a guess from its size).
    void fileMeasured(int fileNo, double seconds);
    // File fileNo's turn ended, started or not.
    void fileEnded(int fileNo, bool completed, int doneCount);

signals:
    void fileProgressChanged(int percent);
    void totalProgressChanged(int percent);
    void timeLeftChanged(int seconds);

private:
    bool sequential() const { return m_simultaneous <= 1; }
    void updateParallelTotal(int doneCount);
    void pollTimeLeft();
    qint64 workMs() const;

    int m_fileCount = 0;
    int m_simultaneous = 1;
    std::map<int, int> m_runningPercent; // several files at once: each running file's percent
    int m_shownTotal = -1;               // several files at once: the total gauge's last value
    QElapsedTimer m_clock;
    qint64 m_pausedMs = 0;      // the time spent waiting for a person, before the current wait
    QElapsedTimer m_pauseClock; // valid while waiting
    int m_weightsRequest = 0;   // which run's weights are awaited
    QFuture<QList<double>> m_weightsReading;
    std::unique_ptr<TimeLeftEstimate> m_timeLeft;
    QTimer m_ticker;
};

} // namespace sonwick
