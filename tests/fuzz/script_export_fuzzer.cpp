// The exported shell script, run by sh, gives the encoder the same arguments
// as the job engine would, whatever the switches and the file's name.

#include "fuzz_support.h"

#include "filelist/file_list_model.h"
#include "jobs/script_export.h"

#include <QProcess>

using namespace sonwick;

namespace {

// Stands in for the encoder: writes its arguments, each ended by a NUL.
QString argumentRecorder()
{
    static const QString path = [] {
        const QString recorder =
            fuzz::writeScratchFile(QStringLiteral("recorder.sh"),
                                   "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$(dirname \"$0\")/arguments\"\n");
        QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return recorder;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input is the user's switches, then (after a NUL) the input file's name.
    const QList<QString> pieces = fuzz::textPieces(fuzz::bytesOf(data, size));
    const QString parameters =
        QStringLiteral("--preset standard %1 <input_file> <output_file>").arg(pieces.value(0));
    QString name = pieces.value(1).left(100);
    name.remove(QLatin1Char('/'));
    name += QStringLiteral(".wav");

    const QString input = fuzz::writeScratchFile(name, {});
    FileListModel list;
    if (!list.AddToList(input)) {
        QFile::remove(input);
        return 0;
    }
    ScriptOptions options;
    options.encoderPath = argumentRecorder();
    options.encodingParams = parameters;
    options.decodingParams = QStringLiteral("--decode <input_file> <output_file>");
    const QString script = fuzz::writeScratchFile(QStringLiteral("export.sh"),
                                                  BuildShellScript(list.selectedPaths(), options).toUtf8());
    QFile::remove(input);

    const QString argumentsPath = fuzz::scratchPath(QStringLiteral("arguments"));
    QFile::remove(argumentsPath);
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {script});
    if (!shell.waitForFinished(10000) || shell.exitStatus() != QProcess::NormalExit)
        fuzz::propertyFailed("the script runs", parameters, QString::fromUtf8(shell.readAllStandardError()));
    QFile recorded(argumentsPath);
    if (!recorded.open(QIODevice::ReadOnly))
        fuzz::propertyFailed("the script runs the encoder", parameters,
                             QString::fromUtf8(shell.readAllStandardError()));
    // printf with no arguments still prints one (empty) one: the paths make
    // sure there is always at least one.
    QByteArray bytes = recorded.readAll();
    bytes.chop(1);
    QStringList fromScript;
    for (const QByteArray &argument : bytes.split('\0'))
        fromScript << QString::fromUtf8(argument);

    const QString output = OutputPathFor(input, OutputFolderChoice::SameAsInput, {}, false);
    const QStringList fromEngine = ArgumentsWithFiles(parameters, input, output);
    fuzz::expectEqual("the script's arguments are the engine's", fromEngine.join(QLatin1Char('\n')),
                      fromScript.join(QLatin1Char('\n')));
    return 0;
}
