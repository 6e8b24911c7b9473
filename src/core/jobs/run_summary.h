#pragma once

#include <QString>
#include <QtGlobal>

namespace sonwick {

// What became of the files of a run.
struct RunCounts
{
    int encoded = 0;
    int decoded = 0;
    int failed = 0;  // the encoder failed, or the file could not be handled
    int skipped = 0; // the user chose not to overwrite its output
    int aborted = 0; // Abort ended the encoder; its output is gone
    int notRun = 0;  // the run ended before the file's turn

    int done() const { return encoded + decoded + failed + skipped; }
};

// "3 encoded, 1 failed, 1 skipped, 2 not run", in the current language;
// decoded and aborted files are named only when there are any.
QString RunCountsText(const RunCounts &counts);

// How a run ended: every file had its turn, the user aborted it (with
// either button), an error stopped it before the remaining files, or every
// file had its turn and none of them could be made.
enum class RunEnding { Completed, Aborted, Stopped, Failed };

// How a run ended, and what the host should do now.
struct RunSummary
{
    RunCounts counts;
    bool aborted = false;             // either abort button was pressed
    bool stopped = false;             // an error ended the run early (and no abort button was pressed)
    bool showErrorLog = false;        // errors were logged
    bool hideProgressWindow = false;  // auto-close applies: every file succeeded
    bool closeApplication = false;    // close as if the user chose Exit
    bool removeSucceededRows = false; // the rows whose result is "0" leave the list
    int exitCode = 0;                 // batch runs: the process exit code
    quint64 elapsedMs = 0;

    RunEnding ending() const
    {
        if (aborted)
            return RunEnding::Aborted;
        if (stopped)
            return RunEnding::Stopped;
        const bool nothingMade = counts.encoded + counts.decoded == 0 && counts.failed > 0;
        return nothingMade ? RunEnding::Failed : RunEnding::Completed;
    }
};

// The caption and the last output line for each ending ("Done", "Operation
// aborted by user!"...), in the current language.
QString RunEndingText(RunEnding ending);

} // namespace sonwick
