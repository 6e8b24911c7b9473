/*
 * Drives JobEngine end to end with a fake encoder. Each input may carry a "<input>.fake" script
 * that tells the fake encoder what to print, write and return, and every encoder call's arguments
 * land in the log named by FAKE_ENCODER_LOG. ScriptedHost answers the overwrite questions and
 * RecordingTagStep stands in for tagging, while the fixture collects captions, gauges and the
 * summary from the engine's signals. Outputs are written to a hidden staged file beside the target
 * and then moved into place, so most tests check both the target and that no staged file is left.
 */
#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "jobs/output_log.h"
#include "jobs_test_support.h"
#include "platform/staged_output.h"
#include "scripted_host.h"
#include "support/fake_encoder.h"
#include "support/temp_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// The encoder writes a hidden file beside the output, never the output itself.
void expectStagedFor(const QString &encoderOutput, const QString &output)
{
    const QFileInfo staged(encoderOutput);
    const QFileInfo target(output);
    EXPECT_EQ(staged.absolutePath(), target.absolutePath());
    EXPECT_TRUE(staged.fileName().startsWith(u'.' + target.fileName() + u'.')) << encoderOutput.toStdString();
    EXPECT_TRUE(StagedOutput::isStagingFile(encoderOutput)) << encoderOutput.toStdString();
}

// The encoder's arguments, with the hidden file it wrote named by the output it stands for.
QStringList asNamed(const QStringList &arguments, const QString &output)
{
    // The last argument is the encoder's output, so it is checked as a staged file for the given
    // target before the list is compared in its named form. An empty list skips the check.
    if (!arguments.isEmpty())
        expectStagedFor(arguments.last(), output);
    return withOutputNamed(arguments);
}

// A folder whose files cannot be deleted: a read-only file system where the
// test may mount one (as root, who may delete anything else), else a folder
// without write permission.
class ReadOnlyFolder
{
public:
    // As root, permissions do not stop deletion, so a tmpfs is mounted, filled while still
    // writable and then remounted read-only; deletion then fails with EROFS. Otherwise the folder
    // keeps only read and execute for its owner, so unlinking fails with EACCES. m_reason holds
    // the matching system text for the expected entry.
    ReadOnlyFolder(const QString &path, const QList<std::pair<QString, QByteArray>> &files) : m_path(path)
    {
        QDir().mkpath(path);
        const QByteArray folder = QFile::encodeName(path);
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                                                "size=1m,mode=0755") == 0;
        for (const auto &[name, bytes] : files)
            writeFile(QDir(path).filePath(name), bytes);
        if (m_mounted) {
            m_readOnly = ::mount("tmpfs", folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
            m_reason = QString::fromLocal8Bit(std::strerror(EROFS));
        } else {
            m_readOnly = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
            m_reason = QString::fromLocal8Bit(std::strerror(EACCES));
        }
    }
    // A detached unmount, or restored write permission, lets the temporary folder above this one
    // be removed afterwards.
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
        else
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // False when the remount or the permission change failed; tests assert it before relying on
    // the folder.
    bool isReadOnly() const { return m_readOnly; }
    // Why a file in it cannot be deleted, in the system's words.
    QString reason() const { return m_reason; }

private:
    QString m_path;
    bool m_mounted = false;
    bool m_readOnly = false;
    QString m_reason;
};

// Checks that each tag call gets the staged file for its output, and records "<output>
// <fileNo>/<fileCount>". It reports failure for outputs whose names start with failFor, and also
// when the staged file is missing.
class RecordingTagStep : public TagStep
{
public:
    bool tagFile(const QString & /*inputPath*/, const QString &writtenPath, const QString &outputPath,
                 int fileNo, int fileCount) override
    {
        expectStagedFor(writtenPath, outputPath);
        calls << u"%1 %2/%3"_s.arg(outputPath).arg(fileNo).arg(fileCount);
        return !QFileInfo(outputPath).fileName().startsWith(failFor) && QFileInfo::exists(writtenPath);
    }
    QStringList calls;
    QString failFor = u"untagged"_s; // the tag cannot be written into these
};

class EngineTest : public ::testing::Test
{
protected:
    // FAKE_ENCODER_LOG is process-wide, so the destructor removes it again. The engine gets the
    // scripted host and the recording tag step, and the default options use the fake encoder and
    // write the last-operation text into the temporary folder. fileStarted adds one entry per
    // started file to m_captions and to m_decodingFlags.
    EngineTest()
    {
        m_log = m_dir.filePath(u"args.log"_s);
        qputenv("FAKE_ENCODER_LOG", QFile::encodeName(m_log));
        m_engine.setHost(&m_host);
        m_engine.setTagStep(&m_tags);
        m_options.encoderPath = fakeEncoderPath();
        m_options.encodingSwitches = {u"-V"_s, u"2"_s};
        m_options.decodingSwitches = {u"--decode"_s};
        m_options.lastOperationPath = m_dir.filePath(u"last_operation.txt"_s);
        QObject::connect(&m_engine, &JobEngine::fileStarted,
                         [this](int, const QString &status, bool decoding, const QString &) {
                             m_captions << status;
                             m_decodingFlags << decoding;
                         });
        QObject::connect(&m_engine, &JobEngine::totalProgressChanged, [this](int p) { m_totals << p; });
        QObject::connect(&m_engine, &JobEngine::fileProgressChanged, [this](int p) { m_fileProgress << p; });
        QObject::connect(&m_engine, &JobEngine::captionChanged,
                         [this](const QString &c) { m_endCaption = c; });
        QObject::connect(&m_engine, &JobEngine::runFinished, [this](const RunSummary &s) { m_summary = s; });
    }
    ~EngineTest() override { qunsetenv("FAKE_ENCODER_LOG"); }

    // A listed input; script lines (if any) become its fake encoder script.
    QString addFile(const QString &name, const QStringList &script = {})
    {
        const QString path = m_dir.filePath(name);
        writeFile(path, tinyAudioFor(name));
        if (!script.isEmpty())
            writeFakeScript(path + u".fake"_s, script);
        EXPECT_TRUE(m_files.AddToList(path)) << name.toStdString();
        return path;
    }

    // The run takes the selected rows, and the wait uses waitFor's own timeout.
    void run()
    {
        ASSERT_TRUE(m_engine.startRun(SelectedRunInputs(m_files), m_options));
        ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }));
    }

    QStringList results() const
    {
        QStringList values;
        for (const FileListRow &row : m_files.rows())
            values << row.result;
        return values;
    }

    QStringList files() const
    {
        QStringList values;
        for (const FileListRow &row : m_files.rows())
            values << row.file;
        return values;
    }

    // The input file of every encoder run, by name.
    QStringList encodedInputs() const
    {
        QStringList names;
        for (const QStringList &args : readFakeEncoderLog(m_log))
            names << QFileInfo(args.value(args.size() - 2)).fileName();
        return names;
    }

    QTemporaryDir m_dir;
    QString m_log;
    FileListModel m_files;
    ErrorLog m_errors;
    JobEngine m_engine{&m_errors};
    // The recorder refers to m_files and m_engine, so both must stay declared above it; the same
    // holds for m_engine and m_errors.
    RunRecorder m_recorder{m_files, m_engine};
    ScriptedHost m_host;
    RecordingTagStep m_tags;
    JobOptions m_options;
    QStringList m_captions;
    QList<bool> m_decodingFlags;
    QList<int> m_totals;
    QList<int> m_fileProgress;
    QString m_endCaption;
    std::optional<RunSummary> m_summary;
};

} // namespace

TEST_F(EngineTest, EncodesAndDecodesEachSelectedRowAndSummarises)
{
    const QString wav = addFile(u"one.wav"_s);
    const QString mp3 = addFile(u"two.mp3"_s);
    const QString aif = addFile(u"three.aif"_s);
    addFile(u"unselected.wav"_s);
    // Row 3 is unselected, so only three files run and its result stays empty.
    m_files.setSelected(3, false);
    run();

    const auto runs = readFakeEncoderLog(m_log);
    ASSERT_EQ(runs.size(), 3);
    // A WAV or AIFF becomes an MP3 and an MP3 becomes a WAV, each in the input's folder.
    const QString outputs[] = {m_dir.filePath(u"one.mp3"_s), m_dir.filePath(u"two.wav"_s),
                               m_dir.filePath(u"three.mp3"_s)};
    // Encoding calls get "--nohist" before the encoding switches, while decoding calls get only
    // the decoding switches. Input and output come last in both.
    EXPECT_EQ(asNamed(runs[0], outputs[0]), (QStringList{u"--nohist"_s, u"-V"_s, u"2"_s, wav, outputs[0]}));
    EXPECT_EQ(asNamed(runs[1], outputs[1]), (QStringList{u"--decode"_s, mp3, outputs[1]}));
    EXPECT_EQ(asNamed(runs[2], outputs[2]), (QStringList{u"--nohist"_s, u"-V"_s, u"2"_s, aif, outputs[2]}));
    // Every output holds 4096 bytes, which is what the fake encoder writes for an input without a
    // script.
    for (const QString &output : outputs)
        EXPECT_EQ(readFile(output).size(), 4096) << output.toStdString();
    EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
    // Each caption carries the file's number and the run's total, with "Decoding" for the MP3.
    EXPECT_EQ(m_captions,
              (QStringList{u"Encoding... (1 / 3)"_s, u"Decoding... (2 / 3)"_s, u"Encoding... (3 / 3)"_s}));
    EXPECT_EQ(m_decodingFlags, (QList<bool>{false, true, false}));
    EXPECT_EQ(results(), (QStringList{u"0"_s, u"0"_s, u"0"_s, QString()}));
    EXPECT_EQ(m_errors.ErrorCount(), 0);

    // The run ends with the last file's "OK", a separator of 56 slashes, the counts, the elapsed
    // time and "Done". Encoded and decoded files are counted separately.
    const QStringList display = m_engine.displayLines();
    ASSERT_GE(display.size(), 5);
    EXPECT_EQ(display.at(display.size() - 5), u"OK"_s);
    EXPECT_EQ(display.at(display.size() - 4), QString(56, u'/'));
    EXPECT_EQ(display.at(display.size() - 3), u"2 encoded, 1 decoded, 0 failed, 0 skipped, 0 not run"_s);
    EXPECT_TRUE(display.at(display.size() - 2).startsWith(u"Elapsed time : 00:"_s))
        << display.at(display.size() - 2).toStdString();
    EXPECT_EQ(display.last(), u"Done"_s);
    // The last-operation file holds the display joined by newlines, with one final newline.
    EXPECT_EQ(readFile(m_options.lastOperationPath), (display.join(u'\n') + u'\n').toUtf8());
    EXPECT_EQ(m_endCaption, u"Done"_s);

    ASSERT_TRUE(m_summary);
    EXPECT_FALSE(m_summary->aborted);
    EXPECT_TRUE(m_summary->hideProgressWindow);
    EXPECT_FALSE(m_summary->showErrorLog);
    EXPECT_FALSE(m_summary->closeApplication);
    EXPECT_FALSE(m_engine.isEncodingActive());
    // After the run no file is current, so the number is back to 0.
    EXPECT_EQ(m_engine.currentFileNo(), 0);
}

