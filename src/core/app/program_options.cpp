/*
 * Handles the program's own long options before anything else runs, and builds the texts they
 * print. ParseProgramOptions scans the parameters once, stepping over each switch's value, and
 * stops at the first long option or at "--". The caller then prints UsageText or VersionText, or
 * hands the remaining params on. UsageText joins a fixed help text to a table of exit codes taken
 * from exit_codes, and fills in the usage-error code at the end.
 */
#include "app/program_options.h"

#include "frame/command_line.h"
#include "jobs/exit_codes.h"
#include "platform/product.h"

namespace sonwick {

namespace {

// Serves both as the end-of-options marker and as the prefix that marks a long option.
const QString kEndOfOptions = QStringLiteral("--");

} // namespace

ProgramOptions ParseProgramOptions(const QStringList &params)
{
    ProgramOptions options;
    // Starts as a full copy, so a Run result hands on every parameter, including the single-dash
    // switches and the file names.
    options.params = params;
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QString &param = params[i];
        if (param == kEndOfOptions) {
            // Index i is still right in the copy, because nothing was removed before this point.
            // Only the marker goes, and every later parameter, even one starting with "--", is
            // left for the other parser: ["a.wav", "--", "--x.wav"] gives Run with ["a.wav",
            // "--x.wav"].
            options.params.removeAt(i);
            break;
        }
        // A switch that IsValueSwitch reports as taking a value also takes the next parameter, so
        // a value such as "--nores" is never read as an option. A value switch in last place
        // simply ends the loop.
        if (IsValueSwitch(param)) {
            ++i; // its value, whatever it looks like
            continue;
        }
        // Files and single-dash switches are left alone here.
        if (!param.startsWith(kEndOfOptions))
            continue;
        if (param == QLatin1String("--help")) {
            options.action = ProgramOptions::Action::ShowHelp;
        } else if (param == QLatin1String("--version")) {
            options.action = ProgramOptions::Action::ShowVersion;
        } else {
            options.action = ProgramOptions::Action::UsageError;
            options.unknownOption = param;
        }
        // The first long option decides: ["--help", "--bogus"] shows the help. In that case params
        // stays as given.
        return options;
    }
    // With no long option before the end or before "--", the action stays Run.
    return options;
}

