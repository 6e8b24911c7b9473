#include "run_windows_fixture.h"

#include "support/fake_encoder.h"
#include "support/wav.h"
#include "ui/controls/button_ex.h"
#include "ui/controls/gauge.h"
#include "ui/controls/tray_icon.h"
#include "ui/main_window/settings_files.h"
#include "ui/run/main_window_lock.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

const QString kSeparator56(56, u'/');

// Runs `react` from the event loop each time the watched window is shown.
class ShowWatcher : public QObject
{
public:
    ShowWatcher(QWidget &window, std::function<void()> react) : m_react(std::move(react))
    {
        window.installEventFilter(this);
    }
    int shows = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ++shows;
            QMetaObject::invokeMethod(
                this, [this] { m_react(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_react;
};

QStringList linesOf(const QString &text)
{
    return text.split(u'\n');
}

} // namespace

// Two files through the window: the output, the per-file captions, both
// gauges, and the main window held still (and open) while the run is active.
TEST_F(RunWindowsTest, TwoFilesRunThroughTheProgressWindow)
{
    const QStringList script = {u"lame-progress 4"_s, u"write-output"_s, u"exit 0"_s};
    addInput(u"one.wav"_s, script);
    addInput(u"two.wav"_s, script);
    mainWindow->show();

    auto *pbFile = childOf<TGauge>(progress(), "pbFile");
    auto *pbTotal = childOf<TGauge>(progress(), "pbTotal");
    QStringList titles;
    QObject::connect(&progress(), &QWidget::windowTitleChanged, &progress(),
                     [&titles](const QString &title) { titles << title; });
    // What the gauge shows right after each total the run reported.
    QList<int> totals;
    QObject::connect(&windows->run().engine(), &JobEngine::totalProgressChanged, &progress(),
                     [&totals, pbTotal] { totals << pbTotal->progress(); });
    bool heldStill = false;
    bool closeRefused = false;
    QObject::connect(&windows->run().engine(), &JobEngine::fileStarted, &progress(), [&] {
        heldStill = !mainWindow->pages()->isEnabled() && !mainAction("actEncode")->isEnabled() &&
                    !mainAction("actExit")->isEnabled();
        closeRefused = !mainWindow->close() && !progress().close();
    });

    ASSERT_TRUE(encodeToEnd());

    EXPECT_TRUE(QFileInfo::exists(env->filePath(u"in/one.mp3"_s)));
    EXPECT_TRUE(QFileInfo::exists(env->filePath(u"in/two.mp3"_s)));
    EXPECT_TRUE(titles.contains(u"Encoding... (1 / 2)"_s)) << titles.join(u" | "_s).toStdString();
    EXPECT_TRUE(titles.contains(u"Encoding... (2 / 2)"_s)) << titles.join(u" | "_s).toStdString();
    EXPECT_EQ(progress().windowTitle(), u"Done"_s);

    // The first file fills the first half of the total, the second the rest.
    EXPECT_TRUE(totals.contains(50)) << totals.size();
    EXPECT_TRUE(totals.contains(100));
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
    EXPECT_EQ(pbFile->progress(), 100);
    EXPECT_EQ(pbTotal->progress(), 100);

    // The window shows the last file's output and the summary under it.
    const QStringList shown = linesOf(progress().outputText());
    ASSERT_GE(shown.size(), 4);
    EXPECT_TRUE(progress().outputText().contains(u"(100%)"_s));
    EXPECT_EQ(shown.count(u"OK"_s), 1); // the first file's output and result are gone
    EXPECT_EQ(shown[shown.size() - 5], u"OK"_s);
    EXPECT_EQ(shown[shown.size() - 4], kSeparator56);
    EXPECT_EQ(shown[shown.size() - 3], u"2 encoded, 0 failed, 0 skipped, 0 not run"_s);
    EXPECT_TRUE(shown[shown.size() - 2].startsWith(u"Elapsed time : "_s));
    EXPECT_EQ(shown.last(), u"Done"_s);
    EXPECT_TRUE(QFileInfo::exists(programFolder + u"/last_operation.txt"_s));

    EXPECT_TRUE(heldStill);
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_TRUE(mainWindow->pages()->isEnabled());
    EXPECT_TRUE(mainAction("actEncode")->isEnabled());
    EXPECT_TRUE(mainAction("actExit")->isEnabled());
    // Not closed automatically: the window stays with the output.
    EXPECT_TRUE(progress().isVisible());
    EXPECT_EQ(progress().actAbort()->text(), u"Close"_s);
}

// Abort ends a running encoder at once (it would never end by itself),
// deletes its partial output, runs nothing more, and leaves the window open
// even when it would close itself and the program should close afterwards.
TEST_F(RunWindowsTest, AbortStopsTheEncoderAndDeletesItsPartialOutput)
{
    autoCloseProgressWindow = true;
    check("chClose")->setChecked(true);
    addInput(u"one.wav"_s, {u"write-output"_s, u"lame-progress 2"_s, u"hang"_s});
    addInput(u"two.wav"_s, {u"write-output"_s, u"exit 0"_s});
    mainWindow->show();
    const QString output = env->filePath(u"in/one.mp3"_s);

    mainAction("actEncode")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !unfinishedOutputs(env->filePath(u"in"_s)).isEmpty() &&
                   progress().outputText().contains(u"(100%)"_s);
        },
        30000));

    // While the encoder runs, neither Esc nor the close button closes the window.
    EXPECT_EQ(progress().findChild<QAction *>(u"actEsc"_s)->shortcut(), QKeySequence(Qt::Key_Escape));
    progress().findChild<QAction *>(u"actEsc"_s)->trigger();
    EXPECT_FALSE(progress().close());
    EXPECT_TRUE(progress().isVisible());

    auto *btnAbort = childOf<QAbstractButton>(progress(), "btnAbort");
    EXPECT_EQ(btnAbort->text(), u"Abort"_s);
    btnAbort->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !windows->run().isActive(); }, 15000));

    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_TRUE(unfinishedOutputs(env->filePath(u"in"_s)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(env->filePath(u"in/two.mp3"_s)));
    EXPECT_EQ(progress().windowTitle(), u"Operation aborted by user!"_s);
    // Nothing was done: the total gauge says so.
    EXPECT_EQ(childOf<TGauge>(progress(), "pbTotal")->progress(), 0);
    EXPECT_TRUE(
        linesOf(progress().outputText()).contains(u"0 encoded, 0 failed, 0 skipped, 1 aborted, 1 not run"_s));
    EXPECT_EQ(linesOf(progress().outputText()).last(), u"Operation aborted by user!"_s);
    EXPECT_TRUE(progress().isVisible());
    EXPECT_TRUE(mainWindow->isVisible());

    // After the run the same button reads Close and closes the window.
    EXPECT_EQ(btnAbort->text(), u"Close"_s);
    btnAbort->click();
    EXPECT_FALSE(progress().isVisible());
}

