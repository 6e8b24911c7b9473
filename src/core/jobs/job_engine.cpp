#include "jobs/job_engine.h"

#include "filelist/file_list_model.h"
#include "filelist/file_types.h"
#include "jobs/console_runner.h"
#include "platform/process_priority.h"
#include "jobs/error_log.h"
#include "jobs/exit_codes.h"
#include "jobs/progress.h"
#include "localization/string_catalogue.h"
#include "platform/checked_save.h"
#include "platform/regular_file.h"
#include "platform/staged_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

const QString kModuleMain = u"Main"_s;
const QString kFunctionEncoding = u"Encoding"_s;

// A FIFO or a device would keep the encoder reading for ever, a folder is
// no input at all: such inputs are never handed to the encoder.
bool IsIrregularInput(const QString &path)
{
    return QFileInfo::exists(path) && !IsRegularFile(path);
}

QString IrregularInputMessage(const QString &path)
{
    return u"File \"%1\" is not a regular file!"_s.arg(path);
}

QString sameFileMessage(const QString &inputPath, const QString &outputPath)
{
    return u"Output file \"%1\" is the input file \"%2\"; it was left untouched."_s.arg(outputPath, inputPath);
}

// How many of the encoder's last lines a failed file keeps for its error entry.
constexpr qsizetype kKeptEncoderLines = 3;

// The encoder's own last words, without its progress lines and blanks.
QStringList EncoderLastWords(const QStringList &recentLines)
{
    QStringList words;
    for (const QString &line : recentLines) {
        if (!line.trimmed().isEmpty() && !ParseProgressPercent(line))
            words << line.trimmed();
    }
    return words.mid(std::max<qsizetype>(0, words.size() - kKeptEncoderLines));
}

} // namespace

struct JobEngine::FileTask
{
    int row = -1; // -1 in a batch run
    int fileNo = 0;
    QString type;
    QString inputPath;
    QString outputPath;
    bool decoding = false;
    bool outputShown = false; // the window shows this file's output
    QStringList recentLines;  // the encoder's last lines, for an error entry
    ConsoleRunner *runner = nullptr;
    // What the encoder writes; it replaces outputPath only when the file succeeded.
    std::unique_ptr<StagedOutput> staged;
};

QString RunCountsText(const RunCounts &counts)
{
    const auto count = [](RunMessage message, int value) {
        return RunMessageFormat(message, QString::number(value));
    };
    QStringList parts{count(RunMessage::CountEncoded, counts.encoded)};
    if (counts.decoded > 0)
        parts << count(RunMessage::CountDecoded, counts.decoded);
    parts << count(RunMessage::CountFailed, counts.failed) << count(RunMessage::CountSkipped, counts.skipped);
    if (counts.aborted > 0)
        parts << count(RunMessage::CountAborted, counts.aborted);
    parts << count(RunMessage::CountNotRun, counts.notRun);
    return parts.join(u", "_s);
}

bool DeleteFileWithRetry(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (QFile::remove(path))
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
    return QFile::remove(path);
}

JobEngine::JobEngine(ErrorLog *errorLog, QObject *parent) : QObject(parent), m_errorLog(errorLog) {}

JobEngine::~JobEngine()
{
    // End the encoders before their unfinished files are removed.
    for (const auto &task : m_running)
        delete task->runner;
    m_running.clear();
}

bool JobEngine::startRun(FileListModel *list, const JobOptions &options)
{
    if (m_active || !list || list->selectedCount() == 0)
        return false;
    m_batch = false;
    m_list = list;
    m_options = options;
    m_errorLog->ClearErrors();
    m_yesToAll = false;
    m_noToAll = false;
    m_counts = RunCounts();
    m_display = OutputLog();
    m_abortRequested = false;
    m_abortAfterCurrent = false;
    m_active = true;
    m_decoding = false;
    m_currentFileNo = 0;
    m_fileCount = list->selectedCount();
    m_nextRow = 0;
    m_rowCountAtStart = list->count();
    m_clock.start();
    emit runStarted(m_fileCount > 1);
    QMetaObject::invokeMethod(this, &JobEngine::advance, Qt::QueuedConnection);
    return true;
}

