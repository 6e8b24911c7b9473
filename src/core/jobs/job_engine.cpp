#include "jobs/job_engine.h"

#include "filelist/file_types.h"
#include "jobs/console_runner.h"
#include "jobs/decoded_input.h"
#include "jobs/error_log.h"
#include "jobs/exit_codes.h"
#include "jobs/file_completion.h"
#include "jobs/file_preparation.h"
#include "jobs/input_route.h"
#include "jobs/progress.h"
#include "jobs/run_files.h"
#include "jobs/run_gauges.h"
#include "jobs/run_texts.h"
#include "jobs/tag_step.h"
#include "library/conversion_state.h"
#include "library/folder_pictures.h"
#include "localization/string_catalogue.h"
#include "platform/process_priority.h"
#include "platform/regular_file.h"
#include "platform/staged_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

const QString kModuleMain = u"Main"_s;
const QString kFunctionEncoding = u"Encoding"_s;

} // namespace

JobEngine::JobEngine(ErrorLog *errorLog, QObject *parent)
    : QObject(parent), m_errorLog(errorLog), m_gauges(std::make_unique<RunGauges>())
{
    // One file's disk work at a time, in the order the files ended.
    m_diskWorker.setMaxThreadCount(1);
    m_probeWorker.setMaxThreadCount(1);
    connect(m_gauges.get(), &RunGauges::fileProgressChanged, this, &JobEngine::fileProgressChanged);
    connect(m_gauges.get(), &RunGauges::totalProgressChanged, this, &JobEngine::totalProgressChanged);
    connect(m_gauges.get(), &RunGauges::timeLeftChanged, this, &JobEngine::timeLeftChanged);
}

JobEngine::~JobEngine()
{
    // A file on a worker is finished there first: it holds the task. A
    // measurement stops at once; its file is not kept.
    m_stopMeasuring = true;
    m_probeWorker.waitForDone();
    m_diskWorker.waitForDone();
    // End the encoders while the engine still takes their last words.
    m_running.clear();
}

bool JobEngine::startRun(const QList<RunInput> &inputs, const JobOptions &options)
{
    if (m_active || inputs.isEmpty())
        return false;
    return begin(PlanInteractiveRun(inputs, options));
}

bool JobEngine::startBatch(const BatchJobOptions &options)
{
    if (m_active)
        return false;
    return begin(PlanBatchRun(options));
}

bool JobEngine::startPlan(const RunPlan &plan)
{
    if (m_active || plan.files.isEmpty())
        return false;
    return begin(plan);
}

bool JobEngine::begin(const RunPlan &plan)
{
    m_plan = plan;
    m_runTagStep = std::make_unique<TagWriterStep>(
        plan.tagPage, plan.encodingParams,
        plan.tagsFromSourceOnly ? TagWriterStep::Texts::SourceOnly : TagWriterStep::Texts::PageAndSource);
    m_tagStep = m_tagStepOverride ? m_tagStepOverride : m_runTagStep.get();
    m_errorLog->ClearErrors();
    if (!plan.policy.startNote.isEmpty())
        m_errorLog->AddError(plan.policy.startNote, kModuleMain, kFunctionEncoding);
    m_question.reset();
    m_counts = RunCounts();
    m_display = OutputLog();
    m_abortRequested = false;
    m_abortAfterCurrent = false;
    m_runFailed = false;
    m_active = true;
    m_decoding = false;
    m_currentFileNo = 0;
    m_turns = TurnOrder(plan.files, plan.policy.simultaneous);
    m_exitCode = 0;
    m_lastStartedDecodes = false;
    m_claimedOutputs.clear();
    m_picturesCopied.clear();
    m_leftovers = StagingLeftovers();
    m_albums = AlbumTracker();
    m_albumMembers.clear();
    m_albumWrites = 0;
    m_stopMeasuring = false;
    for (const PlannedFile &file : plan.files) {
        if (file.replayGain)
            m_albums.plan(file.fileNo, file.albumKey);
    }
    m_gauges->start(plan.files, fileCount(), plan.policy.simultaneous);
    emit runStarted(fileCount() > 1);
    for (const PlannedFile &file : plan.files) {
        FileTask waiting;
        waiting.file = file;
        record(waiting, FileState::Waiting);
    }
    emit timeLeftChanged(-1);
    QMetaObject::invokeMethod(this, &JobEngine::startNextFiles, Qt::QueuedConnection);
    return true;
}