// "Abort after current file" finishes the file being encoded, runs no more,
// turns its caption red as an acknowledgement and keeps the window open; the
// caption and the total gauge say that the run was stopped half-way.
TEST_F(RunWindowsTest, AbortAfterCurrentFinishesTheFileThenStops)
{
    autoCloseProgressWindow = true;
    addInput(u"one.wav"_s, {u"lame-progress 2"_s, u"write-output"_s, u"exit 0"_s});
    addInput(u"two.wav"_s, {u"write-output"_s, u"exit 0"_s});
    auto *btnAbortA = childOf<TButtonEx>(progress(), "btnAbortA");
    QColor captionWhilePressed;
    QObject::connect(&windows->run().engine(), &JobEngine::fileStarted, &progress(), [&](int fileNo) {
        if (fileNo != 1)
            return;
        btnAbortA->click();
        captionWhilePressed = btnAbortA->normalFontColor();
    });

    ASSERT_TRUE(encodeToEnd());

    EXPECT_TRUE(QFileInfo::exists(env->filePath(u"in/one.mp3"_s)));
    EXPECT_FALSE(QFileInfo::exists(env->filePath(u"in/two.mp3"_s)));
    EXPECT_EQ(captionWhilePressed, QColor(255, 0, 0));
    EXPECT_EQ(linesOf(progress().outputText()).last(), u"Operation aborted by user!"_s);
    EXPECT_TRUE(linesOf(progress().outputText()).contains(u"1 encoded, 0 failed, 0 skipped, 1 not run"_s));
    EXPECT_EQ(progress().windowTitle(), u"Operation aborted by user!"_s);
    EXPECT_EQ(childOf<TGauge>(progress(), "pbTotal")->progress(), 50);
    EXPECT_TRUE(progress().isVisible());
    EXPECT_FALSE(progress().actAbortA()->isVisible());

    // The next run starts with the caption in its normal colour again.
    mainWindow->fileList()->setSelected(1, false);
    QFile::remove(env->filePath(u"in/one.mp3"_s));
    ASSERT_TRUE(encodeToEnd());
    EXPECT_NE(btnAbortA->normalFontColor(), QColor(255, 0, 0));
}

