#pragma once

#include "jobs/lame_command.h"
#include "jobs/run_plan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sonwick {

struct ScriptOptions
{
    QString encoderPath;
    QString encodingParams; // with the two placeholders
    QString decodingParams; // with the two placeholders
    OutputFolderChoice outputFolderChoice = OutputFolderChoice::SameAsInput;
    QString outputFolderText;
    std::optional<int> niceness; // the encoder runs at it ("nice -n N")
    // With UseBelow: the tree below each input's root is rebuilt in the folder.
    bool keepFolderStructure = false;
    // How outputs are named (output_name_pattern.h); empty: as their inputs.
    // A pattern that cannot be used names them as their inputs, as in a run.
    QString namePattern;
};

// A word as the shell reads it back unchanged: bare when it holds only
// harmless characters, otherwise in single quotes (a ' inside becomes '\'').
QString ShellQuote(const QString &word);

// A POSIX shell script that runs the encoder once per input and writes each
// output where a run with the same options would: the encoder path and two
// functions (encode, decode) at the top, then one line per file with both
// paths single-quoted. The output paths are worked out as the script is made
// (names from a pattern take the tags the inputs have then); with an output
// folder, a "mkdir -p" line before a file's line makes its folder when no
// line before did.
QString BuildShellScript(const QList<RunInput> &inputs, const ScriptOptions &options);
// The same for files added by themselves (no root to rebuild a tree below).
QString BuildShellScript(const QStringList &inputs, const ScriptOptions &options);

// Writes the script and makes it executable; throws FileCreateError.
void SaveShellScript(const QString &path, const QList<RunInput> &inputs, const ScriptOptions &options);
void SaveShellScript(const QString &path, const QStringList &inputs, const ScriptOptions &options);

} // namespace sonwick
