#pragma once

#include "jobs/lame_command.h"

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
};

// A word as the shell reads it back unchanged: bare when it holds only
// harmless characters, otherwise in single quotes (a ' inside becomes '\'').
QString ShellQuote(const QString &word);

// A POSIX shell script that runs the encoder once per input: the
// encoder path and two functions (encode, decode) at the top, then one line
// per file with both paths single-quoted. The output folder is not created.
QString BuildShellScript(const QStringList &inputs, const ScriptOptions &options);

// Writes the script and makes it executable; throws FileCreateError.
void SaveShellScript(const QString &path, const QStringList &inputs, const ScriptOptions &options);

} // namespace sonwick