// What the window offers for a run: "Abort after current file" only with
// more than one file, and the gauges hidden while a file is decoded.
TEST_F(RunWindowsTest, AbortAfterCurrentAndGaugesFollowTheRun)
{
    struct Case
    {
        QStringList files;
        bool offersAbortAfterCurrent;
        bool showsGauges;
    };
    const Case cases[] = {
        {{u"one.wav"_s}, false, true},
        {{u"one.wav"_s, u"two.wav"_s}, true, true},
        {{u"one.mp3"_s}, false, false},
    };
    for (const Case &c : cases) {
        mainWindow->fileList()->clear();
        for (const QString &file : c.files)
            addInput(file, {u"write-output"_s, u"exit 0"_s});
        bool offered = !c.offersAbortAfterCurrent;
        bool gauges = !c.showsGauges;
        auto connection =
            QObject::connect(&windows->run().engine(), &JobEngine::fileStarted, &progress(), [&] {
                offered = progress().actAbortA()->isVisible();
                gauges = childOf<QWidget>(progress(), "Panel2")->isVisibleTo(&progress());
            });
        ASSERT_TRUE(encodeToEnd());
        QObject::disconnect(connection);
        EXPECT_EQ(offered, c.offersAbortAfterCurrent) << c.files.join(u',').toStdString();
        EXPECT_EQ(gauges, c.showsGauges) << c.files.join(u',').toStdString();
        QDir(env->filePath(u"in"_s)).removeRecursively();
    }
}

// A complete run hides the window when the user wants that; otherwise the
// output stays on screen.
TEST_F(RunWindowsTest, CompleteRunHidesTheWindowOnlyWhenAutoCloseIsOn)
{
    for (const bool autoClose : {true, false}) {
        autoCloseProgressWindow = autoClose;
        mainWindow->fileList()->clear();
        addInput(u"one.wav"_s, {u"write-output"_s, u"exit 0"_s});
        check("chOverwrite")->setChecked(true);
        ASSERT_TRUE(encodeToEnd());
        EXPECT_EQ(progress().isVisible(), !autoClose) << autoClose;
    }
}

// A failed file opens the error-log window with its entry, which names the
// file and what the encoder said; a missing input adds an entry of its own
// before the encoder's failure. The progress window stays open to show the
// encoder's output even when it would close by itself.
TEST_F(RunWindowsTest, FailedFileOpensTheErrorLogWithItsEntry)
{
    autoCloseProgressWindow = true;
    struct Case
    {
        bool inputMissing;
        int entries;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        mainWindow->fileList()->clear();
        errors().hide();
        const QString input = addInput(u"bad.wav"_s, {u"err cannot read input\\n"_s, u"exit 1"_s});
        if (c.inputMissing)
            QFile::remove(input);
        ASSERT_TRUE(encodeToEnd());

        EXPECT_TRUE(errors().isVisible());
        EXPECT_EQ(windows->errorLog().ErrorCount(), c.entries);
        const QStringList lines = linesOf(errors().text());
        // A missing file's entry has one message line, the failure's five.
        ASSERT_EQ(lines.size(), c.inputMissing ? 14 : 9) << errors().text().toStdString();
        const QStringList entry = lines.mid(lines.size() - 9);
        EXPECT_TRUE(QRegularExpression(u"^\\(.+, .+\\)$"_s).match(entry[0]).hasMatch())
            << entry[0].toStdString();
        EXPECT_EQ(entry.mid(1),
                  (QStringList{u"Module:  Main"_s, u"Functions:  Encoding"_s, u"Error!"_s,
                               u"Returned value :1"_s, u"Input file : "_s + input, u"Encoder output :"_s,
                               u"cannot read input"_s, QString(49, u'/')}));
        EXPECT_TRUE(progress().isVisible());
        if (c.inputMissing) {
            EXPECT_EQ(lines[3], u"File \"%1\" does not exists!"_s.arg(input));
        }
        EXPECT_EQ(linesOf(progress().outputText()).contains(u"Error!"_s), true);
        QDir(env->filePath(u"in"_s)).removeRecursively();
    }
}

