/*
 * Turns a run's options into a RunPlan: the policy copied from the options, plus one PlannedFile
 * per input with its output path, switches, tagging and ReplayGain choices. PlanInteractiveRun
 * names each output in one of two ways. Without a pattern or kept tree, it uses the input's own
 * name. Otherwise it uses BuildOutputPath, and for that the inputs' tags are read up front on
 * several threads when the pattern or album grouping needs them. PlanBatchRun plans the single
 * command-line file and builds its switches from the chosen settings.
 */
#include "jobs/run_plan.h"

#include "decoding/source_tags.h"
#include "filelist/file_types.h"
#include "library/output_path.h"
#include "loudness/album_tracker.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace sonwick {

using namespace Qt::StringLiterals;

int SimultaneousFiles(int setting)
{
    // Zero or less asks for one file per core. For example, 0 on an 8-core machine gives 8, or
    // MaxSimultaneousFiles if that is lower. The lower bound of 1 holds even if the core count
    // comes back as less.
    const int files = setting > 0 ? setting : QThread::idealThreadCount();
    return std::clamp(files, 1, MaxSimultaneousFiles);
}

namespace {

NameTags nameTagsOf(const QString &path)
{
    // Only the fields a name pattern or an album key can use are copied into NameTags.
    const SourceTags source = readSourceTags(path);
    NameTags tags;
    tags.title = source.title;
    tags.artist = source.artist;
    tags.album = source.album;
    tags.albumArtist = source.albumArtist;
    tags.track = source.track;
    tags.disc = source.disc;
    tags.year = source.year;
    tags.genre = source.genre;
    return tags;
}

// Every input's tags, read by one thread per core: opening a file costs
// more waiting for the disk than work.
QList<NameTags> readNameTags(const QList<RunInput> &inputs)
{
    // The list is sized up front so that each worker only assigns to a slot, and it never grows.
    QList<NameTags> tags(inputs.size());
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        // The atomic counter hands each index out once. For example, with 3 inputs and 2 threads,
        // draws 0, 1 and 2 go to whichever thread asks first, and the draws of 3 and 4 end both
        // loops.
        for (qsizetype i = next++; i < inputs.size(); i = next++)
            tags[i] = nameTagsOf(inputs[i].path);
    };
    const qsizetype threads = std::min<qsizetype>(inputs.size(), std::max(1, QThread::idealThreadCount()));
    std::vector<std::thread> workers;
    // The loop starts at 1 because the calling thread is itself the last worker.
    for (qsizetype i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
    // Every worker is joined before returning, so the tags are complete and the lambda's
    // references to locals outlive its use.
    for (std::thread &worker : workers)
        worker.join();
    return tags;
}

} // namespace