TEST_F(EngineTest, ViewsFollowingTheEditsShowTheEnginesBoundedText)
{
    m_options.addTag = true;
    // The backslash sequences reach the fake encoder as text. The check that "a" is gone relies on
    // them becoming separate lines.
    addFile(u"first.wav"_s, {u"err a\\nb\\n"_s, u"lame-progress 4"_s, u"write-output"_s, u"exit 0"_s});
    // More lines than the text keeps: the first ones scroll out, the result lines stay.
    addFile(u"chatty.wav"_s,
            {u"repeat 10050 line\\n"_s, u"lame-progress 3"_s, u"write-output"_s, u"exit 0"_s});
    // A separate OutputLog rebuilt only from displayEdited. Ending equal to the engine's lines
    // shows that the edits alone reproduce the bounded text.
    OutputLog view;
    int edits = 0;
    QObject::connect(&m_engine, &JobEngine::displayEdited, [&](const OutputEdit &edit) {
        view.apply(edit);
        ++edits;
    });
    run();

    const QStringList display = m_engine.displayLines();
    EXPECT_EQ(view.lines(), display);
    // The text is capped at OutputLog::MaxLines. With over ten thousand lines from the second
    // file, the oldest lines, including all of the first file's, have scrolled out.
    ASSERT_EQ(display.size(), OutputLog::MaxLines);
    EXPECT_EQ(display.first(), u"line"_s);
    EXPECT_FALSE(display.contains(u"a"_s)); // the first file's output was wiped
    EXPECT_TRUE(display.contains(u"Adding ID3v2 Tag... OK"_s));
    EXPECT_EQ(display.last(), u"Done"_s);
    EXPECT_EQ(readFile(m_options.lastOperationPath), (display.join(u'\n') + u'\n').toUtf8());
    // Each of the 10050 repeated lines produces at least one edit.
    EXPECT_GT(edits, 10050);
}

TEST_F(EngineTest, TotalGaugeFollowsFilesAndPercentages)
{
    // Three files, each reporting 0, 50 and 100 percent, far enough apart
    // to be read one at a time.
    const QStringList script{u"err  1/9 ( 0%)|\\r"_s,  u"sleep 50"_s, u"err  5/9 (50%)|\\r"_s, u"sleep 50"_s,
                             u"err  9/9 (100%)|\\n"_s, u"exit 0"_s};
    addFile(u"a.wav"_s, script);
    addFile(u"b.wav"_s, script);
    addFile(u"c.wav"_s, script);
    run();
    // The expected list matches each of the three files counting for 33 points. For example, 50
    // percent of the second gives 33 + 16 = 49, 100 percent of the third gives 66 + 33 = 99, and
    // the end of the run gives 100.
    EXPECT_EQ(m_totals, (QList<int>{0, 16, 33, 33, 49, 66, 66, 82, 99, 100}));
    EXPECT_EQ(m_fileProgress.last(), 100);
}

TEST_F(EngineTest, FailedFileIsLoggedKeptAndTheRunGoesOn)
{
    m_options.deleteInput = true;
    m_options.removeFromList = true;
    m_options.addTag = true;
    const QString good = addFile(u"good.wav"_s);
    // The bad file writes ten bytes of output and then exits with 3, so a partial output exists
    // when it fails.
    const QString bad = addFile(u"bad.wav"_s, {u"write-output 10"_s, u"err oops\\n"_s, u"exit 3"_s});
    const QString after = addFile(u"after.wav"_s);
    run();

    // A failed file does not stop the run: the file after it is still encoded.
    EXPECT_EQ(encodedInputs(), (QStringList{u"good.wav"_s, u"bad.wav"_s, u"after.wav"_s}));
    EXPECT_EQ(files(), QStringList{u"bad.wav"_s}); // the successful rows left the list
    EXPECT_EQ(results(), QStringList{u"3"_s});
    EXPECT_TRUE(QFileInfo::exists(bad));                           // failed input kept
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(u"bad.mp3"_s))); // its unfinished output is not
    EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(good)); // successful inputs deleted
    EXPECT_FALSE(QFileInfo::exists(after));
    // Tags are written only for successes, each with its place among the three files.
    EXPECT_EQ(m_tags.calls, (QStringList{m_dir.filePath(u"good.mp3"_s) + u" 1/3"_s,
                                         m_dir.filePath(u"after.mp3"_s) + u" 3/3"_s}));

    EXPECT_EQ(m_errors.ErrorCount(), 1);
    const QStringList entry = m_errors.lines();
    // An entry is nine lines: a parenthesised timestamp, module, function, "Error!", the exit
    // code, the input, a heading, the encoder's output (here one line) and a separator of 49
    // slashes.
    ASSERT_EQ(entry.size(), 9);
    EXPECT_TRUE(entry[0].startsWith(u'(') && entry[0].endsWith(u')') && entry[0].contains(u", "_s));
    EXPECT_EQ(entry.mid(1),
              (QStringList{u"Module:  Main"_s, u"Functions:  Encoding"_s, u"Error!"_s, u"Returned value :3"_s,
                           u"Input file : "_s + bad, u"Encoder output :"_s, u"oops"_s, QString(49, u'/')}));
    ASSERT_TRUE(m_summary);
    EXPECT_TRUE(m_summary->showErrorLog);
    // The output of the failed run stays on screen even with auto-close on.
    EXPECT_FALSE(m_summary->hideProgressWindow);
}

// Two files failing for different reasons give two entries that say which
// file and what the encoder said, without its progress lines.
TEST_F(EngineTest, FailureEntriesNameTheFileAndTheEncodersLastLines)
{
    // The script stays beside the removed input, so the fake encoder still prints these lines and
    // exits with 255.
    const QString missing = addFile(
        u"missing.wav"_s,
        {u"err System error.\\nCould not find \"missing.wav\".\\nCan't init infile 'missing.wav'\\n"_s,
         u"exit 255"_s});
    QFile::remove(missing);
    const QString broken = addFile(u"broken.wav"_s, {u"err header\\n"_s, u"err one\\ntwo\\nthree\\nfour\\n"_s,
                                                     u"err  5/9 (50%)|\\r"_s, u"exit 255"_s});
    run();

    const QStringList lines = m_errors.lines();
    // Finds an entry by its input line and returns six lines, starting from the "Error!" two lines
    // above it, or nothing when the line is missing.
    const auto entryAfter = [&lines](const QString &inputLine) {
        const qsizetype at = lines.indexOf(inputLine);
        return at < 0 ? QStringList() : lines.mid(at - 2, 6);
    };
    EXPECT_EQ(entryAfter(u"Input file : "_s + missing),
              (QStringList{u"Error!"_s, u"Returned value :255"_s, u"Input file : "_s + missing,
                           u"Encoder output :"_s, u"System error."_s, u"Could not find \"missing.wav\"."_s}));
    // The third output line lies further down the entry than the six-line slice reaches.
    EXPECT_TRUE(lines.contains(u"Can't init infile 'missing.wav'"_s));
    // The last three lines that are not progress lines.
    EXPECT_EQ(entryAfter(u"Input file : "_s + broken).mid(3),
              (QStringList{u"Encoder output :"_s, u"two"_s, u"three"_s}));
    EXPECT_TRUE(lines.contains(u"four"_s));
    // The carriage-return progress line is left out, and so are output lines before the last
    // three, such as "one".
    EXPECT_FALSE(lines.join(u'\n').contains(u"50%"_s));
    EXPECT_FALSE(lines.contains(u"one"_s));
}