// A run that an error stopped (here: no encoder to start) does not say
// "Done", neither in the window's run nor in the batch window.
TEST_F(RunWindowsTest, RunStoppedByAnErrorSaysSoInsteadOfDone)
{
    const QString missing = env->filePath(u"no-lame"_s);
    const QString stopped = u"Operation stopped by an error!"_s;
    addInput(u"one.wav"_s, {u"exit 0"_s});
    mainWindow->setLameExe(missing);
    ASSERT_TRUE(encodeToEnd());
    EXPECT_EQ(progress().windowTitle(), stopped);
    QStringList shown = linesOf(progress().outputText());
    EXPECT_TRUE(shown.contains(u"Could not find file "_s + missing)) << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.last(), stopped);

    const QString input = env->filePath(u"batch/song.wav"_s);
    writeFile(input, tinyAudioFor(input));
    BatchJobOptions options;
    options.encoderPath = missing;
    options.fileIn = input;
    options.saveErrorLog = false;
    EXPECT_EQ(windows->runBatch(options), 1);
    shown = linesOf(progress().outputText());
    EXPECT_EQ(shown.last(), stopped) << shown.join(u'\n').toStdString();
}

// The overwrite question: each answer, given by button, Esc or by closing
// the window, decides which existing outputs are replaced.
TEST_F(RunWindowsTest, OverwriteQuestionAnswersDecideWhichFilesAreReplaced)
{
    struct Case
    {
        const char *label;
        std::function<void(TFormQuery &)> answer;
        int files;
        int questions;
        bool replaced;
    };
    const auto press = [](const char *name) {
        return [name](TFormQuery &form) {
            form.findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
        };
    };
    const Case cases[] = {
        {"Yes", press("btnYes"), 1, 1, true},
        {"No", press("btnNo"), 1, 1, false},
        {"Esc",
         [](TFormQuery &form) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&form, &escape);
         },
         1, 1, false},
        {"closed", [](TFormQuery &form) { form.close(); }, 1, 1, false},
        {"Yes to All", press("btnYesToAll"), 2, 1, true},
        {"No to All", press("btnNoToAll"), 2, 1, false},
    };
    check("chOverwrite")->setChecked(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        mainWindow->fileList()->clear();
        QStringList outputs;
        for (int i = 0; i < c.files; ++i) {
            const QString input = addInput(u"song%1.wav"_s.arg(i), {u"write-output 10"_s, u"exit 0"_s});
            outputs << input.chopped(4) + u".mp3"_s;
            writeFile(outputs.last(), "old");
        }
        QString asked;
        ShowWatcher watcher(query(), [&] {
            asked = childOf<QLabel>(query(), "lblText")->text();
            c.answer(query());
        });
        ASSERT_TRUE(encodeToEnd());

        EXPECT_EQ(watcher.shows, c.questions);
        EXPECT_EQ(asked, u"File \"%1\" already exists!\nDo you wish to overwrite it?"_s.arg(outputs.first()));
        EXPECT_EQ(query().windowTitle(), u"Sonwick 1.0"_s);
        for (const QString &output : outputs)
            EXPECT_EQ(readFile(output).size(), c.replaced ? 10 : 3) << output.toStdString();
        QDir(env->filePath(u"in"_s)).removeRecursively();
    }
}

// Abort while the overwrite question is open: the progress window is not
// blocked by the question, and Abort closes it and ends the run at once,
// leaving the existing output as it was and running nothing more.
TEST_F(RunWindowsTest, AbortWhileTheOverwriteQuestionIsOpenEndsTheRunAtOnce)
{
    check("chOverwrite")->setChecked(false);
    const QString first = addInput(u"one.wav"_s, {u"write-output 10"_s, u"exit 0"_s});
    addInput(u"two.wav"_s, {u"write-output 10"_s, u"exit 0"_s});
    const QString existing = first.chopped(4) + u".mp3"_s;
    writeFile(existing, "old");
    mainWindow->show();
    bool blockedByQuestion = true;
    bool stillRunning = false;
    ShowWatcher watcher(query(), [&] {
        blockedByQuestion = QApplication::activeModalWidget() != nullptr;
        childOf<QAbstractButton>(progress(), "btnAbort")->click();
        stillRunning = windows->run().isActive();
    });

    mainAction("actEncode")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.shows == 1 && !windows->run().isActive(); }, 15000));

    EXPECT_FALSE(blockedByQuestion);
    EXPECT_FALSE(stillRunning);
    EXPECT_FALSE(query().isVisible());
    EXPECT_EQ(readFile(existing), "old");
    EXPECT_FALSE(QFileInfo::exists(env->filePath(u"in/two.mp3"_s)));
    EXPECT_EQ(progress().windowTitle(), u"Operation aborted by user!"_s);
    EXPECT_EQ(progress().actAbort()->text(), u"Close"_s);
    // An answer arriving late changes nothing.
    childOf<QAbstractButton>(query(), "btnYes")->click();
    QTest::qWait(50);
    EXPECT_EQ(readFile(existing), "old");
    EXPECT_FALSE(windows->run().isActive());
}