void JobEngine::advance()
{
    while (m_active && m_list && m_nextRow < m_rowCountAtStart && m_nextRow < m_list->count()) {
        const int row = m_nextRow++;
        if (!m_list->isSelected(row))
            continue;
        if (m_abortRequested || m_abortAfterCurrent)
            break;
        // Counted before the checks: a skipped row keeps its number.
        ++m_currentFileNo;

        auto task = std::make_unique<FileTask>();
        const FileListRow &listRow = m_list->row(row);
        task->row = row;
        task->fileNo = m_currentFileNo;
        task->type = FileTypeOf(listRow.file);
        task->inputPath = listRow.fullPath();
        if (IsIrregularInput(task->inputPath)) {
            m_errorLog->AddError(IrregularInputMessage(task->inputPath), kModuleMain, kFunctionEncoding);
            ++m_counts.failed;
            continue;
        }
        if (!QFileInfo::exists(task->inputPath)) {
            // The encoder still runs and fails, which gives the second entry.
            m_errorLog->AddError(RunMessageFormat(RunMessage::FileNotExists, task->inputPath),
                                 kModuleMain, kFunctionEncoding);
        }
        QString folder;
        if (m_options.outputFolderChoice == OutputFolderChoice::UseBelow) {
            folder = OutputFolderFromText(m_options.outputFolderText);
            if (folder.isEmpty()) {
                failRun(u"Unable to create directory"_s);
                finish();
                return;
            }
            QDir().mkpath(folder);
        }
        task->decoding = IsDecodableType(task->type);
        m_decoding = task->decoding;
        task->outputPath =
            OutputPathFor(task->inputPath, m_options.outputFolderChoice, folder, task->decoding);
        if (IsSameFile(task->inputPath, task->outputPath)) {
            failFile(*task, sameFileMessage(task->inputPath, task->outputPath));
            continue;
        }

        if (QFileInfo::exists(task->outputPath) && !m_options.overwrite) {
            if (m_noToAll) {
                ++m_counts.skipped;
                continue;
            }
            if (!m_yesToAll) {
                askOverwrite(std::move(task));
                return;
            }
        }
        startFile(std::move(task));
        return;
    }
    if (!m_active)
        return;
    afterLoop();
    finish();
}

void JobEngine::askOverwrite(std::unique_ptr<FileTask> task)
{
    const QString question = questionText(task->outputPath);
    const QString outputPath = task->outputPath;
    m_waitingTask = std::move(task);
    const quint64 token = ++m_answerToken;
    QPointer<JobEngine> self(this);
    auto reply = [self, token](OverwriteAnswer answer) {
        if (!self)
            return;
        // Continue from the event loop, whether the host answered at once or later.
        QMetaObject::invokeMethod(
            self.data(),
            [self, token, answer] {
                if (self && self->m_answerToken == token && self->m_waitingTask)
                    self->resumeAfterAnswer(answer);
            },
            Qt::QueuedConnection);
    };
    if (m_host)
        m_host->askOverwrite(question, outputPath, reply);
    else
        reply(OverwriteAnswer::Cancel);
}

void JobEngine::resumeAfterAnswer(OverwriteAnswer answer)
{
    std::unique_ptr<FileTask> task = std::move(m_waitingTask);
    if (m_abortRequested) {
        // Abort while the question was open: nothing was started for this file.
        if (m_batch)
            m_exitCode = ConsoleRunner::AbortedExitCode;
        finish();
        return;
    }
    if (m_batch) {
        if (answer == OverwriteAnswer::Yes || answer == OverwriteAnswer::YesToAll) {
            startFile(std::move(task));
        } else {
            m_exitCode = 0;
            ++m_counts.skipped;
            finish();
        }
        return;
    }
    switch (answer) {
    case OverwriteAnswer::YesToAll:
        m_yesToAll = true;
        [[fallthrough]];
    case OverwriteAnswer::Yes:
        startFile(std::move(task));
        return;
    case OverwriteAnswer::NoToAll:
        m_noToAll = true;
        break;
    case OverwriteAnswer::No:
    case OverwriteAnswer::Cancel:
        break;
    }
    ++m_counts.skipped;
    advance();
}

