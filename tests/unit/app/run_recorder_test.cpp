/*
 * Tests RunRecorder, which ties a FileListModel to a JobEngine and writes each finished file's
 * outcome back onto the list. Each case starts a run of three fake encodes with known exit codes,
 * two at a time, and then changes the list while the run is still going. After runFinished, each
 * row's result text and run state must belong to the file the row shows.
 */
#include "app/run_recorder.h"

#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "support/core_application.h"
#include "support/fake_encoder.h"
#include "support/temp_env.h"
#include "support/wait.h"
#include "support/wav.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// The list changes after a run took its inputs (moved, removed and re-added
// rows): each outcome still lands on the row of its own file, and a row that
// was not part of the run (a re-added file is a new row) gets none.
TEST(RunRecorderTest, EachOutcomeLandsOnItsOwnFileWhateverTheListDidMeanwhile)
{
    test::coreTestApplication();
    struct Case
    {
        const char *name;
        std::function<void(FileListModel &, const QTemporaryDir &)> change;
        // file name and result, in list order after the run
        QList<std::pair<QString, QString>> expected;
    };
    // The expected results are the fake scripts' exit codes as text. An empty text means the row
    // got no outcome.
    const Case cases[] = {
        {"nothing changes",
         [](FileListModel &, const QTemporaryDir &) {},
         {{u"a.wav"_s, u"0"_s}, {u"b.wav"_s, u"3"_s}, {u"c.wav"_s, u"5"_s}}},
        {"first and last swapped by dragging",
         [](FileListModel &list, const QTemporaryDir &) { list.ReplaceLvItems(0, 2); },
         {{u"c.wav"_s, u"5"_s}, {u"b.wav"_s, u"3"_s}, {u"a.wav"_s, u"0"_s}}},
        {"the first row removed",
         [](FileListModel &list, const QTemporaryDir &) {
             // Selecting all and then inverting clears the selection, so only the row chosen next
             // is removed.
             list.SelectAll();
             list.InvertSelection();
             list.setSelected(0, true);
             list.RemoveSelected();
         },
         {{u"b.wav"_s, u"3"_s}, {u"c.wav"_s, u"5"_s}}},
        {"the middle row removed and its file added again",
         [](FileListModel &list, const QTemporaryDir &dir) {
             list.SelectAll();
             list.InvertSelection();
             list.setSelected(1, true);
             list.RemoveSelected();
             // The re-added file is a new row at the end, not part of the run, so it must stay
             // without a result.
             ASSERT_TRUE(list.AddToList(dir.filePath(u"b.wav"_s)));
         },
         {{u"a.wav"_s, u"0"_s}, {u"c.wav"_s, u"5"_s}, {u"b.wav"_s, QString()}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir dir;
        FileListModel list;
        // Exit 0 is expected to count as done; 3 and 5 as failed.
        const QStringList exits{u"0"_s, u"3"_s, u"5"_s};
        const QStringList names{u"a.wav"_s, u"b.wav"_s, u"c.wav"_s};
        for (int i = 0; i < names.size(); ++i) {
            const QString path = dir.filePath(names[i]);
            test::writeFile(path, test::tinyAudioFor(path));
            // One fake script per input, written beside it with the .fake suffix: a sleep, some
            // output, then that input's exit code.
            test::writeFakeScript(path + u".fake"_s,
                                  {u"sleep 50"_s, u"write-output"_s, u"exit "_s + exits[i]});
            ASSERT_TRUE(list.AddToList(path));
        }
        ErrorLog errors;
        JobEngine engine(&errors);
        RunRecorder recorder(list, engine);
        std::optional<RunSummary> summary;
        QObject::connect(&engine, &JobEngine::runFinished, [&](const RunSummary &s) { summary = s; });
        JobOptions options;
        options.encoderPath = test::fakeEncoderPath();
        // Two at a time, so some rows are still waiting when the list changes and their outcomes
        // arrive after the change.
        options.simultaneousEncodings = 2;
        ASSERT_TRUE(engine.startRun(SelectedRunInputs(list), options));
        // The run has taken its inputs; the list changes before any file ends.
        c.change(list, dir);
        ASSERT_TRUE(test::waitFor([&] { return summary.has_value(); }));

        QList<std::pair<QString, QString>> rows;
        for (const FileListRow &row : list.rows())
            rows.append({row.file, row.result});
        EXPECT_EQ(rows, c.expected);
        for (int row = 0; row < list.count(); ++row) {
            // The expected run state is derived from the result text: empty gives None, "0" gives
            // Done, and any other code gives Failed.
            const RowRunState expected = list.row(row).result.isEmpty()   ? RowRunState::None
                                         : list.row(row).result == u"0"_s ? RowRunState::Done
                                                                          : RowRunState::Failed;
            EXPECT_EQ(list.runState(row), expected) << list.row(row).file.toStdString();
        }
    }
}

} // namespace
} // namespace sonwick
