#pragma once

#include "frame/command_line.h"
#include "frame/folder_layout.h"
#include "frame/program_settings.h"
#include "settings/encoder_settings.h"

#include <QStringList>

namespace sonwick {

// What the program knows once its settings and command line are read: the
// part of main-window creation that needs no window, shared by batch runs
// and the interactive start.
struct ProgramState
{
    FolderLayout layout;
    ProgramSettings settings;
    EncoderSettings encoder;
    ParsedCommandLine commandLine;
    // Why the settings file named with "-pf" was not loaded (it is no LAME
    // settings file, or cannot be read); empty when it was, or none exists.
    // An interactive start also lists it with the command line's refusals.
    QString presetFileRefusal;
};

// Creates the language and presets folders, reads the program settings,
// reloads the previous session's LAME settings when they are wanted, opens
// the stored language file, then parses the parameters (a preset file named
// on the command line is loaded over the previous session's settings).
// params are the program's arguments without the executable.
ProgramState LoadProgramState(const FolderLayout &layout, const QStringList &params);

} // namespace sonwick