bool JobEngine::mayStartAnother() const
{
    if (!m_active || m_probing || m_waitingTask || m_abortRequested || m_abortAfterCurrent || m_runFailed)
        return false;
    return m_turns.nextToStart(busyFiles(), slotsTaken()) != nullptr;
}

qsizetype JobEngine::slotsTaken() const
{
    const qsizetype encoding = qsizetype(m_running.files().size());
    const qsizetype onDisk = qsizetype(m_onDisk.size());
    const bool measures =
        std::any_of(m_onDisk.begin(), m_onDisk.end(),
                    [](const std::unique_ptr<FileTask> &task) { return task->file.replayGain; });
    return encoding + (measures ? onDisk - 1 : onDisk);
}

void JobEngine::startNextFiles()
{
    if (mayStartAnother()) {
        auto task = std::make_unique<FileTask>();
        task->file = m_turns.take();
        m_currentFileNo = task->file.fileNo;
        takeTurn(std::move(task));
        // One file's turn at a time: what came meanwhile (a click on Abort, a
        // repaint) goes first, so that 16 starts never hold the window up.
        if (mayStartAnother()) {
            QMetaObject::invokeMethod(this, &JobEngine::startNextFiles, Qt::QueuedConnection);
            return;
        }
    }
    m_gauges->setWaitingForPerson(m_waitingTask && m_running.empty() && m_onDisk.empty() && !m_probing);
    if (!m_active || !m_running.empty() || m_waitingTask || !m_onDisk.empty() || m_probing ||
        m_albumWrites > 0)
        return;
    finish();
}

void JobEngine::takeTurn(std::unique_ptr<FileTask> task)
{
    const PlannedFile &file = task->file;
    if (IsIrregularInput(file.inputPath)) {
        refuseFile(*task, IrregularInputMessage(file.inputPath), false);
        fileEnded(*task, FileState::Failed);
        return;
    }
    if (IsSameFile(file.inputPath, file.outputPath)) {
        refuseFile(*task, SameFileMessage(file.inputPath, file.outputPath));
        fileEnded(*task, FileState::Failed);
        return;
    }
    if (!QFileInfo::exists(file.inputPath)) {
        // The encoder still runs and fails, which gives the second entry.
        m_errorLog->AddError(RunMessageFormat(RunMessage::FileNotExists, file.inputPath), kModuleMain,
                             kFunctionEncoding);
    }
    if (file.outputPath.isEmpty()) {
        failRun(RunMessageText(RunMessage::NoOutputFolder));
        m_runFailed = true;
        return;
    }
    if (!file.outputFolder.isEmpty() && !QDir(file.outputFolder).exists() &&
        !QDir().mkpath(file.outputFolder) && m_plan.policy.unmadeFolderEndsRun) {
        // Otherwise the file fails when its hidden output cannot be made there.
        failRun(RunMessageFormat(RunMessage::FolderNotMade, file.outputFolder));
        m_exitCode = exit_codes::Failed;
        m_runFailed = true;
        return;
    }
    // A run never writes one output twice: the later file would replace what
    // the earlier one wrote, whose input may be gone already.
    task->outputLocation = ResolvedLocation(file.outputPath);
    if (const auto claimed = m_claimedOutputs.constFind(task->outputLocation);
        claimed != m_claimedOutputs.constEnd()) {
        refuseFile(*task, OutputTwiceMessage(file.outputPath, claimed.value(), file.inputPath));
        fileEnded(*task, FileState::Failed);
        return;
    }
    // Converted before and unchanged since: nothing to ask, nothing to run.
    if (file.skipIfConverted && IsAlreadyConverted(file.inputPath, file.outputPath)) {
        ++m_counts.skipped;
        fileEnded(*task, FileState::Skipped);
        return;
    }
    m_decoding = file.decoding;
    task->mayReplace = m_plan.policy.overwrite;
    if (QFileInfo::exists(file.outputPath) && !m_plan.policy.overwrite) {
        switch (m_question.decide()) {
        case OverwriteQuestion::Decision::Skip:
            ++m_counts.skipped;
            fileEnded(*task, FileState::Skipped);
            return;
        case OverwriteQuestion::Decision::Ask:
            askOverwrite(std::move(task));
            return;
        case OverwriteQuestion::Decision::Overwrite:
            task->mayReplace = true;
            break;
        }
    }
    startFile(std::move(task));
}

