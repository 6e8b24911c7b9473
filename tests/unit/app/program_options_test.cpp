/*
 * Tests how ParseProgramOptions sorts a parameter list into an action, and the help, version and
 * man page texts. The first double-dash option met decides the action: a known one (--help,
 * --version) wins over unknown ones after it, while an unknown one first makes a usage error.
 * Single-dash switches and file names pass through untouched. The parsed params keep every
 * parameter but the first "--".
 */
#include "app/program_options.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

using Action = ProgramOptions::Action;

TEST(ProgramOptions, LongOptionsAreAnsweredAndEverythingElseRuns)
{
    // The cases fix the rules: long options match only in exact lowercase with no "=value". A
    // switch that takes a value (-lp, -pf, in any case) swallows the next parameter even if it
    // starts with "--". After "--" nothing is an option.
    const struct
    {
        QStringList params;
        Action action;
        QString unknown;
    } cases[] = {
        {{}, Action::Run, {}},
        {{u"--help"_s}, Action::ShowHelp, {}},
        {{u"song.wav"_s, u"--version"_s}, Action::ShowVersion, {}},
        {{u"-b"_s, u"--help"_s, u"--bogus"_s}, Action::ShowHelp, {}},
        {{u"--bogus"_s, u"--help"_s}, Action::UsageError, u"--bogus"_s},
        {{u"--HELP"_s}, Action::UsageError, u"--HELP"_s},
        {{u"--help=me"_s}, Action::UsageError, u"--help=me"_s},
        // The single-dash switches and files keep their meaning.
        {{u"-b"_s, u"-O"_s, u"-preset"_s, u"-x"_s, u"in.wav"_s}, Action::Run, {}},
        // A switch's value is never an option, in any letter case.
        {{u"-b"_s, u"in.wav"_s, u"-lp"_s, u"--nores"_s}, Action::Run, {}},
        {{u"-LAME-PARAMETERS"_s, u"--help"_s}, Action::Run, {}},
        {{u"-PF"_s, u"--version"_s, u"--bogus"_s}, Action::UsageError, u"--bogus"_s},
        // "--" ends the options.
        {{u"--"_s, u"--odd name.wav"_s}, Action::Run, {}},
    };
    for (const auto &c : cases) {
        const ProgramOptions options = ParseProgramOptions(c.params);
        EXPECT_EQ(options.action, c.action) << c.params.join(u' ').toStdString();
        EXPECT_EQ(options.unknownOption, c.unknown) << c.params.join(u' ').toStdString();
    }
}

TEST(ProgramOptions, ParametersGoOnUnchangedButForTheEndOfOptions)
{
    // Here "--" is the value of -lp, not the end of options, so nothing is removed.
    const QStringList params = {u"-b"_s, u"-lp"_s, u"--"_s, u"in.wav"_s};
    EXPECT_EQ(ParseProgramOptions(params).params, params) << "a switch's value stays";
    // Only the first real "--" is dropped. The later one is a file name and stays.
    EXPECT_EQ(ParseProgramOptions({u"-o"_s, u"--"_s, u"--x.wav"_s, u"--"_s}).params,
              QStringList({u"-o"_s, u"--x.wav"_s, u"--"_s}));
}

TEST(ProgramOptions, HelpListsEveryExitCodeAndSwitch)
{
    const QString usage = UsageText();
    EXPECT_TRUE(usage.startsWith(u"Usage: sonwick"_s));
    // The exit code table must list 0, 1, 124 and 128+N, and the text must state exit code 2.
    for (const char *line : {"\n  0      the file", "\n  1      LAME failed", "\n  124    LAME closed",
                             "\n  128+N  LAME, or", "exits with 2."})
        EXPECT_TRUE(usage.contains(QLatin1String(line))) << line;
    for (const char *option : {"-batch", "-overwrite", "-preset", "-preset-file", "-lame-params", "--help",
                               "--version", "-convert", "-to FOLDER", "-tree", "-name PATTERN", "-skip",
                               "-covers", "-jobs N", "-replaygain track|album"})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
    // A batch run without -pf, -preset or -lp uses LAME's own defaults, and the help says so.
    EXPECT_TRUE(usage.contains(
        u"without any of them it passes no encoder settings, and LAME's own defaults\napply"_s))
        << usage.toStdString();
    // The version text starts with the program name and version on a line of its own.
    EXPECT_TRUE(VersionText().startsWith(u"Sonwick 1.0\n"_s));
}

TEST(ProgramOptions, ManPageSaysABatchRunWithoutSettingsUsesLameDefaults)
{
    // SONWICK_SOURCE_DIR must be defined for the test build so the man page is read from the
    // source tree.
    QFile page(QStringLiteral(SONWICK_SOURCE_DIR "/data/sonwick.1"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // Line breaks become spaces so that a phrase wrapped across roff lines still matches.
    const QString text = QString::fromUtf8(page.readAll()).replace(u'\n', u' ');
    EXPECT_TRUE(text.contains(u"no encoder settings are passed at all and LAME's own defaults apply"_s));
    EXPECT_FALSE(text.contains(u"settings are those of the last session"_s))
        << "an encoding batch run does not use the window's settings";
    // Roff markup: .B sets bold, .BI alternates bold and italic for an option and its argument,
    // and \- is an escaped hyphen.
    for (const char *option :
         {".B \\-convert", ".BI \\-to \" folder\"", ".B \\-tree", ".BI \\-name \" pattern\"", ".B \\-skip",
          ".B \\-covers", ".BI \\-jobs \" n\""})
        EXPECT_TRUE(text.contains(QLatin1String(option))) << option;
}

} // namespace
} // namespace sonwick
