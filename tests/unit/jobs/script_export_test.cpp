/*
 * Tests the shell-script export against the engine's own argument building. Each script test
 * writes a script with SaveShellScript and runs it through runScript with the fake encoder, which
 * logs each start's arguments. The logged argument lists are then compared with ArgumentsWithFiles
 * or PlanInteractiveRun, so a script and a live run must agree argument for argument. The
 * remaining tests cover argument splitting, tilde expansion of the output folder and ShellQuote on
 * their own.
 */
#include "filelist/file_list_model.h"
#include "jobs/lame_command.h"
#include "jobs/script_export.h"
#include "jobs_test_support.h"
#include "support/fake_encoder.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// An exported script run with the fake encoder recording every start;
// `fallbackScript` is the script the encoder plays for an input without one.
struct ScriptRun
{
    // Stays -1 when the script does not finish within the timeout, so every ASSERT_EQ against 0
    // fails.
    int exitCode = -1;
    // Standard error of the script, printed on failure and searched for the fake encoder's
    // niceness report.
    QString errors;
    // One argument list per encoder start, in start order, as read back from the log.
    QList<QStringList> encoderRuns;
};

// The script is started as a program, so it needs its executable bit and shebang line; an empty
// fallbackScript leaves FAKE_ENCODER_SCRIPT unset.
ScriptRun runScript(const QString &script, const QString &log, const QString &fallbackScript = QString())
{
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"FAKE_ENCODER_LOG"_s, log);
    if (!fallbackScript.isEmpty())
        env.insert(u"FAKE_ENCODER_SCRIPT"_s, fallbackScript);
    shell.setProcessEnvironment(env);
    shell.start(script, {});
    ScriptRun run;
    // On timeout the log is not read, so encoderRuns stays empty as well.
    if (!shell.waitForFinished(30000))
        return run;
    run.exitCode = shell.exitCode();
    run.errors = QString::fromUtf8(shell.readAllStandardError());
    run.encoderRuns = readFakeEncoderLog(log);
    return run;
}

} // namespace

TEST(EncoderArguments, PlaceholdersBecomeRawPathsOnce)
{
    // Quotes, a dollar sign and a newline in the path must come through untouched, because paths
    // are appended as whole arguments and never split.
    const QString hostile = u"/m/a \"b\" 'c' $d\n-e.wav"_s;
    // Double quotes group words the way a shell would, and the placeholders are dropped from their
    // places and replaced by the two paths at the end.
    EXPECT_EQ(ArgumentsWithFiles(u" --nohist -V 2 --tt \"My Title\" <input_file> <output_file>"_s, hostile,
                                 u"/o.mp3"_s),
              (QStringList{u"--nohist"_s, u"-V"_s, u"2"_s, u"--tt"_s, u"My Title"_s, hostile, u"/o.mp3"_s}));
    // The paths come last; only the first of each placeholder is taken, and only whole arguments.
    EXPECT_EQ(
        ArgumentsWithFiles(u"<input_file> <input_file> x<output_file> <output_file>"_s, u"/i"_s, u"/o"_s),
        (QStringList{u"<input_file>"_s, u"x<output_file>"_s, u"/i"_s, u"/o"_s}));
    // A quote the user left open cannot take the paths into a switch.
    EXPECT_EQ(ArgumentsWithFiles(u"--nohist --tt \"My Song <input_file> <output_file>"_s, u"/i"_s, u"/o"_s),
              (QStringList{u"--nohist"_s, u"--tt"_s, u"My Song"_s, u"/i"_s, u"/o"_s}));
    // A lone trailing quote yields no empty argument, so only the switch and the two paths remain.
    EXPECT_EQ(ArgumentsWithFiles(u"--tt \""_s, u"/i"_s, u"/o"_s), (QStringList{u"--tt"_s, u"/i"_s, u"/o"_s}));
    // Paths starting with a dash get "./" in front, the bare "-" as well, so the encoder cannot
    // take them for switches.
    EXPECT_EQ(ArgumentsWithFiles(u"<input_file> <output_file>"_s, u"-in.wav"_s, u"-"_s),
              (QStringList{u"./-in.wav"_s, u"./-"_s}));
    // Only the argument holding a space is wrapped in double quotes for display.
    EXPECT_EQ(CommandLineForDisplay(u"/usr/bin/lame"_s, {u"-V"_s, u"2"_s, u"/a b.wav"_s}),
              u"/usr/bin/lame -V 2 \"/a b.wav\""_s);
}