TEST_F(EngineTest, ResultLinesAndTagOutcome)
{
    m_options.addTag = true;
    m_options.deleteInput = true;
    addFile(u"tagged.wav"_s);
    addFile(u"decoded.mp3"_s);
    // The recording tag step fails for names starting with "untagged", and an older "untagged.mp3"
    // is already in place.
    const QString untagged = addFile(u"untagged.wav"_s);
    writeFile(m_dir.filePath(u"untagged.mp3"_s), "old");
    m_options.overwrite = true;
    run();
    // Three files run, but the decoded MP3 gives a WAV and gets no tag, so there are two calls.
    EXPECT_EQ(m_tags.calls.size(), 2); // decoded files get no tag
    const QString text = m_engine.displayLines().join(u'\n');
    // A failed tag line still follows the encoder's "OK" and a blank line, and a separator follows
    // it.
    EXPECT_TRUE(text.contains(u"OK\n\nAdding ID3v2 Tag... Error\n////"_s)) << text.toStdString();
    // A file whose tag failed is not kept: the old output and the input stay, the row fails.
    EXPECT_EQ(readFile(m_dir.filePath(u"untagged.mp3"_s)), QByteArray("old"));
    EXPECT_TRUE(QFileInfo::exists(untagged));
    // The untagged file fails with result 1 and one error entry, even though its encoder
    // succeeded.
    EXPECT_EQ(results(), (QStringList{u"0"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(m_errors.ErrorCount(), 1);
    EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
}

TEST_F(EngineTest, TagLineReportsSuccess)
{
    m_options.addTag = true;
    addFile(u"only.wav"_s);
    run();
    const QStringList display = m_engine.displayLines();
    ASSERT_GE(display.size(), 7);
    // Seven lines from the end come the encoder's "OK", a blank line and the tag line, followed by
    // the four closing lines.
    EXPECT_EQ(display.mid(display.size() - 7, 3),
              (QStringList{u"OK"_s, QString(), u"Adding ID3v2 Tag... OK"_s}));
}

TEST_F(EngineTest, MissingInputGivesTwoEntries)
{
    const QString gone = addFile(u"gone.wav"_s, {u"err cannot open\\n"_s, u"exit 1"_s});
    QFile::remove(gone);
    run();
    EXPECT_EQ(encodedInputs(), QStringList{u"gone.wav"_s}); // the encoder still runs
    // A missing input gives one entry of its own and a second for the encoder's exit code 1.
    EXPECT_EQ(m_errors.ErrorCount(), 2);
    const QStringList lines = m_errors.lines();
    EXPECT_TRUE(lines.contains(u"File \"%1\" does not exists!"_s.arg(gone)));
    EXPECT_TRUE(lines.contains(u"Returned value :1"_s));
    EXPECT_EQ(results(), QStringList{u"1"_s});
}

TEST_F(EngineTest, OverwriteAnswers)
{
    using A = OverwriteAnswer;
    // A case is the host's answers in order, whether overwrite is ticked, how many questions are
    // expected, the inputs that reach the encoder and the final results.
    struct Case
    {
        const char *name;
        std::deque<A> answers;
        bool overwrite;
        int questions;
        QStringList encoded;
        QStringList results;
    };
    // In "yes, no, closed", a.wav is encoded, b.wav is skipped and keeps its earlier 7, and Cancel
    // leaves c.wav unrun with an empty result. An answer for all, yes or no, ends the asking for
    // every file after it.
    const Case cases[] = {
        {"yes, no, closed", {A::Yes, A::No, A::Cancel}, false, 3, {u"a.wav"_s}, {u"0"_s, u"7"_s, QString()}},
        {"yes to all",
         {A::YesToAll},
         false,
         1,
         {u"a.wav"_s, u"b.wav"_s, u"c.wav"_s},
         {u"0"_s, u"0"_s, u"0"_s}},
        {"no, then no to all", {A::No, A::NoToAll}, false, 2, {}, {QString(), u"7"_s, QString()}},
        {"no to all", {A::NoToAll}, false, 1, {}, {QString(), u"7"_s, QString()}},
        {"overwrite ticked", {}, true, 0, {u"a.wav"_s, u"b.wav"_s, u"c.wav"_s}, {u"0"_s, u"0"_s, u"0"_s}},
    };
    // Each case runs twice, once with the host answering at once and once with it answering later.
    for (const bool later : {false, true}) {
        for (const Case &c : cases) {
            // Every case gets its own folder, log, list, host and engine, so nothing carries over
            // between cases. Setting FAKE_ENCODER_LOG here replaces the fixture's value.
            QTemporaryDir dir;
            const QString log = dir.filePath(u"args.log"_s);
            qputenv("FAKE_ENCODER_LOG", QFile::encodeName(log));
            FileListModel list;
            // Each name has its WAV in the list and an "old" MP3 waiting at its output, so every
            // file raises the question unless overwrite is ticked.
            for (const char *name : {"a", "b", "c"}) {
                const QString base = dir.filePath(QString::fromUtf8(name));
                writeFile(base + u".wav"_s, tinyAudioFor(u".wav"_s));
                writeFile(base + u".mp3"_s, "old");
                list.AddToList(base + u".wav"_s);
            }
            list.setResult(1, u"7"_s); // a skipped row keeps its earlier result
            ScriptedHost host;
            host.answers = c.answers;
            host.answerLater = later;
            ErrorLog errors;
            JobEngine engine(&errors);
            RunRecorder recorder(list, engine);
            engine.setHost(&host);
            // A copy of the fixture's options, so the encoder and switches match while overwrite
            // varies per case.
            JobOptions options = m_options;
            options.overwrite = c.overwrite;
            bool finished = false;
            QObject::connect(&engine, &JobEngine::runFinished, [&] { finished = true; });
            ASSERT_TRUE(engine.startRun(SelectedRunInputs(list), options));
            ASSERT_TRUE(waitFor([&] { return finished; })) << c.name;

            EXPECT_EQ(host.questions.size(), c.questions) << c.name;
            QStringList encoded;
            for (const QStringList &args : readFakeEncoderLog(log))
                encoded << QFileInfo(args.value(args.size() - 2)).fileName();
            EXPECT_EQ(encoded, c.encoded) << c.name;
            QStringList results;
            for (const FileListRow &row : list.rows())
                results << row.result;
            EXPECT_EQ(results, c.results) << c.name;
            // The first question names a.mp3, in the engine's wording.
            if (!host.questions.isEmpty()) {
                EXPECT_EQ(host.questions.first(),
                          u"File \"%1\" already exists!\nDo you wish to overwrite it?"_s.arg(
                              dir.filePath(u"a.mp3"_s)));
            }
        }
    }
}

TEST_F(EngineTest, SkippedRowKeepsItsNumberInTheCaption)
{
    for (const char *name : {"1", "2", "3", "4", "5"})
        addFile(QString::fromUtf8(name) + u".wav"_s);
    writeFile(m_dir.filePath(u"2.mp3"_s), "old");
    m_host.answers = {OverwriteAnswer::No};
    run();
    // Row 2 is skipped by the No answer, yet the files after it keep their own numbers 3, 4 and 5
    // instead of moving up.
    EXPECT_EQ(m_captions, (QStringList{u"Encoding... (1 / 5)"_s, u"Encoding... (3 / 5)"_s,
                                       u"Encoding... (4 / 5)"_s, u"Encoding... (5 / 5)"_s}));
    EXPECT_EQ(readFile(m_dir.filePath(u"2.mp3"_s)), QByteArray("old"));
}

TEST_F(EngineTest, AbortInTheMiddleOfAFile)
{
    m_options.removeFromList = true;
    m_options.closeApplication = true;
    addFile(u"earlier.wav"_s);
    m_files.setResult(0, u"0"_s); // succeeded in an earlier run
    m_files.setSelected(0, false);
    addFile(u"first.wav"_s);
    // This file writes part of its output, prints a 42 percent line and then hangs until it is
    // killed.
    addFile(u"long.wav"_s, {u"write-output 100"_s, u"err  10/99 (42%)|\\r"_s, u"hang"_s});
    addFile(u"never.wav"_s);
    // The abort is raised from inside the display edit that carries the 42 percent line, so it
    // hits while the encoder runs.
    QObject::connect(&m_engine, &JobEngine::displayEdited, [this](const OutputEdit &edit) {
        if (edit.line.contains(u"(42%)"_s))
            m_engine.abort();
    });
    run();

    EXPECT_EQ(encodedInputs(), (QStringList{u"first.wav"_s, u"long.wav"_s}));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(u"long.mp3"_s))); // partial output removed
    EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(u"first.mp3"_s)));
    // The rows whose files are done leave the list after an abort too; the
    // aborted row says so.
    EXPECT_EQ(files(), (QStringList{u"long.wav"_s, u"never.wav"_s}));
    // After the removal, row 0 is long.wav, aborted with result 1, and row 1 is never.wav, which
    // never ran.
    EXPECT_EQ(results(), (QStringList{u"1"_s, QString()}));
    EXPECT_EQ(m_files.runState(0), RowRunState::Aborted);
    EXPECT_EQ(m_files.data(m_files.index(0, FileListModel::StateColumn)).toString(), u"Aborted"_s);
    EXPECT_EQ(m_files.data(m_files.index(0, FileListModel::StateColumn), Qt::ToolTipRole).toString(),
              u"Operation aborted by user!"_s);
    EXPECT_EQ(m_files.runState(1), RowRunState::None);
    EXPECT_EQ(m_errors.ErrorCount(), 0); // an aborted file is no error
    EXPECT_EQ(m_engine.displayLines().last(), u"Operation aborted by user!"_s);
    EXPECT_EQ(m_engine.displayLines().at(m_engine.displayLines().size() - 2),
              u"1 encoded, 0 failed, 0 skipped, 1 aborted, 1 not run"_s);
    EXPECT_EQ(m_engine.displayLines().at(m_engine.displayLines().size() - 3), QString(56, u'/'));
    EXPECT_EQ(m_endCaption, u"Operation aborted by user!"_s);
    ASSERT_TRUE(m_summary);
    EXPECT_TRUE(m_summary->aborted);
    // Closing the application was asked for, but an abort leaves both the window and the
    // application open.
    EXPECT_FALSE(m_summary->closeApplication);
    EXPECT_FALSE(m_summary->hideProgressWindow);
}

// Abort while the overwrite question waits: the question is withdrawn and
// the run ends at once, without starting the encoder; an answer that comes
// afterwards changes nothing.
TEST_F(EngineTest, AbortWhileTheQuestionIsOpenEndsTheRunAtOnce)
{
    // Held answers keep the question open until heldReply is called.
    m_host.holdAnswer = true;
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "interactive");
        m_files.clear();
        m_summary.reset();
        m_host.withdrawn = 0;
        m_host.questions.clear();
        const QString input = addFile(u"song.wav"_s, {u"write-output 5"_s, u"exit 0"_s});
        addFile(u"next.wav"_s, {u"write-output 5"_s, u"exit 0"_s});
        const QString output = m_dir.filePath(u"song.mp3"_s);
        writeFile(output, "old");
        if (batch) {
            BatchJobOptions options;
            options.encoderPath = fakeEncoderPath();
            options.fileIn = input;
            ASSERT_TRUE(m_engine.startBatch(options));
        } else {
            ASSERT_TRUE(m_engine.startRun(SelectedRunInputs(m_files), m_options));
        }
        // The run is now waiting on the question for song.mp3.
        ASSERT_TRUE(waitFor([this] { return m_host.questions.size() == 1; }));

        m_engine.abort();
        ASSERT_TRUE(m_summary.has_value()); // ended now, not at the next answer
        EXPECT_TRUE(m_summary->aborted);
        // An aborted batch run returns 1, while the window's run returns 0.
        EXPECT_EQ(m_summary->exitCode, batch ? 1 : 0);
        EXPECT_FALSE(m_engine.isEncodingActive());
        // The host is told exactly once that its question was taken back.
        EXPECT_EQ(m_host.withdrawn, 1);
        EXPECT_EQ(m_engine.displayLines().last(), u"Operation aborted by user!"_s);

        m_summary.reset();
        // The late Yes must not end a run again, start the encoder or touch the old output. The
        // encoder log is shared by both passes, so it stays empty only if neither pass started the
        // encoder.
        m_host.heldReply(OverwriteAnswer::Yes);
        QCoreApplication::processEvents();
        EXPECT_FALSE(m_summary.has_value());
        EXPECT_TRUE(readFakeEncoderLog(m_log).isEmpty());
        EXPECT_EQ(readFile(output), QByteArray("old"));
    }
}

TEST_F(EngineTest, AbortAfterCurrentFileFinishesThatFile)
{
    m_options.removeFromList = true;
    m_options.addTag = true;
    m_options.closeApplication = true;
    // The file reports 10 percent and then works for 300 ms more, so the request below arrives
    // while it still runs.
    addFile(u"current.wav"_s, {u"err  1/9 (10%)|\\r"_s, u"sleep 300"_s, u"write-output 10"_s, u"exit 0"_s});
    addFile(u"next.wav"_s);
    addFile(u"last.wav"_s);
    bool offered = false;
    QObject::connect(&m_engine, &JobEngine::runStarted, [&](bool offer) { offered = offer; });
    // Called at every file progress report; the first report comes from current.wav while it still
    // has 300 ms of work left.
    QObject::connect(&m_engine, &JobEngine::fileProgressChanged,
                     [this](int) { m_engine.abortAfterCurrent(); });
    run();

    // There are three rows, so the run offered "abort after current file" when it started.
    EXPECT_TRUE(offered);
    EXPECT_EQ(encodedInputs(), QStringList{u"current.wav"_s});
    EXPECT_EQ(m_tags.calls.size(), 1);
    // The removal step still runs after "abort after current file".
    EXPECT_EQ(files(), (QStringList{u"next.wav"_s, u"last.wav"_s}));
    EXPECT_EQ(m_engine.displayLines().last(), u"Operation aborted by user!"_s);
    EXPECT_EQ(m_endCaption, u"Operation aborted by user!"_s);
    ASSERT_TRUE(m_summary);
    EXPECT_TRUE(m_summary->aborted);
    EXPECT_FALSE(m_summary->hideProgressWindow);
    // Unlike an abort, stopping after the current file keeps the request to close the application.
    EXPECT_TRUE(m_summary->closeApplication);
}