void JobEngine::startFile(std::unique_ptr<FileTask> task)
{
    task->staged = std::make_unique<StagedOutput>(task->outputPath);
    QString stagingError;
    if (!task->staged->create(&stagingError)) {
        failFile(*task, stagingError);
        task.reset();
        if (m_batch)
            finish();
        else
            advance();
        return;
    }
    const QString encoderOutput = task->staged->path();
    QStringList arguments;
    QString status;
    if (m_batch) {
        const BatchJobOptions &o = m_batchOptions;
        QString presetPath = o.presetFileName;
        if (!presetPath.contains(QLatin1Char('/')))
            presetPath = o.presetsFolder + QLatin1Char('/') + presetPath;
        BatchCommand command;
        command.encoding = IsEncodableType(task->type);
        command.decoding = task->decoding;
        command.presetFileUsable = o.presetFile && QFileInfo(presetPath).isFile();
        command.encodingParams = o.encodingParams;
        command.decodingParams = o.decodingParams;
        command.usePreset = o.preset;
        command.presetName = o.presetName;
        command.useLameParams = o.lameParams;
        command.lameParams = o.lameParamsText;
        arguments = BatchArguments(command, task->inputPath, encoderOutput);
        status =
            task->decoding ? RunMessageText(RunMessage::Decoding) : RunMessageText(RunMessage::Encoding);
    } else {
        arguments = task->decoding
                        ? ArgumentsWithFiles(m_options.decodingParams, task->inputPath, encoderOutput)
                        : ArgumentsWithFiles(u" --nohist "_s + m_options.encodingParams, task->inputPath,
                                             encoderOutput);
        status =
            (task->decoding ? RunMessageText(RunMessage::Decoding) : RunMessageText(RunMessage::Encoding)) +
            u" ("_s + QString::number(task->fileNo) + u" / "_s +
            QString::number(m_list ? m_list->selectedCount() : 0) + u")"_s;
    }
    const QString encoderPath = m_batch ? m_batchOptions.encoderPath : m_options.encoderPath;
    const std::optional<int> niceness = m_batch ? m_batchOptions.niceness : m_options.niceness;
    emit fileStarted(task->fileNo, status, task->decoding,
                     NicePrefix(niceness) + CommandLineForDisplay(encoderPath, arguments));

    auto *runner = new ConsoleRunner(this);
    runner->setNiceness(niceness);
    FileTask *raw = task.get();
    raw->runner = runner;
    m_running.push_back(std::move(task));
    connect(runner, &ConsoleRunner::lineDelivered, this,
            [this, raw](const QString &text, bool replacesLast) { onLine(raw, text, replacesLast); });
    connect(runner, &ConsoleRunner::finished, this,
            [this, raw](int exitCode) { onFileFinished(raw, exitCode); });
    connect(runner, &ConsoleRunner::failed, this,
            [this, raw](const QString &message) { onFileFailed(raw, message); });
    runner->start(encoderPath, arguments);
}

void JobEngine::onLine(FileTask *task, const QString &text, bool replacesLast)
{
    // The first line of a file replaces whatever the window showed before.
    if (!task->outputShown) {
        task->outputShown = true;
        editDisplay({OutputEdit::Clear, QString()});
    }
    editDisplay({replacesLast ? OutputEdit::ReplaceLast : OutputEdit::Append, text});
    if (replacesLast && !task->recentLines.isEmpty())
        task->recentLines.last() = text;
    else
        task->recentLines << text;
    // A few more than an entry keeps: progress lines are left out later.
    if (task->recentLines.size() > 4 * kKeptEncoderLines)
        task->recentLines.removeFirst();
    if (const auto percent = ParseProgressPercent(text)) {
        emit fileProgressChanged(*percent);
        if (const auto total = TotalProgress(*percent, task->fileNo, m_fileCount))
            emit totalProgressChanged(*total);
    }
}

