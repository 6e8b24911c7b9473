#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include "loudness/replay_gain.h"

#include <functional>
#include <optional>

namespace sonwick {

// What the command line asks for; the batch job reads it.
struct TCmdLineRec
{
    bool bBatchMode = false;
    bool bPreset = false;
    bool bPresetFile = false;
    bool bLameParams = false;
    bool bFileOut = false;
    bool bOverwrite = false;
    QString PresetName;
    QString PresetFileName;
    QString LameParams;
    QString FileIn;
    QString FileOut;
    bool bTrackGain = false; // "-replaygain track": the new MP3 gets its ReplayGain values

    bool operator==(const TCmdLineRec &) const = default;
};

// Whether any parameter equals the switch, both compared upper-cased.
// params are the program's arguments without the executable itself.
bool HasParam(const QStringList &params, const QString &switchText);

// "-b" or "-batch" among the parameters.
bool IsBatchCommandLine(const QStringList &params);

// Whether a parameter is one of the switches that take the next parameter as
// their value ("-preset", "-pf", "-lp" and their long forms, "-replaygain",
// any case).
bool IsValueSwitch(const QString &param);

// What "-replaygain" may be given: "track" or "album" (any case); none for
// anything else.
std::optional<ReplayGainMode> ReplayGainModeNamed(const QString &value);
// Why the parameters of a batch run ("-b") cannot be run, naming the option;
// empty when they can. A batch run encodes one file, so it takes
// "-replaygain track" but no album values.
QString BatchUsageError(const QStringList &params);

struct ParsedCommandLine
{
    TCmdLineRec cmdLine;
    // Interactive mode: the files waiting to be added to the file list.
    QStringList pending;
    // Interactive mode: why a ".lst" file was refused (a FIFO, a device, a
    // folder, too large), one message each, for the error log; the program
    // state adds a refused "-pf" settings file.
    QStringList refusedLists;
};

// Parses the parameters (without the executable). A preset file named with
// "-pf" that exists is handed to loadLameSettings at once, in either mode.
// Interactive file names are expanded against currentFolder, and ".lst" files
// contribute their lines unchanged (an unreadable one is skipped).
ParsedCommandLine ParseParams(const QStringList &params, const QString &presetsFolder,
                              const std::function<void(const QString &)> &loadLameSettings,
                              const QString &currentFolder = QDir::currentPath());

// A preset file name as "-pf" completes it: ".ini" added when the name has no
// extension, and the presets folder when it has no folder part.
QString CompletePresetFileName(const QString &name, const QString &presetsFolder);

} // namespace sonwick
