#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "jobs_test_support.h"
#include "scripted_host.h"
#include "support/fake_encoder.h"
#include "support/temp_env.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// What a run ends with, however many files it encodes at once: a separator,
// what became of each file, and the end (elapsed time and "Done", or the
// abort message), in the output and in last_operation.txt alike.
class RunSummaryTest : public ::testing::TestWithParam<int>
{
protected:
    RunSummaryTest()
    {
        m_engine.setHost(&m_host);
        m_options.encoderPath = fakeEncoderPath();
        m_options.decodingSwitches = {u"--decode"_s};
        m_options.lastOperationPath = m_dir.filePath(u"last_operation.txt"_s);
        m_options.simultaneousEncodings = GetParam();
        QObject::connect(&m_engine, &JobEngine::runFinished, [this](const RunSummary &s) { m_summary = s; });
    }

    void addFile(const QString &name, const QStringList &script)
    {
        const QString path = m_dir.filePath(name);
        writeFile(path, tinyAudioFor(path));
        writeFakeScript(path + u".fake"_s, script);
        ASSERT_TRUE(m_files.AddToList(path));
    }

    void run()
    {
        ASSERT_TRUE(m_engine.startRun(SelectedRunInputs(m_files), m_options));
        ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }));
    }

    // The last lines of the output from the separator on, checked against
    // last_operation.txt.
    QStringList ending() const
    {
        const QStringList display = m_engine.displayLines();
        EXPECT_EQ(readFile(m_options.lastOperationPath), (display.join(u'\n') + u'\n').toUtf8());
        const qsizetype separator = display.lastIndexOf(QString(56, u'/'));
        EXPECT_GE(separator, 0);
        return display.mid(separator + 1);
    }

    QTemporaryDir m_dir;
    FileListModel m_files;
    ErrorLog m_errors;
    JobEngine m_engine{&m_errors};
    RunRecorder m_recorder{m_files, m_engine};
    ScriptedHost m_host;
    JobOptions m_options;
    std::optional<RunSummary> m_summary;
};

const QStringList okScript = {u"lame-progress 2"_s, u"write-output"_s, u"exit 0"_s};

} // namespace

TEST_P(RunSummaryTest, CompletedRunEndsWithTheCountsOfEveryOutcome)
{
    addFile(u"ok1.wav"_s, okScript);
    addFile(u"bad.wav"_s, {u"err cannot\\n"_s, u"exit 1"_s});
    addFile(u"kept.wav"_s, okScript);
    writeFile(m_dir.filePath(u"kept.mp3"_s), "old");
    m_host.answers = {OverwriteAnswer::No};
    addFile(u"song.mp3"_s, okScript);
    addFile(u"ok2.wav"_s, okScript);
    run();

    const QStringList end = ending();
    ASSERT_EQ(end.size(), 3) << end.join(u" | "_s).toStdString();
    EXPECT_EQ(end[0], u"2 encoded, 1 decoded, 1 failed, 1 skipped, 0 not run"_s);
    EXPECT_TRUE(end[1].startsWith(u"Elapsed time : "_s)) << end[1].toStdString();
    EXPECT_EQ(end[2], u"Done"_s);
    EXPECT_EQ(RunCountsText(m_summary->counts), end[0]);
    EXPECT_FALSE(m_summary->aborted);
    EXPECT_FALSE(m_summary->stopped) << "a failed file does not stop the run";
}

TEST_P(RunSummaryTest, AbortedRunEndsWithTheCountsAndTheAbortMessage)
{
    addFile(u"first.wav"_s, okScript);
    addFile(u"long.wav"_s, {u"write-output 5"_s, u"err  1/9 (10%)|\\r"_s, u"hang"_s});
    addFile(u"later1.wav"_s, {u"write-output 5"_s, u"hang"_s});
    addFile(u"later2.wav"_s, okScript);
    QObject::connect(&m_engine, &JobEngine::fileStarted, &m_engine, [this](int fileNo) {
        if (fileNo == 2)
            QTimer::singleShot(300, &m_engine, [this] { m_engine.abort(); });
    });
    run();

    const QStringList end = ending();
    ASSERT_EQ(end.size(), 2) << end.join(u" | "_s).toStdString();
    // How many files had started when Abort came depends on how many run at
    // once; every file is counted once, and none of those aborted is done.
    static const QRegularExpression counts(
        u"^(\\d+) encoded, 0 failed, 0 skipped, (\\d+) aborted, (\\d+) not run$"_s);
    const QRegularExpressionMatch match = counts.match(end[0]);
    ASSERT_TRUE(match.hasMatch()) << end[0].toStdString();
    EXPECT_GE(match.captured(2).toInt(), 1);
    EXPECT_EQ(match.captured(1).toInt() + match.captured(2).toInt() + match.captured(3).toInt(), 4);
    EXPECT_EQ(RunCountsText(m_summary->counts), end[0]);
    EXPECT_EQ(end[1], u"Operation aborted by user!"_s);
    EXPECT_TRUE(m_summary->aborted);
    EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
}

// One file at a time, two, and one per processor core.
INSTANTIATE_TEST_SUITE_P(SimultaneousEncodings, RunSummaryTest, ::testing::Values(1, 2, 0));
