#include "run_windows_fixture.h"

#include "support/wav.h"
#include "ui/controls/gauge.h"
#include "ui/run/task_rows.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace sonwick::test {

using namespace Qt::StringLiterals;

namespace {

// A progress window on its own, driven as the run drives it.
class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        CloseLangFile();
        window = std::make_unique<TFormProgress>();
        window->show();
    }
    void TearDown() override
    {
        window->setEncodingActive(false);
        window.reset();
        CloseLangFile();
    }

    template <typename W = QWidget> W *child(const char *name) const
    {
        auto *widget = window->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    TTaskRows *rows() const { return child<TTaskRows>("pnTasks"); }
    QLabel *timeLeft() const { return child<QLabel>("lblTimeLeft"); }

    void begin(bool parallel)
    {
        window->setBatchLayout(false);
        window->setParallelLayout(parallel);
        window->BeginEncoding(true, false);
        window->setEncodingActive(true);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TFormProgress> window;
};

} // namespace

// One file at a time: the file and total gauges as always; the running
// files' signals change nothing.
TEST_F(ProgressWindowTest, OneFileAtATimeKeepsTheFileGaugeAndIgnoresTaskRows)
{
    begin(false);
    window->taskStarted(1, u"a.wav"_s);
    window->taskProgressChanged(1, 40);
    window->SetFileProgress(40);
    EXPECT_FALSE(rows()->isVisible());
    EXPECT_EQ(rows()->taskCount(), 0);
    EXPECT_TRUE(child("pbFile")->isVisible());
    EXPECT_TRUE(child("lblFile")->isVisible());
    EXPECT_EQ(child<TGauge>("pbFile")->progress(), 40);
    EXPECT_EQ(child("Panel2")->height(), 56);
    window->setDecoding(true); // the gauges go while a file is decoded
    EXPECT_FALSE(child("Panel2")->isVisible());
}

// Several at once: a row per running file above the total, in the order the
// files started, each with its own gauge; a finished file's row goes.
TEST_F(ProgressWindowTest, SeveralFilesAtOnceShowARowPerRunningFile)
{
    begin(true);
    EXPECT_FALSE(child("pbFile")->isVisible());
    EXPECT_FALSE(child("lblFile")->isVisible());
    EXPECT_TRUE(child("pbTotal")->isVisible());

    window->taskStarted(1, u"first.wav"_s);
    window->taskStarted(2, u"second.wav"_s);
    window->taskStarted(3, u"third.mp3"_s); // decoded: no gauge
    QCoreApplication::processEvents();
    EXPECT_TRUE(rows()->isVisible());
    EXPECT_EQ(rows()->taskCount(), 3);
    window->taskProgressChanged(2, 55);
    window->taskProgressChanged(7, 10); // no such file
    ASSERT_NE(rows()->gauge(2), nullptr);
    EXPECT_EQ(rows()->gauge(2)->progress(), 55);
    EXPECT_EQ(rows()->gauge(1)->progress(), 0);
    EXPECT_EQ(rows()->gauge(3), nullptr);
    EXPECT_EQ(child<QLabel>("lblTaskDecoding")->text(), u"Decoding"_s);
    EXPECT_EQ(rows()->shownName(1), u"first.wav"_s);
    // The rows sit above the total gauge, in the order their files started.
    const auto top = [this](int fileNo) {
        return rows()->gauge(fileNo)->mapTo(window.get(), QPoint(0, 0)).y();
    };
    EXPECT_LT(top(1), top(2));
    EXPECT_LT(top(2), child("pbTotal")->mapTo(window.get(), QPoint(0, 0)).y());

    // A file being decoded keeps the total in sight.
    window->setDecoding(true);
    EXPECT_TRUE(child("Panel2")->isVisible());

    window->taskFinished(1);
    window->taskStarted(4, u"fourth.wav"_s);
    EXPECT_EQ(rows()->taskCount(), 3);
    EXPECT_EQ(rows()->gauge(1), nullptr);

    window->setEncodingActive(false);
    window->EndEncoding(RunEnding::Completed);
    EXPECT_EQ(rows()->taskCount(), 0);

    // The next run starts without the rows of the last one, in the layout it asks for.
    window->taskStarted(5, u"late.wav"_s);
    begin(false);
    EXPECT_EQ(rows()->taskCount(), 0);
    EXPECT_FALSE(rows()->isVisible());
    EXPECT_TRUE(child("pbFile")->isVisible());
    EXPECT_EQ(child("Panel2")->height(), 56);
}

