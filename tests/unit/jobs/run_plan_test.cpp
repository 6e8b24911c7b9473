/*
 * Checks how planning turns inputs and options into a RunPlan: PlanInteractiveRun takes the
 * selected rows of a FileListModel with JobOptions, and PlanBatchRun takes one file from
 * BatchJobOptions. Describe flattens each planned file to one text line, so a whole plan compares
 * as a string list and a failure shows every difference at once. The plan's policy fields are
 * checked on their own. Interactive plans count files and take their simultaneous count from
 * SimultaneousFiles, while batch plans end with the encoder's code and run one file at a time.
 */
#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "jobs/run_plan.h"
#include "jobs_test_support.h"
#include "support/temp_env.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

// One planned file in a line that a failure message can show; rows are
// named by their ids, which count the rows in the order they were added.
QString Describe(const PlannedFile &file)
{
    // The chained arg(int) calls fill %1 and %2, and the multi-argument arg fills %3 to %8 in one
    // pass, so a path that contains a percent sign is not substituted again. The folder is empty
    // when the output goes beside its input, and " tagged" appears only when tag is set, e.g. "1
    // #1 <d>/a.wav -> <d>/a.mp3 [] encode tagged {...}".
    return u"%1 #%2 %3 -> %4 [%5] %6%7 {%8}"_s.arg(file.rowId)
        .arg(file.fileNo)
        .arg(file.inputPath, file.outputPath, file.outputFolder, file.decoding ? u"decode"_s : u"encode"_s,
             file.tag ? u" tagged"_s : QString(), file.switches.join(u'|'));
}

// One line per planned file, in the plan's own order, so the comparison also checks the order.
QStringList Describe(const RunPlan &plan)
{
    QStringList lines;
    for (const PlannedFile &file : plan.files)
        lines << Describe(file);
    return lines;
}

// Base options shared by the interactive cases, which then override the folder choice and tagging.
// The encoding and decoding switches differ, so each expected line shows which set a file got.
JobOptions Options()
{
    JobOptions options;
    options.encoderPath = u"/usr/bin/lame"_s;
    options.encodingSwitches = {u"--tt"_s, u"My Song"_s};
    options.decodingSwitches = {u"--decode"_s, u"-t"_s};
    options.addTag = true;
    return options;
}

} // namespace