void JobEngine::onFileFinished(FileTask *task, int exitCode)
{
    const QString codeText = QString::number(static_cast<uint>(exitCode));
    if (!m_batch && m_list)
        m_list->setResult(task->row, codeText);
    if (exitCode == 0) {
        appendDisplay(u"OK"_s);
    } else if (!m_abortRequested) {
        // A file that ran to its own end failed, even after "Abort after
        // current file": the entry says which file and what the encoder said.
        ++m_counts.failed;
        const QString error = RunMessageText(RunMessage::EncoderFailed);
        appendDisplay(error);
        QStringList message{error, RunMessageText(RunMessage::ReturnedValue) + codeText,
                            RunMessageFormat(RunMessage::InputFile, task->inputPath)};
        if (const QStringList words = EncoderLastWords(task->recentLines); !words.isEmpty())
            message << RunMessageText(RunMessage::EncoderOutput) << words;
        m_errorLog->AddError(message.join(u"\r\n"_s), kModuleMain, kFunctionEncoding);
    }
    emit fileFinished(task->fileNo, exitCode);

    // From here on the task is ours alone; its unfinished output goes with it
    // unless it was moved into place.
    const std::unique_ptr<FileTask> done = takeTask(task);
    if (m_batch) {
        m_exitCode = exitCode;
        if (exitCode != 0) {
            if (m_abortRequested)
                ++m_counts.aborted;
        } else if (keepOutput(*done)) {
            ++(done->decoding ? m_counts.decoded : m_counts.encoded);
        }
        finish();
        return;
    }
    if (m_abortRequested) {
        ++m_counts.aborted;
        finish();
        return;
    }
    if (exitCode != 0) {
        advance();
        return;
    }
    if (IsEncodableType(done->type) && m_options.addTag && m_tagStep) {
        appendDisplay(QString());
        appendDisplay(RunMessageText(RunMessage::AddingTag));
        const bool tagged = m_tagStep->tagFile(done->staged->path(), done->outputPath, done->fileNo,
                                               m_list ? m_list->selectedCount() : 0);
        editDisplay({OutputEdit::ReplaceLast, m_display.lines().last() +
                                                  (tagged ? u" OK"_s : u" "_s + RunMessageText(RunMessage::TagFailed))});
        if (!tagged) {
            // A tag half written may have damaged the file: it is not kept.
            failFile(*done, u"The ID3v2 tag could not be written; \"%1\" was left untouched."_s.arg(
                                done->outputPath));
            advance();
            return;
        }
    }
    // The input goes only once its output is in place.
    if (!keepOutput(*done)) {
        advance();
        return;
    }
    if (m_options.deleteInput)
        DeleteFileWithRetry(done->inputPath);
    ++(done->decoding ? m_counts.decoded : m_counts.encoded);
    advance();
}

bool JobEngine::keepOutput(FileTask &task)
{
    QString error;
    if (task.staged->commit(&error))
        return true;
    failFile(task, error);
    return false;
}

void JobEngine::failFile(FileTask &task, const QString &message)
{
    ++m_counts.failed;
    m_errorLog->AddError(message, kModuleMain, kFunctionEncoding);
    if (m_batch)
        m_exitCode = exit_codes::Failed;
    else if (m_list)
        m_list->setResult(task.row, QString::number(exit_codes::Failed));
}

void JobEngine::onFileFailed(FileTask *task, const QString &message)
{
    // The encoder could not be started: the run ends here.
    const QString inputLine = RunMessageFormat(RunMessage::InputFile, task->inputPath);
    takeTask(task);
    ++m_counts.failed;
    failRun(message, inputLine);
    if (m_batch)
        m_exitCode = exit_codes::Failed;
    finish();
}

std::unique_ptr<JobEngine::FileTask> JobEngine::takeTask(FileTask *task)
{
    const auto it = std::find_if(m_running.begin(), m_running.end(),
                                 [task](const std::unique_ptr<FileTask> &t) { return t.get() == task; });
    if (it == m_running.end())
        return {};
    std::unique_ptr<FileTask> taken = std::move(*it);
    m_running.erase(it);
    if (taken->runner) {
        taken->runner->disconnect(this);
        taken->runner->deleteLater();
        taken->runner = nullptr;
    }
    return taken;
}

void JobEngine::afterLoop()
{
    if (!m_list)
        return;
    if (m_options.removeFromList)
        m_list->RemoveSucceededRows();
    m_list->RenumLvFiles();
}