void JobEngine::askOverwrite(std::unique_ptr<FileTask> task)
{
    // One question at a time; only an encoded file can come while one is open.
    if (m_waitingTask) {
        m_waitingForQuestion.push_back(std::move(task));
        return;
    }
    const QString outputPath = task->file.outputPath;
    m_waitingTask = std::move(task);
    m_question.ask(outputPath, [this](bool overwrite) {
        if (m_waitingTask)
            resumeAfterAnswer(overwrite);
    });
}

void JobEngine::resumeAfterAnswer(bool overwrite)
{
    std::unique_ptr<FileTask> task = std::move(m_waitingTask);
    if (overwrite) {
        task->mayReplace = true;
        if (task->started)
            completeFile(std::move(task));
        else
            startFile(std::move(task));
    } else {
        ++m_counts.skipped;
        fileEnded(*task, FileState::Skipped);
    }
    // The answer may have been for all files.
    while (!m_waitingTask && !m_waitingForQuestion.empty()) {
        std::unique_ptr<FileTask> next = std::move(m_waitingForQuestion.front());
        m_waitingForQuestion.pop_front();
        decideAppearedOutput(std::move(next));
    }
    startNextFiles();
}

void JobEngine::startFile(std::unique_ptr<FileTask> task)
{
    // Reading the input and making the output wait on the disk: the
    // engine's thread answers meanwhile. The decoder is made and kept here,
    // so that it belongs to this thread; the worker only opens it, when the
    // route asks for it.
    task->decoded = std::make_shared<DecodedInput>(task->file.inputPath);
    FileTask *raw = task.get();
    StagingLeftovers *leftovers = &m_leftovers;
    m_probing = std::move(task);
    QtConcurrent::run(&m_probeWorker, [raw, leftovers] {
        return PrepareOnDisk(*raw, *leftovers);
    }).then(this, [this](const PreparedFile &prepared) { startPreparedFile(prepared); });
}

void JobEngine::startPreparedFile(const PreparedFile &prepared)
{
    std::unique_ptr<FileTask> task = std::move(m_probing);
    // Stopped while the disk was read: the file never starts (its hidden
    // output goes with the task) and counts as not run.
    if (!m_active || m_abortRequested || m_abortAfterCurrent || m_runFailed) {
        startNextFiles();
        return;
    }
    if (!routeInput(*task, prepared)) {
        fileEnded(*task, FileState::Failed);
    } else if (!prepared.staged) {
        refuseOutput(*task, prepared.stagingFailure);
        fileEnded(*task, FileState::Failed);
    } else {
        startEncoder(std::move(task));
    }
    startNextFiles();
}

void JobEngine::startEncoder(std::unique_ptr<FileTask> task)
{
    const PlannedFile &file = task->file;
    if (file.copyOnly) {
        copyUnchanged(std::move(task));
        return;
    }
    const QStringList arguments = task->decoded
                                      ? DecodedStreamArguments(file.switches, task->staged->path())
                                      : EncoderArguments(file.switches, file.inputPath, task->staged->path());
    task->started = true;
    task->inputStamp = StampOf(file.inputPath);
    m_claimedOutputs.insert(task->outputLocation, file.inputPath);
    m_lastStartedDecodes = file.decoding;
    const int fileNo = file.fileNo;
    const bool decoding = file.decoding;
    const QString fileName = QFileInfo(file.inputPath).fileName();
    record(*task, FileState::Running);

    auto *runner = new ConsoleRunner(this);
    runner->setNiceness(m_plan.niceness);
    // The encoder names the hidden file it writes; the user sees the output named.
    runner->setOutputRename(QFile::encodeName(task->staged->path()), QFile::encodeName(file.outputPath));
    FileTask *raw = task.get();
    raw->runner = runner;
    m_running.add(std::move(task));
    connect(runner, &ConsoleRunner::lineDelivered, this,
            [this, raw](const QString &text, bool replacesLast) { onLine(raw, text, replacesLast); });
    connect(runner, &ConsoleRunner::finished, this,
            [this, raw](int exitCode) { onFileFinished(raw, exitCode); });
    connect(runner, &ConsoleRunner::failed, this,
            [this, raw](const QString &message) { onFileFailed(raw, message); });
    if (raw->decoded) {
        runner->setStandardInputFile(raw->decoded->standardInputPath());
        connect(raw->decoded.get(), &DecodedInput::progressed, this,
                [this, raw](int percent) { onFileAdvanced(raw, percent); });
    }
    runner->start(m_plan.encoderPath, arguments);
    if (raw->decoded) {
        // The decoder writes only to an encoder that runs.
        if (runner->isRunning())
            raw->decoded->start();
        else
            raw->decoded->cancel();
    }

    // Told once the encoder runs, so that an Abort pressed meanwhile reaches it.
    const QString status =
        sequential() ? FileStatusText(raw->file, m_plan.policy.countsFiles, int(m_plan.files.size()))
                     : runningStatusText();
    emit statusTextChanged(status);
    emit fileStarted(fileNo, status, decoding,
                     NicePrefix(m_plan.niceness) + CommandLineForDisplay(m_plan.encoderPath, arguments));
    emit taskStarted(fileNo, fileName);
}

