#pragma once

#include "jobs/lame_command.h"
#include "loudness/replay_gain.h"
#include "platform/product.h"
#include "tagging/tag_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sonwick {

// One input of an interactive run, as the file list held it when the run
// started: its row's id (which stays with the file wherever the row moves)
// and its path.
struct RunInput
{
    quint64 rowId = 0;
    QString path;
    // The folder its row was added from; empty for a file added by itself.
    QString root;
};

// Everything an interactive run needs, as plain values taken when it starts:
// nothing of a run is read from a window while it runs.
struct JobOptions
{
    QString encoderPath;
    QStringList encodingSwitches; // the encoder's switches; the two files follow them
    QStringList decodingSwitches; // the same for decoding
    OutputFolderChoice outputFolderChoice = OutputFolderChoice::SameAsInput;
    QString outputFolderText; // the typed folder, used with UseBelow
    // With UseBelow: the tree below each input's root is rebuilt in the folder.
    bool keepFolderStructure = false;
    // How outputs are named (output_name_pattern.h); empty: as their inputs.
    // A pattern that cannot be used names them as their inputs too: whoever
    // takes it from the user refuses it first.
    QString namePattern;
    // An input whose output exists and is not older is skipped without a question.
    bool skipConverted = false;
    // The pictures of each input's folder go into its output folder.
    bool copyFolderPictures = false;
    // Every output is an MP3: an MP3 input is copied unchanged (its tags with
    // it), other MPEG audio is encoded again, nothing is decoded to WAV.
    bool allToMp3 = false;
    bool overwrite = false;
    bool deleteInput = false;
    bool removeFromList = false;
    bool addTag = false;  // tag freshly encoded files through the tag step
    TagPageState tagPage; // the tag texts every new MP3 gets
    // The tag step carries over the inputs' own tags alone, without tagPage
    // (a run from a terminal has no Tag page).
    bool tagsFromSourceOnly = false;
    // The ReplayGain values every new MP3 gets; with albums, an album is the
    // files of the run that share an output folder, or with a name pattern
    // those whose sources share album and album artist.
    ReplayGainMode replayGain = ReplayGainMode::Off;
    QString encodingParams; // the switches the tag names as the encoder's settings
    bool closeApplication = false;
    bool autoCloseProgressWindow = true;
    QString lastOperationPath;     // where the run's output is kept; empty: not kept
    QString errorLogPath;          // the error log is appended here at the end; empty: not saved
    std::optional<int> niceness;   // the encoder runs at it; nullopt: as this process
    int simultaneousEncodings = 1; // files encoded at once; 0: one per processor core
};

// A one-file batch run.
struct BatchJobOptions
{
    QString encoderPath;
    QString fileIn;
    QString fileOut; // empty (after trimming): beside the input
    bool overwrite = false;
    bool presetFile = false;
    QString presetFileName;
    QString presetsFolder;        // where a settings file name without folder is looked for
    QStringList encodingSwitches; // the settings' switches, used when the settings file was given
    QStringList decodingSwitches;
    bool preset = false;
    QString presetName;
    bool lameParams = false;
    QString lameParamsText;
    bool saveErrorLog = true;
    QString errorLogPath;
    std::optional<int> niceness; // the encoder runs at it; nullopt: as this process
    QString settingsNote;        // logged when the run starts (switches left out)
    bool trackGain = false;      // a new MP3 gets its track's ReplayGain values
};

// One file of a run, worked out before the run starts. What depends on the
// disk at the file's turn (does the input exist, does the output) is checked
// by the engine then.
struct PlannedFile
{
    quint64 rowId = 0; // the id of its row in the file list; 0 in a batch run
    int fileNo = 0;    // its place among the run's files, 1-based, in list order
    QString inputPath;
    QString outputPath;   // empty: no usable output folder was given
    QString outputFolder; // made (with its parents) before the file runs; empty: none
    bool decoding = false;
    bool tag = false;     // the tag step tags its output
    QStringList switches; // the encoder's arguments; the input and the output follow
    // Its output exists and is not older than its input at its turn: it is
    // skipped without a question.
    bool skipIfConverted = false;
    // The input is copied to the output unchanged; no encoder runs.
    bool copyOnly = false;
    // The pictures of this folder go into the output's folder once the output
    // is in place; empty: none.
    QString picturesFolder;
    // Its new MP3 is measured and gets its track's ReplayGain values.
    bool replayGain = false;
    // The album whose values it gets once the album's last file is done
    // (AlbumKeyFor); empty: none.
    QString albumKey;
};

// What a run does around its files: when it asks, what it keeps and cleans
// up, and how it reports its end.
struct RunPolicy
{
    bool overwrite = false;      // an existing output is replaced without a question
    bool deleteInput = false;    // an input goes once its output is in place
    bool removeFromList = false; // afterwards, the rows whose result is "0" leave the list
    // Captions count the files ("(2 / 5)"), the total gauge moves, and the
    // end says what became of each file, in a caption of its own.
    bool countsFiles = true;
    // An output folder that cannot be made ends the run; otherwise the file
    // fails when its output cannot be created.
    bool unmadeFolderEndsRun = false;
    // The run ends with the encoder's exit code (a process that runs one file).
    bool exitCodeFromEncoder = false;
    bool closeApplication = false;
    bool autoCloseProgressWindow = false;
    QString lastOperationPath; // the run's output is kept here; empty: not kept
    QString errorLogPath;      // the error log is appended here at the end; empty: not saved
    QString startNote;         // logged when the run starts
    int simultaneous = 1;      // files run at once
};

struct RunPlan
{
    QString encoderPath;
    std::optional<int> niceness;
    TagPageState tagPage;
    QString encodingParams;
    // The tags carry over the inputs' own tags alone, without the page's
    // texts (a batch run has no Tag page).
    bool tagsFromSourceOnly = false;
    QList<PlannedFile> files;
    RunPolicy policy;
};

// The files a run encodes at once for the setting: 0 (or less) means one per
// processor core; never more than MaxSimultaneousFiles.
int SimultaneousFiles(int setting);

// The inputs, in their order (the list's). With a name pattern that names
// tags, every input's tags are read here, several files at once.
RunPlan PlanInteractiveRun(const QList<RunInput> &inputs, const JobOptions &options);
// The one file of the command line.
RunPlan PlanBatchRun(const BatchJobOptions &options);

} // namespace sonwick
