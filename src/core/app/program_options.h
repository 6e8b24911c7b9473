#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

// The program's own long options, answered before any window or setting is
// touched, so they work without a display. Everything else on the command
// line (files, lists, the single-dash switches) goes on to the parser of the
// batch and interactive starts unchanged.
struct ProgramOptions
{
    enum class Action { Run, ShowHelp, ShowVersion, UsageError };
    Action action = Action::Run;
    // UsageError: the option that is not known, as given.
    QString unknownOption;
    // Run: the parameters to hand on ("--", which ends the options, removed).
    QStringList params;
};

// Looks for "--help", "--version" and unknown "--" options among the
// parameters (without the executable). A switch's value ("-lp --nores") is
// never taken for an option, and "--" ends the options, so a file whose name
// starts with "--" can still be named after it.
ProgramOptions ParseProgramOptions(const QStringList &params);

// What "--help" prints: the usage, the options and the exit codes.
QString UsageText();
// What "--version" prints.
QString VersionText();

// Exit code of a command line with an unknown option.
inline constexpr int UsageErrorExitCode = 2;

} // namespace sonwick
