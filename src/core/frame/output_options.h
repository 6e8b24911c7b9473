#pragma once

#include <QList>
#include <QString>

namespace sonwick {

class ProfileFile;

// Where a run writes and what it does with its files afterwards: the output
// options of the Input / Output page and the close-after-run switch. A plain
// value owned by the main window, shown by its controls, read by the run and
// kept in section MAIN of the program settings file.
struct OutputOptions
{
    bool rbOutIn = true;     // output beside the input
    bool rbUseBelow = false; // output into OutDir
    QString OutDir;
    // With rbUseBelow: each file's folder below the folder it was added from
    // is made again below OutDir.
    bool chKeepFolderStructure = false;
    // How outputs are named (output_name_pattern.h); empty: as their inputs.
    QString OutNamePattern;
    // A file whose output exists and is not older is skipped without a question.
    bool chSkipConverted = false;
    // A source folder's cover pictures go into its output folder.
    bool chCopyPictures = false;
    bool chDeleteInput = false;
    bool chRemoveFromList = true;
    bool chOverwrite = false;
    bool chClose = false;

    bool operator==(const OutputOptions &) const = default;
};

// One option: its settings-file key (also its control's objectName), its
// field, and whether "Default settings..." gives it its default value.
struct OutputOptionDescription
{
    QString key;
    bool OutputOptions::*flag = nullptr;    // a check box or option
    QString OutputOptions::*text = nullptr; // an edit box
    bool restored = true;
};

// Every option, in the order its key is written.
const QList<OutputOptionDescription> &OutputOptionDescriptions();

// Reads the options from section MAIN; a missing key gives the default.
OutputOptions ReadOutputOptions(const ProfileFile &file);
// Writes every option into section MAIN.
void WriteOutputOptions(ProfileFile &file, const OutputOptions &options);
// "Default settings...": every restored option gets its default; the output
// folder stays.
void RestoreDefaultOutputOptions(OutputOptions &options);

} // namespace sonwick
