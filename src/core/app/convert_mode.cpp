/*
 * Runs the -convert command line mode. ParseConvertOptions turns the parameters into
 * ConvertOptions, or stops at the first error. RunConvert then builds the encoder switches and
 * resolves the sources to a deduplicated list of audio inputs plus problems. It drives a
 * JobEngine, with a host that refuses every overwrite question, inside its own event loop until
 * runFinished. ConvertReport follows the engine's fileRecorded and fileStarted signals: it writes
 * one line per finished file, keeps a redrawn progress line when that stream is a terminal, and
 * prints the summary. The exit code comes from a caught signal first, then from failed or not-run
 * files.
 */
#include "app/convert_mode.h"

#include "filelist/file_list_model.h"
#include "filelist/file_types.h"
#include "frame/command_line.h"
#include "jobs/encoder_version_probe.h"
#include "jobs/error_log.h"
#include "jobs/exit_codes.h"
#include "jobs/job_engine.h"
#include "jobs/job_host.h"
#include "jobs/lame_command.h"
#include "library/conversion_state.h"
#include "library/folder_scan.h"
#include "library/output_name_pattern.h"
#include "platform/regular_file.h"
#include "platform/termination_signals.h"
#include "settings/encoder_settings.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>

#include <unistd.h>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

// The caller passes the parameter already upper-cased, so the names here must be upper case.
bool isOneOf(const QString &upper, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (upper == QLatin1String(name))
            return true;
    }
    return false;
}

// Every input is converted to MP3; an existing output is never replaced
// without -o, and nobody is asked.
class KeepExistingHost : public JobHost
{
public:
    void askOverwrite(const QString &, const QString &, std::function<void(OverwriteAnswer)> reply) override
    {
        // Whatever the question, the answer is No to all, so no existing output is replaced
        // through this host.
        reply(OverwriteAnswer::NoToAll);
    }
};

bool isConvertible(const QString &fileName)
{
    const QString type = FileTypeOf(fileName);
    // A .lst is a list of files rather than audio, so it is never converted, even if
    // IsSupportedType accepts it.
    return type != u"lst"_s && IsSupportedType(type);
}

// The failure of a file on one line: its error entry without the line that
// names its input, which the line names already.
QString failureLine(const FileRecord &record)
{
    QStringList parts;
    // A line that names the input is dropped, unless it is the whole failure text. For "Error
    // converting /a/x.wav\nlame: bad header" with input /a/x.wav, the result is "failed: lame: bad
    // header".
    for (const QString &line : record.failure.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() &&
            !(trimmed.contains(record.inputPath) && trimmed != record.failure.trimmed()))
            parts << trimmed;
    }
    // With nothing left, the result is used instead: an empty result gives "failed", and a result
    // of "1" gives "failed: exit code 1".
    if (parts.isEmpty())
        return record.result.isEmpty() ? u"failed"_s : u"failed: exit code "_s + record.result;
    return u"failed: "_s + parts.join(u' ');
}

QString secondsText(qint64 ms)
{
    // 1234 ms gives "1.2 s".
    return QString::number(double(ms) / 1000.0, 'f', 1) + u" s"_s;
}

} // namespace

bool IsConvertCommandLine(const QStringList &params)
{
    return HasParam(params, u"-convert"_s);
}

