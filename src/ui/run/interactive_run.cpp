/*
 * Turns the Encode command into a job-engine run and wires the engine's signals to the progress
 * window, the tray hint and the main window. actEncodeExecute checks the user switches and the
 * name pattern, then gathers JobOptions from the main window. It either starts the run at once or,
 * when names come from tags, plans it on a worker thread and starts the plan when that thread
 * finishes. onRunStarted and onRunFinished bracket each run: the first lays out and shows the
 * progress window and locks the main window, the second unlocks it and acts on the summary.
 */
#include "ui/run/interactive_run.h"

#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "library/output_name_pattern.h"
#include "platform/process_priority.h"
#include "platform/product.h"
#include "settings/encoder_settings.h"
#include "ui/controls/tray_icon.h"
#include "ui/main_window/form_main.h"
#include "ui/main_window/program_options_view.h"
#include "ui/run/form_errors.h"
#include "ui/run/form_progress.h"
#include "ui/run/main_window_lock.h"

#include <QAction>
#include <QGuiApplication>
#include <QThread>

#include <stdexcept>

namespace sonwick {

InteractiveRun::InteractiveRun(TFormMain &main, TFormProgress &progress, TFormErrors &errors, ErrorLog &log,
                               JobHost &host, RunWindowsContext context)
    : m_main(main), m_progress(progress), m_errors(errors), m_context(std::move(context)), m_engine(&log),
      m_lock(new MainWindowLock(main))
{
    // Set before any run, so the engine's overwrite questions have a window to go to.
    m_engine.setHost(&host);
    // First, so that the list shows a run's end before the windows act on it.
    new RunRecorder(*m_main.fileList(), m_engine, this);
    // While locked, an attempt to close the main window brings the progress window forward
    // instead, but only during a run.
    m_lock->setOnRefusedClose([this] { showProgressWindowDuringRun(); });

    connect(&m_engine, &JobEngine::runStarted, this, &InteractiveRun::onRunStarted);
    connect(
        &m_engine, &JobEngine::fileStarted, this,
        [this](int, const QString &, bool decoding, const QString &) { m_progress.setDecoding(decoding); });
    connect(&m_engine, &JobEngine::statusTextChanged, this, &InteractiveRun::onStatusTextChanged);
    connect(&m_engine, &JobEngine::displayEdited, &m_progress, &TFormProgress::editOutput);
    connect(&m_engine, &JobEngine::fileProgressChanged, &m_progress, &TFormProgress::SetFileProgress);
    connect(&m_engine, &JobEngine::totalProgressChanged, &m_progress, &TFormProgress::SetTotalProgress);
    connect(&m_engine, &JobEngine::runFinished, this, &InteractiveRun::onRunFinished);
    connect(&m_engine, &JobEngine::taskStarted, &m_progress, &TFormProgress::taskStarted);
    connect(&m_engine, &JobEngine::taskProgressChanged, &m_progress, &TFormProgress::taskProgressChanged);
    connect(&m_engine, &JobEngine::taskFinished, &m_progress, &TFormProgress::taskFinished);
    connect(&m_engine, &JobEngine::timeLeftChanged, &m_progress, &TFormProgress::setTimeLeft);
    // Both buttons reach the engine only while it reports a run as active.
    connect(&m_progress, &TFormProgress::abortClicked, this, [this] {
        if (isActive())
            m_engine.abort();
    });
    connect(&m_progress, &TFormProgress::abortAfterCurrentClicked, this, [this] {
        if (isActive())
            m_engine.abortAfterCurrent();
    });
}

InteractiveRun::~InteractiveRun()
{
    // Cuts every connection from the engine first, so nothing it emits while it is torn down
    // reaches this object's handlers or the windows.
    m_engine.disconnect();
}

// Read anew on each call, so a run takes the settings as they are when Encode is chosen and is not
// affected by later edits.
JobOptions InteractiveRun::currentOptions() const
{
    const OutputOptions &output = m_main.programOptions().output();
    JobOptions options;
    options.encoderPath = m_main.lameExe();
    options.encodingSwitches = EncodingSwitches(m_main.settings(), m_main.encoderCapabilities()).arguments();
    options.decodingSwitches = DecodingSwitches(m_main.settings()).arguments();
    options.niceness = RunnableNiceness(EncoderNiceness(m_main.settings()));
    // Neither choice made (a hand-edited settings file): beside the input.
    options.outputFolderChoice =
        output.rbUseBelow ? OutputFolderChoice::UseBelow : OutputFolderChoice::SameAsInput;
    options.outputFolderText = output.OutDir;
    options.keepFolderStructure = output.chKeepFolderStructure;
    options.namePattern = output.OutNamePattern;
    options.skipConverted = output.chSkipConverted;
    options.copyFolderPictures = output.chCopyPictures;
    options.overwrite = output.chOverwrite;
    options.deleteInput = output.chDeleteInput;
    options.removeFromList = output.chRemoveFromList;
    options.tagPage = m_main.tagPageState();
    options.addTag = options.tagPage.chAddId3Tag;
    options.replayGain = m_main.replayGain();
    // The tag's encoder note names the switches as the preview shows them.
    options.encodingParams = GetEncodingParams(m_main.settings(), false, m_main.encoderCapabilities());
    options.closeApplication = output.chClose;
    // With no callback set this is true; otherwise the callback decides.
    options.autoCloseProgressWindow =
        !m_context.autoCloseProgressWindow || m_context.autoCloseProgressWindow();
    options.lastOperationPath = m_context.lastOperationFile;
    options.simultaneousEncodings = m_main.programOptions().simultaneousEncodings();
    return options;
}

void InteractiveRun::actEncodeExecute()
{
    // A second Encode during a run, or with no list, does nothing.
    if (isActive() || !m_main.fileList())
        return;
    // An open quote would leave LAME's switches uncertain: no run starts with one.
    if (const QString error = UserParamsError(m_main.settings().edUserParams); !error.isEmpty())
        throw std::runtime_error(error.toStdString());
    // Nor with outputs whose names cannot be made.
    PatternError patternError;
    // Parsed only to reject a bad pattern and to learn whether it reads tags; the run gets the
    // pattern text through options.
    const std::optional<OutputNamePattern> pattern =
        OutputNamePattern::parse(m_main.programOptions().output().OutNamePattern, &patternError);
    if (!pattern)
        throw std::runtime_error(patternError.message().toStdString());
    const QList<RunInput> inputs = SelectedRunInputs(*m_main.fileList());
    const JobOptions options = currentOptions();
    // Without tag fields in the pattern, or with nothing selected, the run starts at once on this
    // thread.
    if (!pattern->usesTags() || inputs.isEmpty()) {
        m_engine.startRun(inputs, options);
        return;
    }
    // Reading every input's tags takes a few milliseconds a file: it is done
    // on a thread of its own, so the window keeps answering meanwhile.
    if (m_planning)
        return;
    // isActive is still false while planning, so this flag alone turns away a second Encode until
    // startPlan.
    m_planning = true;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    // Shared by the thread's lambda and the finished handler, so the plan lives until both are
    // done with it.
    auto plan = std::make_shared<RunPlan>();
    QThread *planner =
        QThread::create([inputs, options, plan] { *plan = PlanInteractiveRun(inputs, options); });
    // finished is delivered in this object's thread, so the cursor, the flag and startPlan run on
    // the GUI thread.
    connect(planner, &QThread::finished, this, [this, planner, plan] {
        planner->deleteLater();
        QGuiApplication::restoreOverrideCursor();
        m_planning = false;
        m_engine.startPlan(*plan);
    });
    planner->start();
}

void InteractiveRun::onRunStarted(bool offerAbortAfterCurrent)
{
    m_progress.setBatchLayout(false);
    // Rows per file only when the engine runs more than one file at a time and the run has more
    // than one file; with 4 at a time and 1 file, the single-file layout stays. This is set before
    // BeginEncoding, as that call needs.
    m_progress.setParallelLayout(m_engine.simultaneousFiles() > 1 && m_engine.fileCount() > 1);
    m_progress.show();
    m_progress.raise();
    m_progress.BeginEncoding(offerAbortAfterCurrent, false);
    m_lock->lock();
    m_progress.setEncodingActive(true);
}

void InteractiveRun::onStatusTextChanged(const QString &statusText)
{
    m_progress.setWindowTitle(statusText);
    setTrayHint(statusText);
}

void InteractiveRun::onRunFinished(const RunSummary &summary)
{
    // Unlocked and marked inactive before the summary is acted on, so the exit command at the end
    // is not refused by the lock.
    m_progress.SetAbortCaptionToClose();
    m_lock->unlock();
    m_progress.setEncodingActive(false);
    m_progress.EndEncoding(summary.ending());
    setTrayHint(productTitle());
    if (summary.showErrorLog)
        m_errors.showInFront();
    m_main.InitActions();
    if (summary.hideProgressWindow)
        m_progress.hide();
    if (summary.closeApplication)
        m_main.commands().actExit->trigger();
}

void InteractiveRun::setTrayHint(const QString &hint)
{
    m_main.trayIcon()->setHint(hint);
}

void InteractiveRun::hideProgressWindow()
{
    if (m_progress.isVisible())
        m_progress.hide();
}

void InteractiveRun::showProgressWindowDuringRun()
{
    // After a run, neither the tray nor a refused close brings the window back.
    if (!isActive())
        return;
    m_progress.show();
    m_progress.raise();
    m_progress.activateWindow();
}

} // namespace sonwick