void JobEngine::copyUnchanged(std::unique_ptr<FileTask> task)
{
    const PlannedFile &file = task->file;
    task->started = true;
    task->inputStamp = StampOf(file.inputPath);
    m_claimedOutputs.insert(task->outputLocation, file.inputPath);
    record(*task, FileState::Running);
    emit taskStarted(file.fileNo, QFileInfo(file.inputPath).fileName());
    QString reason;
    if (!CopyContents(file.inputPath, task->staged->path(), &reason)) {
        refuseFile(*task, RunMessageFormat(RunMessage::FileNotWritable, file.outputPath) + u' ' + reason);
        fileEnded(*task, FileState::Failed);
        return;
    }
    completeFile(std::move(task));
}

void JobEngine::copyFolderPictures(const PlannedFile &file)
{
    const QString outputFolder = QFileInfo(file.outputPath).absolutePath();
    const QString pair = file.picturesFolder + u'\n' + outputFolder;
    if (m_picturesCopied.contains(pair))
        return;
    m_picturesCopied.insert(pair);
    for (const QString &failure : CopyFolderPictures(file.picturesFolder, outputFolder).failures)
        m_errorLog->AddError(failure, kModuleMain, kFunctionEncoding);
}

QString JobEngine::runningStatusText() const
{
    // Decoding only while every running file decodes.
    const bool decoding = m_lastStartedDecodes && m_running.allDecode();
    return CountedStatusText(decoding, m_counts.done(), int(m_plan.files.size()));
}

void JobEngine::onLine(FileTask *task, const QString &text, bool replacesLast)
{
    const OutputEdit edit{replacesLast ? OutputEdit::ReplaceLast : OutputEdit::Append, text};
    if (!sequential()) {
        // Kept until the file ends, so that two encoders' lines never mix.
        task->output.apply(edit);
    } else if (!task->outputShown && diskWorkPending()) {
        task->output.apply(edit);
    } else {
        showOutput(*task);
        editDisplay(edit);
    }
    KeepRecentLine(task->recentLines, text, replacesLast);
    // An encoder reading a pipe knows no length: the decoder tells the progress then.
    if (const auto percent = ParseProgressPercent(text); percent && !task->decoded)
        onFileAdvanced(task, *percent);
}

void JobEngine::showOutput(FileTask &task)
{
    if (task.outputShown)
        return;
    task.outputShown = true;
    // The first line of a file replaces whatever the window showed before.
    editDisplay({OutputEdit::Clear, QString()});
    for (const QString &line : task.output.lines())
        appendDisplay(line);
    task.output = OutputLog();
}

void JobEngine::onFileAdvanced(FileTask *task, int percent)
{
    emit taskProgressChanged(task->file.fileNo, std::clamp(percent, 0, 100));
    m_gauges->fileAdvanced(task->file.fileNo, percent, m_counts.done());
}

bool JobEngine::routeInput(FileTask &task, const PreparedFile &prepared)
{
    const PlannedFile &file = task.file;
    // The task keeps its decoder only when its audio goes through it.
    std::shared_ptr<DecodedInput> decoder = std::move(task.decoded);
    // A missing input is left to the encoder, which says so.
    if (!prepared.inputExists)
        return true;
    const RoutedInput &routed = prepared.routed;
    if (routed.refusal != RoutedInput::Refusal::None) {
        refuseFile(task, RefusalMessage(file.inputPath, routed));
        return false;
    }
    if (!routed.viaDecoder)
        return true;
    if (prepared.decoderError) {
        refuseFile(task, InputRefusedMessage(file.inputPath, prepared.decoderError));
        return false;
    }
    task.decoded = std::move(decoder);
    // The stream's own length weighs the file for the time left.
    if (routed.durationSeconds > 0)
        m_gauges->fileMeasured(file.fileNo, routed.durationSeconds);
    return true;
}