// The end of every run says what became of each file, and after an abort
// neither the caption nor the gauges claim work that was not done.
TEST_F(EngineTest, EndOfRunCountsFilesAndShowsOnlyWorkDone)
{
    // A successful file that reports 10 and 100 percent and writes five bytes.
    const QStringList progressThenOk{u"err  1/9 (10%)|\\r"_s, u"err  9/9 (100%)|\\n"_s, u"write-output 5"_s,
                                     u"exit 0"_s};
    QMetaObject::Connection userAction;
    // "Abort after current file" during the first file, or Abort during the second.
    const auto stopDuringFile = [&](int stopAt) {
        userAction = QObject::connect(&m_engine, &JobEngine::fileStarted, [this, stopAt](int fileNo) {
            if (fileNo != stopAt)
                return;
            // The first file gets abortAfterCurrent at its start. The second gets an abort 200 ms
            // after its start, while its script hangs.
            if (stopAt == 1)
                m_engine.abortAfterCurrent();
            else
                QTimer::singleShot(200, &m_engine, [this] { m_engine.abort(); });
        });
    };
    struct Case
    {
        const char *name;
        std::function<void()> prepare; // the files, and what the user does
        QString counts;
        int errors;
        int total;     // the total gauge at the end
        int fileGauge; // the file gauge at the end; -1: never moved
        bool aborted;
        const char *ending; // the caption and the last line
    };
    // In "every outcome" the four files end encoded, failed, skipped by the No answer, and
    // decoded. "stop after a failing first file" shows that a failed file is still counted and
    // logged when the run stops after it; its file gauge never moves, hence -1.
    const Case cases[] = {
        {"every outcome",
         [&] {
             addFile(u"ok.wav"_s, progressThenOk);
             addFile(u"bad.wav"_s, {u"err no\\n"_s, u"exit 1"_s});
             addFile(u"kept.wav"_s, progressThenOk);
             writeFile(m_dir.filePath(u"kept.mp3"_s), "old");
             m_host.answers = {OverwriteAnswer::No};
             addFile(u"song.mp3"_s, progressThenOk);
         },
         u"1 encoded, 1 decoded, 1 failed, 1 skipped, 0 not run"_s, 1, 75, 100, false, "Done"},
        {"stop after the first file",
         [&] {
             for (const QString &name : {u"x1.wav"_s, u"x2.wav"_s, u"x3.wav"_s})
                 addFile(name, progressThenOk);
             stopDuringFile(1);
         },
         u"1 encoded, 0 failed, 0 skipped, 2 not run"_s, 0, 33, 100, true, "Operation aborted by user!"},
        {"stop after a failing first file",
         [&] {
             addFile(u"y1.wav"_s, {u"err cannot\\n"_s, u"exit 2"_s});
             addFile(u"y2.wav"_s, progressThenOk);
             stopDuringFile(1);
         },
         u"0 encoded, 1 failed, 0 skipped, 1 not run"_s, 1, 0, -1, true, "Operation aborted by user!"},
        {"nothing could be made",
         [&] {
             addFile(u"w1.wav"_s, {u"err cannot\\n"_s, u"exit 2"_s});
             addFile(u"w2.wav"_s, {u"err  1/9 (60%)|\\r"_s, u"err cannot\\n"_s, u"exit 2"_s});
         },
         u"0 encoded, 2 failed, 0 skipped, 0 not run"_s, 2, 0, 60, false, "No file could be processed!"},
        {"abort in the second file",
         [&] {
             addFile(u"z1.wav"_s, progressThenOk);
             addFile(u"z2.wav"_s, {u"write-output 5"_s, u"err  1/9 (10%)|\\r"_s, u"hang"_s});
             addFile(u"z3.wav"_s, progressThenOk);
             stopDuringFile(2);
         },
         u"1 encoded, 0 failed, 0 skipped, 1 aborted, 1 not run"_s, 0, 33, 10, true,
         "Operation aborted by user!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_files.clear();
        m_totals.clear();
        m_fileProgress.clear();
        m_summary.reset();
        c.prepare();
        run();
        // Disconnecting drops this case's stop before the next case prepares. For cases without a
        // stop the empty connection is disconnected, which does nothing.
        QObject::disconnect(userAction);

        const QStringList display = m_engine.displayLines();
        // The counts line is found just after the last separator of 56 slashes.
        const qsizetype separator = display.lastIndexOf(QString(56, u'/'));
        ASSERT_GE(separator, 0);
        EXPECT_EQ(display.value(separator + 1), c.counts);
        ASSERT_TRUE(m_summary);
        EXPECT_EQ(RunCountsText(m_summary->counts), c.counts);
        EXPECT_EQ(m_summary->aborted, c.aborted);
        EXPECT_EQ(m_endCaption, QString::fromUtf8(c.ending));
        EXPECT_EQ(display.last(), QString::fromUtf8(c.ending));
        // A file that ran to its end and failed is logged, even when the user
        // asked to stop after it.
        EXPECT_EQ(m_errors.ErrorCount(), c.errors);
        ASSERT_FALSE(m_totals.isEmpty());
        EXPECT_EQ(m_totals.last(), c.total);
        // value() gives -1 when the file gauge never reported anything.
        EXPECT_EQ(m_fileProgress.value(m_fileProgress.size() - 1, -1), c.fileGauge);
    }
}

TEST_F(EngineTest, SingleRowOffersNoAbortAfterCurrent)
{
    addFile(u"solo.wav"_s);
    std::optional<bool> offered;
    QObject::connect(&m_engine, &JobEngine::runStarted, [&](bool offer) { offered = offer; });
    m_options.autoCloseProgressWindow = false;
    run();
    // With one row there is nothing to abort after, so the offer is false.
    EXPECT_EQ(offered, false);
    EXPECT_FALSE(m_summary->hideProgressWindow);
}

TEST_F(EngineTest, RemovesZeroRowsFromEarlierRunsToo)
{
    m_options.removeFromList = true;
    addFile(u"earlier-ok.wav"_s);
    addFile(u"now-ok.wav"_s);
    addFile(u"now-fails.wav"_s, {u"exit 2"_s});
    addFile(u"earlier-failed.wav"_s);
    addFile(u"never-run.wav"_s);
    // Row 0 succeeded in an earlier run and row 3 failed in one. Rows 0, 3 and 4 are unselected,
    // so only rows 1 and 2 run.
    m_files.setResult(0, u"0"_s);
    m_files.setResult(3, u"1"_s);
    m_files.setSelected(0, false);
    m_files.setSelected(3, false);
    m_files.setSelected(4, false);
    run();
    // Every row with result "0" leaves the list, including the unselected one from an earlier run,
    // while failed and never-run rows stay.
    EXPECT_EQ(files(), (QStringList{u"now-fails.wav"_s, u"earlier-failed.wav"_s, u"never-run.wav"_s}));
    EXPECT_EQ(results(), (QStringList{u"2"_s, u"1"_s, QString()}));
    QStringList numbers;
    for (int row = 0; row < m_files.rowCount(); ++row)
        numbers << m_files.data(m_files.index(row, FileListModel::NoColumn)).toString();
    // The number column is renumbered for the rows that are left.
    EXPECT_EQ(numbers, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

TEST_F(EngineTest, ChosenOutputFolderIsCreatedWithItsParents)
{
    m_options.outputFolderChoice = OutputFolderChoice::UseBelow;
    // The trailing blanks are trimmed, and both missing folders, out and deep, are created.
    m_options.outputFolderText = m_dir.filePath(u"out/deep/"_s) + u"  "_s;
    const QString wav = addFile(u"in.wav"_s);
    const QString mp3 = addFile(u"in2.mp3"_s);
    run();
    const auto runs = readFakeEncoderLog(m_log);
    ASSERT_EQ(runs.size(), 2);
    // Both calls write their staged files inside out/deep, next to their targets.
    expectStagedFor(runs[0].last(), m_dir.filePath(u"out/deep/in.mp3"_s));
    expectStagedFor(runs[1].last(), m_dir.filePath(u"out/deep/in2.wav"_s));
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(u"out/deep/in.mp3"_s)));
}

TEST_F(EngineTest, RunEndsWhenTheEncoderOrTheOutputFolderIsUnusable)
{
    struct Case
    {
        const char *name;
        QString encoder;
        bool emptyFolder;
        QStringList message;
        QString counts;
    };
    // Nothing exists at the first path; the second is a shell script without execute permission.
    const QString missing = m_dir.filePath(u"no-lame"_s);
    const QString notExecutable = m_dir.filePath(u"plain-lame"_s);
    writeFile(notExecutable, "#!/bin/sh\n");
    const QString first = m_dir.filePath(u"a.wav"_s);
    // A missing or unusable encoder is reported with the first file, which counts as failed, while
    // the second is not run. A blank folder text under UseBelow fails before any file, so both
    // count as not run.
    const Case cases[] = {
        {"encoder missing",
         missing,
         false,
         {u"Could not find file "_s + missing, u"Input file : "_s + first},
         u"0 encoded, 1 failed, 0 skipped, 1 not run"_s},
        {"encoder not executable",
         notExecutable,
         false,
         {u"File \"%1\" is not executable"_s.arg(notExecutable), u"Input file : "_s + first},
         u"0 encoded, 1 failed, 0 skipped, 1 not run"_s},
        {"empty output folder",
         fakeEncoderPath(),
         true,
         {u"Unable to create directory"_s},
         u"0 encoded, 0 failed, 0 skipped, 2 not run"_s},
    };
    // The same two files serve all cases. SelectAll reselects them before every run, and
    // removeFromList never removes them because none succeeds.
    addFile(u"a.wav"_s);
    addFile(u"b.wav"_s);
    for (const Case &c : cases) {
        m_summary.reset();
        m_options.encoderPath = c.encoder;
        m_options.outputFolderChoice =
            c.emptyFolder ? OutputFolderChoice::UseBelow : OutputFolderChoice::SameAsInput;
        m_options.outputFolderText = u"   "_s;
        m_options.removeFromList = true;
        m_files.SelectAll();
        run();
        // No case may start the encoder.
        EXPECT_EQ(readFakeEncoderLog(m_log).size(), 0) << c.name;
        EXPECT_EQ(m_errors.ErrorCount(), 1) << c.name;
        // An entry of the run, named as such, with the reason and the file.
        const QStringList entry = m_errors.lines();
        // The entry's lines after the timestamp are module and function, then the reason and, for
        // an encoder problem, the first input.
        EXPECT_EQ(entry.mid(1, 2 + c.message.size()),
                  QStringList({u"Module:  Main"_s, u"Functions:  Encoding"_s}) + c.message)
            << c.name;
        EXPECT_TRUE(m_summary->showErrorLog) << c.name;
        EXPECT_FALSE(m_summary->hideProgressWindow) << c.name;
        EXPECT_FALSE(m_engine.isEncodingActive()) << c.name;
        // The window says it too.
        const QStringList display = m_engine.displayLines();
        EXPECT_TRUE(display.contains(c.message.first())) << c.name;
        EXPECT_TRUE(display.contains(c.counts)) << c.name;
        // It did not complete: no "Done", and no time taken.
        EXPECT_TRUE(m_summary->stopped) << c.name;
        EXPECT_EQ(display.last(), u"Operation stopped by an error!"_s) << c.name;
        EXPECT_EQ(display[display.size() - 2], c.counts) << c.name;
        EXPECT_EQ(m_endCaption, u"Operation stopped by an error!"_s) << c.name;
    }
}

TEST_F(EngineTest, PathsReachTheEncoderUnchanged)
{
    // The names hold blanks, quotes, a dollar sign, a leading dash, non-ASCII letters, a newline
    // and shell metacharacters.
    const QStringList names{u"with blank.wav"_s, u"dq\"uote.wav"_s, u"sq'uote.wav"_s,   u"$HOME.wav"_s,
                            u"-dash.wav"_s,      u"Ünïcødé.wav"_s,  u"new\nline.wav"_s, u"`cmd`;&.wav"_s};
    QStringList paths;
    for (const QString &name : names)
        paths << addFile(name);
    run();
    const auto runs = readFakeEncoderLog(m_log);
    ASSERT_EQ(runs.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        // An encoding call's arguments are "--nohist", "-V", "2", the input and the output. So
        // index 3 is the input and index 4 is the staged output.
        EXPECT_EQ(runs[i].value(3), paths[i]);
        const QString output = m_dir.filePath(QString(names[i]).replace(u".wav"_s, u".mp3"_s));
        expectStagedFor(runs[i].value(4), output);
        EXPECT_TRUE(QFileInfo::exists(output)) << output.toStdString();
    }
}

// The encoder writes a hidden file, but the output and the error log show
// the name of the file the user gets, also when a read ends inside the name.
TEST_F(EngineTest, EncoderOutputNamesTheOutputNotTheHiddenFile)
{
    // The cut falls inside the "Ü" of the hidden name ("/.Ü...").
    const int cut = int(QFile::encodeName(m_dir.path()).size()) + 3;
    // cut is the folder's byte length plus 3: the slash, the dot, and the first of the two UTF-8
    // bytes of "Ü". For example, a folder "/tmp/x" of 6 bytes gives a cut of 9. The script prints
    // its output path in two pieces split there, with a pause between, and later prints it whole.
    addFile(u"Ünï cødé.wav"_s,
            {u"err LAME 3.100\\n"_s, u"err Encoding Ünï cødé.wav to "_s, u"err-output 0 %1"_s.arg(cut),
             u"sleep 50"_s, u"err-output %1"_s.arg(cut), u"err \\n"_s, u"err Cannot finish "_s,
             u"err-output"_s, u"err \\n"_s, u"exit 3"_s});
    run();
    const QString output = m_dir.filePath(u"Ünï cødé.mp3"_s);
    const QStringList display = m_engine.displayLines();
    // Both the display and the log must show the user's output path, with no staged suffix
    // anywhere.
    EXPECT_TRUE(display.contains(u"Encoding Ünï cødé.wav to "_s + output))
        << display.join(u'\n').toStdString();
    EXPECT_TRUE(m_errors.lines().contains(u"Cannot finish "_s + output)) << m_errors.text().toStdString();
    EXPECT_FALSE(display.join(u'\n').contains(StagedOutput::Suffix));
    EXPECT_FALSE(m_errors.text().contains(StagedOutput::Suffix));
}

TEST_F(EngineTest, BatchCommandLines)
{
    // A settings file in the presets folder, used by the cases that set presetFile.
    writeFile(m_dir.filePath(u"presets/mine.ini"_s), "[GENERAL]\n");
    struct Case
    {
        const char *name;
        QString input;
        QString fileOut;
        bool presetFile;
        bool preset;
        bool lameParams;
        QStringList expectedSwitches;
        QString expectedOutput;
    };
    // A settings file adds the encoding switches "-V 4", a preset adds "--preset extreme", and
    // extra parameters add "-q 0", all after "--nohist". Decoding keeps only "--decode", and an
    // input of unknown type gets no settings switches and a WAV output.
    const Case cases[] = {
        {"plain wav", u"song.wav"_s, QString(), false, false, false, {u"--nohist"_s}, u"song.mp3"_s},
        {"settings file, preset, extra",
         u"song.wav"_s,
         u"  "_s,
         true,
         true,
         true,
         {u"--nohist"_s, u"-V"_s, u"4"_s, u"--preset"_s, u"extreme"_s, u"-q"_s, u"0"_s},
         u"song.mp3"_s},
        {"named output",
         u"song.wav"_s,
         u"sub/named.mp3"_s,
         false,
         false,
         true,
         {u"--nohist"_s, u"-q"_s, u"0"_s},
         u"sub/named.mp3"_s},
        {"decoding drops every other switch",
         u"song.mp3"_s,
         QString(),
         true,
         true,
         true,
         {u"--decode"_s},
         u"song.wav"_s},
        {"unknown type: no settings switches",
         u"song.xyz"_s,
         QString(),
         true,
         true,
         true,
         {u"--nohist"_s, u"--preset"_s, u"extreme"_s, u"-q"_s, u"0"_s},
         u"song.wav"_s},
    };
    for (const Case &c : cases) {
        QFile::remove(m_log);
        const QString input = m_dir.filePath(c.input);
        writeFile(input, tinyAudioFor(input));
        BatchJobOptions batch;
        batch.encoderPath = fakeEncoderPath();
        batch.fileIn = input;
        // A blank fileOut is passed unchanged, so the second case checks that blanks count as no
        // name; any other name is made absolute in the folder.
        batch.fileOut = c.fileOut.trimmed().isEmpty() ? c.fileOut : m_dir.filePath(c.fileOut);
        batch.overwrite = true;
        batch.presetFile = c.presetFile;
        batch.presetFileName = u"mine.ini"_s;
        batch.presetsFolder = m_dir.filePath(u"presets"_s);
        batch.encodingSwitches = {u"-V"_s, u"4"_s};
        batch.decodingSwitches = {u"--decode"_s};
        batch.preset = c.preset;
        batch.presetName = u"extreme"_s;
        batch.lameParams = c.lameParams;
        batch.lameParamsText = u"-q 0"_s;
        m_summary.reset();
        ASSERT_TRUE(m_engine.startBatch(batch));
        ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }));
        const auto runs = readFakeEncoderLog(m_log);
        ASSERT_EQ(runs.size(), 1) << c.name;
        const QString output = m_dir.filePath(c.expectedOutput);
        EXPECT_EQ(asNamed(runs[0], output), (c.expectedSwitches + QStringList{input, output})) << c.name;
        EXPECT_EQ(m_summary->exitCode, 0) << c.name;
        EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(c.expectedOutput))) << c.name;
    }
    // m_captions collects across all cases, and a batch caption carries no file numbers.
    EXPECT_EQ(m_captions.first(), u"Encoding..."_s);
    EXPECT_TRUE(m_totals.isEmpty()); // a batch run has no total gauge
}

