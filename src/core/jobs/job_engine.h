#pragma once

#include "jobs/file_completion.h"
#include "jobs/file_record.h"
#include "jobs/job_host.h"
#include "jobs/output_log.h"
#include "jobs/overwrite_question.h"
#include "jobs/run_plan.h"
#include "jobs/run_summary.h"
#include "jobs/running_files.h"
#include "jobs/turn_order.h"
#include "loudness/album_tracker.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <memory>

namespace sonwick {

class DecodedInput;
class ErrorLog;
class RunGauges;
struct PreparedFile;

// Runs a plan: the encoder over the inputs of a run (or over one batch
// file), and reports everything as signals; it knows no window and no list.
// What becomes of each file goes out as a FileRecord (fileRecorded), which
// whoever shows the files records.
//
// The host's part: on runStarted, empty the output view, set both gauges to
// 0 and offer "Abort after current file" as told; on runFinished, caption
// the abort button "Close", restore the tray hint, and act on the summary.
// startRun/startBatch return at once: the work begins from the event loop.
//
// Each file being processed has a task of its own; up to the plan's number
// of files run at once. With several at once, the files still take their
// turns in list order (names, tags and track numbers come from the plan),
// the overwrite question is asked for one file at a time while the others
// run on, a file whose input or output another running file writes waits
// for it, and each file's output is shown as one block when it ends.
class JobEngine : public QObject
{
    Q_OBJECT

public:
    explicit JobEngine(ErrorLog *errorLog, QObject *parent = nullptr);
    ~JobEngine() override;

    void setHost(JobHost *host) { m_question.setHost(host); }
    // Tags the new MP3 files instead of the tag writer with the run's tag
    // texts (tests record what would be tagged).
    void setTagStep(TagStep *tagStep) { m_tagStepOverride = tagStep; }

    // Starts a run over the inputs; false when a run is active or there are none.
    bool startRun(const QList<RunInput> &inputs, const JobOptions &options);
    bool startBatch(const BatchJobOptions &options);
    // Starts a run planned beforehand (PlanInteractiveRun on another thread);
    // false when a run is active or the plan has no files.
    bool startPlan(const RunPlan &plan);

    // Abort: ends the encoder at once and removes its unfinished output.
    void abort();
    // Finishes the current file, then stops.
    void abortAfterCurrent();

    bool isEncodingActive() const { return m_active; }
    bool isDecodingActive() const { return m_decoding; }
    bool abortRequested() const { return m_abortRequested; }
    bool abortAfterCurrentRequested() const { return m_abortAfterCurrent; }
    int currentFileNo() const { return m_currentFileNo; }
    int fileCount() const { return m_plan.policy.countsFiles ? int(m_plan.files.size()) : 0; }
    // How many files the run started last (or now running) runs at once.
    int simultaneousFiles() const { return m_plan.policy.simultaneous; }

    // The text the progress window shows: the current file's output and
    // the result lines after it (the last OutputLog::MaxLines lines).
    const QStringList &displayLines() const { return m_display.lines(); }

signals:
    // A run began; "Abort after current file" is offered when more than one
    // row is selected.
    void runStarted(bool offerAbortAfterCurrent);
    // statusText is the caption and tray hint ("Encoding... (2 / 5)"); with
    // several files at once it counts the finished files.
    void fileStarted(int fileNo, const QString &statusText, bool decoding, const QString &commandLine);
    // The caption and tray hint changed: as each file starts, and with
    // several files at once also as each one ends.
    void statusTextChanged(const QString &statusText);
    // One change of displayLines(); views apply it to their copy.
    void displayEdited(const sonwick::OutputEdit &edit);
    void fileProgressChanged(int percent);
    void totalProgressChanged(int percent);
    void fileFinished(int fileNo, int exitCode);
    // A file of the run changed its state: every planned file is recorded
    // Waiting as the run starts (after runStarted), then as it runs and ends.
    void fileRecorded(const sonwick::FileRecord &record);
    // The caption after an interactive run ("Done", "Operation aborted by user!"...).
    void captionChanged(const QString &caption);
    void runFinished(const sonwick::RunSummary &summary);