bool JobEngine::decodingFailed(FileTask *task, int exitCode)
{
    if (!task->decoded)
        return false;
    DecodeError result = task->decoded->finish();
    // A source whose header promises audio but holds none (a WAV of no
    // samples) would give an MP3 of nothing reported as done.
    if (!result && exitCode == 0 && task->decoded->framesWritten() == 0)
        result = {DecodeErrorKind::NotAudio, QString()};
    // An abort says so itself; an encoder that failed and stopped reading
    // gives its own entry.
    if (!result || m_abortRequested || result.kind == DecodeErrorKind::Aborted ||
        (result.kind == DecodeErrorKind::OutputFailed && exitCode != 0))
        return false;
    // The encoder took the early end of its input for the end of the audio:
    // its output is short, so it is not kept and the input stays.
    if (!sequential()) {
        for (const QString &line : task->output.lines())
            appendDisplay(line);
    } else {
        showOutput(*task);
    }
    refuseFile(*task, DecodeFailedMessage(task->file.inputPath, result));
    emit fileFinished(task->file.fileNo, exit_codes::Failed);
    const std::unique_ptr<FileTask> failed = m_running.take(task, this);
    fileEnded(*failed, FileState::Failed);
    startNextFiles();
    return true;
}

void JobEngine::onFileFinished(FileTask *task, int exitCode)
{
    if (decodingFailed(task, exitCode))
        return;
    const QString codeText = QString::number(static_cast<uint>(exitCode));
    // A file that succeeded shows its result once its output is in place.
    if (exitCode != 0 || m_abortRequested)
        task->result = codeText;
    m_exitCode = exitCode;
    // Several files at once: the file's output comes as one block, with its result after it.
    if (!sequential()) {
        for (const QString &line : task->output.lines())
            appendDisplay(line);
    } else if (task->started) {
        showOutput(*task);
    }
    if (exitCode == 0) {
        appendDisplay(u"OK"_s);
    } else if (!m_abortRequested) {
        // A file that ran to its own end failed, even after "Abort after
        // current file": the entry says which file and what the encoder said.
        ++m_counts.failed;
        QStringList message = EncoderFailureMessage(codeText, task->file.inputPath, task->recentLines);
        appendDisplay(message.first());
        // The encoder only says that it could not write.
        if (task->staged && IsFileSystemFull(task->staged->path())) {
            message << RunMessageFormat(RunMessage::DiskFull,
                                        QFileInfo(task->file.outputPath).absolutePath());
            appendDisplay(message.last());
        }
        m_errorLog->AddError(message.join(u"\r\n"_s), kModuleMain, kFunctionEncoding);
        task->failure = message.join(u'\n');
    }
    emit fileFinished(task->file.fileNo, exitCode);

    // From here on the task is ours alone; its unfinished output goes with it
    // unless it was moved into place.
    std::unique_ptr<FileTask> done = m_running.take(task, this);
    if (m_abortRequested) {
        ++m_counts.aborted;
        fileEnded(*done, FileState::Aborted);
    } else if (exitCode == 0) {
        completeFile(std::move(done));
    } else {
        fileEnded(*done, FileState::Failed);
    }
    startNextFiles();
}

void JobEngine::completeFile(std::unique_ptr<FileTask> task)
{
    // The disk work runs on the worker, one file after another in the order
    // they ended; the file counts as running until it comes back.
    CompletionWork work;
    if (task->file.tag && !task->tagTried && m_tagStep) {
        work.tagStep = m_tagStep;
        task->tagTried = true;
    }
    if (task->file.replayGain && !task->gainTried) {
        work.replayGain = true;
        work.stop = &m_stopMeasuring;
        task->gainTried = true;
    }
    work.fileCount = int(m_plan.files.size());
    // A new output whose input stays needs no flush before the move: if the
    // machine goes down, the input is still there to encode again.
    work.flush = m_plan.policy.deleteInput ? StagedOutput::Flush::Always : StagedOutput::Flush::WhenReplacing;
    work.deleteInput = m_plan.policy.deleteInput;
    FileTask *raw = task.get();
    m_onDisk.push_back(std::move(task));
    QtConcurrent::run(&m_diskWorker, [raw, work] {
        return CompleteOnDisk(*raw, work);
    }).then(this, [this, raw](const CompletionResult &result) { onCompleted(raw, result); });
}

