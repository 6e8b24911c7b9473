/*
 * Turns the user's settings into encoder input: it normalises an output folder typed as text,
 * derives output paths, and builds argument lists from a parameter string whose file placeholders
 * are dropped so that the real paths can be appended last. It also renders the command as readable
 * text and assembles batch switches.
 */
#include "jobs/lame_command.h"

#include "filelist/file_types.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace sonwick {

using namespace Qt::StringLiterals;

QString OutputFolderFromText(const QString &text)
{
    QString folder = text.trimmed();
    // Only one trailing slash goes, and a lone "/" stays as the root: "/music/" becomes "/music".
    if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
        folder.chop(1);
    // "~" and "~/..." mean the home folder, as in every file dialog and shell.
    if (folder == u"~"_s || folder.startsWith(u"~/"_s))
        folder = QDir::homePath() + folder.mid(1);
    return folder;
}

QString OutputPathFor(const QString &inputPath, OutputFolderChoice choice, const QString &outputFolder,
                      bool decoding)
{
    const QString extension = decoding ? u".wav"_s : u".mp3"_s;
    // Here only the extension changes, so the output sits beside its input.
    if (choice == OutputFolderChoice::SameAsInput)
        return ChangeFileExt(inputPath, extension);
    const QString name = ChangeFileExt(QFileInfo(inputPath).fileName(), extension);
    // cleanPath collapses doubled slashes and "..", e.g. "/out/" plus "a.mp3" gives "/out/a.mp3".
    return QDir::cleanPath(outputFolder + QLatin1Char('/') + name);
}

QString PathArgument(const QString &path)
{
    // A path beginning with '-' would be read as a switch, so "-a.wav" becomes "./-a.wav".
    return path.startsWith(QLatin1Char('-')) ? u"./"_s + path : path;
}

QStringList ArgumentsWithoutFiles(const QString &parameters)
{
    // The placeholders are cut off as text before the split, so that a quote
    // the user left open cannot take them into one of the switches.
    const QString pair = InputFilePlaceholder + u" "_s + OutputFilePlaceholder;
    QString switches = parameters.trimmed();
    // The pair is cut only when it is the whole text or its space-separated tail; otherwise
    // removeOne below drops the first occurrence of each placeholder wherever it lies.
    if (switches == pair)
        switches.clear();
    else if (switches.endsWith(u" "_s + pair))
        switches.chop(pair.size() + 1);
    QStringList arguments = QProcess::splitCommand(switches);
    arguments.removeOne(InputFilePlaceholder);
    arguments.removeOne(OutputFilePlaceholder);
    return arguments;
}

QStringList ArgumentsWithFiles(const QString &parameters, const QString &inputPath, const QString &outputPath)
{
    return EncoderArguments(ArgumentsWithoutFiles(parameters), inputPath, outputPath);
}

QString CommandLineForDisplay(const QString &program, const QStringList &arguments)
{
    QStringList parts;
    for (const QString &argument : QStringList{program} + arguments) {
        // An argument is wrapped in quotes when it is empty or holds a space, quote or tab; the
        // result is only for showing.
        const bool plain = !argument.isEmpty() && !argument.contains(QLatin1Char(' ')) &&
                           !argument.contains(QLatin1Char('"')) && !argument.contains(QLatin1Char('\t'));
        parts << (plain ? argument : u"\""_s + argument + u"\""_s);
    }
    return parts.join(QLatin1Char(' '));
}

QStringList EncoderArguments(const QStringList &switches, const QString &inputPath, const QString &outputPath)
{
    return QStringList(switches) << PathArgument(inputPath) << PathArgument(outputPath);
}

QStringList BatchSwitches(const BatchCommand &command)
{
    // Decoding drops every other switch.
    if (command.decoding)
        return command.decodingSwitches;
    // "--nohist" leads every encoding command; the preset name is split so that several words
    // become separate arguments.
    QStringList switches{u"--nohist"_s};
    if (command.presetFileUsable && command.encoding)
        switches << command.encodingSwitches;
    if (command.usePreset)
        switches << u"--preset"_s << QProcess::splitCommand(command.presetName);
    if (command.useLameParams)
        switches << QProcess::splitCommand(command.lameParams);
    return switches;
}

} // namespace sonwick