TEST_F(EngineTest, BatchOverwriteQuestionFailuresAndAbort)
{
    const QString input = m_dir.filePath(u"b.wav"_s);
    const QString output = m_dir.filePath(u"b.mp3"_s);
    const QString errorsLog = m_dir.filePath(u"Errors.log"_s);
    writeFile(input, tinyAudioFor(input));
    // Each call writes the input's script, queues the answers, clears the log and the questions,
    // and can abort at the first display edit. A missing summary is returned as a default
    // RunSummary so the expectations still run.
    auto runBatch = [&](const QStringList &script, std::deque<OverwriteAnswer> answers,
                        bool abortEarly = false) {
        writeFakeScript(input + u".fake"_s, script);
        m_host.answers = std::move(answers);
        m_host.questions.clear();
        QFile::remove(m_log);
        BatchJobOptions batch;
        batch.encoderPath = fakeEncoderPath();
        batch.fileIn = input;
        batch.decodingSwitches = {u"--decode"_s};
        batch.errorLogPath = errorsLog;
        m_summary.reset();
        QMetaObject::Connection abortOnLine;
        if (abortEarly) {
            abortOnLine =
                QObject::connect(&m_engine, &JobEngine::displayEdited, [this] { m_engine.abort(); });
        }
        EXPECT_TRUE(m_engine.startBatch(batch));
        EXPECT_TRUE(waitFor([this] { return m_summary.has_value(); }));
        QObject::disconnect(abortOnLine);
        return m_summary.value_or(RunSummary{});
    };

    writeFile(output, "old");
    // Declining in any of the three ways ends the batch with 0, after exactly one question and no
    // encoder call.
    for (OverwriteAnswer declined :
         {OverwriteAnswer::No, OverwriteAnswer::NoToAll, OverwriteAnswer::Cancel}) {
        EXPECT_EQ(runBatch({u"write-output 5"_s, u"exit 0"_s}, {declined}).exitCode, 0);
        EXPECT_EQ(m_host.questions.size(), 1);
        EXPECT_TRUE(readFakeEncoderLog(m_log).isEmpty()); // the encoder never ran
        EXPECT_EQ(readFile(output), QByteArray("old"));
    }
    // YesToAll lets the encoder replace the old file with its five bytes.
    EXPECT_EQ(runBatch({u"write-output 5"_s, u"exit 0"_s}, {OverwriteAnswer::YesToAll}).exitCode, 0);
    EXPECT_EQ(readFile(output), QByteArray("xxxxx"));

    // A failing encoder: its code, no output left behind, the log appended.
    QFile::remove(output);
    // The output was removed just above, so no question is asked and the empty answer list is
    // never read.
    const RunSummary failed = runBatch({u"write-output 5"_s, u"exit 5"_s}, {});
    EXPECT_EQ(failed.exitCode, 5);
    EXPECT_FALSE(QFileInfo::exists(output));
    const QString saved = QString::fromUtf8(readFile(errorsLog));
    EXPECT_TRUE(saved.contains(u"Returned value :5\n"_s)) << saved.toStdString();

    // Abort: code 1 and the partial output removed.
    const RunSummary aborted = runBatch({u"write-output 5"_s, u"err  1/9 (10%)|\\r"_s, u"hang"_s}, {}, true);
    EXPECT_EQ(aborted.exitCode, 1);
    EXPECT_TRUE(aborted.aborted);
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(EngineTest, InputsThatAreNotRegularFilesNeverReachTheEncoder)
{
    const QString fifo = m_dir.filePath(u"pipe.wav"_s);
    // A named pipe with an audio name; opening it for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = m_dir.filePath(u"folder.wav"_s);
    QDir().mkpath(folder);
    // A FIFO, a folder and a device are each refused in a batch with exit code 1 and an entry,
    // before the encoder is called.
    for (const QString &input : {fifo, folder, u"/dev/zero"_s}) {
        QFile::remove(m_log);
        BatchJobOptions batch;
        batch.encoderPath = fakeEncoderPath();
        batch.fileIn = input;
        batch.fileOut = m_dir.filePath(u"out.mp3"_s);
        m_summary.reset();
        ASSERT_TRUE(m_engine.startBatch(batch));
        ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }));
        EXPECT_EQ(m_summary->exitCode, 1) << input.toStdString();
        EXPECT_TRUE(readFakeEncoderLog(m_log).isEmpty()) << input.toStdString();
        EXPECT_TRUE(m_errors.text().contains(u"File \"%1\" is not a regular file!"_s.arg(input)))
            << m_errors.text().toStdString();
    }

    // In the window's run a row that became a FIFO is skipped; the others run.
    const QString kept = addFile(u"kept.wav"_s);
    const QString replaced = addFile(u"replaced.wav"_s);
    // The row was added as a regular file and only then replaced by a FIFO, so the check has to
    // happen when its turn comes, not when it is listed.
    QFile::remove(replaced);
    ASSERT_EQ(::mkfifo(QFile::encodeName(replaced).constData(), 0600), 0);
    QFile::remove(m_log);
    m_summary.reset();
    run();
    EXPECT_EQ(encodedInputs(), QStringList{QFileInfo(kept).fileName()});
    EXPECT_TRUE(m_errors.text().contains(u"File \"%1\" is not a regular file!"_s.arg(replaced)));
}

// An existing output is replaced only when the encoder and the tag step
// succeeded; every other ending leaves it, and the input, as they were.
TEST_F(EngineTest, ExistingOutputIsReplacedOnlyBySuccess)
{
    struct Case
    {
        const char *name;
        QStringList script;
        bool abortAtProgress;
        QString result;
        bool replaced;
    };
    // A process killed by signal 9 matches the shell's 128 + 9 = 137, and an aborted file reports
    // 1.
    const Case cases[] = {
        {"success", {u"write-output 10"_s, u"exit 0"_s}, false, u"0"_s, true},
        {"encoder fails after writing", {u"write-output 10"_s, u"exit 3"_s}, false, u"3"_s, false},
        {"encoder killed", {u"write-output 10"_s, u"signal 9"_s}, false, u"137"_s, false},
        {"abort", {u"write-output 10"_s, u"err  1/9 (10%)|\\r"_s, u"hang"_s}, true, u"1"_s, false},
    };
    m_options.overwrite = true;
    m_options.deleteInput = true;
    m_options.addTag = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_files.clear();
        m_summary.reset();
        const QString input = addFile(u"song.wav"_s, c.script);
        const QString output = m_dir.filePath(u"song.mp3"_s);
        writeFile(output, "old");
        // The old output is made readable and writable by its owner and readable by its group
        // (0640), so any replacement has to take these over.
        QFile::setPermissions(output, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QMetaObject::Connection abortOnProgress =
            QObject::connect(&m_engine, &JobEngine::fileProgressChanged, [&](int) {
                if (c.abortAtProgress)
                    m_engine.abort();
            });
        run();
        QObject::disconnect(abortOnProgress);

        EXPECT_EQ(results(), QStringList{c.result});
        EXPECT_EQ(readFile(output), c.replaced ? QByteArray(10, 'x') : QByteArray("old"));
        EXPECT_EQ(QFileInfo::exists(input), !c.replaced) << "the input goes only after success";
        // 0x7777 without 0x0F00 keeps the owner, group and other bits and drops Qt's bits for the
        // current user, which repeat the owner's for one's own files.
        const QFileDevice::Permissions modeBits{0x7777 & ~0x0F00};
        EXPECT_EQ(QFile::permissions(output) & modeBits,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup)
            << "the old file's permissions carry over";
        EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
        // Removed so the next case starts from a fresh "old" file.
        QFile::remove(output);
    }
}