void JobEngine::onCompleted(FileTask *raw, const CompletionResult &result)
{
    const auto found =
        std::find_if(m_onDisk.begin(), m_onDisk.end(),
                     [raw](const std::unique_ptr<FileTask> &task) { return task.get() == raw; });
    std::unique_ptr<FileTask> task = std::move(*found);
    m_onDisk.erase(found);
    const PlannedFile &file = task->file;
    if (result.tagged) {
        appendDisplay(QString());
        appendDisplay(RunMessageText(RunMessage::AddingTag) +
                      (*result.tagged ? u" OK"_s : u" "_s + RunMessageText(RunMessage::TagFailed)));
    }
    if (result.gain) {
        task->loudness = result.gain->loudness;
        task->gainInTag = result.gain->outcome == TrackGain::Outcome::Written;
    }
    if (result.tagged == false) {
        failFile(*task, RunMessageFormat(RunMessage::TagNotWritten, file.outputPath));
        fileEnded(*task, FileState::Failed);
    } else if (replayGainFailed(*task, result)) {
        // It ended there.
    } else if (result.inputChanged) {
        refuseFile(*task, RunMessageFormat(RunMessage::InputChanged, file.inputPath));
        fileEnded(*task, FileState::Failed);
    } else if (!result.kept && result.commitFailure.kind == StagedOutput::Failure::Kind::TargetExists) {
        decideAppearedOutput(std::move(task));
    } else if (!result.kept) {
        refuseOutput(*task, result.commitFailure);
        fileEnded(*task, FileState::Failed);
    } else {
        task->result = u"0"_s;
        if (result.gain && result.gain->outcome == TrackGain::Outcome::Written) {
            appendDisplay(
                RunMessageFormatArgs(RunMessage::ReplayGainTrack,
                                     {result.gain->loudness->gainText(), result.gain->loudness->peakText()}));
        } else if (result.gain && result.gain->outcome == TrackGain::Outcome::TagKept) {
            const QString note = RunMessageFormat(RunMessage::ReplayGainTagKept, file.outputPath);
            appendDisplay(note);
            m_errorLog->AddError(note, kModuleMain, kFunctionEncoding);
        }
        if (result.inputNotDeleted) {
            const QString message = InputNotDeletedMessage(file.inputPath, *result.inputNotDeleted);
            appendDisplay(message);
            m_errorLog->AddError(message, kModuleMain, kFunctionEncoding);
        }
        ++(file.decoding ? m_counts.decoded : m_counts.encoded);
        fileEnded(*task, FileState::Done);
    }
    showWaitingOutput();
    startNextFiles();
}

void JobEngine::showWaitingOutput()
{
    if (!sequential() || diskWorkPending())
        return;
    for (FileTask *running : m_running.tasks()) {
        if (!running->output.lines().isEmpty())
            showOutput(*running);
    }
}

bool JobEngine::replayGainFailed(FileTask &task, const CompletionResult &result)
{
    if (!result.gain)
        return false;
    const QString &outputPath = task.file.outputPath;
    switch (result.gain->outcome) {
    case TrackGain::Outcome::Written:
    case TrackGain::Outcome::TagKept:
        return false;
    case TrackGain::Outcome::Stopped:
        ++m_counts.aborted;
        fileEnded(task, FileState::Aborted);
        return true;
    case TrackGain::Outcome::NotMeasured:
        refuseFile(task, RunMessageFormatArgs(RunMessage::ReplayGainNotMeasured,
                                              {outputPath, DecodeReasonText(result.gain->error)}));
        break;
    case TrackGain::Outcome::NotWritten:
        refuseFile(task, RunMessageFormat(RunMessage::ReplayGainNotWritten, outputPath));
        break;
    }
    fileEnded(task, FileState::Failed);
    return true;
}

void JobEngine::albumFileEnded(const FileTask &task, FileState outcome)
{
    // An aborted file never completes its album.
    if (outcome == FileState::Aborted)
        return;
    const int fileNo = task.file.fileNo;
    std::optional<CompletedAlbum> completed;
    if (outcome == FileState::Done && task.loudness) {
        if (task.gainInTag && !task.file.albumKey.isEmpty())
            m_albumMembers.insert(fileNo, AlbumMember{task.file.outputPath, task.outputStamp});
        completed = m_albums.fileDone(fileNo, *task.loudness);
    } else {
        // The album's values are those of the files that were made.
        completed = m_albums.fileFailed(fileNo);
    }
    if (completed)
        writeAlbumGain(*completed);
}