// While a run is active nothing may change the list or the settings it
// reads: the commands stay disabled even when the window's own rules would
// enable them, dropped files are refused, and the window does not close.
TEST_F(RunWindowsTest, MainWindowIsHeldStillWhileARunIsActive)
{
    addInput(u"one.wav"_s, {u"out started\\n"_s, u"hang"_s});
    addInput(u"two.wav"_s, {u"exit 0"_s});
    mainWindow->show();
    mainAction("actEncode")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return progress().outputText().contains(u"started"_s); }, 30000));

    // The window's rules run on every selection change.
    mainWindow->fileList()->SelectAll();
    mainWindow->InitActions();
    for (const QString &name : MainWindowLock::lockedActionNames()) {
        if (QAction *command = mainWindow->action(name)) {
            EXPECT_FALSE(command->isEnabled()) << name.toStdString();
        }
    }
    EXPECT_FALSE(mainWindow->pages()->isEnabled());

    const QString dropped = env->filePath(u"dropped.wav"_s);
    writeFile(dropped, tinyAudioFor(dropped));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dropped)});
    const auto dropFile = [&] {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mainWindow.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mainWindow.get(), &drop);
        return enter.isAccepted();
    };
    EXPECT_FALSE(dropFile());
    EXPECT_EQ(mainWindow->fileList()->count(), 2);

    progress().hide();
    EXPECT_FALSE(mainWindow->close());
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_TRUE(progress().isVisible()); // brought back to show why

    progress().actAbort()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !windows->run().isActive(); }, 15000));
    EXPECT_TRUE(mainWindow->pages()->isEnabled());
    for (const char *name :
         {"actEncode", "actExit", "actAddFiles", "actSelectAll", "actLoadPreset", "actSwitchMode"})
        EXPECT_TRUE(mainAction(name)->isEnabled()) << name;
    EXPECT_TRUE(dropFile());
    EXPECT_EQ(mainWindow->fileList()->count(), 3);
    EXPECT_TRUE(mainWindow->close());
}

// The tray: its hint says which file of how many is being worked on;
// minimising hides the progress window too; clicking the tray icon brings it
// back only while a run is active.
TEST_F(RunWindowsTest, TrayFollowsTheRunAndRestoresTheProgressWindow)
{
    addInput(u"one.wav"_s, {u"exit 0"_s});
    addInput(u"two.wav"_s, {u"out started\\n"_s, u"hang"_s});
    TTrayIcon *tray = mainWindow->trayIcon();
    ASSERT_NE(tray, nullptr);
    QStringList hints;
    QObject::connect(&windows->run().engine(), &JobEngine::fileStarted, &progress(),
                     [&] { hints << tray->hint(); });
    mainAction("actEncode")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return progress().outputText().contains(u"started"_s); }, 30000));
    EXPECT_EQ(hints, QStringList({u"Encoding... (1 / 2)"_s, u"Encoding... (2 / 2)"_s}));
    EXPECT_EQ(tray->toolTip(), u"Encoding... (2 / 2)"_s);
    windows->hideProgressWindow();
    EXPECT_FALSE(progress().isVisible());
    windows->showProgressWindow();
    EXPECT_TRUE(progress().isVisible());

    progress().actAbort()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !windows->run().isActive(); }, 15000));
    EXPECT_EQ(tray->hint(), u"Sonwick 1.0"_s);
    progress().hide();
    windows->showProgressWindow();
    EXPECT_FALSE(progress().isVisible());
}

} // namespace sonwick::test