// The selected rows in list order, each with its output, its switches and
// whether it is tagged; unselected rows are not part of the run.
TEST(InteractivePlan, TakesTheSelectedRowsInListOrder)
{
    const QTemporaryDir dir;
    FileListModel list;
    // The content "RIFF" is the same for every file, so the extension alone decides encoding or
    // decoding here: b.mp3 decodes to .wav, and the upper-case .AIFF still encodes.
    for (const char *name : {"a.wav", "skip.wav", "b.mp3", "sub/c.AIFF"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        test::writeFile(path, "RIFF");
        ASSERT_TRUE(list.AddToList(path)) << name;
    }
    // The row of skip.wav is unselected: the plan keeps rowIds 1, 3 and 4 (list positions counted
    // from 1), while fileNo counts only the planned files as 1, 2 and 3.
    list.setSelected(1, false);

    struct Case
    {
        const char *name;
        OutputFolderChoice choice;
        QString folderText;
        bool addTag;
        QStringList expected; // "<d>" stands for the folder of the inputs
    };
    // The planner puts --nohist ahead of the options' encoding switches. Decoding switches pass
    // through without it.
    const QString encode = u"--nohist|--tt|My Song"_s;
    // With SameAsInput, folderText is ignored and the folder stays empty. With UseBelow, "
    // /out/mp3/ " is trimmed to "/out/mp3" and every output lands directly in it, so sub/c.AIFF
    // becomes /out/mp3/c.mp3. Blank text gives an empty output path (the two spaces after "->"). A
    // decoded file is never tagged, even with addTag on.
    const Case cases[] = {
        {"beside the inputs",
         OutputFolderChoice::SameAsInput,
         u"/ignored"_s,
         true,
         {u"1 #1 <d>/a.wav -> <d>/a.mp3 [] encode tagged {%1}"_s.arg(encode),
          u"3 #2 <d>/b.mp3 -> <d>/b.wav [] decode {--decode|-t}"_s,
          u"4 #3 <d>/sub/c.AIFF -> <d>/sub/c.mp3 [] encode tagged {%1}"_s.arg(encode)}},
        {"into a chosen folder, untagged",
         OutputFolderChoice::UseBelow,
         u" /out/mp3/ "_s,
         false,
         {u"1 #1 <d>/a.wav -> /out/mp3/a.mp3 [/out/mp3] encode {%1}"_s.arg(encode),
          u"3 #2 <d>/b.mp3 -> /out/mp3/b.wav [/out/mp3] decode {--decode|-t}"_s,
          u"4 #3 <d>/sub/c.AIFF -> /out/mp3/c.mp3 [/out/mp3] encode {%1}"_s.arg(encode)}},
        {"no folder typed: no output",
         OutputFolderChoice::UseBelow,
         u"  "_s,
         true,
         {u"1 #1 <d>/a.wav ->  [] encode tagged {%1}"_s.arg(encode),
          u"3 #2 <d>/b.mp3 ->  [] decode {--decode|-t}"_s,
          u"4 #3 <d>/sub/c.AIFF ->  [] encode tagged {%1}"_s.arg(encode)}},
    };
    for (const Case &c : cases) {
        JobOptions options = Options();
        options.outputFolderChoice = c.choice;
        options.outputFolderText = c.folderText;
        options.addTag = c.addTag;
        QStringList expected = c.expected;
        // The temporary folder differs on each run, so the fixed "<d>" marker is swapped for it
        // only at comparison time.
        expected.replaceInStrings(u"<d>"_s, dir.path());
        EXPECT_EQ(Describe(PlanInteractiveRun(SelectedRunInputs(list), options)), expected) << c.name;
    }
}

TEST(InteractivePlan, CarriesTheRunsRules)
{
    const QTemporaryDir dir;
    test::writeFile(dir.filePath(u"a.wav"_s), "RIFF");
    FileListModel list;
    ASSERT_TRUE(list.AddToList(dir.filePath(u"a.wav"_s)));
    JobOptions options = Options();
    options.niceness = 10;
    options.overwrite = true;
    options.deleteInput = true;
    options.removeFromList = true;
    options.closeApplication = true;
    options.autoCloseProgressWindow = false;
    options.lastOperationPath = u"/prog/last_operation.txt"_s;
    const RunPlan plan = PlanInteractiveRun(SelectedRunInputs(list), options);
    EXPECT_EQ(plan.encoderPath, u"/usr/bin/lame"_s);
    EXPECT_EQ(plan.niceness, 10);
    const RunPolicy &policy = plan.policy;
    EXPECT_TRUE(policy.overwrite && policy.deleteInput && policy.removeFromList && policy.closeApplication);
    EXPECT_FALSE(policy.autoCloseProgressWindow);
    EXPECT_EQ(policy.lastOperationPath, u"/prog/last_operation.txt"_s);
    // Interactive runs count files, and none of the batch-only rules (encoder exit code, unmade
    // folder ends run, error log, start note) is set.
    EXPECT_TRUE(policy.countsFiles);
    EXPECT_FALSE(policy.exitCodeFromEncoder || policy.unmadeFolderEndsRun);
    EXPECT_TRUE(policy.errorLogPath.isEmpty() && policy.startNote.isEmpty());
    // This expects one file at a time because Options leaves simultaneousEncodings at its default.
    EXPECT_EQ(policy.simultaneous, 1);

    list.setSelected(0, false);
    // Deselecting the only row leaves a plan with no files rather than a failed plan.
    EXPECT_TRUE(PlanInteractiveRun(SelectedRunInputs(list), options).files.isEmpty());
}

// The one file of a batch run: its output beside it or as named, and the
// switches of the command line in their order.
TEST(BatchPlan, OneFileWithTheCommandLinesSwitches)
{
    const QTemporaryDir dir;
    // The settings file holds only a [GENERAL] section. The cases check which switches its use
    // adds, not what it contains.
    test::writeFile(dir.filePath(u"presets/Radio.ini"_s), "[GENERAL]\n");
    struct Case
    {
        const char *name;
        QString fileIn;
        QString fileOut;
        bool presetFile;
        QString expected;
    };
    // In the expected lines, -V 4 comes from encodingSwitches and appears only when presetFile is
    // on. The quoted preset name stays one switch, "fast std", and "-q 2" splits at the space into
    // two. Blank fileOut counts as none, so the output goes beside the input. The folder in
    // brackets is the output's directory. A .mp2 input decodes with only the decoding switches. A
    // .xyz input gets a .wav output but an encode line without the settings switches. A .ogg input
    // is encoded to .mp3.
    const Case cases[] = {
        {"wav beside", u"/in/song.wav"_s, u"  "_s, false,
         u"0 #1 /in/song.wav -> /in/song.mp3 [/in] encode {--nohist|--preset|fast std|-q|2}"_s},
        {"settings file used", u"/in/song.wav"_s, QString(), true,
         u"0 #1 /in/song.wav -> /in/song.mp3 [/in] encode "
         "{--nohist|-V|4|--preset|fast std|-q|2}"_s},
        {"named output", u"/in/song.wav"_s, u"/out/x.mp3"_s, true,
         u"0 #1 /in/song.wav -> /out/x.mp3 [/out] encode "
         "{--nohist|-V|4|--preset|fast std|-q|2}"_s},
        {"decoding takes its switches only", u"/in/song.mp2"_s, QString(), true,
         u"0 #1 /in/song.mp2 -> /in/song.wav [/in] decode {--decode}"_s},
        {"unknown type: no settings switches", u"/in/song.xyz"_s, QString(), true,
         u"0 #1 /in/song.xyz -> /in/song.wav [/in] encode {--nohist|--preset|fast std|-q|2}"_s},
        {"a decoded format is encoded", u"/in/song.ogg"_s, QString(), true,
         u"0 #1 /in/song.ogg -> /in/song.mp3 [/in] encode {--nohist|-V|4|--preset|fast std|-q|2}"_s},
    };
    for (const Case &c : cases) {
        BatchJobOptions options;
        options.encoderPath = u"lame"_s;
        options.fileIn = c.fileIn;
        options.fileOut = c.fileOut;
        options.presetFile = c.presetFile;
        options.presetFileName = u"Radio.ini"_s;
        options.presetsFolder = dir.filePath(u"presets"_s);
        options.encodingSwitches = {u"-V"_s, u"4"_s};
        options.decodingSwitches = {u"--decode"_s};
        options.preset = true;
        options.presetName = u"\"fast std\""_s;
        options.lameParams = true;
        options.lameParamsText = u"-q 2"_s;
        // A batch plan has no list, so its single file has rowId 0 and fileNo 1.
        EXPECT_EQ(Describe(PlanBatchRun(options)), QStringList{c.expected}) << c.name;
    }
}

TEST(BatchPlan, EndsWithTheEncodersCodeAndSavesTheLogWhenAsked)
{
    BatchJobOptions options;
    options.fileIn = u"/in/a.wav"_s;
    options.overwrite = true;
    options.errorLogPath = u"/prog/Errors.log"_s;
    options.settingsNote = u"--cwlimit left out"_s;
    options.niceness = 19;
    RunPlan plan = PlanBatchRun(options);
    EXPECT_EQ(plan.niceness, 19);
    // The encoder's exit code becomes the run's, and a folder that cannot be made ends the run.
    // None of the interactive list and window rules apply.
    EXPECT_TRUE(plan.policy.overwrite && plan.policy.exitCodeFromEncoder && plan.policy.unmadeFolderEndsRun);
    EXPECT_FALSE(plan.policy.countsFiles || plan.policy.deleteInput || plan.policy.removeFromList ||
                 plan.policy.closeApplication || plan.policy.autoCloseProgressWindow);
    EXPECT_TRUE(plan.policy.lastOperationPath.isEmpty());
    EXPECT_EQ(plan.policy.errorLogPath, u"/prog/Errors.log"_s);
    EXPECT_EQ(plan.policy.startNote, u"--cwlimit left out"_s);
    EXPECT_EQ(plan.policy.simultaneous, 1);

    // errorLogPath was kept in the first plan without saveErrorLog being set, and clearing
    // saveErrorLog now drops it.
    options.saveErrorLog = false;
    EXPECT_TRUE(PlanBatchRun(options).policy.errorLogPath.isEmpty());
}

TEST(InteractivePlan, RunsAsManyFilesAtOnceAsTheSettingSays)
{
    // The expected count for a setting of zero or below: one file per core, clamped to between 1
    // and MaxSimultaneousFiles.
    const int cores = std::clamp(QThread::idealThreadCount(), 1, MaxSimultaneousFiles);
    // Pairs of setting and expected files: positive settings are kept, 40 is capped to 16 (so
    // MaxSimultaneousFiles is taken as 16 here), and 0 or negative means one per core.
    const std::pair<int, int> cases[] = {{1, 1}, {5, 5}, {16, 16}, {40, 16}, {0, cores}, {-2, cores}};
    // The list stays empty, since the simultaneous count is read from the options alone.
    FileListModel list;
    for (const auto &[setting, files] : cases) {
        EXPECT_EQ(SimultaneousFiles(setting), files) << setting;
        JobOptions options = Options();
        options.simultaneousEncodings = setting;
        EXPECT_EQ(PlanInteractiveRun(SelectedRunInputs(list), options).policy.simultaneous, files) << setting;
    }
    BatchJobOptions batch;
    // A default batch plan still runs one file at a time.
    EXPECT_EQ(PlanBatchRun(batch).policy.simultaneous, 1);
}