void JobEngine::writeAlbumGain(const CompletedAlbum &album)
{
    QList<AlbumMember> members;
    for (const int fileNo : album.files) {
        if (const auto member = m_albumMembers.constFind(fileNo); member != m_albumMembers.constEnd())
            members << *member;
        m_albumMembers.remove(fileNo);
    }
    const QString gain = album.loudness.gainText();
    const QString peak = album.loudness.peakText();
    // A silent album has no gain to level it by.
    if (members.isEmpty() || gain.isEmpty())
        return;
    ++m_albumWrites;
    // The worker only writes; the messages are made here, in the run's language.
    using Failure = std::pair<QString, AlbumGainFailure>;
    QtConcurrent::run(&m_diskWorker, [members, gain, peak] {
        QList<Failure> failures;
        for (const AlbumMember &member : members) {
            if (const auto failure = WriteAlbumGain(member, gain, peak))
                failures.append({member.outputPath, *failure});
        }
        return failures;
    }).then(this, [this, gain, peak, count = members.size()](const QList<Failure> &failures) {
        --m_albumWrites;
        appendDisplay(RunMessageFormatArgs(RunMessage::ReplayGainAlbum,
                                           {gain, peak, QString::number(count - failures.size())}));
        for (const auto &[outputPath, why] : failures) {
            const QString failure = AlbumGainFailureMessage(outputPath, why);
            appendDisplay(failure);
            m_errorLog->AddError(failure, kModuleMain, kFunctionEncoding);
            m_exitCode = exit_codes::Failed;
        }
        showWaitingOutput();
        startNextFiles();
    });
}

void JobEngine::decideAppearedOutput(std::unique_ptr<FileTask> task)
{
    // Another program put a file at the target while this one was encoded.
    switch (m_question.decide()) {
    case OverwriteQuestion::Decision::Skip:
        ++m_counts.skipped;
        fileEnded(*task, FileState::Skipped);
        return;
    case OverwriteQuestion::Decision::Ask:
        askOverwrite(std::move(task));
        return;
    case OverwriteQuestion::Decision::Overwrite:
        task->mayReplace = true;
        completeFile(std::move(task));
        return;
    }
}

std::vector<const PlannedFile *> JobEngine::busyFiles() const
{
    std::vector<const PlannedFile *> files = m_running.files();
    for (const std::unique_ptr<FileTask> &task : m_onDisk)
        files.push_back(&task->file);
    return files;
}

void JobEngine::failFile(FileTask &task, const QString &message, bool markRow)
{
    task.failure = message;
    ++m_counts.failed;
    m_errorLog->AddError(message, kModuleMain, kFunctionEncoding);
    m_exitCode = exit_codes::Failed;
    if (markRow)
        task.result = QString::number(exit_codes::Failed);
}

void JobEngine::refuseFile(FileTask &task, const QString &message, bool markRow)
{
    // Said where the encoder's output goes too: a batch run without a
    // window has no other place to say it.
    appendDisplay(message);
    failFile(task, message, markRow);
}

void JobEngine::refuseOutput(FileTask &task, const StagedOutput::Failure &failure)
{
    // The failure names the output (or its folder); the entry names the input too.
    const QString message = StagingFailureMessage(failure);
    appendDisplay(message);
    failFile(task, message + u"\r\n"_s + RunMessageFormat(RunMessage::InputFile, task.file.inputPath));
    task.failure = message;
}

void JobEngine::onFileFailed(FileTask *task, const QString &message)
{
    // The encoder could not be started: the run ends here.
    const QString inputLine = RunMessageFormat(RunMessage::InputFile, task->file.inputPath);
    const std::unique_ptr<FileTask> failed = m_running.take(task, this);
    ++m_counts.failed;
    if (!m_runFailed)
        failRun(message, inputLine);
    m_runFailed = true;
    m_exitCode = exit_codes::Failed;
    failed->failure = message;
    fileEnded(*failed, FileState::Failed);
    withdrawQuestion(FileState::Skipped);
    startNextFiles();
}

void JobEngine::fileEnded(const FileTask &task, FileState outcome)
{
    const int fileNo = task.file.fileNo;
    // An output this file did not write may still be written by a later one.
    if (task.started && !task.outputKept)
        m_claimedOutputs.remove(task.outputLocation);
    if (task.started)
        emit taskFinished(fileNo);
    if (outcome == FileState::Done && !task.file.picturesFolder.isEmpty())
        copyFolderPictures(task.file);
    if (task.file.replayGain)
        albumFileEnded(task, outcome);
    record(task, outcome);
    if (!sequential())
        emit statusTextChanged(runningStatusText());
    m_gauges->fileEnded(fileNo, outcome == FileState::Done, m_counts.done());
}