RunPlan PlanInteractiveRun(const QList<RunInput> &inputs, const JobOptions &options)
{
    RunPlan plan;
    plan.encoderPath = options.encoderPath;
    plan.niceness = options.niceness;
    plan.tagPage = options.tagPage;
    plan.encodingParams = options.encodingParams;
    plan.tagsFromSourceOnly = options.tagsFromSourceOnly;
    RunPolicy &policy = plan.policy;
    policy.overwrite = options.overwrite;
    policy.deleteInput = options.deleteInput;
    policy.removeFromList = options.removeFromList;
    policy.closeApplication = options.closeApplication;
    policy.autoCloseProgressWindow = options.autoCloseProgressWindow;
    policy.lastOperationPath = options.lastOperationPath;
    policy.errorLogPath = options.errorLogPath;
    policy.simultaneous = SimultaneousFiles(options.simultaneousEncodings);

    const bool useBelow = options.outputFolderChoice == OutputFolderChoice::UseBelow;
    // An empty folder text leaves the files without an output path: the run
    // ends when the first of them is due.
    const QString folder = useBelow ? OutputFolderFromText(options.outputFolderText) : QString();
    // A pattern that fails to parse becomes an empty one, so outputs are named after their inputs.
    const OutputNamePattern pattern =
        OutputNamePattern::parse(options.namePattern).value_or(OutputNamePattern());
    const bool keepTree = useBelow && options.keepFolderStructure;
    // A kept tree alone, even without a pattern, goes through BuildOutputPath rather than
    // OutputPathFor.
    const bool ownNames = pattern.isEmpty() && !keepTree;
    const bool albums = options.replayGain == ReplayGainMode::TrackAndAlbum;
    // With a pattern, the albums of a run are those of the sources' tags.
    const bool albumsByTags = albums && !pattern.isEmpty();
    const QList<NameTags> tags =
        pattern.usesTags() || albumsByTags ? readNameTags(inputs) : QList<NameTags>();
    // With an empty pattern, tags stays empty, and every file then gets default NameTags below.
    const NameFallbacks fallbacks = pattern.isEmpty() ? NameFallbacks() : CatalogueNameFallbacks();
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const RunInput &input = inputs[i];
        const QString type = FileTypeOf(input.path);
        PlannedFile file;
        file.rowId = input.rowId;
        // Every input is appended, so this equals i + 1.
        file.fileNo = int(plan.files.size()) + 1;
        file.inputPath = input.path;
        file.copyOnly = options.allToMp3 && type == u"mp3"_s;
        // With allToMp3 nothing is decoded; an MP3 input is copied instead of encoded.
        file.decoding = IsDecodableType(type) && !options.allToMp3;
        // An empty UseBelow folder leaves both outputPath and outputFolder empty.
        if (!useBelow || !folder.isEmpty()) {
            if (ownNames) {
                file.outputPath =
                    OutputPathFor(file.inputPath, options.outputFolderChoice, folder, file.decoding);
                file.outputFolder = folder;
            } else {
                OutputPathRequest request;
                request.inputPath = input.path;
                request.root = input.root;
                request.outputFolder = folder;
                request.keepFolderStructure = keepTree;
                request.extension = file.decoding ? u".wav"_s : u".mp3"_s;
                file.outputPath =
                    BuildOutputPath(request, pattern, tags.isEmpty() ? NameTags() : tags[i], fallbacks);
                // The folder comes from the built path, which with a pattern or kept tree may lie
                // below the chosen folder.
                file.outputFolder = QFileInfo(file.outputPath).absolutePath();
            }
        }
        file.skipIfConverted = options.skipConverted;
        // Pictures are copied only for files that have an output to sit beside.
        if (options.copyFolderPictures && !file.outputPath.isEmpty())
            file.picturesFolder = QFileInfo(input.path).absolutePath();
        file.tag = options.addTag && IsEncodableType(type);
        // Every output that is not decoded is an MP3.
        file.replayGain = options.replayGain != ReplayGainMode::Off && !file.decoding;
        if (file.replayGain && albums) {
            const NameTags fileTags = tags.isEmpty() ? NameTags() : tags[i];
            // Albums are grouped by output path, or by the source's album and album artist when
            // albumsByTags is set.
            file.albumKey = AlbumKeyFor(file.outputPath, albumsByTags, fileTags.album, fileTags.albumArtist);
        }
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
    // A batch run shows no file counts, ends if its output folder cannot be made, and exits with
    // the encoder's code.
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
    // An empty or blank fileOut puts the output beside the input: with .mp3 for an encodable type,
    // .wav otherwise.
    file.outputPath = options.fileOut.trimmed().isEmpty()
                          ? ChangeFileExt(options.fileIn, IsEncodableType(type) ? u".mp3"_s : u".wav"_s)
                          : options.fileOut;
    file.outputFolder = QFileInfo(file.outputPath).absolutePath();
    // The new MP3 gets the tags and cover of an input that has some (FLAC,
    // Ogg, M4A..., WAV INFO); an input without them gives the MP3 as LAME
    // wrote it.
    file.tag = IsEncodableType(type) && !readSourceTags(options.fileIn).isEmpty();
    file.replayGain = options.trackGain && !file.decoding;

    QString presetPath = options.presetFileName;
    // A name without a slash is looked up in presetsFolder. For example, "x.ini" becomes
    // presetsFolder + "/x.ini".
    if (!presetPath.contains(QLatin1Char('/')))
        presetPath = options.presetsFolder + QLatin1Char('/') + presetPath;
    BatchCommand command;
    command.encoding = IsEncodableType(type);
    command.decoding = file.decoding;
    // The settings file counts only if it was asked for and names an existing regular file.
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