TEST_F(ProgressWindowTest, ManyRowsScrollAndLongNamesAreShortenedInTheMiddle)
{
    begin(true);
    const QString longName = u"A very long recording title that cannot possibly fit - take 12.wav"_s;
    for (int fileNo = 1; fileNo <= 8; ++fileNo)
        window->taskStarted(fileNo, fileNo == 1 ? longName : QString::number(fileNo) + u".wav"_s);
    QCoreApplication::processEvents();
    const int oneRow = child<TGauge>("pbTotal")->height();
    EXPECT_LE(rows()->height(), TTaskRows::MaxVisibleRows * (oneRow + 6) + 10);
    EXPECT_GT(child("me")->height(), 100); // the output keeps its room
    const QString shown = rows()->shownName(1);
    EXPECT_NE(shown, longName);
    EXPECT_TRUE(shown.startsWith(u"A very"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u"take 12.wav"_s)) << shown.toStdString();
}

// The time left, for every run: hidden until the run says it is known, in
// the current language, and gone when the run ends.
TEST_F(ProgressWindowTest, TimeLeftShowsWhileKnown)
{
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel);
        begin(parallel);
        EXPECT_FALSE(timeLeft()->isVisible());
        window->setTimeLeft(75);
        EXPECT_TRUE(timeLeft()->isVisible());
        EXPECT_EQ(timeLeft()->text(), u"Time left : 1:15"_s);
        // Clear of the buttons, on the free left of the bar.
        EXPECT_LE(timeLeft()->geometry().right(), child("btnAbortA")->geometry().left());
        EXPECT_GE(timeLeft()->fontMetrics().horizontalAdvance(timeLeft()->text()), 1);
        EXPECT_LE(timeLeft()->fontMetrics().horizontalAdvance(timeLeft()->text()), timeLeft()->width());
        window->setTimeLeft(-1);
        EXPECT_FALSE(timeLeft()->isVisible());
        window->setTimeLeft(3725);
        window->setEncodingActive(false);
        window->EndEncoding(RunEnding::Completed);
        EXPECT_FALSE(timeLeft()->isVisible());
    }

    TempEnvironment env;
    const QString lang = env.filePath(u"de.ini"_s);
    writeFile(lang, "[MAIN]\nTimeLeft=Verbleibende Zeit: %s\n");
    begin(false);
    window->setTimeLeft(3725);
    OpenLangFile(lang);
    window->LoadStrings();
    EXPECT_EQ(timeLeft()->text(), u"Verbleibende Zeit: 1:02:05"_s);
}

TEST_F(ProgressWindowTest, BatchRunsNeverShowRows)
{
    window->setParallelLayout(true);
    window->setBatchLayout(true);
    window->BeginEncoding(false, false);
    window->taskStarted(1, u"a.wav"_s);
    EXPECT_FALSE(window->parallelLayout());
    EXPECT_EQ(rows()->taskCount(), 0);
    EXPECT_TRUE(child("pbFile")->isVisible());
}

// A window hidden when the run ended (auto-close) and shown again, from the
// tray or after the run, opens at the end of the output, also when the last
// lines reached it while it was hidden; the user's own scrolling while it is
// shown is left alone.
TEST_F(ProgressWindowTest, ShownAgainItOpensAtTheEndOfTheOutput)
{
    auto *memo = child<QPlainTextEdit>("me");
    begin(false);
    for (int line = 1; line <= 150; ++line)
        window->editOutput({OutputEdit::Append, u"line %1"_s.arg(line)});
    EXPECT_TRUE(window->outputText().endsWith(u"line 150"_s));
    QCoreApplication::processEvents();
    QScrollBar *bar = memo->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // The run ends and the window closes itself before its last lines are shown.
    for (int line = 151; line <= 300; ++line)
        window->editOutput({OutputEdit::Append, u"line %1"_s.arg(line)});
    window->setEncodingActive(false);
    window->EndEncoding(RunEnding::Completed);
    window->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->outputText().endsWith(u"line 300"_s));

    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        window->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->value(), bar->maximum());
        // The last line is in sight.
        const QRect last = memo->cursorRect(QTextCursor(memo->document()->lastBlock()));
        EXPECT_GE(last.top(), 0);
        EXPECT_LE(last.bottom(), memo->viewport()->height());
        // Scrolled up by the user, hidden to the tray, shown again: at the end again.
        bar->setValue(0);
        window->hide();
        QCoreApplication::processEvents();
    }
}

// Not a check: pictures of the window with one file at a time and with three
// at once, for a person to look at. Run with --gtest_also_run_disabled_tests;
// the folder comes from SONWICK_SCREENSHOT_DIR (default: the temporary folder).
TEST_F(ProgressWindowTest, DISABLED_WriteScreenshots)
{
    const QString folder = qEnvironmentVariableIsSet("SONWICK_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("SONWICK_SCREENSHOT_DIR")
                               : QDir::tempPath();
    const auto output = [this](const QString &file) {
        window->editOutput({OutputEdit::Append, u"LAME 3.100 64bits (http://lame.sf.net)"_s});
        window->editOutput(
            {OutputEdit::Append, u"Encoding "_s + file + u" to "_s + file.chopped(4) + u".mp3"_s});
        window->editOutput({OutputEdit::Append, u"   400/767   (52%)|    0:00/    0:01|"_s});
    };
    begin(false);
    output(u"Track 01.wav"_s);
    window->SetFileProgress(52);
    window->SetTotalProgress(17);
    window->setTimeLeft(83);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath(u"progress-one.png"_s)));

    begin(true);
    output(u"Track 01.wav"_s);
    const char *names[] = {"Track 01.wav", "Live recording (encore).wav", "Track 03.mp3"};
    for (int fileNo = 1; fileNo <= 3; ++fileNo)
        window->taskStarted(fileNo, QString::fromLatin1(names[fileNo - 1]));
    window->taskProgressChanged(1, 88);
    window->taskProgressChanged(2, 35);
    window->SetTotalProgress(41);
    window->setTimeLeft(3725);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath(u"progress-three.png"_s)));
}