void JobEngine::record(const FileTask &task, FileState state)
{
    FileRecord record;
    record.rowId = task.file.rowId;
    record.fileNo = task.file.fileNo;
    record.state = state;
    record.result = task.result;
    record.failure = task.failure;
    record.inputPath = task.file.inputPath;
    record.outputPath = task.file.outputPath;
    emit fileRecorded(record);
}

void JobEngine::finish()
{
    if (!m_active)
        return;
    const RunPolicy &policy = m_plan.policy;
    const quint64 elapsed = static_cast<quint64>(m_gauges->elapsedMs());
    const bool aborted = m_abortRequested || m_abortAfterCurrent;
    m_counts.notRun = std::max(0, int(m_plan.files.size()) - m_counts.done() - m_counts.aborted);
    RunSummary summary;
    summary.counts = m_counts;
    summary.aborted = aborted;
    summary.stopped = m_runFailed;
    summary.removeSucceededRows = policy.removeFromList;
    for (const QString &line : RunEndLines(m_counts, summary.ending(), elapsed, policy.countsFiles))
        appendDisplay(line);
    m_active = false;
    m_decoding = false;
    m_gauges->stop();

    summary.elapsedMs = elapsed;
    summary.showErrorLog = m_errorLog->ErrorCount() > 0;
    if (policy.countsFiles) {
        // The gauges end at the work really done: files made, or left as they were by choice.
        m_gauges->showWorkDone(m_counts.encoded + m_counts.decoded + m_counts.skipped);
        emit captionChanged(RunEndingText(summary.ending()));
    }
    if (!policy.lastOperationPath.isEmpty()) {
        // Best effort: a failure keeps the previous copy and is only logged.
        if (const SaveResult saved = SaveLines(policy.lastOperationPath, m_display.lines()); !saved)
            m_errorLog->AddError(SaveFailureMessage(saved), kModuleMain, u"EndEncoding"_s);
    }
    if (!policy.errorLogPath.isEmpty())
        m_errorLog->SaveErrorLog(policy.errorLogPath);
    if (policy.exitCodeFromEncoder)
        summary.exitCode = m_exitCode;
    // The window closes by itself only when it shows nothing that needs reading.
    summary.hideProgressWindow = !aborted && policy.autoCloseProgressWindow && m_counts.failed == 0 &&
                                 m_counts.notRun == 0 && m_errorLog->ErrorCount() == 0;
    summary.closeApplication = policy.closeApplication && !m_abortRequested;
    m_currentFileNo = 0;
    emit runFinished(summary);
}

void JobEngine::appendDisplay(const QString &line)
{
    editDisplay({OutputEdit::Append, line});
}

void JobEngine::editDisplay(const OutputEdit &edit)
{
    m_display.apply(edit);
    emit displayEdited(edit);
}

void JobEngine::failRun(const QString &reason, const QString &details)
{
    appendDisplay(reason);
    m_errorLog->AddError(details.isEmpty() ? reason : reason + u"\r\n"_s + details, kModuleMain,
                         kFunctionEncoding);
}

void JobEngine::abort()
{
    if (!m_active)
        return;
    m_abortRequested = true;
    m_exitCode = ConsoleRunner::AbortedExitCode;
    // Files encoded already still end on the disk worker; no album is finished now.
    m_albums.abortRun();
    m_running.abortAll();
    // Without the question the run may be over now.
    if (withdrawQuestion(FileState::Aborted))
        startNextFiles();
}

void JobEngine::abortAfterCurrent()
{
    if (!m_active)
        return;
    m_abortAfterCurrent = true;
    // The files that run now finish; the question is for a file that would be new.
    if (withdrawQuestion(FileState::Skipped))
        startNextFiles();
}

bool JobEngine::withdrawQuestion(FileState encodedOutcome)
{
    if (!m_waitingTask)
        return false;
    // A file waiting for the overwrite question never starts (or, when
    // encoded already, never replaces anything): the question is taken
    // back, and the run ends as soon as nothing runs, not when someone
    // answers it.
    m_waitingForQuestion.push_front(std::move(m_waitingTask));
    m_question.withdraw();
    for (const std::unique_ptr<FileTask> &task : m_waitingForQuestion) {
        if (!task->started)
            continue;
        ++(encodedOutcome == FileState::Aborted ? m_counts.aborted : m_counts.skipped);
        fileEnded(*task, encodedOutcome);
    }
    m_waitingForQuestion.clear();
    return true;
}

} // namespace sonwick
