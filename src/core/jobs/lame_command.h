#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

inline constexpr QLatin1StringView InputFilePlaceholder{"<input_file>"};
inline constexpr QLatin1StringView OutputFilePlaceholder{"<output_file>"};

// Where the output of a run goes: beside the input, or into a chosen folder.
enum class OutputFolderChoice { SameAsInput, UseBelow };

// The chosen output folder as typed: one trailing "/" removed, then blanks
// trimmed. Empty when nothing usable was typed.
QString OutputFolderFromText(const QString &text);

// The output file of an input: its name with ".mp3" (or ".wav" when
// decoding), beside the input or in the given folder.
QString OutputPathFor(const QString &inputPath, OutputFolderChoice choice, const QString &outputFolder,
                      bool decoding);

// A path as one encoder argument: a path beginning with "-" would be read as
// a switch, so it is given as "./-...".
QString PathArgument(const QString &path);

// The switches of a parameter string: the string without its placeholders
// split into arguments (blanks, double quotes). The placeholders at its end
// are removed before the split, so an unmatched quote cannot swallow them;
// elsewhere the first whole argument equal to each is dropped.
QStringList ArgumentsWithoutFiles(const QString &parameters);

// The switches, then the raw input and output paths as the last two
// arguments, whatever the switches hold. A path never passes through the
// splitting.
QStringList ArgumentsWithFiles(const QString &parameters, const QString &inputPath,
                               const QString &outputPath);

// The one-line form of a command, for showing only: arguments that hold
// blanks or quotes are put in double quotes.
QString CommandLineForDisplay(const QString &program, const QStringList &arguments);

// The encoder's arguments: the switches, then the input and the output.
QStringList EncoderArguments(const QStringList &switches, const QString &inputPath,
                             const QString &outputPath);

// The switches of a one-file batch run, in this order: --nohist, the
// settings file's switches, "--preset <name>", the extra parameters; when
// decoding only the decoding switches. An input of neither kind gets no
// settings switches. The preset name and the extra parameters are split as
// typed on the command line.
struct BatchCommand
{
    bool encoding = true;          // the input's type is encodable
    bool decoding = false;         // the input's type is decodable
    bool presetFileUsable = false; // the named settings file exists (and was loaded)
    QStringList encodingSwitches;
    QStringList decodingSwitches;
    bool usePreset = false;
    QString presetName;
    bool useLameParams = false;
    QString lameParams;
};
QStringList BatchSwitches(const BatchCommand &command);

} // namespace sonwick
