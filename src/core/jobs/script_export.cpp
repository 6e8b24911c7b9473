#include "jobs/script_export.h"

#include "decoding/audio_probe.h"
#include "filelist/file_types.h"
#include "jobs/input_route.h"
#include "library/audio_file_types.h"
#include "platform/checked_save.h"
#include "platform/message_error.h"
#include "platform/process_priority.h"

#include <QDir>
#include <QSet>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

bool isHarmless(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           QStringView(u"_@%+=:,./-").contains(c);
}

// The function body: the switches as the engine passes them, then the
// function's two arguments as the paths, as the engine puts them last.
QString functionBody(const QString &parameters, std::optional<int> niceness)
{
    QStringList words;
    for (const QString &argument : ArgumentsWithoutFiles(parameters))
        words << ShellQuote(argument);
    words << u"\"$1\""_s << u"\"$2\""_s;
    return NicePrefix(niceness) + u"\"$LameExe\" "_s + words.join(QLatin1Char(' '));
}

// The function that pipes the ffmpeg program's decoding into the encoder:
// more than two channels are mixed down to stereo, as the program does.
QString pipeFunctionBody(const QString &parameters, std::optional<int> niceness)
{
    QStringList words;
    for (const QString &argument : DecodedStreamSwitches(ArgumentsWithoutFiles(parameters)))
        words << ShellQuote(argument);
    words << u"\"$2\""_s;
    return u"ffmpeg -v error -nostdin -i \"file:$1\" -af 'aformat=channel_layouts=mono|stereo' -f wav - | "_s +
           NicePrefix(niceness) + u"\"$LameExe\" "_s + words.join(QLatin1Char(' '));
}

// Whether the encoder gets the input's audio from a decoder: the formats it
// cannot read at all, and WAV or AIFF files it would misread.
bool needsDecoder(const QString &input)
{
    const QString type = FileTypeOf(input);
    if (DecodedAudioTypes().contains(type))
        return true;
    static const QStringList pcmFiles{u"wav"_s, u"aif"_s, u"aiff"_s};
    return pcmFiles.contains(type) && probeAudio(input).route == InputRoute::Decoder;
}

} // namespace

QString ShellQuote(const QString &word)
{
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), isHarmless))
        return word;
    QString quoted = word;
    quoted.replace(u"'"_s, u"'\\''"_s);
    return u"'"_s + quoted + u"'"_s;
}

QString BuildShellScript(const QList<RunInput> &inputs, const ScriptOptions &options)
{
    // The outputs as a run plans them, so that the script writes where the run would.
    JobOptions job;
    job.outputFolderChoice = options.outputFolderChoice;
    job.outputFolderText = options.outputFolderText;
    job.keepFolderStructure = options.keepFolderStructure;
    job.namePattern = options.namePattern;
    const RunPlan plan = PlanInteractiveRun(inputs, job);

    QStringList fileLines;
    bool anyDecoded = false;
    const QString folder = OutputFolderFromText(options.outputFolderText);
    // Every path is one single-quoted word, whatever the tags put into it.
    auto pathWord = [](const QString &path) {
        return u"'"_s + QString(PathArgument(path)).replace(u"'"_s, u"'\\''"_s) + u"'"_s;
    };
    QSet<QString> madeFolders;
    for (const PlannedFile &file : plan.files) {
        const QString &input = file.inputPath;
        const bool encode = IsEncodableType(FileTypeOf(input));
        const bool decoded = encode && needsDecoder(input);
        anyDecoded = anyDecoded || decoded;
        // No output folder typed: the run would stop at the file; the script
        // keeps the path it always wrote.
        const QString output = file.outputPath.isEmpty()
                                   ? OutputPathFor(input, options.outputFolderChoice, folder, !encode)
                                   : file.outputPath;
        // The folder the run makes before the file (none beside the input).
        if (!file.outputFolder.isEmpty() && !madeFolders.contains(file.outputFolder)) {
            madeFolders.insert(file.outputFolder);
            fileLines << u"mkdir -p -- "_s + pathWord(file.outputFolder);
        }
        const QString function = decoded ? u"encode_decoded "_s : encode ? u"encode "_s : u"decode "_s;
        fileLines << function + pathWord(input) + u' ' + pathWord(output);
    }

    QStringList lines;
    lines << u"#!/bin/sh"_s;
    if (anyDecoded)
        lines << u"# Needs the ffmpeg program: it decodes the files that LAME cannot read itself."_s;
    lines << u"LameExe=%1"_s.arg(u"'"_s + QString(options.encoderPath).replace(u"'"_s, u"'\\''"_s) + u"'"_s);
    lines << u"encode() { %1; }"_s.arg(functionBody(options.encodingParams, options.niceness));
    lines << u"decode() { %1; }"_s.arg(functionBody(options.decodingParams, options.niceness));
    if (anyDecoded)
        lines << u"encode_decoded() { %1; }"_s.arg(
            pipeFunctionBody(options.encodingParams, options.niceness));
    lines << QString();
    lines << fileLines;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString BuildShellScript(const QStringList &inputs, const ScriptOptions &options)
{
    QList<RunInput> runInputs;
    for (const QString &input : inputs)
        runInputs.append({0, input, QString()});
    return BuildShellScript(runInputs, options);
}

void SaveShellScript(const QString &path, const QStringList &inputs, const ScriptOptions &options)
{
    QList<RunInput> runInputs;
    for (const QString &input : inputs)
        runInputs.append({0, input, QString()});
    SaveShellScript(path, runInputs, options);
}

void SaveShellScript(const QString &path, const QList<RunInput> &inputs, const ScriptOptions &options)
{
    const SaveResult saved = saveFileChecked(path, BuildShellScript(inputs, options).toUtf8(), true);
    if (!saved) {
        throw FileCreateError(
            u"Cannot create file \"%1\". %2"_s.arg(QDir::toNativeSeparators(path), saved.reason));
    }
}

} // namespace sonwick