// Not a check: a picture of the window during a real run of the real lame,
// two files at once, taken when both rows have moved. Run as the one above.
TEST_F(RunWindowsTest, DISABLED_WriteScreenshotOfARealRunOfTwoAtOnce)
{
    const QString folder = qEnvironmentVariableIsSet("SONWICK_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("SONWICK_SCREENSHOT_DIR")
                               : QDir::tempPath();
    mainWindow->setLameExe(u"/usr/bin/lame"_s);
    for (const char *name : {"Track 01.wav", "Track 02.wav", "Track 03.wav", "Track 04.wav"}) {
        const QString path = env->filePath(u"in/"_s + QString::fromLatin1(name));
        writeFile(path, makeWav(40));
        mainWindow->fileList()->AddFiles({path});
    }
    // A folder where its output belongs: this file fails.
    writeFile(env->filePath(u"in/Broken.mp3/keep"_s), "x");
    check("chOverwrite")->setChecked(true);
    const QString broken = env->filePath(u"in/Broken.wav"_s);
    writeFile(broken, makeWav(1));
    mainWindow->fileList()->AddFiles({broken});
    childOf<QComboBox>(*mainWindow, "cbSimultaneousEncodings")->setCurrentIndex(2);
    mainAction("actEncode")->trigger();
    auto *rows = childOf<TTaskRows>(progress(), "pnTasks");
    const auto moved = [rows](int fileNo) {
        return rows->gauge(fileNo) && rows->gauge(fileNo)->progress() >= 20;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return moved(1) && moved(2); }, 60000));
    EXPECT_TRUE(progress().grab().save(QDir(folder).filePath(u"progress-real-two.png"_s)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !windows->run().isActive(); }, 120000));
    QTest::qWait(300); // the output area and the layout catch up
    EXPECT_TRUE(progress().grab().save(QDir(folder).filePath(u"progress-real-two-done.png"_s)));
    mainWindow->resize(900, 500);
    mainWindow->show();
    QTest::qWait(100);
    EXPECT_TRUE(mainWindow->grab().save(QDir(folder).filePath(u"file-list-after-real-run.png"_s)));
}

// The run hands the setting and the engine's signals to the window: several
// files at once give the parallel layout, one at a time (or a single file)
// the usual one.
TEST_F(RunWindowsTest, SimultaneousEncodingsChooseTheProgressLayout)
{
    addInput(u"a.wav"_s, {u"write-output"_s, u"hang"_s});
    addInput(u"b.wav"_s, {u"write-output"_s, u"hang"_s});
    auto *setting = childOf<QComboBox>(*mainWindow, "cbSimultaneousEncodings");
    struct Case
    {
        int setting;
        bool bothSelected;
        bool parallel;
    };
    const Case cases[] = {{3, true, true}, {1, true, false}, {3, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        setting->setCurrentIndex(c.setting);
        mainWindow->fileList()->setSelected(1, c.bothSelected);
        mainAction("actEncode")->trigger();
        ASSERT_TRUE(windows->run().isActive());
        EXPECT_EQ(progress().parallelLayout(), c.parallel);

        JobEngine &engine = windows->run().engine();
        emit engine.taskStarted(99, u"other.wav"_s);
        emit engine.taskProgressChanged(99, 30);
        auto *rows = childOf<TTaskRows>(progress(), "pnTasks");
        EXPECT_EQ(rows->gauge(99) != nullptr, c.parallel);
        emit engine.taskFinished(99);
        EXPECT_EQ(rows->gauge(99), nullptr);
        emit engine.timeLeftChanged(42);
        EXPECT_EQ(childOf<QLabel>(progress(), "lblTimeLeft")->text(), u"Time left : 0:42"_s);

        engine.abort();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !windows->run().isActive(); }, 15000));
        EXPECT_FALSE(childOf<QLabel>(progress(), "lblTimeLeft")->isVisible());
    }
    EXPECT_EQ(SimultaneousFiles(0), std::max(1, QThread::idealThreadCount()));
    EXPECT_EQ(SimultaneousFiles(5), 5);
}

} // namespace sonwick::test
