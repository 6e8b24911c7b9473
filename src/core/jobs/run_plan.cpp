#include "jobs/run_plan.h"

#include "decoding/source_tags.h"
#include "filelist/file_types.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace sonwick {

using namespace Qt::StringLiterals;

int SimultaneousFiles(int setting)
{
    const int files = setting > 0 ? setting : QThread::idealThreadCount();
    return std::clamp(files, 1, MaxSimultaneousFiles);
}

RunPlan PlanInteractiveRun(const QList<RunInput> &inputs, const JobOptions &options)
{
    RunPlan plan;
    plan.encoderPath = options.encoderPath;
    plan.niceness = options.niceness;
    plan.tagPage = options.tagPage;
    plan.encodingParams = options.encodingParams;
    RunPolicy &policy = plan.policy;
    policy.overwrite = options.overwrite;
    policy.deleteInput = options.deleteInput;
    policy.removeFromList = options.removeFromList;
    policy.closeApplication = options.closeApplication;
    policy.autoCloseProgressWindow = options.autoCloseProgressWindow;
    policy.lastOperationPath = options.lastOperationPath;
    policy.simultaneous = SimultaneousFiles(options.simultaneousEncodings);

    const bool useBelow = options.outputFolderChoice == OutputFolderChoice::UseBelow;
    // An empty folder text leaves the files without an output path: the run
    // ends when the first of them is due.
    const QString folder = useBelow ? OutputFolderFromText(options.outputFolderText) : QString();
    for (const RunInput &input : inputs) {
        const QString type = FileTypeOf(input.path);
        PlannedFile file;
        file.rowId = input.rowId;
        file.fileNo = int(plan.files.size()) + 1;
        file.inputPath = input.path;
        file.decoding = IsDecodableType(type);
        if (!useBelow || !folder.isEmpty()) {
            file.outputPath =
                OutputPathFor(file.inputPath, options.outputFolderChoice, folder, file.decoding);
            file.outputFolder = folder;
        }
        file.tag = options.addTag && IsEncodableType(type);
        file.switches =
            file.decoding ? options.decodingSwitches : QStringList{u"--nohist"_s} + options.encodingSwitches;
        plan.files << file;
    }
    return plan;
}

RunPlan PlanBatchRun(const BatchJobOptions &options)
{
    RunPlan plan;
    plan.encoderPath = options.encoderPath;
    plan.niceness = options.niceness;
    RunPolicy &policy = plan.policy;
    policy.overwrite = options.overwrite;
    policy.countsFiles = false;
    policy.unmadeFolderEndsRun = true;
    policy.exitCodeFromEncoder = true;
    if (options.saveErrorLog)
        policy.errorLogPath = options.errorLogPath;
    policy.startNote = options.settingsNote;
    plan.tagsFromSourceOnly = true;

    const QString type = FileTypeOf(options.fileIn);
    PlannedFile file;
    file.fileNo = 1;
    file.inputPath = options.fileIn;
    file.decoding = IsDecodableType(type);
    file.outputPath = options.fileOut.trimmed().isEmpty()
                          ? ChangeFileExt(options.fileIn, IsEncodableType(type) ? u".mp3"_s : u".wav"_s)
                          : options.fileOut;
    file.outputFolder = QFileInfo(file.outputPath).absolutePath();
    // The new MP3 gets the tags and cover of an input that has some (FLAC,
    // Ogg, M4A..., WAV INFO); an input without them gives the MP3 as LAME
    // wrote it.
    file.tag = IsEncodableType(type) && !readSourceTags(options.fileIn).isEmpty();

    QString presetPath = options.presetFileName;
    if (!presetPath.contains(QLatin1Char('/')))
        presetPath = options.presetsFolder + QLatin1Char('/') + presetPath;
    BatchCommand command;
    command.encoding = IsEncodableType(type);
    command.decoding = file.decoding;
    command.presetFileUsable = options.presetFile && QFileInfo(presetPath).isFile();
    command.encodingSwitches = options.encodingSwitches;
    command.decodingSwitches = options.decodingSwitches;
    command.usePreset = options.preset;
    command.presetName = options.presetName;
    command.useLameParams = options.lameParams;
    command.lameParams = options.lameParamsText;
    file.switches = BatchSwitches(command);
    plan.files << file;
    return plan;
}

} // namespace sonwick