ConvertParse ParseConvertOptions(const QStringList &params)
{
    ConvertParse parse;
    ConvertOptions options;
    bool outputGiven = false;
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QString &param = params[i];
        const QString upper = param.toUpper();
        // Takes the next parameter as this option's value by advancing i, so the loop skips it. At
        // the end of the list it sets the error instead, and the caller returns with no options.
        const auto value = [&](const QString &what) -> std::optional<QString> {
            if (i + 1 >= params.size()) {
                parse.error = u"%1 needs %2"_s.arg(param, what);
                return std::nullopt;
            }
            return params[++i];
        };
        // Options match in any case because they are compared upper-cased.
        if (upper == u"-CONVERT"_s) {
            continue;
        } else if (upper == u"-TO"_s) {
            const auto folder = value(u"a FOLDER"_s);
            if (!folder)
                return parse;
            // A blank folder, such as "-to ' '", is refused as if none were given.
            if (folder->trimmed().isEmpty()) {
                parse.error = u"-to needs a FOLDER"_s;
                return parse;
            }
            options.outputFolder = *folder;
            outputGiven = true;
        } else if (upper == u"-NAME"_s) {
            const auto pattern = value(u"a PATTERN"_s);
            if (!pattern)
                return parse;
            PatternError error;
            // The pattern is checked here, so a bad one stops the run before any source is read.
            if (!OutputNamePattern::parse(*pattern, &error)) {
                parse.error = param + u": "_s + error.message();
                return parse;
            }
            options.namePattern = *pattern;
        } else if (upper == u"-TREE"_s) {
            options.keepFolderStructure = true;
        } else if (upper == u"-SKIP"_s) {
            options.skipConverted = true;
        } else if (isOneOf(upper, {"-O", "-OVERWRITE"})) {
            options.overwrite = true;
        } else if (upper == u"-COVERS"_s) {
            options.copyPictures = true;
        } else if (upper == u"-JOBS"_s) {
            const auto text = value(u"a number"_s);
            if (!text)
                return parse;
            bool ok = false;
            const int jobs = text->trimmed().toInt(&ok);
            // "-jobs 0", "-jobs x" and anything above MaxSimultaneousFiles are refused; the text
            // is trimmed first, so " 4" is accepted.
            if (!ok || jobs < 1 || jobs > MaxSimultaneousFiles) {
                parse.error = u"%1 needs a number from 1 to %2, not \"%3\""_s.arg(param)
                                  .arg(MaxSimultaneousFiles)
                                  .arg(*text);
                return parse;
            }
            options.jobs = jobs;
        } else if (upper == u"-PRESET"_s) {
            const auto name = value(u"a NAME"_s);
            if (!name)
                return parse;
            options.preset = true;
            options.presetName = *name;
        } else if (isOneOf(upper, {"-PF", "-PRESET-FILE"})) {
            const auto file = value(u"a FILE"_s);
            if (!file)
                return parse;
            options.presetFile = true;
            options.presetFileName = *file;
        } else if (isOneOf(upper, {"-LP", "-LAME-PARAMS", "-LAME-PARAMETERS"})) {
            const auto switches = value(u"the SWITCHES"_s);
            if (!switches)
                return parse;
            options.lameParams = true;
            options.lameParamsText = *switches;
        } else if (upper == u"-REPLAYGAIN"_s) {
            const auto text = value(u"track or album"_s);
            if (!text)
                return parse;
            const std::optional<ReplayGainMode> mode = ReplayGainModeNamed(*text);
            if (!mode) {
                parse.error = u"%1 needs track or album, not \"%2\""_s.arg(param, *text);
                return parse;
            }
            options.replayGain = *mode;
        } else if (isOneOf(upper, {"-B", "-BATCH"})) {
            parse.error = param + u" cannot be used with -convert"_s;
            return parse;
        } else if (param.startsWith(u'-') && param.size() > 1) {
            parse.error = u"unknown option "_s + param;
            return parse;
        } else if (!param.trimmed().isEmpty()) {
            options.sources << param;
        }
    }
    // These checks come after the loop, so the order of the switches does not matter.
    if (options.preset && options.presetFile) {
        parse.error = u"-preset and -pf cannot be used together"_s;
        return parse;
    }
    if (!outputGiven) {
        parse.error = u"-convert needs -to FOLDER"_s;
        return parse;
    }
    if (options.sources.isEmpty()) {
        parse.error = u"-convert needs at least one SOURCE (a file, a folder or a .lst list)"_s;
        return parse;
    }
    // The options are stored only here; every error return leaves them unset.
    parse.options = options;
    return parse;
}

ConvertInputs CollectConvertInputs(const QStringList &sources, const QString &currentFolder)
{
    ConvertInputs result;
    // Duplicates are compared by cleaned absolute path. The first occurrence wins, root included,
    // whether it came from a folder, a list or the command line.
    QSet<QString> seen;
    const QDir current(currentFolder);
    const auto add = [&](const QString &path, const QString &root) {
        if (!seen.contains(path)) {
            seen.insert(path);
            result.inputs.append({0, path, root});
        }
    };
    // A file named by itself or in a list: it must be there and be audio.
    const auto addFile = [&](const QString &path, const QString &root) {
        // The checks run in this order: existence, audio type, then regular file. Each failing
        // file becomes a problem, not an input.
        if (!QFileInfo::exists(path))
            result.problems.append({path, u"no such file or folder"_s});
        else if (!isConvertible(path))
            result.problems.append({path, u"not a supported audio file"_s});
        else if (!IsRegularFile(path))
            result.problems.append({path, u"not a regular file"_s});
        else
            add(path, root);
    };
    for (const QString &source : sources) {
        // A relative source is resolved against currentFolder, not the process's working folder.
        const QString path = QDir::cleanPath(current.absoluteFilePath(source));
        const QFileInfo info(path);
        if (info.isDir()) {
            FolderScanOptions scan;
            // In folders, files that are not convertible are simply left out, not reported as
            // problems.
            scan.accepts = isConvertible;
            const FolderScanResult found = ScanFolders({path}, scan);
            for (const ScannedFile &file : found.files)
                add(file.path, file.root);
            for (const QString &folder : found.unreadableFolders)
                result.problems.append({folder, u"the folder cannot be read"_s});
        } else if (info.exists() && FileTypeOf(path) == u"lst"_s) {
            try {
                for (const FileListEntry &entry : FileListModel::ReadFileListEntries(path)) {
                    const QString name = entry.path.trimmed();
                    if (!name.isEmpty())
                        addFile(QDir::cleanPath(current.absoluteFilePath(name)), entry.root);
                }
            } catch (const FileOpenError &error) {
                // A list that cannot be read is one problem; the other sources are still
                // collected.
                result.problems.append({path, error.message()});
            }
        } else {
            addFile(path, QString());
        }
    }
    return result;
}