TEST_F(EngineTest, OutputThatIsTheInputIsRefused)
{
    // song.mp3 is a link to the input itself; other.wav follows in the same run.
    const QString input = addFile(u"song.wav"_s);
    ASSERT_TRUE(QFile::link(input, m_dir.filePath(u"song.mp3"_s)));
    addFile(u"other.wav"_s);
    m_options.overwrite = true;
    m_options.deleteInput = true;
    run();
    EXPECT_EQ(encodedInputs(), QStringList{u"other.wav"_s});
    EXPECT_EQ(readFile(input), tinyAudioFor(input));
    // The link stays a link; it is not replaced by a file.
    EXPECT_TRUE(QFileInfo(m_dir.filePath(u"song.mp3"_s)).isSymLink());
    // The refused file fails with 1 and its input stays despite deleteInput, while the other file
    // still succeeds.
    EXPECT_EQ(results(), (QStringList{u"1"_s, u"0"_s}));
    EXPECT_EQ(m_errors.ErrorCount(), 1);
    EXPECT_TRUE(m_errors.lines().contains(
        u"Output file \"%1\" is the input file \"%2\"; it was left untouched."_s.arg(
            m_dir.filePath(u"song.mp3"_s), input)))
        << m_errors.lines().join(u'\n').toStdString();
}

TEST_F(EngineTest, BatchOutputThatIsTheInputIsRefused)
{
    const QString input = m_dir.filePath(u"x.wav"_s);
    writeFile(input, tinyAudioFor(input));
    QDir().mkpath(m_dir.filePath(u"real"_s));
    ASSERT_TRUE(QFile::link(m_dir.path(), m_dir.filePath(u"linked"_s)));
    // The same file is named three ways: the path itself, a path through "real/..", and a path
    // through a symlink to the folder.
    const QString sameNames[] = {
        input,
        m_dir.filePath(u"real/../x.wav"_s),
        m_dir.filePath(u"linked/x.wav"_s),
    };
    for (const QString &fileOut : sameNames) {
        SCOPED_TRACE(fileOut.toStdString());
        QFile::remove(m_log);
        // Cleared per case so each check reads only this case's entry.
        m_errors.ClearErrors();
        BatchJobOptions batch;
        batch.encoderPath = fakeEncoderPath();
        batch.fileIn = input;
        batch.fileOut = fileOut;
        batch.overwrite = true;
        m_summary.reset();
        ASSERT_TRUE(m_engine.startBatch(batch));
        ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }));
        EXPECT_EQ(m_summary->exitCode, 1);
        EXPECT_TRUE(readFakeEncoderLog(m_log).isEmpty());
        EXPECT_EQ(readFile(input), tinyAudioFor(input));
        EXPECT_TRUE(m_errors.lines().join(u'\n').contains(u"is the input file \"%1\""_s.arg(input)));
    }
}

// Two files of one run with one output (the same folder, or one reached
// through a link): the later one never runs and keeps its input, so that
// nothing the run wrote is replaced. An earlier file that wrote nothing
// leaves the output to the later one.
TEST_F(EngineTest, RunNeverWritesOneOutputTwice)
{
    struct Case
    {
        const char *name;
        bool oneFolder;   // both into one output folder; else beside the inputs, one folder through a link
        int simultaneous; // files at once
        int firstExit;    // the first file's encoder
        QStringList results;
        QByteArray output; // what the output holds after the run
    };
    // In the last case the first encoder exits 3 and its ten bytes are dropped, so the second file
    // is free to write its 20 bytes.
    const Case cases[] = {
        {"one output folder", true, 1, 0, {u"0"_s, u"1"_s}, QByteArray(10, 'x')},
        {"one output folder, several at once", true, 2, 0, {u"0"_s, u"1"_s}, QByteArray(10, 'x')},
        {"folder reached through a link, several at once",
         false,
         2,
         0,
         {u"0"_s, u"1"_s},
         QByteArray(10, 'x')},
        {"the first wrote nothing", true, 1, 3, {u"3"_s, u"0"_s}, QByteArray(20, 'x')},
    };
    m_options.overwrite = true;
    m_options.deleteInput = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        m_files.clear();
        m_errors.ClearErrors();
        m_summary.reset();
        QFile::remove(m_log);
        m_options.simultaneousEncodings = c.simultaneous;
        QString first;
        QString second;
        QString output;
        QString secondOutput;
        if (c.oneFolder) {
            first = dir.filePath(u"cdA/Track01.wav"_s);
            second = dir.filePath(u"cdB/Track01.wav"_s);
            m_options.outputFolderChoice = OutputFolderChoice::UseBelow;
            m_options.outputFolderText = dir.filePath(u"out"_s);
            // Both names lead to out/Track01.mp3.
            output = secondOutput = dir.filePath(u"out/Track01.mp3"_s);
        } else {
            first = dir.filePath(u"music/Track01.wav"_s);
            // "alias" is made a link to "music" below, so alias/Track01.aif lies in music and its
            // output is music/Track01.mp3 under another name.
            second = dir.filePath(u"alias/Track01.aif"_s);
            m_options.outputFolderChoice = OutputFolderChoice::SameAsInput;
            output = dir.filePath(u"music/Track01.mp3"_s);
            secondOutput = dir.filePath(u"alias/Track01.mp3"_s);
        }
        QDir().mkpath(QFileInfo(first).absolutePath());
        if (c.oneFolder)
            QDir().mkpath(QFileInfo(second).absolutePath());
        else
            ASSERT_TRUE(QFile::link(dir.filePath(u"music"_s), dir.filePath(u"alias"_s)));
        // Both scripts sleep 200 ms so that, with two at once, the second is due while the first
        // still runs. They write 10 and 20 bytes, so the output's size shows which file wrote it.
        const QStringList scripts[] = {
            {u"sleep 200"_s, u"write-output 10"_s, u"exit %1"_s.arg(c.firstExit)},
            {u"sleep 200"_s, u"write-output 20"_s, u"exit 0"_s},
        };
        int i = 0;
        for (const QString &input : {first, second}) {
            writeFile(input, tinyAudioFor(input));
            writeFakeScript(input + u".fake"_s, scripts[i++]);
            ASSERT_TRUE(m_files.AddToList(input));
        }
        run();

        EXPECT_EQ(results(), c.results);
        EXPECT_EQ(readFile(output), c.output);
        // With deleteInput on, the first input goes exactly when its file succeeded.
        EXPECT_EQ(QFileInfo::exists(first), c.firstExit != 0);
        const bool refused = c.firstExit == 0;
        EXPECT_EQ(QFileInfo::exists(second), refused) << "a refused file keeps its input";
        EXPECT_EQ(readFakeEncoderLog(m_log).size(), refused ? 1 : 2);
        // The entry names the output as the second file reaches it, then the first input and the
        // second input.
        const QString entry =
            u"Output file \"%1\" was already written in this run from \"%2\"; \"%3\" was not processed and is kept."_s
                .arg(secondOutput, first, second);
        EXPECT_EQ(m_errors.lines().contains(entry), refused) << m_errors.lines().join(u'\n').toStdString();
        EXPECT_EQ(m_engine.displayLines().contains(entry), refused);
        EXPECT_TRUE(unfinishedOutputs(QFileInfo(output).absolutePath()).isEmpty());
    }
}

// A file that appeared at the output while the file was encoded (another
// program's, another run's) is treated as one that was there at the file's
// turn: replaced only when overwriting was agreed for it.
TEST_F(EngineTest, OutputThatAppearsMeanwhileIsReplacedOnlyWhenAgreed)
{
    using A = OverwriteAnswer;
    struct Case
    {
        const char *name;
        bool overwriteTicked;
        std::deque<A> answers;
        bool abortWhenAsked;
        int questions;
        bool replaced;
        RowRunState state;
    };
    // "aborted while asked" holds the answer and aborts from inside the question, which leaves the
    // row aborted and the other program's file in place.
    const Case cases[] = {
        {"declined", false, {A::No}, false, 1, false, RowRunState::Skipped},
        {"agreed", false, {A::Yes}, false, 1, true, RowRunState::Done},
        {"overwrite ticked", true, {}, false, 0, true, RowRunState::Done},
        {"aborted while asked", false, {}, true, 1, false, RowRunState::Aborted},
    };
    m_options.deleteInput = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_files.clear();
        m_summary.reset();
        // A fresh host per case clears the questions and held answers of the case before.
        m_host = ScriptedHost();
        m_host.answers = c.answers;
        m_host.holdAnswer = c.abortWhenAsked;
        m_host.onAsk = [&] {
            if (c.abortWhenAsked)
                m_engine.abort();
        };
        m_options.overwrite = c.overwriteTicked;
        const QString input = addFile(u"song.wav"_s, {u"write-output 10"_s, u"exit 0"_s});
        const QString output = m_dir.filePath(u"song.mp3"_s);
        QFile::remove(output);
        // The other program's file appears as the encoder starts, after the check made at the
        // file's turn, so any question about it can only come after encoding.
        const QMetaObject::Connection appear = QObject::connect(
            &m_engine, &JobEngine::taskStarted, [&] { writeFile(output, "another program's"); });
        run();
        QObject::disconnect(appear);

        EXPECT_EQ(m_host.questions.size(), c.questions);
        EXPECT_EQ(readFile(output), c.replaced ? QByteArray(10, 'x') : QByteArray("another program's"));
        EXPECT_EQ(QFileInfo::exists(input), !c.replaced) << "the input goes only with its output in place";
        // Only a replacement gives "0"; skipped and aborted rows keep an empty result.
        EXPECT_EQ(results(), QStringList{c.replaced ? u"0"_s : QString()});
        EXPECT_EQ(m_files.runState(0), c.state);
        EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
        ASSERT_TRUE(m_summary);
        EXPECT_EQ(m_summary->counts.skipped, c.state == RowRunState::Skipped ? 1 : 0);
        EXPECT_EQ(m_summary->counts.aborted, c.abortWhenAsked ? 1 : 0);
    }
}

// Several files at once whose outputs appeared meanwhile: the second file
// ends while the first one's question is open; it is asked about after
// that, each answer for its own file.
TEST_F(EngineTest, SeveralAtOnceOutputsThatAppearMeanwhileAreAskedInTurn)
{
    m_options.simultaneousEncodings = 2;
    m_host.holdAnswer = true;
    // The second question is answered Yes as soon as it is asked, deferred by a zero timer so the
    // reply comes from the event loop and not from inside the ask.
    m_host.onAsk = [this] {
        if (m_host.questions.size() == 2)
            QTimer::singleShot(0, [this] { m_host.heldReply(OverwriteAnswer::Yes); });
    };
    addFile(u"a.wav"_s, {u"write-output 10"_s, u"exit 0"_s});
    addFile(u"b.wav"_s, {u"sleep 100"_s, u"write-output 10"_s, u"exit 0"_s});
    // Each file's output appears as that file's encoder starts.
    QObject::connect(&m_engine, &JobEngine::taskStarted, [this](int fileNo) {
        writeFile(m_dir.filePath(fileNo == 1 ? u"a.mp3"_s : u"b.mp3"_s), "another program's");
    });
    // When b ends, a's question is still open. The No sent then answers a's question, after which
    // b is asked.
    QObject::connect(&m_engine, &JobEngine::fileFinished, [this](int fileNo) {
        if (fileNo == 2)
            QTimer::singleShot(0, [this] { m_host.heldReply(OverwriteAnswer::No); });
    });
    run();

    // Questions come in list order, a first, even though b ended while a's question was open.
    EXPECT_EQ(m_host.paths, (QStringList{m_dir.filePath(u"a.mp3"_s), m_dir.filePath(u"b.mp3"_s)}));
    EXPECT_EQ(readFile(m_dir.filePath(u"a.mp3"_s)), QByteArray("another program's"));
    EXPECT_EQ(readFile(m_dir.filePath(u"b.mp3"_s)), QByteArray(10, 'x'));
    EXPECT_EQ(results(), (QStringList{QString(), u"0"_s}));
    EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
}

