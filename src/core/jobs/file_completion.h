#pragma once

#include "jobs/replay_gain_step.h"
#include "platform/staged_output.h"

#include <QString>

#include <atomic>
#include <optional>

namespace sonwick {

struct FileTask;
class TagStep;

// What ends a file whose encoder succeeded, all of it work on the disk.
struct CompletionWork
{
    TagStep *tagStep = nullptr;             // tags the output first; none: no tag (or tagged already)
    bool replayGain = false;                // then measures it and writes its track's ReplayGain values
    const std::atomic_bool *stop = nullptr; // set: the measurement ends early
    int fileCount = 0;                      // for automatic track numbers
    StagedOutput::Flush flush = StagedOutput::Flush::WhenReplacing;
    bool deleteInput = false;
};

// How far it went: a step that failed ends it.
struct CompletionResult
{
    std::optional<bool> tagged;    // whether the tag was written; none when not tried
    std::optional<TrackGain> gain; // the ReplayGain step's result; none when not tried
    bool inputChanged = false;     // the input differs from when its encoder started
    bool kept = false;             // the output is in place
    // Why the output is not in place; TargetExists leaves the decision to
    // the caller (an output appeared at the target meanwhile).
    StagedOutput::Failure commitFailure;
    std::optional<QString> inputNotDeleted; // why the input could not be deleted
};

// Tags the file's output, measures it and writes its ReplayGain values, checks that its input did not change
// while it was encoded, moves the output into place (replacing only what the task may replace) and deletes
// the input when asked to. It blocks on the disk, so the engine runs it on a worker thread; it touches only
// the task and the disk, and the task is the caller's alone while it runs.
CompletionResult CompleteOnDisk(FileTask &task, const CompletionWork &work);

} // namespace sonwick