void JobEngine::finish()
{
    if (!m_active)
        return;
    const quint64 elapsed = static_cast<quint64>(m_clock.elapsed());
    const bool aborted = m_abortRequested || m_abortAfterCurrent;
    const int fileCount = m_batch ? 1 : m_fileCount;
    m_counts.notRun = std::max(0, fileCount - m_counts.done() - m_counts.aborted);
    appendDisplay(QString(56, u'/'));
    if (!m_batch)
        appendDisplay(RunCountsText(m_counts));
    if (aborted) {
        appendDisplay(RunMessageText(RunMessage::OperationAborted));
    } else {
        appendDisplay(RunMessageText(RunMessage::ElapsedTime) + u' ' + FormatElapsedTime(elapsed));
        appendDisplay(RunMessageText(RunMessage::Done));
    }
    m_active = false;
    m_decoding = false;

    RunSummary summary;
    summary.counts = m_counts;
    summary.aborted = aborted;
    summary.elapsedMs = elapsed;
    summary.showErrorLog = m_errorLog->ErrorCount() > 0;
    if (m_batch) {
        if (m_batchOptions.saveErrorLog && !m_batchOptions.errorLogPath.isEmpty())
            m_errorLog->SaveErrorLog(m_batchOptions.errorLogPath);
        summary.exitCode = m_exitCode;
    } else {
        // The gauges show the work really done: a file that never ran, or
        // ran only in part, adds nothing.
        const bool everyFileDone = m_counts.done() == fileCount;
        if (everyFileDone)
            emit fileProgressChanged(100);
        emit totalProgressChanged(fileCount > 0 ? m_counts.done() * 100 / fileCount : 0);
        emit captionChanged(aborted ? RunMessageText(RunMessage::OperationAborted)
                                    : RunMessageText(RunMessage::Done));
        if (!m_options.lastOperationPath.isEmpty()) {
            QByteArray bytes;
            for (const QString &line : m_display.lines())
                bytes += line.toUtf8() + '\n';
            // Best effort: a failure keeps the previous copy and is only logged.
            if (const SaveResult saved = saveFileChecked(m_options.lastOperationPath, bytes); !saved)
                m_errorLog->AddError(saved.message(), kModuleMain, u"EndEncoding"_s);
        }
        // The window closes by itself only when it shows nothing that needs reading.
        summary.hideProgressWindow = !aborted && m_options.autoCloseProgressWindow && m_counts.failed == 0 &&
                                     m_counts.notRun == 0 && m_errorLog->ErrorCount() == 0;
        summary.closeApplication = m_options.closeApplication && !m_abortRequested;
    }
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

QString JobEngine::questionText(const QString &outputPath) const
{
    return RunMessageFormat(RunMessage::OverwritePrompt, outputPath);
}

void JobEngine::abort()
{
    if (!m_active)
        return;
    m_abortRequested = true;
    for (const auto &task : m_running) {
        if (task->runner)
            task->runner->abort();
    }
    if (m_waitingTask) {
        // Nothing runs while the overwrite question is open: the question is
        // taken back and the run ends now, not when someone answers it.
        m_waitingTask.reset();
        ++m_answerToken;
        if (m_host)
            m_host->withdrawQuestion();
        if (m_batch)
            m_exitCode = ConsoleRunner::AbortedExitCode;
        finish();
    }
}

void JobEngine::abortAfterCurrent()
{
    if (m_active)
        m_abortAfterCurrent = true;
}

bool JobEngine::startBatch(const BatchJobOptions &options)
{
    if (m_active)
        return false;
    m_batch = true;
    m_list = nullptr;
    m_batchOptions = options;
    m_errorLog->ClearErrors();
    if (!options.settingsNote.isEmpty())
        m_errorLog->AddError(options.settingsNote, kModuleMain, kFunctionEncoding);
    m_currentFileNo = 1;
    m_fileCount = 0;
    m_exitCode = 0;
    m_display = OutputLog();
    m_abortRequested = false;
    m_abortAfterCurrent = false;
    m_active = true;
    m_clock.start();
    emit runStarted(false);
    QMetaObject::invokeMethod(this, &JobEngine::prepareBatchFile, Qt::QueuedConnection);
    return true;
}

void JobEngine::prepareBatchFile()
{
    if (m_abortRequested) {
        m_exitCode = ConsoleRunner::AbortedExitCode;
        finish();
        return;
    }
    const BatchJobOptions &o = m_batchOptions;
    auto task = std::make_unique<FileTask>();
    task->fileNo = 1;
    task->inputPath = o.fileIn;
    task->type = FileTypeOf(o.fileIn);
    task->decoding = IsDecodableType(task->type);
    m_decoding = task->decoding;
    task->outputPath = o.fileOut.trimmed().isEmpty()
                           ? ChangeFileExt(o.fileIn, IsEncodableType(task->type) ? u".mp3"_s : u".wav"_s)
                           : o.fileOut;
    if (IsIrregularInput(task->inputPath)) {
        m_errorLog->AddError(IrregularInputMessage(task->inputPath), kModuleMain, kFunctionEncoding);
        m_exitCode = exit_codes::Failed;
        finish();
        return;
    }
    if (IsSameFile(task->inputPath, task->outputPath)) {
        failFile(*task, sameFileMessage(task->inputPath, task->outputPath));
        finish();
        return;
    }
    if (!QFileInfo::exists(task->inputPath)) {
        m_errorLog->AddError(
            RunMessageFormat(RunMessage::FileNotExists, task->inputPath),
            kModuleMain, kFunctionEncoding);
    }
    const QString folder = QFileInfo(task->outputPath).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        failRun(u"Unable to create directory \"%1\""_s.arg(folder));
        m_exitCode = exit_codes::Failed;
        finish();
        return;
    }
    if (QFileInfo::exists(task->outputPath) && !o.overwrite) {
        askOverwrite(std::move(task));
        return;
    }
    startFile(std::move(task));
}

} // namespace sonwick
