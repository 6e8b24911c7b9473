/*
 * Checks how ParseParams turns a parameter list into a TCmdLineRec, a list of pending file names
 * and a list of refused list files, with preset files handed to a loader callback. The batch cases
 * run through one table-driven loop that compares the whole record. Separate tests cover the
 * ReplayGain check for batch runs, empty input, completing and loading preset-file names,
 * expanding names and reading list files in interactive mode, and matching switches as whole
 * words. Each test builds its files under a TempEnvironment, and expected paths are built from its
 * folders.
 */
#include "frame/command_line.h"

#include "support/temp_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// Builds a QStringList from UTF-8 literals so each case can write its parameters as a brace list.
QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result << QString::fromUtf8(word);
    return result;
}

// One row of the batch table: a label for the trace, the parameters as passed, and the full record
// that ParseParams must produce from them.
struct BatchCase
{
    const char *name;
    QStringList params;
    TCmdLineRec expected;
};

// Builds the expected batch record: batch mode on, input and output as given, and bFileOut set
// only when an output name is given. So batchRec(u"x.wav"_s) leaves bFileOut false.
TCmdLineRec batchRec(QString in, QString out = {})
{
    TCmdLineRec rec;
    rec.bBatchMode = true;
    rec.FileIn = std::move(in);
    rec.FileOut = std::move(out);
    rec.bFileOut = !rec.FileOut.isEmpty();
    return rec;
}

std::vector<BatchCase> batchCases()
{
    std::vector<BatchCase> cases;
    cases.push_back(
        {"InputAndOutput", words({"-batch", "in.wav", "out.mp3"}), batchRec(u"in.wav"_s, u"out.mp3"_s)});
    // With four names after -b, only the last two are expected to count: c.wav becomes the input,
    // d.mp3 the output, and a.wav and b.wav are dropped.
    cases.push_back({"OnlyTheLastTwoCount", words({"-b", "a.wav", "b.wav", "c.wav", "d.mp3"}),
                     batchRec(u"c.wav"_s, u"d.mp3"_s)});
    // Switches are matched regardless of case and position: -B after the file still turns on batch
    // mode, and -Overwrite sets bOverwrite.
    cases.push_back({"SwitchesInAnyCaseAnywhere", words({"x.wav", "-Overwrite", "-B"}), [] {
                         TCmdLineRec rec = batchRec(u"x.wav"_s);
                         rec.bOverwrite = true;
                         return rec;
                     }()});
    // -PRESET with nothing after it still sets bPreset, and PresetName falls back to standard.
    cases.push_back({"PresetAsLastParameterIsStandard", words({"-B", "x.wav", "-PRESET"}), [] {
                         TCmdLineRec rec = batchRec(u"x.wav"_s);
                         rec.bPreset = true;
                         rec.PresetName = u"standard"_s;
                         return rec;
                     }()});
    // The parameter after a value switch is taken even when it looks like a switch, so -O becomes
    // the preset name and does not set bOverwrite.
    cases.push_back({"ValueIsTakenWhateverItIs", words({"-b", "-preset", "-O", "x.wav"}), [] {
                         TCmdLineRec rec = batchRec(u"x.wav"_s);
                         rec.bPreset = true;
                         rec.PresetName = u"-O"_s;
                         return rec;
                     }()});
    // A value that contains spaces stays one parameter and is not split into words.
    cases.push_back({"LameParamsKeepsTheWholeParameter",
                     words({"-b", "-LAME-PARAMETERS", "--abr 128 -q 2", "x.wav"}), [] {
                         TCmdLineRec rec = batchRec(u"x.wav"_s);
                         rec.bLameParams = true;
                         rec.LameParams = u"--abr 128 -q 2"_s;
                         return rec;
                     }()});
    // -pf at the end sets bPresetFile with an empty PresetFileName, and the loop below requires
    // that no load happens.
    cases.push_back({"ValueSwitchesAtTheEndAreEmpty", words({"-b", "x.wav", "-pf"}), [] {
                         TCmdLineRec rec = batchRec(u"x.wav"_s);
                         rec.bPresetFile = true;
                         return rec;
                     }()});
    // Track is taken as the value of -ReplayGain and sets bTrackGain, so out.mp3 still ends up as
    // the output.
    cases.push_back({"ReplayGainTrackIsTakenWithItsValue",
                     words({"-b", "in.wav", "-ReplayGain", "Track", "out.mp3"}), [] {
                         TCmdLineRec rec = batchRec(u"in.wav"_s, u"out.mp3"_s);
                         rec.bTrackGain = true;
                         return rec;
                     }()});
    // Whitespace-only, empty and TO_DELETE parameters are expected to vanish, leaving x.wav as the
    // only file and no output.
    cases.push_back({"BlankAndMarkerParametersAreDropped", words({"-b", "x.wav", "   ", "TO_DELETE", ""}),
                     batchRec(u"x.wav"_s)});
    // -lp with nothing after it sets bLameParams, and with no file given FileIn stays empty.
    cases.push_back({"NoFileLeavesInputEmpty", words({"-b", "-lp"}), [] {
                         TCmdLineRec rec = batchRec({});
                         rec.bLameParams = true;
                         return rec;
                     }()});
    return cases;
}