    // Each file of the run, while several may run at once: fileNo is its
    // place in the run (1-based), fileName its input's name without folder.
    void taskStarted(int fileNo, const QString &fileName);
    void taskProgressChanged(int fileNo, int percent);
    void taskFinished(int fileNo);
    // The run's time left, in whole seconds; -1 while no estimate is meaningful.
    // Emitted at most once a second.
    void timeLeftChanged(int seconds);

private:
    bool begin(const RunPlan &plan);
    // Starts the next files while there is room; ends the run when nothing
    // is left to do.
    void startNextFiles();
    bool mayStartAnother() const;
    // The places of the run's files at once that are taken: by the encoding
    // files and those on the disk worker, but for the file the worker
    // measures in a run with ReplayGain, which ends beside the next encoder.
    qsizetype slotsTaken() const;
    // The checks of a file whose turn came, then its question or its start.
    void takeTurn(std::unique_ptr<FileTask> task);
    void askOverwrite(std::unique_ptr<FileTask> task);
    void resumeAfterAnswer(bool overwrite);
    // Probes the file's input and makes its hidden output on the probe
    // worker (PrepareOnDisk); the turn goes on in startPreparedFile.
    void startFile(std::unique_ptr<FileTask> task);
    void startPreparedFile(const PreparedFile &prepared);
    // The file's encoder (or its copy) starts.
    void startEncoder(std::unique_ptr<FileTask> task);
    // A file planned to be copied as it is: its copy, then its completion.
    void copyUnchanged(std::unique_ptr<FileTask> task);
    // The pictures of the file's input folder into its output folder, once
    // per pair of folders in a run; failures are logged.
    void copyFolderPictures(const PlannedFile &file);
    void onLine(FileTask *task, const QString &text, bool replacesLast);
    // One file at a time: the window shows the file's output from here on,
    // its lines kept so far first. They are kept while the file before it
    // still ends on the disk worker, so that its last lines come first.
    void showOutput(FileTask &task);
    // ... once the disk worker is done with the files before it.
    void showWaitingOutput();
    bool diskWorkPending() const { return !m_onDisk.empty() || m_albumWrites > 0; }
    void onFileAdvanced(FileTask *task, int percent);
    // What the probe found: false (the file refused, its entry made) when
    // the encoder must not get it; the decoder for it when the encoder gets
    // its audio through the decoder.
    bool routeInput(FileTask &task, const PreparedFile &prepared);
    // A file whose decoder failed while the encoder ran: the file fails with
    // the decoder's reason, whatever the encoder said. False when it did not.
    bool decodingFailed(FileTask *task, int exitCode);
    void onFileFinished(FileTask *task, int exitCode);
    void onFileFailed(FileTask *task, const QString &message);
    // A file whose encoder succeeded (or whose appeared output may now be
    // replaced): its tag, its commit and its input's deletion on the disk
    // worker, then onCompleted here.
    void completeFile(std::unique_ptr<FileTask> task);
    void onCompleted(FileTask *task, const CompletionResult &result);
    // A file whose ReplayGain step failed: it ends here. False when it did not fail.
    bool replayGainFailed(FileTask &task, const CompletionResult &result);
    // A file of a run with ReplayGain ended: its album may be complete now.
    void albumFileEnded(const FileTask &task, FileState outcome);
    // Writes a complete album's values into its files that are in place, on
    // the disk worker; the run ends only after that.
    void writeAlbumGain(const CompletedAlbum &album);
    // An output that appeared meanwhile is decided as at the file's turn.
    void decideAppearedOutput(std::unique_ptr<FileTask> task);
    // The files that count as running for the turn order: the encoding ones
    // and those on the disk worker.
    std::vector<const PlannedFile *> busyFiles() const;
    // Every file whose turn ended, started or not (outcome: Done, Failed,
    // Skipped or Aborted): its record, the caption, the gauges and the time
    // left follow.
    void fileEnded(const FileTask &task, FileState outcome);
    void record(const FileTask &task, FileState state);
    bool sequential() const { return m_plan.policy.simultaneous <= 1; }
    QString runningStatusText() const;
    // Logs a file that failed outside the encoder; its result is the run's
    // failure code unless markRow is false.
    void failFile(FileTask &task, const QString &message, bool markRow = true);
    // The same for a file that could not be handled at all: said in the output too.
    void refuseFile(FileTask &task, const QString &message, bool markRow = true);
    // A file whose output could not be made or moved into place.
    void refuseOutput(FileTask &task, const StagedOutput::Failure &failure);
    // The run starts nothing new: the open overwrite question is taken back;
    // an encoded file that waited for it ends as encodedOutcome. False when
    // no question was open.
    bool withdrawQuestion(FileState encodedOutcome);
    void finish();
    void appendDisplay(const QString &line);
    void editDisplay(const OutputEdit &edit);
    // Something that ends the run: said in the output and logged as a
    // failure of the run, details (such as the file) only in the log.
    void failRun(const QString &reason, const QString &details = QString());

    ErrorLog *m_errorLog;
    TagStep *m_tagStepOverride = nullptr;
    std::unique_ptr<TagStep> m_runTagStep; // the tag writer with the run's tag texts
    TagStep *m_tagStep = nullptr;          // the one in use
    RunPlan m_plan;

    // The run state.
    bool m_active = false;
    bool m_decoding = false;
    bool m_abortRequested = false;
    bool m_abortAfterCurrent = false;
    bool m_runFailed = false; // something ended the run: no file starts any more
    int m_currentFileNo = 0;

    OverwriteQuestion m_question;
    TurnOrder m_turns;  // which file takes its turn next
    int m_exitCode = 0; // the encoder's, or what ended the run
    OutputLog m_display;
    RunCounts m_counts;
    // Waits for the overwrite answer: before its start, or (encoded) before its commit.
    std::unique_ptr<FileTask> m_waitingTask;
    // Encoded files whose output appeared while the question was open for
    // another: each is decided when that question ends.
    std::deque<std::unique_ptr<FileTask>> m_waitingForQuestion;
    // The outputs this run writes or wrote, by location, with the input of each.
    QHash<QString, QString> m_claimedOutputs;
    QSet<QString> m_picturesCopied; // input and output folder pairs whose pictures were copied
    StagingLeftovers m_leftovers;   // of killed runs, beside the outputs this run writes
    RunningFiles m_running;
    std::vector<std::unique_ptr<FileTask>> m_onDisk; // their disk work runs on m_diskWorker
    QThreadPool m_diskWorker;
    // The file whose turn waits for PrepareOnDisk on m_probeWorker; no other
    // file takes its turn meanwhile, so the files still start in order.
    std::unique_ptr<FileTask> m_probing;
    QThreadPool m_probeWorker;
    bool m_lastStartedDecodes = false;
    // ReplayGain: the albums of the run, the files in place whose tags take
    // their album's values, the album writes on the disk worker, and what
    // stops a measurement when the run is aborted.
    AlbumTracker m_albums;
    QHash<int, AlbumMember> m_albumMembers;
    int m_albumWrites = 0;
    std::atomic_bool m_stopMeasuring{false};
    std::unique_ptr<RunGauges> m_gauges;
};

} // namespace sonwick
