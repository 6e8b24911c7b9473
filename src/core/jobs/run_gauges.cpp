/*
 * Drives a run's progress bars and time-left estimate. start() resets the clocks, creates a
 * TimeLeftEstimate weighting every file alike, and reads each input's work seconds on a pool
 * thread, handing the weights over if no later run has started. fileAdvanced, fileMeasured and
 * fileEnded feed the estimate and the bars; time spent waiting for a person is taken out of work
 * time, and the ticker polls the estimate between updates.
 */
#include "jobs/run_gauges.h"

#include "jobs/progress.h"
#include "jobs/time_left.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace sonwick {

RunGauges::RunGauges(QObject *parent) : QObject(parent)
{
    m_ticker.setInterval(TimeLeftEstimate::UpdateIntervalMs);
    connect(&m_ticker, &QTimer::timeout, this, &RunGauges::pollTimeLeft);
}

RunGauges::~RunGauges()
{
    // The headers are read on a pool thread: it never outlives the run's gauges
    // (a batch run may end, and the program with it, before they are read).
    m_weightsReading.waitForFinished();
}

void RunGauges::start(const QList<PlannedFile> &files, int fileCount, int simultaneous)
{
    m_fileCount = fileCount;
    m_simultaneous = simultaneous;
    m_runningPercent.clear();
    // -1 is never a computed total, so the first parallel total is always emitted.
    m_shownTotal = -1;
    m_pausedMs = 0;
    m_pauseClock.invalidate();
    m_clock.start();
    // Until the headers are read, every file counts alike.
    m_timeLeft = std::make_unique<TimeLeftEstimate>(QList<double>(files.size(), 1.0), 0);
    m_ticker.start();

    QStringList inputs;
    for (const PlannedFile &file : files)
        inputs << file.inputPath;
    // The request number is taken before the reading starts, so the continuation can tell whether
    // its run is still the current one.
    const int request = ++m_weightsRequest;
    // The previous run's reading is waited for before its future is replaced.
    m_weightsReading.waitForFinished();
    m_weightsReading = QtConcurrent::run(QThreadPool::globalInstance(), [inputs] {
        QList<double> weights;
        for (const QString &input : inputs)
            weights << FileWorkSeconds(input);
        return weights;
    });
    // With this as context the continuation runs on this object's thread, so m_timeLeft is touched
    // only there.
    m_weightsReading.then(this, [this, request](const QList<double> &weights) {
        // A later run's gauges are not given an earlier run's weights.
        if (request == m_weightsRequest && m_timeLeft)
            m_timeLeft->setWeights(weights);
    });
}

void RunGauges::setWaitingForPerson(bool waiting)
{
    // Calls that repeat the current state change nothing, so each pause is added exactly once,
    // when it ends.
    if (waiting && !m_pauseClock.isValid()) {
        m_pauseClock.start();
    } else if (!waiting && m_pauseClock.isValid()) {
        m_pausedMs += m_pauseClock.elapsed();
        m_pauseClock.invalidate();
    }
}

qint64 RunGauges::workMs() const
{
    // A pause still open counts too: 10 000 ms elapsed, 2 000 paused before and 500 in the current
    // pause give 7 500 ms.
    return m_clock.elapsed() - m_pausedMs - (m_pauseClock.isValid() ? m_pauseClock.elapsed() : 0);
}

void RunGauges::stop()
{
    m_ticker.stop();
    emit timeLeftChanged(-1);
}

void RunGauges::showWorkDone(int doneCount)
{
    // The file bar is set to 100 only when every file is done.
    if (doneCount == m_fileCount)
        emit fileProgressChanged(100);
    // With no file count the total shows 0 instead of dividing by zero.
    emit totalProgressChanged(m_fileCount > 0 ? doneCount * 100 / m_fileCount : 0);
}

void RunGauges::fileAdvanced(int fileNo, int percent, int doneCount)
{
    // The estimate and the parallel total get the percent clamped to 0..100; the sequential branch
    // passes it on as parsed.
    const int clamped = std::clamp(percent, 0, 100);
    m_timeLeft->setFraction(fileNo, clamped / 100.0);
    if (!sequential()) {
        m_runningPercent[fileNo] = clamped;
        updateParallelTotal(doneCount);
    } else {
        emit fileProgressChanged(percent);
        if (const auto total = TotalProgress(percent, fileNo, m_fileCount))
            emit totalProgressChanged(*total);
    }
    pollTimeLeft();
}

void RunGauges::fileMeasured(int fileNo, double seconds)
{
    if (m_timeLeft)
        m_timeLeft->setWeight(fileNo, seconds);
}

void RunGauges::fileEnded(int fileNo, bool completed, int doneCount)
{
    m_timeLeft->finish(fileNo, completed);
    if (!sequential()) {
        m_runningPercent.erase(fileNo);
        updateParallelTotal(doneCount);
    }
    pollTimeLeft();
}

void RunGauges::updateParallelTotal(int doneCount)
{
    // The files done count whole, the running ones as far as they got.
    if (m_fileCount == 0)
        return;
    // With 4 files, 1 done and two running at 50 and 30: (100 + 80) / 4 = 45.
    int work = doneCount * 100;
    for (const auto &[fileNo, percent] : m_runningPercent)
        work += percent;
    const int total = work / m_fileCount;
    // Only a change is emitted, as several running files report far more often than the total
    // moves.
    if (total != m_shownTotal) {
        m_shownTotal = total;
        emit totalProgressChanged(total);
    }
}

void RunGauges::pollTimeLeft()
{
    // After stop() the ticker is inactive, so a late file event cannot send a time after stop()
    // sent -1.
    if (!m_ticker.isActive() || !m_timeLeft)
        return;
    if (const std::optional<int> seconds = m_timeLeft->poll(workMs()))
        emit timeLeftChanged(*seconds);
}

} // namespace sonwick