TEST(ParseParamsTest, BatchCommandLines)
{
    test::TempEnvironment env;
    // All cases share one environment. The presets folder is passed but never created, and the
    // loader only counts its calls.
    for (const BatchCase &c : batchCases()) {
        SCOPED_TRACE(c.name);
        int loads = 0;
        const ParsedCommandLine parsed = ParseParams(
            c.params, env.filePath(u"presets"_s), [&loads](const QString &) { ++loads; }, env.root());
        // The string fields are printed next to the record comparison so a failure shows which
        // name differs.
        EXPECT_EQ(parsed.cmdLine, c.expected)
            << "in=" << parsed.cmdLine.FileIn.toStdString() << " out=" << parsed.cmdLine.FileOut.toStdString()
            << " preset=" << parsed.cmdLine.PresetName.toStdString()
            << " lp=" << parsed.cmdLine.LameParams.toStdString();
        // In batch mode none of these cases may add pending names or call the preset loader.
        EXPECT_TRUE(parsed.pending.isEmpty());
        EXPECT_EQ(loads, 0);
    }
}

// A batch run encodes one file: it takes the track's ReplayGain values, never
// an album's; the refusal names the option as it was given.
TEST(ParseParamsTest, BatchReplayGainIsTrackOnly)
{
    // Each row holds a space-separated command line and the start of the expected error; an empty
    // string means no error.
    const struct
    {
        const char *params;
        const char *error;
    } cases[] = {
        {"-b in.wav -replaygain track", ""},
        {"-b in.wav -REPLAYGAIN TRACK out.mp3", ""},
        {"-b in.wav", ""},
        {"-b in.wav -ReplayGain album", "-ReplayGain album cannot be used with -b"},
        {"-b in.wav -replaygain loud", "-replaygain needs track, not \"loud\""},
        {"-b in.wav -replaygain", "-replaygain needs track"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.params);
        // Splitting on single spaces is enough because no case has a parameter that contains a
        // space.
        const QString error = BatchUsageError(QString::fromLatin1(c.params).split(u' '));
        // Only the start of the message is compared, so wording after it can change without
        // breaking the test.
        EXPECT_TRUE(QLatin1String(c.error).isEmpty() ? error.isEmpty()
                                                     : error.startsWith(QLatin1String(c.error)))
            << error.toStdString();
    }
    // -replaygain must count as a value switch, the same treatment that makes Track its value in
    // the batch table.
    EXPECT_TRUE(IsValueSwitch(u"-replaygain"_s));
}

TEST(ParseParamsTest, NoParametersDoNothing)
{
    // No parameters, a null loader and an unused presets folder must give a default record and no
    // pending names.
    const ParsedCommandLine parsed = ParseParams({}, u"/nowhere"_s, nullptr, u"/"_s);
    EXPECT_EQ(parsed.cmdLine, TCmdLineRec{});
    EXPECT_TRUE(parsed.pending.isEmpty());
}