ConvertReport::ConvertReport(std::FILE *out, std::FILE *progress, int total, QObject *parent)
    : QObject(parent), m_out(out), m_progress(progress), m_total(total),
      m_showProgress(progress && isatty(fileno(progress)))
{
    // The summary's elapsed time counts from here.
    m_clock.start();
}

void ConvertReport::attach(JobEngine &engine)
{
    connect(&engine, &JobEngine::fileRecorded, this, &ConvertReport::recordFile);
    connect(&engine, &JobEngine::fileStarted, this, [this] { showProgress(); });
}

void ConvertReport::recordFile(const FileRecord &record)
{
    switch (record.state) {
    // Files that have not ended are not counted and do not redraw the progress line.
    case FileState::Waiting:
    case FileState::Running:
        return;
    case FileState::Done:
        ++m_done;
        writeLine(record.inputPath + u": done"_s);
        break;
    case FileState::Skipped:
        ++m_skipped;
        // Up to date, or there without -o: either way it was left as it is.
        writeLine(record.inputPath +
                  (IsAlreadyConverted(record.inputPath, record.outputPath)
                       ? u": skipped"_s
                       : u": skipped: \""_s + record.outputPath + u"\" exists (-o overwrites it)"_s));
        break;
    case FileState::Failed:
        ++m_failed;
        writeLine(record.inputPath + u": "_s + failureLine(record));
        break;
    // Aborted files add to no count.
    case FileState::Aborted:
        // Said in the summary: the run was interrupted.
        break;
    }
    showProgress();
}

void ConvertReport::recordProblem(const ConvertProblem &problem)
{
    // The total was built from the collected inputs only, so problems raise it as well. Three
    // inputs plus one missing file give 4 files with 1 failed before the run starts.
    ++m_total;
    ++m_failed;
    writeLine(problem.path + u": failed: "_s + problem.reason);
}

void ConvertReport::finish(bool interrupted)
{
    // The progress line is erased first, so the summary starts at the beginning of the line.
    clearProgress();
    QString summary =
        u"%1 files: %2 done, %3 skipped, %4 failed"_s.arg(m_total).arg(m_done).arg(m_skipped).arg(m_failed);
    if (notRun() > 0)
        summary += u", %1 not run"_s.arg(notRun());
    summary += u" in "_s + secondsText(m_clock.elapsed());
    if (interrupted)
        summary += u" (interrupted)"_s;
    std::fputs((summary + u'\n').toLocal8Bit().constData(), m_out);
    std::fflush(m_out);
}

void ConvertReport::writeLine(const QString &line)
{
    // Each result line replaces any progress line; the next showProgress draws it again below.
    clearProgress();
    std::fputs((line + u'\n').toLocal8Bit().constData(), m_out);
    std::fflush(m_out);
}

void ConvertReport::showProgress()
{
    if (!m_showProgress)
        return;
    const int ended = m_done + m_skipped + m_failed;
    // "\r\x1b[K" returns to the line start and erases it. An example line is "[3/10] 2 done, 0
    // skipped, 1 failed, 4.2 s".
    const QString line = u"\r\x1b[K[%1/%2] %3 done, %4 skipped, %5 failed, %6"_s.arg(ended)
                             .arg(m_total)
                             .arg(m_done)
                             .arg(m_skipped)
                             .arg(m_failed)
                             .arg(secondsText(m_clock.elapsed()));
    std::fputs(line.toLocal8Bit().constData(), m_progress);
    std::fflush(m_progress);
    m_progressShown = true;
}