TEST(OutputFolder, ALeadingTildeMeansTheHomeFolder)
{
    const QString home = QDir::homePath();
    const struct
    {
        QString typed;
        QString folder;
    } cases[] = {
        {u"~"_s, home},
        {u"~/"_s, home},
        {u" ~/Music/ "_s, home + u"/Music"_s},
        {u"~/Music/mp3/"_s, home + u"/Music/mp3"_s},
        {u"~other/Music"_s, u"~other/Music"_s},
        {u"/srv/~/x"_s, u"/srv/~/x"_s},
        {u"/"_s, u"/"_s},
    };
    // Only a bare "~" or a "~/" prefix expands. "~other" and a tilde inside a path stay as typed,
    // surrounding spaces are trimmed, and a trailing slash is dropped except on "/".
    for (const auto &c : cases)
        EXPECT_EQ(OutputFolderFromText(c.typed), c.folder) << qPrintable(c.typed);
    // With UseBelow the output is the input's base name with ".mp3" in the expanded folder.
    EXPECT_EQ(OutputPathFor(u"/in/song.wav"_s, OutputFolderChoice::UseBelow, OutputFolderFromText(u"~/out"_s),
                            false),
              home + u"/out/song.mp3"_s);
}

TEST(ScriptExport, ShellQuoteSurvivesTheShell)
{
    // The empty string and "''" check that nothing collapses, and the newline and non-ASCII word
    // check that quoting keeps every byte.
    const QStringList words{u"plain-word_1.0"_s, u"two words"_s, u"it's"_s, u"$HOME"_s, u"`x`;&|"_s,
                            u"new\nline"_s,      QString(),      u"''"_s,   u"Ünï"_s};
    QStringList quoted;
    for (const QString &word : words)
        quoted << ShellQuote(word);
    // A word made only of safe characters is left unquoted.
    EXPECT_EQ(quoted.first(), u"plain-word_1.0"_s);
    QProcess shell;
    // Each word is printed with a NUL after it, so words holding newlines still split back
    // exactly.
    shell.start(u"/bin/sh"_s,
                {u"-c"_s, u"for w in "_s + quoted.join(u' ') + u"; do printf '%s\\0' \"$w\"; done"_s});
    ASSERT_TRUE(shell.waitForFinished(30000));
    QStringList echoed = QString::fromUtf8(shell.readAllStandardOutput()).split(QChar(0));
    // The final NUL leaves an empty last piece, which is not one of the words.
    echoed.removeLast();
    EXPECT_EQ(echoed, words);
}

TEST(ScriptExport, ScriptRunsTheEncoderWithTheSameArgumentsAsTheEngine)
{
    QTemporaryDir dir;
    FileListModel list;
    // Names with a quote, a dollar sign, a leading dash and a newline test quoting in the
    // generated calls.
    const QStringList names{u"song one.wav"_s, u"it's $x.mp3"_s, u"skip.wav"_s, u"-dash\n\"q\".aiff"_s};
    for (const QString &name : names) {
        writeFile(dir.filePath(name), "RIFF");
        ASSERT_TRUE(list.AddToList(dir.filePath(name)));
    }
    // Deselecting "skip.wav" (row 2) should leave three encoder runs.
    list.setSelected(2, false);
    ScriptOptions options;
    options.encoderPath = fakeEncoderPath();
    // The single quotes and "$c" inside the double-quoted title must reach the encoder literally.
    options.encodingParams = u"-V 2 --tc \"a 'b' $c\" <input_file> <output_file>"_s;
    options.decodingParams = u"--decode <input_file> <output_file>"_s;
    options.outputFolderChoice = OutputFolderChoice::UseBelow;
    options.outputFolderText = dir.filePath(u"out/"_s);

    const QString script = dir.filePath(u"job.sh"_s);
    SaveShellScript(script, list.selectedPaths(), options);
    EXPECT_TRUE(QFileInfo(script).isExecutable());
    // The expected layout is shebang, encoder path, the encode and decode functions, one unchecked
    // line, the mkdir line, then one call per file.
    const QStringList lines = QString::fromUtf8(readFile(script)).split(u'\n');
    EXPECT_EQ(lines.at(0), u"#!/bin/sh"_s);
    EXPECT_TRUE(lines.at(1).startsWith(u"LameExe="_s));
    EXPECT_TRUE(lines.at(2).startsWith(u"encode() {"_s));
    EXPECT_TRUE(lines.at(3).startsWith(u"decode() {"_s));
    // The trailing slash typed in outputFolderText is gone from the made folder.
    EXPECT_EQ(lines.at(5), u"mkdir -p -- '"_s + dir.filePath(u"out"_s) + u"'"_s);
    EXPECT_TRUE(lines.at(6).startsWith(u"encode '"_s));
    // The ".mp3" input is decoded, so its call uses decode.
    EXPECT_TRUE(lines.at(7).startsWith(u"decode '"_s));

    // The output folder is made by the script, not by the export.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"out"_s)));
    const ScriptRun shell = runScript(script, dir.filePath(u"args.log"_s), dir.filePath(u"none"_s));
    ASSERT_EQ(shell.exitCode, 0) << shell.errors.toStdString();
    const auto &runs = shell.encoderRuns;
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0], ArgumentsWithFiles(options.encodingParams, dir.filePath(names[0]),
                                          dir.filePath(u"out/song one.mp3"_s)));
    // The decode run gets a ".wav" output in the same folder.
    EXPECT_EQ(runs[1], ArgumentsWithFiles(options.decodingParams, dir.filePath(names[1]),
                                          dir.filePath(u"out/it's $x.wav"_s)));
    EXPECT_EQ(runs[2], ArgumentsWithFiles(options.encodingParams, dir.filePath(names[3]),
                                          dir.filePath(u"out/-dash\n\"q\".mp3"_s)));
    // Element 3 is the "--tc" value, which shows the script's shell did not expand "$c".
    EXPECT_EQ(runs[0].at(3), u"a 'b' $c"_s);
}