TEST(ParseParamsTest, PresetFileIsCompletedAndLoadedAtOnceInEitherMode)
{
    test::TempEnvironment env;
    const QString presets = env.filePath(u"presets"_s);
    test::writeFile(presets + u"/Radio.ini"_s, "[GENERAL]\n");
    test::writeFile(presets + u"/odd.cfg"_s, "[GENERAL]\n");

    // expectedName is the completed full path; loaded says whether the loader must be called with
    // it.
    struct Case
    {
        QStringList params;
        QString expectedName;
        bool loaded;
    };
    // A bare name gains the presets folder and .ini; a name with an extension keeps it; an
    // absolute path keeps its folder and gains .ini when it has no extension. The two absolute
    // paths do not exist, so they are completed but not loaded.
    const Case cases[] = {
        {words({"-Pf", "Radio"}), presets + u"/Radio.ini"_s, true},
        {words({"-b", "-PRESET-FILE", "Radio", "x.wav"}), presets + u"/Radio.ini"_s, true},
        {words({"-pf", "odd.cfg"}), presets + u"/odd.cfg"_s, true},
        {words({"-pf", "/no/such/dir/file.ini"}), u"/no/such/dir/file.ini"_s, false},
        {words({"-pf", "/no/such/dir/file"}), u"/no/such/dir/file.ini"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.params.join(u' ').toStdString());
        QStringList loaded;
        const ParsedCommandLine parsed = ParseParams(
            c.params, presets, [&loaded](const QString &path) { loaded << path; }, env.root());
        EXPECT_TRUE(parsed.cmdLine.bPresetFile);
        EXPECT_EQ(parsed.cmdLine.PresetFileName, c.expectedName);
        // When the file exists the loader is called once with the completed name, and never
        // otherwise, in both batch and interactive mode.
        EXPECT_EQ(loaded, c.loaded ? QStringList{c.expectedName} : QStringList{});
        EXPECT_TRUE(parsed.pending.isEmpty()) << parsed.pending.join(u',').toStdString();
    }
}

TEST(ParseParamsTest, InteractiveNamesAreExpandedAndListsContributeTheirLines)
{
    test::TempEnvironment env;
    const QString cwd = env.filePath(u"work"_s);
    // A list file with both CRLF and LF line ends. Its lines are expected in pending exactly as
    // written, not made absolute, unlike names given on the command line.
    test::writeFile(cwd + u"/songs.LST"_s, "/music/one.wav\r\nrelative/two.mp3\nthree.aif\n");

    // Trace: b.wav becomes cwd/b.wav; extreme is the preset value, not a file; sub/../A.mp3
    // becomes cwd/A.mp3; the blank parameter is dropped; songs.LST adds its three lines;
    // missing.lst adds nothing; the unknown -x is treated as a file name; -o sets bOverwrite.
    const ParsedCommandLine parsed = ParseParams(
        words({"b.wav", "-preset", "extreme", "sub/../A.mp3", "  ", "songs.LST", "missing.lst", "-x", "-o"}),
        env.filePath(u"presets"_s), nullptr, cwd);

    EXPECT_FALSE(parsed.cmdLine.bBatchMode);
    EXPECT_TRUE(parsed.cmdLine.bPreset);
    EXPECT_TRUE(parsed.cmdLine.bOverwrite);
    EXPECT_EQ(parsed.pending, (QStringList{cwd + u"/b.wav"_s, cwd + u"/A.mp3"_s, u"/music/one.wav"_s,
                                           u"relative/two.mp3"_s, u"three.aif"_s, cwd + u"/-x"_s}));
}

TEST(ParseParamsTest, ListsThatAreNotRegularFilesAreRefusedWithAMessage)
{
    test::TempEnvironment env;
    const QString cwd = env.filePath(u"work"_s);
    test::writeFile(cwd + u"/good.lst"_s, "/music/one.wav\n");
    const QString fifo = cwd + u"/pipe.lst"_s;
    // Creates a named pipe with a .lst name, so a list that is not a regular file has to be
    // refused instead of opened and read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // A FIFO nobody writes to must not hold up the start.
    const ParsedCommandLine parsed =
        ParseParams(words({"pipe.lst", "good.lst", "missing.lst"}), env.filePath(u"presets"_s), nullptr, cwd);
    // Only good.lst adds names. The missing list is skipped without a message, and the pipe is
    // refused with a message that names its full path.
    EXPECT_EQ(parsed.pending, QStringList{u"/music/one.wav"_s});
    EXPECT_EQ(parsed.refusedLists,
              QStringList{u"Cannot open file \""_s + fifo + u"\". Not a regular file"_s});
}

TEST(HasParamTest, ComparesWholeParametersWithoutRegardToCase)
{
    // Parameters are compared whole and without regard to case: -BaTcH matches -batch, but -batchx
    // and x-b do not match -b.
    EXPECT_TRUE(HasParam(words({"x.wav", "-BaTcH"}), u"-batch"_s));
    EXPECT_FALSE(HasParam(words({"-batchx", "x-b"}), u"-b"_s));
    // -B alone marks a batch command line; -bb and batch without a dash do not.
    EXPECT_TRUE(IsBatchCommandLine(words({"-B"})));
    EXPECT_FALSE(IsBatchCommandLine(words({"-bb", "batch"})));
}

} // namespace
} // namespace sonwick