// Built on every call: the batch-run codes come from the table below, and the -convert codes are
// plain text after them.
QString UsageText()
{
    using namespace exit_codes;
    // Pads each code to seven columns, so the one-digit codes and the signal entry (the base
    // followed by "+N") line up their meanings. A longer code is not cut, only pushed past the
    // column.
    const auto exitCode = [](const QString &code, const QString &meaning) {
        return QStringLiteral("  ") + code.leftJustified(7) + meaning + QLatin1Char('\n');
    };
    // The help text itself is fixed. The closing .arg binds to the last literal alone, whose only
    // placeholder is %1, so it never touches the %field% names earlier in the text.
    return QStringLiteral(
               "Usage: sonwick [FILE | LIST.lst]...\n"
               "       sonwick -b INPUT [OUTPUT] [-o] [-preset NAME | -pf FILE] [-lp \"SWITCHES\"]\n"
               "               [-replaygain track]\n"
               "       sonwick -convert SOURCE... -to FOLDER [-name PATTERN] [-tree] [-skip] [-o]\n"
               "               [-jobs N] [-covers] [-replaygain track|album]\n"
               "               [-preset NAME | -pf FILE] [-lp \"SWITCHES\"]\n"
               "\n"
               "Without -b, opens the window with the named audio files (and the files named\n"
               "in .lst lists) in its file list; a second start hands its files to the window\n"
               "that is already open.\n"
               "With -b, encodes one WAV, AIFF or raw PCM file to MP3, or decodes one MP3, MP2,\n"
               "MP1 or MPG file to WAV, and exits; it needs no display.\n"
               "With -convert, converts every SOURCE (audio files, folders with everything below\n"
               "them, .lst lists) to MP3 files in FOLDER and exits, several files at once; it\n"
               "needs no display and never hands its files to an open window. An MP3 source is\n"
               "copied unchanged. One line per file says \"done\", \"skipped\" or \"failed: reason\",\n"
               "then a summary with the counts and the time.\n"
               "An encoding run passes LAME only the settings that -pf, -preset and -lp name:\n"
               "without any of them it passes no encoder settings, and LAME's own defaults\n"
               "apply (the settings chosen in the window are not used).\n"
               "\n"
               "Options (the single-dash switches are accepted in any letter case):\n"
               "  -b, -batch                 run one file in batch mode, then exit\n"
               "  -o, -overwrite             overwrite an existing OUTPUT without asking\n"
               "  -preset NAME               encode with LAME's preset NAME (default \"standard\")\n"
               "  -pf, -preset-file FILE     load the encoder settings from FILE; \".ini\" is added\n"
               "                             when it has no extension, and the presets folder\n"
               "                             is searched when it has no folder\n"
               "  -lp, -lame-params SWITCHES append SWITCHES to the encoder's command line\n"
               "  -convert SOURCE...         convert many files, folders and lists (see above)\n"
               "  -to FOLDER                 -convert: where the MP3 files go (required)\n"
               "  -tree                      -convert: rebuild each folder's tree below FOLDER\n"
               "  -name PATTERN              -convert: name the outputs from tags, e.g.\n"
               "                             \"%albumartist%/%album%/[%disc%-]%track% %title%\";\n"
               "                             fields %artist% %albumartist% %album% %title% %track%\n"
               "                             %disc% %year% %genre% %filename%, \"/\" makes folders,\n"
               "                             a part in [ ] goes when a field in it is empty\n"
               "  -skip                      -convert: skip a file whose output exists and is\n"
               "                             not older than it\n"
               "  -covers                    -convert: copy cover/folder/front .jpg/.png of each\n"
               "                             source folder into its output folder\n"
               "  -jobs N                    -convert: files at once (1 to 16; default one per core)\n"
               "  -replaygain track|album    measure each new MP3 (EBU R128) and write its\n"
               "                             ReplayGain 2.0 values as TXXX frames; album also\n"
               "                             writes the values of each album (-convert only):\n"
               "                             the files of one output folder, or with -name\n"
               "                             those of one %album% and %albumartist%\n"
               "  --help                     show this help and exit\n"
               "  --version                  show the version and exit\n"
               "\n"
               "Exit status of a batch run:\n") +
           exitCode(QString::number(Success),
                    QStringLiteral("the file was encoded or decoded, or you chose not to overwrite")) +
           exitCode(
               QString::number(Failed),
               QStringLiteral("LAME failed, the run was aborted, or LAME could not start (see Errors.log)")) +
           exitCode(QString::number(EncoderStillRunning),
                    QStringLiteral("LAME closed its output but did not end, and was stopped")) +
           exitCode(QString::number(SignalBase) + QStringLiteral("+N"),
                    QStringLiteral("LAME, or sonwick itself, was ended by signal N")) +
           QStringLiteral("  Any other code that LAME returns (such as 255) is handed on unchanged.\n"
                          "Exit status of -convert: 0 every file was done or skipped, 1 a file failed,\n"
                          "2 a usage error (the message names the option), 128+N ended by signal N\n"
                          "(unfinished outputs are removed). Without -o an existing output is kept and\n"
                          "reported as skipped.\n"
                          "An unknown --option prints this on standard error and exits with %1.\n"
                          "\n"
                          "Settings live in sonwick.ini beside the program when its folder is portable,\n"
                          "else in $XDG_CONFIG_HOME/sonwick (usually ~/.config/sonwick). See sonwick(1).\n")
               .arg(UsageErrorExitCode);
}

QString VersionText()
{
    // The product title, then a fixed licence notice and a line saying the installed LAME program
    // does the encoding.
    return productTitle() +
           QStringLiteral("\n"
                          "License GPL-3.0-or-later: GNU GPL version 3 or later.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n"
                          "Encoding is done by the LAME program installed on this system.\n");
}

} // namespace sonwick