TEST(ScriptExport, UnwritableTargetRaisesTheCreateError)
{
    FileListModel list;
    // An empty list and default options are enough here: creating the file in a missing folder
    // must throw FileCreateError.
    EXPECT_THROW(SaveShellScript(u"/nonexistent-folder/x.sh"_s, list.selectedPaths(), ScriptOptions{}),
                 FileCreateError);
}

TEST(ScriptExport, RunsWhatTheEngineRunsWithAnOpenQuoteAndAtTheNiceness)
{
    QTemporaryDir dir;
    FileListModel list;
    writeFile(dir.filePath(u"a.wav"_s), "RIFF");
    ASSERT_TRUE(list.AddToList(dir.filePath(u"a.wav"_s)));
    // The per-input fake script makes the encoder report its niceness on standard error before it
    // exits with 0.
    writeFakeScript(dir.filePath(u"a.wav.fake"_s), {u"niceness"_s, u"exit 0"_s});
    ScriptOptions options;
    options.encoderPath = fakeEncoderPath();
    options.encodingParams = u"-V 2 --tt \"My Song <input_file> <output_file>"_s;
    options.decodingParams = u"--decode <input_file> <output_file>"_s;
    options.niceness = 10;

    const QString script = dir.filePath(u"job.sh"_s);
    SaveShellScript(script, list.selectedPaths(), options);
    EXPECT_TRUE(QString::fromUtf8(readFile(script)).contains(u"encode() { nice -n 10 \"$LameExe\" "_s));
    const ScriptRun shell = runScript(script, dir.filePath(u"args.log"_s));
    ASSERT_EQ(shell.exitCode, 0);
    // "nice -n" is relative to the niceness the test itself runs at.
    const int expectedNiceness = std::min(19, getpriority(PRIO_PROCESS, 0) + 10);
    EXPECT_TRUE(shell.errors.contains(u"niceness %1"_s.arg(expectedNiceness)));
    const auto &runs = shell.encoderRuns;
    ASSERT_EQ(runs.size(), 1);
    const QString output = dir.filePath(u"a.mp3"_s);
    EXPECT_EQ(runs[0], ArgumentsWithFiles(options.encodingParams, dir.filePath(u"a.wav"_s), output));
    // The two paths are still the last arguments, so the open quote in encodingParams did not
    // swallow them.
    EXPECT_EQ(runs[0].mid(runs[0].size() - 2), (QStringList{dir.filePath(u"a.wav"_s), output}));
}

// A pattern's folders beside the inputs are made by the script, once each,
// and every output goes where the run's plan puts it.
TEST(ScriptExport, MakesThePatternsFoldersOnceAndWritesWhereTheRunPlans)
{
    QTemporaryDir dir;
    QList<RunInput> inputs;
    for (const QString &name : {u"a.wav"_s, u"b.wav"_s, u"sub/c.wav"_s}) {
        writeFile(dir.filePath(name), "RIFF");
        inputs.append({0, dir.filePath(name), QString()});
    }
    ScriptOptions options;
    options.encoderPath = fakeEncoderPath();
    options.encodingParams = u"-V 2 <input_file> <output_file>"_s;
    options.decodingParams = u"--decode <input_file> <output_file>"_s;
    // The inputs carry no title, so the bracketed part drops out, as the expected path for "c.wav"
    // shows.
    options.namePattern = u"Done/[%title% - ]%filename%"_s;

    const QString script = dir.filePath(u"job.sh"_s);
    SaveShellScript(script, inputs, options);
    const QString text = QString::fromUtf8(readFile(script));
    // The inputs sit in two folders, the temporary folder and "sub", so each gets one "Done"
    // folder: two mkdir lines, not three.
    EXPECT_EQ(text.count(u"mkdir -p -- "_s), 2) << text.toStdString();
    const ScriptRun shell = runScript(script, dir.filePath(u"args.log"_s), dir.filePath(u"none"_s));
    ASSERT_EQ(shell.exitCode, 0) << shell.errors.toStdString();
    JobOptions job;
    job.namePattern = options.namePattern;
    // The interactive plan built from the same inputs and pattern gives the paths the engine would
    // write to.
    const RunPlan plan = PlanInteractiveRun(inputs, job);
    const auto &runs = shell.encoderRuns;
    ASSERT_EQ(runs.size(), plan.files.size());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].last(), plan.files[i].outputPath);
        // Each folder exists only because the script's mkdir ran; the export itself creates none.
        EXPECT_TRUE(QFileInfo(plan.files[i].outputFolder).isDir())
            << plan.files[i].outputFolder.toStdString();
    }
    EXPECT_EQ(plan.files[2].outputPath, dir.filePath(u"sub/Done/c.mp3"_s));
}