namespace sonwick::test {

// Switches with an open quote are shown at their box and no run starts; the
// chosen LAME priority becomes the encoder's niceness, never a switch.
TEST_F(RunWindowsTest, OpenQuoteRefusesTheRunAndThePriorityIsTheNiceness)
{
    const QString log = env->filePath(u"args.log"_s);
    qputenv("FAKE_ENCODER_LOG", log.toUtf8());
    addInput(u"a.wav"_s, {u"niceness"_s, u"write-output"_s, u"exit 0"_s});
    mainWindow->actSetExpertModeExecute();
    auto *user = childOf<QLineEdit>(*mainWindow, "edUserParams");
    user->setText(u"--tt \"My Song"_s);
    EXPECT_TRUE(user->property("textUnused").toBool());
    EXPECT_FALSE(user->toolTip().isEmpty());
    mainAction("actEncode")->trigger();
    EXPECT_FALSE(windows->run().isActive());
    EXPECT_EQ(windows->errorLog().ErrorCount(), 1);
    EXPECT_TRUE(errors().text().contains(u"unmatched double quote"_s)) << errors().text().toStdString();
    EXPECT_TRUE(readFakeEncoderLog(log).isEmpty());

    user->setText(u"--tt \"My Song\""_s);
    EXPECT_FALSE(user->property("textUnused").toBool());
    childOf<QComboBox>(*mainWindow, "cbPriority")->setCurrentIndex(1); // "1 - Low"
    ASSERT_TRUE(encodeToEnd());
    qunsetenv("FAKE_ENCODER_LOG");
    EXPECT_TRUE(progress().outputText().contains(u"niceness 10"_s)) << progress().outputText().toStdString();
    const QList<QStringList> runs = readFakeEncoderLog(log);
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_FALSE(runs.last().contains(u"--priority"_s));
    EXPECT_TRUE(runs.last().contains(u"My Song"_s));
}

TEST_F(RunWindowsTest, ANewRunForgetsTheRowStatesOfTheLastOne)
{
    addInput(u"a.wav"_s, {u"write-output"_s, u"exit 0"_s});
    FileListModel *files = mainWindow->fileList();
    files->setRunState(0, RowRunState::Failed, u"old reason"_s);
    ASSERT_TRUE(encodeToEnd());
    EXPECT_NE(files->runState(0), RowRunState::Failed);
    EXPECT_NE(files->data(files->index(0, FileListModel::StateColumn), Qt::ToolTipRole).toString(),
              u"old reason"_s);
}

TEST_F(RunWindowsTest, SimultaneousEncodingsOfTheOptionsPageReachTheRun)
{
    auto *list = childOf<QComboBox>(*mainWindow, "cbSimultaneousEncodings");
    EXPECT_EQ(windows->run().currentOptions().simultaneousEncodings, 1); // as before the setting existed
    EXPECT_EQ(list->count(), 17);
    EXPECT_EQ(list->itemText(16), u"16"_s);
    for (const int choice : {0, 3, 16}) {
        list->setCurrentIndex(choice);
        EXPECT_EQ(windows->run().currentOptions().simultaneousEncodings, choice);
    }
}

// A loaded preset that asks for a switch the encoder lacks is told once in
// the error log; the switch stays out of every run.
TEST_F(RunWindowsTest, APresetAskingForAMissingSwitchIsToldOnce)
{
    qputenv("FAKE_ENCODER_VERSION", "3.100");
    const QString lame = env->filePath(u"bin/lame"_s);
    QDir().mkpath(env->filePath(u"bin"_s));
    ASSERT_TRUE(QFile::copy(fakeEncoderPath(), lame));
    const QString preset = env->filePath(u"Tonal.ini"_s);
    writeFile(preset, "[GENERAL]\nMode=Expert\n[EXPERT_ADVANCED]\nUseTonality=1\nTonalityVal=9\n");
    mainWindow->setLameExe(lame);
    mainWindow->settingsFiles().loadLameSettings(preset);
    ASSERT_TRUE(QTest::qWaitFor([this] { return windows->errorLog().ErrorCount() > 0; }, 30000));
    EXPECT_EQ(windows->errorLog().ErrorCount(), 1);
    EXPECT_TRUE(windows->errorLog().text().contains(u"--cwlimit, which LAME 3.100 does not support"_s))
        << windows->errorLog().text().toStdString();
    EXPECT_FALSE(childOf<QWidget>(*mainWindow, "chTonality")->isEnabled());

    const QString log = env->filePath(u"args.log"_s);
    qputenv("FAKE_ENCODER_LOG", log.toUtf8());
    addInput(u"a.wav"_s, {u"write-output"_s, u"exit 0"_s});
    ASSERT_TRUE(encodeToEnd());
    qunsetenv("FAKE_ENCODER_LOG");
    qunsetenv("FAKE_ENCODER_VERSION");
    EXPECT_EQ(windows->errorLog().ErrorCount(), 0) << windows->errorLog().text().toStdString();
    const QList<QStringList> runs = readFakeEncoderLog(log);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_FALSE(runs.first().contains(u"--cwlimit"_s));
}

} // namespace sonwick::test
