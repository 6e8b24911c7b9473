#include "jobs/file_completion.h"

#include "jobs/job_host.h"
#include "jobs/run_files.h"
#include "jobs/running_files.h"
#include "platform/regular_file.h"

namespace sonwick {

CompletionResult CompleteOnDisk(FileTask &task, const CompletionWork &work)
{
    CompletionResult result;
    const PlannedFile &file = task.file;
    if (work.tagStep) {
        result.tagged = work.tagStep->tagFile(file.inputPath, task.staged->path(), file.outputPath,
                                              file.fileNo, work.fileCount);
        // A tag half written may have damaged the file: it is not kept.
        if (!*result.tagged)
            return result;
    }
    if (work.replayGain) {
        result.gain = MeasureAndWriteTrackGain(task.staged->path(), work.stop);
        const TrackGain::Outcome outcome = result.gain->outcome;
        if (outcome != TrackGain::Outcome::Written && outcome != TrackGain::Outcome::TagKept)
            return result;
    }
    // An input cut short or rewritten while it was read gives an output of
    // something else: neither is kept, and the input is never deleted.
    if (task.inputStamp && StampOf(file.inputPath) != task.inputStamp) {
        result.inputChanged = true;
        return result;
    }
    const auto existing = task.mayReplace ? StagedOutput::Existing::Replace : StagedOutput::Existing::Keep;
    result.kept = task.staged->commit(&result.commitFailure, work.flush, existing);
    if (!result.kept)
        return result;
    task.outputKept = true;
    task.outputStamp = StampOf(file.outputPath);
    // The input goes only once its output is in place.
    QString reason;
    if (work.deleteInput && !DeleteFileWithRetry(file.inputPath, &reason))
        result.inputNotDeleted = reason;
    return result;
}

} // namespace sonwick