void ConvertReport::clearProgress()
{
    // Only a line that was actually drawn is erased.
    if (!m_progressShown)
        return;
    std::fputs("\r\x1b[K", m_progress);
    std::fflush(m_progress);
    m_progressShown = false;
}

int RunConvert(const ConvertOptions &options, const ConvertEnvironment &environment, std::FILE *out,
               std::FILE *err)
{
    // Usage errors are written to err with the program's prefix and end the run with 2.
    const auto usageError = [err](const QString &message) {
        std::fputs((u"sonwick: "_s + message + u'\n').toLocal8Bit().constData(), err);
        return 2;
    };
    // The encoder's switches, as a batch run builds them.
    BatchCommand command;
    // The preset file is loaded over fresh first-start settings, and its switches are built for
    // the version the encoder reports. A file that cannot be loaded ends the run before any input
    // is read.
    if (options.presetFile) {
        const QString path = CompletePresetFileName(options.presetFileName, environment.presetsFolder);
        EncoderSettings encoder = FirstStartSettings();
        QString error;
        if (!LoadLameSettings(encoder, path, &error))
            return usageError(u"-pf: "_s + (error.isEmpty() ? u"cannot read \""_s + path + u'"' : error));
        EncoderVersionProbe probe;
        const EncoderCapabilities capabilities =
            CapabilitiesOfLameVersion(probe.versionNow(environment.encoderPath));
        command.presetFileUsable = true;
        command.encodingSwitches = EncodingSwitches(encoder, capabilities).arguments();
    }
    command.usePreset = options.preset;
    command.presetName = options.presetName;
    command.useLameParams = options.lameParams;
    command.lameParams = options.lameParamsText;
    QStringList switches = BatchSwitches(command);
    // The plan puts it first itself.
    switches.removeAll(u"--nohist"_s);

    ErrorLog errorLog;
    // Ending the program stops the encoders and removes their unfinished
    // files; the exit code then tells which signal ended it. A signal that
    // comes while the sources are read is acted on once the run starts.
    JobEngine engine(&errorLog);
    const TerminationSignals termination([&engine] { engine.abort(); });
    KeepExistingHost host;
    // The host is set before any run, so each overwrite question is refused.
    engine.setHost(&host);

    const ConvertInputs collected = CollectConvertInputs(options.sources, environment.currentFolder);
    // err serves as the progress stream; finished lines and the summary go to out.
    ConvertReport report(out, err, int(collected.inputs.size()));
    report.attach(engine);
    // Problems are reported before any conversion starts.
    for (const ConvertProblem &problem : collected.problems)
        report.recordProblem(problem);

    JobOptions job;
    job.encoderPath = environment.encoderPath;
    job.encodingSwitches = switches;
    job.outputFolderChoice = OutputFolderChoice::UseBelow;
    // A relative -to folder is also taken from currentFolder.
    job.outputFolderText =
        QDir::cleanPath(QDir(environment.currentFolder).absoluteFilePath(options.outputFolder));
    job.keepFolderStructure = options.keepFolderStructure;
    job.namePattern = options.namePattern;
    job.skipConverted = options.skipConverted;
    job.copyFolderPictures = options.copyPictures;
    job.allToMp3 = true;
    // Each new MP3 carries its source's tags and front cover.
    job.addTag = true;
    job.tagsFromSourceOnly = true;
    job.overwrite = options.overwrite;
    job.errorLogPath = environment.errorLogPath;
    job.simultaneousEncodings = options.jobs;
    job.replayGain = options.replayGain;
    job.autoCloseProgressWindow = false;

    bool interrupted = false;
    // With no inputs, no run starts, but the summary is still printed. A folder without audio
    // gives "0 files" and Success.
    if (!collected.inputs.isEmpty()) {
        QEventLoop loop;
        QObject::connect(&engine, &JobEngine::runFinished, &loop, [&](const RunSummary &summary) {
            interrupted = summary.aborted;
            loop.quit();
        });
        // The loop is entered only when the run started; otherwise the code goes straight on to
        // the summary.
        if (engine.startRun(collected.inputs, job))
            loop.exec();
    }
    report.finish(interrupted || termination.lastSignal() != 0);
    // A caught signal decides the exit code before any failure count does.
    if (termination.lastSignal() != 0)
        return exit_codes::SignalBase + termination.lastSignal();
    // Any failed file, problem or file not run makes the exit code Failed.
    if (report.failed() > 0 || report.notRun() > 0)
        return exit_codes::Failed;
    return exit_codes::Success;
}

} // namespace sonwick
