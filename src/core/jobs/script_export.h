#pragma once

#include "jobs/lame_command.h"

#include <QList>
#include <QString>

#include <optional>

namespace sonwick {

class FileListModel;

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

// A POSIX shell script that runs the encoder once per selected row: the
// encoder path and two functions (encode, decode) at the top, then one line
// per file with both paths single-quoted. The output folder is not created.
QString BuildShellScript(const FileListModel &list, const ScriptOptions &options);

// Writes the script and makes it executable; throws FileCreateError.
void SaveShellScript(const QString &path, const FileListModel &list, const ScriptOptions &options);

} // namespace sonwick