// An input "Delete input files" cannot delete is said in the output and
// logged; its output is kept.
TEST_F(EngineTest, InputThatCannotBeDeletedIsReported)
{
    // cd/song.wav is written before the folder becomes read-only. Outputs go to "out", so the
    // output itself can still be written.
    ReadOnlyFolder folder(m_dir.filePath(u"cd"_s), {{u"song.wav"_s, tinyAudioFor(u"song.wav"_s)}});
    ASSERT_TRUE(folder.isReadOnly());
    const QString input = m_dir.filePath(u"cd/song.wav"_s);
    ASSERT_TRUE(m_files.AddToList(input));
    m_options.outputFolderChoice = OutputFolderChoice::UseBelow;
    m_options.outputFolderText = m_dir.filePath(u"out"_s);
    m_options.deleteInput = true;
    run();

    EXPECT_EQ(results(), QStringList{u"0"_s});
    EXPECT_EQ(readFile(m_dir.filePath(u"out/song.mp3"_s)).size(), 4096);
    EXPECT_TRUE(QFileInfo::exists(input));
    // The entry carries the system's reason, so its text differs between the tmpfs case and the
    // permission case.
    const QString entry = u"Cannot delete input file \"%1\": %2"_s.arg(input, folder.reason());
    EXPECT_EQ(m_errors.ErrorCount(), 1);
    EXPECT_TRUE(m_errors.lines().contains(entry)) << m_errors.text().toStdString();
    EXPECT_TRUE(m_engine.displayLines().contains(entry));
    ASSERT_TRUE(m_summary);
    EXPECT_TRUE(m_summary->showErrorLog);
}

// The hidden files a killed run left beside the outputs go when a run
// writes those outputs again; one still in use and those of other files stay.
TEST_F(EngineTest, RunRemovesTheLeftoversOfAKilledRunBesideItsOutputs)
{
    m_options.simultaneousEncodings = 2;
    addFile(u"a.wav"_s);
    addFile(u"b.wav"_s);
    // Leftovers of a killed run for this run's two outputs, named like staged files: the output's
    // name, then a random part.
    const QString leftovers[] = {m_dir.filePath(u".a.mp3.AbCd1234.sonwick-part"_s),
                                 m_dir.filePath(u".b.mp3.x1Y2z3W4.sonwick-part"_s)};
    const QString inUse = m_dir.filePath(u".a.mp3.InUse123.sonwick-part"_s);
    const QString otherFiles = m_dir.filePath(u".c.mp3.AbCd1234.sonwick-part"_s);
    for (const QString &path : {leftovers[0], leftovers[1], inUse, otherFiles})
        writeFile(path, "half an MP3");
    // The test holds an exclusive lock on this leftover for the whole run, standing in for a run
    // that is still writing it.
    const int mark = ::open(QFile::encodeName(inUse).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(mark, 0);
    ASSERT_EQ(::flock(mark, LOCK_EX | LOCK_NB), 0);
    run();
    ::close(mark);

    EXPECT_EQ(results(), (QStringList{u"0"_s, u"0"_s}));
    for (const QString &leftover : leftovers)
        EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
    EXPECT_TRUE(QFileInfo::exists(inUse));
    EXPECT_TRUE(QFileInfo::exists(otherFiles));
}

TEST_F(EngineTest, OutputThatCannotBeWrittenFailsTheFileOnly)
{
    // The chosen output folder is a file: nothing can be created in it.
    writeFile(m_dir.filePath(u"blocked"_s), "a file");
    m_options.outputFolderChoice = OutputFolderChoice::UseBelow;
    m_options.outputFolderText = m_dir.filePath(u"blocked"_s);
    m_options.deleteInput = true;
    const QString input = addFile(u"a.wav"_s);
    run();
    // The engine cannot create its staged file, so the encoder never starts and the input survives
    // deleteInput.
    EXPECT_TRUE(readFakeEncoderLog(m_log).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(input));
    EXPECT_EQ(results(), QStringList{u"1"_s});
    EXPECT_EQ(m_errors.ErrorCount(), 1);
    EXPECT_TRUE(m_errors.lines().join(u'\n').contains(u"Cannot create a temporary file in"_s));
    EXPECT_TRUE(m_errors.lines().join(u'\n').contains(input)) << "the entry names the input";
    // Nothing was made: the run says it failed.
    EXPECT_EQ(m_engine.displayLines().last(), u"No file could be processed!"_s);
}

// ---------------------------------------------------------------------------
// Several files at once.

namespace {

// Follows the files of a run as they start and end: the order of events,
// and how many ran at once at most.
class TaskWatch
{
public:
    // Records "start N" and "end N" in arrival order, keeps the running count and its peak, and
    // collects the status captions.
    explicit TaskWatch(JobEngine &engine)
    {
        QObject::connect(&engine, &JobEngine::taskStarted, &m_context, [this](int fileNo) {
            events << u"start %1"_s.arg(fileNo);
            ++running;
            mostAtOnce = std::max(mostAtOnce, running);
        });
        QObject::connect(&engine, &JobEngine::taskFinished, &m_context, [this](int fileNo) {
            events << u"end %1"_s.arg(fileNo);
            ended << fileNo;
            --running;
        });
        QObject::connect(&engine, &JobEngine::statusTextChanged, &m_context,
                         [this](const QString &text) { captions << text; });
    }
    // Whether file `later` started only after file `earlier` had ended.
    bool startedAfterEnd(int later, int earlier) const
    {
        // Uses the first "end" and the first "start" of each number. For events "start 1, start 3,
        // end 1, start 2", asking whether 2 started after 1 ended gives end 2 and start 3, so
        // true; a file that never ended gives false.
        const qsizetype end = events.indexOf(u"end %1"_s.arg(earlier));
        const qsizetype start = events.indexOf(u"start %1"_s.arg(later));
        return end >= 0 && start > end;
    }

    QStringList events;
    QList<int> ended;
    QStringList captions;
    int running = 0;
    int mostAtOnce = 0;

private:
    QObject m_context; // the connections end with the watch
};

// Encoder processes still running with an argument below the folder.
QString EncodersLeftIn(const QString &folder)
{
    QProcess pgrep;
    // pgrep -af matches the folder as a pattern against full command lines and prints each match
    // with its command line.
    pgrep.start(u"pgrep"_s, {u"-af"_s, folder});
    pgrep.waitForFinished(10000);
    return QString::fromUtf8(pgrep.readAllStandardOutput()).trimmed();
}

} // namespace

// Files that finish out of order still get the names, tags and track
// numbers of their place in the list; each file's output is one block.
TEST_F(EngineTest, SeveralAtOnceKeepListOrderWhateverFinishesFirst)
{
    m_options.simultaneousEncodings = 3;
    m_options.addTag = true;
    const char *names[] = {"slow", "medium", "quick", "last"};
    // With three slots, quick ends first, then medium, then slow, and last starts in the first
    // slot that frees.
    const int sleeps[] = {700, 350, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromUtf8(names[i]);
        addFile(name + u".wav"_s, {u"err %1-begin\\n"_s.arg(name), u"sleep %1"_s.arg(sleeps[i]),
                                   u"err %1-end\\n"_s.arg(name), u"write-output 7"_s, u"exit 0"_s});
    }
    TaskWatch watch(m_engine);
    run();

    EXPECT_EQ(watch.mostAtOnce, 3);
    // A finishing order of 1 to 4 would mean the sleeps did not overlap.
    EXPECT_NE(watch.ended, (QList<int>{1, 2, 3, 4})) << watch.events.join(u", "_s).toStdString();
    // Tag calls arrive in finishing order, so they are sorted before comparing; each still carries
    // its list place out of four.
    QStringList tagged = m_tags.calls;
    tagged.sort();
    EXPECT_EQ(tagged, (QStringList{m_dir.filePath(u"last.mp3 4/4"_s), m_dir.filePath(u"medium.mp3 2/4"_s),
                                   m_dir.filePath(u"quick.mp3 3/4"_s), m_dir.filePath(u"slow.mp3 1/4"_s)}));
    for (const char *name : names)
        EXPECT_EQ(readFile(m_dir.filePath(QString::fromUtf8(name) + u".mp3"_s)).size(), 7) << name;
    EXPECT_EQ(results(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());

    const QStringList display = m_engine.displayLines();
    // Each file's lines form one block: "-begin" is followed directly by "-end", a blank line,
    // "OK", a blank line and the tag line, with no other file's lines between.
    for (const char *name : names) {
        const qsizetype begin = display.indexOf(QString::fromUtf8(name) + u"-begin"_s);
        ASSERT_GE(begin, 0) << name;
        EXPECT_EQ(display.mid(begin + 1, 5), (QStringList{QString::fromUtf8(name) + u"-end"_s, QString(),
                                                          u"OK"_s, QString(), u"Adding ID3v2 Tag... OK"_s}))
            << name;
    }
    EXPECT_EQ(display.at(display.size() - 3), u"4 encoded, 0 failed, 0 skipped, 0 not run"_s);
    EXPECT_EQ(readFile(m_options.lastOperationPath), (display.join(u'\n') + u'\n').toUtf8());
    // The caption counts the finished files.
    EXPECT_EQ(watch.captions.first(), u"Encoding... (0 / 4)"_s);
    EXPECT_EQ(watch.captions.last(), u"Encoding... (4 / 4)"_s);
    ASSERT_FALSE(m_totals.isEmpty());
    // The total gauge never goes back, even when files end out of order.
    EXPECT_TRUE(std::is_sorted(m_totals.begin(), m_totals.end()));
    EXPECT_EQ(m_totals.last(), 100);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(m_files.runState(row), RowRunState::Done);
}

// The question is asked for one file at a time, in list order, while the
// others run on; an answer for all files holds for those not asked yet.
TEST_F(EngineTest, SeveralAtOnceAskInListOrderWhileOthersRun)
{
    using A = OverwriteAnswer;
    struct Case
    {
        const char *name;
        std::deque<A> answers;
        QStringList asked; // outputs asked about
        QStringList encoded;
        QStringList results;
    };
    // In both cases a.wav has no existing output and is never asked about. "yes, then no to all"
    // replaces b and leaves c and d untouched without asking about d; "no, then yes to all" keeps
    // b and replaces c and d, again without asking about d.
    const Case cases[] = {
        {"yes, then no to all",
         {A::Yes, A::NoToAll},
         {u"b.mp3"_s, u"c.mp3"_s},
         {u"a.wav"_s, u"b.wav"_s},
         {u"0"_s, u"0"_s, QString(), QString()}},
        {"no, then yes to all",
         {A::No, A::YesToAll},
         {u"b.mp3"_s, u"c.mp3"_s},
         {u"a.wav"_s, u"c.wav"_s, u"d.wav"_s},
         {u"0"_s, QString(), u"0"_s, u"0"_s}},
    };
    m_options.simultaneousEncodings = 2;
    m_host.answerLater = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_files.clear();
        m_summary.reset();
        m_host.questions.clear();
        m_host.paths.clear();
        m_host.answers = c.answers;
        QFile::remove(m_log);
        // a.mp3 was written by the previous case; it is removed so a.wav raises no question.
        QFile::remove(m_dir.filePath(u"a.mp3"_s));
        // a runs the whole time; the outputs of b, c and d exist.
        addFile(u"a.wav"_s, {u"sleep 1200"_s, u"write-output 5"_s, u"exit 0"_s});
        for (const QString &name : {u"b"_s, u"c"_s, u"d"_s}) {
            addFile(name + u".wav"_s, {u"write-output 5"_s, u"exit 0"_s});
            writeFile(m_dir.filePath(name + u".mp3"_s), "old");
        }
        // A new watch per case: it ends with the iteration, and its connections end with it.
        TaskWatch watch(m_engine);
        QStringList runningWhenAsked;
        // Records the running count at each question; files waiting for an answer do not count as
        // running.
        m_host.onAsk = [&] { runningWhenAsked << QString::number(watch.running); };
        run();
        m_host.onAsk = nullptr;

        QStringList asked;
        for (const QString &path : m_host.paths)
            asked << QFileInfo(path).fileName();
        EXPECT_EQ(asked, c.asked);
        // File a was encoding while each question waited.
        EXPECT_EQ(runningWhenAsked, QStringList(c.asked.size(), u"1"_s));
        // Sorted, since files run at once can finish in any order.
        QStringList encoded = encodedInputs();
        encoded.sort();
        EXPECT_EQ(encoded, c.encoded);
        EXPECT_EQ(results(), c.results);
        for (const QString &name : {u"b"_s, u"c"_s, u"d"_s}) {
            const bool replaced = c.encoded.contains(name + u".wav"_s);
            EXPECT_EQ(readFile(m_dir.filePath(name + u".mp3"_s)),
                      replaced ? QByteArray("xxxxx") : QByteArray("old"))
                << name.toStdString();
        }
    }
}

// Abort ends every running encoder at once and removes their hidden files;
// the outputs that existed stay as they were.
TEST_F(EngineTest, SeveralAtOnceAbortEndsEveryEncoder)
{
    m_options.simultaneousEncodings = 3;
    m_options.overwrite = true;
    m_options.removeFromList = true;
    // Each file writes part of its output, reports 10 percent and hangs, so only an abort can end
    // them.
    for (const char *name : {"a", "b", "c", "d"})
        addFile(QString::fromUtf8(name) + u".wav"_s,
                {u"write-output 100"_s, u"err  1/9 (10%)|\\r"_s, u"hang"_s});
    writeFile(m_dir.filePath(u"b.mp3"_s), "old");
    int progressing = 0;
    // With three slots, the third progress report comes once all three are running, and the fourth
    // file is never started.
    QObject::connect(&m_engine, &JobEngine::taskProgressChanged, [&] {
        if (++progressing == 3)
            m_engine.abort();
    });
    run();

    EXPECT_EQ(readFakeEncoderLog(m_log).size(), 3);
    EXPECT_EQ(EncodersLeftIn(m_dir.path()), QString());
    EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
    // The old b.mp3 stays as it was, despite overwrite.
    EXPECT_EQ(readFile(m_dir.filePath(u"b.mp3"_s)), QByteArray("old"));
    for (const char *name : {"a", "c", "d"})
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QString::fromUtf8(name) + u".mp3"_s))) << name;
    EXPECT_EQ(files().size(), 4); // no row succeeded
    // Each of the three running files ends with result 1, and the fourth has no result.
    EXPECT_EQ(results(), (QStringList{u"1"_s, u"1"_s, u"1"_s, QString()}));
    const QList<RowRunState> states{m_files.runState(0), m_files.runState(1), m_files.runState(2),
                                    m_files.runState(3)};
    EXPECT_EQ(states, (QList<RowRunState>{RowRunState::Aborted, RowRunState::Aborted, RowRunState::Aborted,
                                          RowRunState::None}));
    EXPECT_EQ(m_engine.displayLines().at(m_engine.displayLines().size() - 2),
              u"0 encoded, 0 failed, 0 skipped, 3 aborted, 1 not run"_s);
    EXPECT_EQ(m_errors.ErrorCount(), 0);
    ASSERT_TRUE(m_summary);
    EXPECT_TRUE(m_summary->aborted);
}

