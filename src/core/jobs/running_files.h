#pragma once

#include "jobs/output_log.h"
#include "jobs/run_plan.h"
#include "loudness/loudness_meter.h"
#include "platform/regular_file.h"
#include "platform/staged_output.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace sonwick {

class ConsoleRunner;
class DecodedInput;

// One file of a run, from its turn to its end.
struct FileTask
{
    PlannedFile file;
    bool started = false;     // its encoder was started
    bool outputShown = false; // the window shows this file's output
    OutputLog output;         // several files at once: its output, shown when it ends
    QStringList recentLines;  // the encoder's last lines, for an error entry
    QString failure;          // why it failed; empty while it has not
    QString outputLocation;   // its output with links resolved: the same file has the same location
    // An existing output may be replaced: the run overwrites, or the
    // overwrite question agreed for this file.
    bool mayReplace = false;
    bool outputKept = false;               // its output was moved into place
    bool tagTried = false;                 // the tag step had its turn
    bool gainTried = false;                // its ReplayGain was measured (or tried)
    bool gainInTag = false;                // its track's ReplayGain values are in its tag
    std::optional<TrackLoudness> loudness; // what was measured of it
    std::optional<FileStamp> outputStamp;  // its output right after it was put in place
    std::optional<FileStamp> inputStamp;   // its input when its encoder started
    QString result;                        // the encoder's exit code as text, or the run's failure code
    ConsoleRunner *runner = nullptr;
    // The decoder that feeds the encoder's standard input; none when the
    // encoder reads the input by its path.
    std::shared_ptr<DecodedInput> decoded;
    // What the encoder writes; it replaces the output only when the file succeeded.
    std::unique_ptr<StagedOutput> staged;
};

// The files whose encoder runs.
class RunningFiles
{
public:
    ~RunningFiles() { clear(); }

    bool empty() const { return m_tasks.empty(); }
    void add(std::unique_ptr<FileTask> task) { m_tasks.push_back(std::move(task)); }
    // Takes the task out of the running ones; its encoder no longer reports
    // to receiver and goes from the event loop. None when it is not running.
    std::unique_ptr<FileTask> take(FileTask *task, QObject *receiver);
    std::vector<const PlannedFile *> files() const;
    std::vector<FileTask *> tasks() const;
    bool allDecode() const;
    // Ends every encoder at once.
    void abortAll();
    // Ends the encoders, then drops the files: their unfinished outputs are removed.
    void clear();

private:
    std::vector<std::unique_ptr<FileTask>> m_tasks;
};

} // namespace sonwick