// "Abort after current file" lets every running file finish, tag and all,
// and starts no other.
TEST_F(EngineTest, SeveralAtOnceAbortAfterCurrentFinishesTheRunningFiles)
{
    m_options.simultaneousEncodings = 2;
    m_options.addTag = true;
    m_options.removeFromList = true;
    for (const char *name : {"a", "b", "c", "d"})
        addFile(QString::fromUtf8(name) + u".wav"_s, {u"sleep 300"_s, u"write-output 5"_s, u"exit 0"_s});
    TaskWatch watch(m_engine);
    // Requested when file 2 starts, so files 1 and 2 are running and may finish, while 3 and 4
    // never start.
    QObject::connect(&m_engine, &JobEngine::taskStarted, [this](int fileNo) {
        if (fileNo == 2)
            m_engine.abortAfterCurrent();
    });
    run();

    QStringList encoded = encodedInputs();
    encoded.sort();
    EXPECT_EQ(encoded, (QStringList{u"a.wav"_s, u"b.wav"_s}));
    EXPECT_EQ(m_tags.calls.size(), 2);
    EXPECT_EQ(files(), (QStringList{u"c.wav"_s, u"d.wav"_s})); // the removal step runs
    EXPECT_EQ(m_engine.displayLines().at(m_engine.displayLines().size() - 2),
              u"2 encoded, 0 failed, 0 skipped, 2 not run"_s);
    // The two finished rows were removed, so rows 0 and 1 are now c.wav and d.wav, which never
    // ran.
    EXPECT_EQ(m_files.runState(0), RowRunState::None);
    EXPECT_EQ(m_files.runState(1), RowRunState::None);
}

// A file never runs while another running file writes its input or its
// output (and one whose output the run wrote never runs at all); decoding
// runs several files at once too.
TEST_F(EngineTest, SeveralAtOnceWaitForTheFileThatWritesTheirPaths)
{
    struct Case
    {
        const char *name;
        QStringList inputs;
        int waits; // this file starts only after the first has ended; 0: none waits
        int mostAtOnce;
        QStringList results;
    };
    const QStringList allDone(3, u"0"_s);
    // In the second case tune.mp3 decodes to tune.wav, the first file's input, and the first
    // file's output tune.mp3 is its input. It therefore starts only after file 1 ends, while
    // more.wav runs beside file 1. The decoding case writes three different WAVs and runs all
    // three at once.
    const Case cases[] = {
        // The second waits for the first, then is refused: other.wav runs alone.
        {"two inputs, one output",
         {u"song.wav"_s, u"song.aif"_s, u"other.wav"_s},
         0,
         1,
         {u"0"_s, u"1"_s, u"0"_s}},
        {"one's output is the other's input", {u"tune.wav"_s, u"tune.mp3"_s, u"more.wav"_s}, 2, 2, allDone},
        {"decoding", {u"x.mp3"_s, u"y.mp2"_s, u"z.mp1"_s}, 0, 3, allDone},
    };
    m_options.simultaneousEncodings = 3;
    m_options.overwrite = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_files.clear();
        m_summary.reset();
        // The log is cleared per case, so after the loop it holds only the decoding case's three
        // calls.
        QFile::remove(m_log);
        for (const QString &input : c.inputs)
            addFile(input, {u"sleep 300"_s, u"write-mp3-output 8"_s, u"exit 0"_s});
        TaskWatch watch(m_engine);
        run();
        EXPECT_EQ(results(), c.results);
        EXPECT_EQ(watch.mostAtOnce, c.mostAtOnce) << watch.events.join(u", "_s).toStdString();
        if (c.waits > 0) {
            EXPECT_TRUE(watch.startedAfterEnd(c.waits, 1)) << watch.events.join(u", "_s).toStdString();
        }
        EXPECT_TRUE(unfinishedOutputs(m_dir.path()).isEmpty());
    }
    const auto runs = readFakeEncoderLog(m_log);
    ASSERT_EQ(runs.size(), 3);
    for (const QStringList &arguments : runs)
        EXPECT_EQ(arguments.first(), u"--decode"_s);
}

// ---------------------------------------------------------------------------
// What a run tells while it waits: for a person, or for the disk.

// "Abort after current file" while the overwrite question is open takes the
// question back: a Yes that still comes starts nothing.
TEST_F(EngineTest, AbortAfterCurrentFileEndsAnOpenQuestion)
{
    m_host.holdAnswer = true;
    addFile(u"song.wav"_s, {u"write-output 5"_s, u"exit 0"_s});
    addFile(u"next.wav"_s, {u"write-output 5"_s, u"exit 0"_s});
    writeFile(m_dir.filePath(u"song.mp3"_s), "old");
    ASSERT_TRUE(m_engine.startRun(SelectedRunInputs(m_files), m_options));
    ASSERT_TRUE(waitFor([this] { return m_host.questions.size() == 1; }));

    m_engine.abortAfterCurrent();
    // The run ended inside the call, without waiting for the answer.
    ASSERT_TRUE(m_summary.has_value());
    EXPECT_EQ(m_host.withdrawn, 1);
    m_host.heldReply(OverwriteAnswer::Yes);
    QCoreApplication::processEvents();
    EXPECT_TRUE(readFakeEncoderLog(m_log).isEmpty());
    EXPECT_EQ(readFile(m_dir.filePath(u"song.mp3"_s)), QByteArray("old"));
    // The file whose question was withdrawn counts as not run, like the file after it.
    EXPECT_EQ(RunCountsText(m_summary->counts), u"0 encoded, 0 failed, 0 skipped, 2 not run"_s);
}

// The time spent waiting for the answer is not work: the time left is
// worked out from the encoder's time alone.
TEST_F(EngineTest, TimeLeftLeavesOutTheWaitForTheAnswerSlow)
{
    m_host.holdAnswer = true;
    // The file reports 10 percent, works 2.1 seconds, reports 50 percent and works 1.1 seconds
    // more, all after the question has been answered.
    addFile(u"song.wav"_s, {u"err  1/9 (10%)|\\r"_s, u"sleep 2100"_s, u"err  5/9 (50%)|\\r"_s,
                            u"sleep 1100"_s, u"write-output 5"_s, u"exit 0"_s});
    writeFile(m_dir.filePath(u"song.mp3"_s), "old");
    QList<int> shown;
    // Negative values are left out, so shown holds only real estimates.
    QObject::connect(&m_engine, &JobEngine::timeLeftChanged, [&](int seconds) {
        if (seconds >= 0)
            shown << seconds;
    });
    ASSERT_TRUE(m_engine.startRun(SelectedRunInputs(m_files), m_options));
    ASSERT_TRUE(waitFor([this] { return m_host.questions.size() == 1; }));
    QElapsedTimer thinking; // the user thinks it over
    thinking.start();
    // Lets the event loop run for five seconds before answering.
    waitFor([&] { return thinking.elapsed() >= 5000; });
    m_host.heldReply(OverwriteAnswer::Yes);
    ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }));

    // Half done after two to three seconds of work: as much left, not the
    // seven and more that counting the wait would give.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_LE(shown.last(), 4) << shown.size();
}

// Tagging and moving the output into place happen away from the thread that
// runs the engine (the window's): a slow disk never stops it.
TEST_F(EngineTest, SlowDiskWorkLeavesTheEngineThreadFree)
{
    class SlowTagStep : public TagStep
    {
    public:
        // Blocks its caller for 600 ms per file.
        bool tagFile(const QString &, const QString &, const QString &, int, int) override
        {
            QThread::msleep(600);
            return true;
        }
    } slowTags;
    m_engine.setTagStep(&slowTags);
    m_options.addTag = true;
    addFile(u"a.wav"_s, {u"write-output 5"_s, u"exit 0"_s});
    addFile(u"b.wav"_s, {u"write-output 5"_s, u"exit 0"_s});

    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    // A 10 ms timer on the test's thread measures the longest gap between its ticks. A tag step
    // running on this thread would make one gap of at least 600 ms.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
    ticker.start(10);
    sinceTick.start();
    run();
    ticker.stop();

    EXPECT_EQ(results(), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_TRUE(m_engine.displayLines().contains(u"Adding ID3v2 Tag... OK"_s));
    // 300 ms leaves room for scheduling while staying well below one tag's 600 ms.
    EXPECT_LT(longestStall, 300);
}
