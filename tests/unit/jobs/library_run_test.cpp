// Runs over whole folders: outputs in the rebuilt tree and named from tags,
// files already converted skipped without the encoder, MP3 inputs copied,
// the folder's pictures copied once, and two inputs never written into one
// output, whatever the pattern makes of their names.
#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "jobs_test_support.h"
#include "scripted_host.h"
#include "support/fake_encoder.h"
#include "support/qt_printers.h"
#include "support/temp_env.h"
#include "support/wait.h"
#include "support/wav.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <utime.h>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// An MP3 file with ID3 tags, made by ffmpeg; false when ffmpeg is missing.
bool makeTaggedMp3(const QString &path, const QStringList &metadata)
{
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    if (ffmpeg.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QStringList arguments{
        u"-loglevel"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, u"anullsrc=r=44100:cl=mono"_s,
        u"-t"_s,        u"0.2"_s};
    for (const QString &entry : metadata)
        arguments << u"-metadata"_s << entry;
    arguments << path;
    return QProcess::execute(ffmpeg, arguments) == 0;
}

void setModified(const QString &path, qint64 secondsAgo)
{
    const time_t when = time(nullptr) - secondsAgo;
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

TEST(LibraryPlanTest, OutputPathsFollowTheTreeAndThePattern)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(u"Music"_s);
    const QString tagged = root + u"/AC:DC/Back in Black./03 Hells Bells.mp3"_s;
    if (!makeTaggedMp3(tagged, {u"artist=AC/DC"_s, u"album=Back in Black"_s, u"title=What?"_s,
                                u"track=3/10"_s, u"date=1980-07-25"_s}))
        GTEST_SKIP() << "ffmpeg is needed to make tagged files";
    const QString plain = root + u"/Loose/take 2.wav"_s;
    writeFile(plain, makeWav(0.1));
    const QString out = dir.filePath(u"out"_s);

    struct Case
    {
        const char *name;
        bool useBelow;
        bool tree;
        QString pattern;
        QString root;
        QStringList outputs; // for tagged, then plain
    };
    const Case cases[] = {
        {"as today", true, false, {}, root, {out + u"/03 Hells Bells.wav"_s, out + u"/take 2.mp3"_s}},
        {"tree",
         true,
         true,
         {},
         root,
         {out + u"/AC_DC/Back in Black/03 Hells Bells.wav"_s, out + u"/Loose/take 2.mp3"_s}},
        {"tree without a root", true, true, {}, {}, {out + u"/03 Hells Bells.wav"_s, out + u"/take 2.mp3"_s}},
        {"tree only below a folder of its own",
         false,
         true,
         {},
         root,
         {root + u"/AC:DC/Back in Black./03 Hells Bells.wav"_s, root + u"/Loose/take 2.mp3"_s}},
        {"pattern with optional parts and fallbacks",
         true,
         false,
         u"%albumartist%/%album%/[%disc%-]%track% %title% [(%year%)]"_s,
         root,
         {out + u"/Unknown Artist/Back in Black/03 What_ (1980).wav"_s,
          out + u"/Unknown Artist/Unknown Album/take 2.mp3"_s}},
        {"tree and pattern",
         true,
         true,
         u"[%artist% - ]%title%"_s,
         root,
         {out + u"/AC_DC/Back in Black/AC_DC - What_.wav"_s, out + u"/Loose/take 2.mp3"_s}},
        {"pattern beside the input",
         false,
         false,
         u"%filename% [%year%]"_s,
         root,
         {root + u"/AC:DC/Back in Black./03 Hells Bells 1980.wav"_s, root + u"/Loose/take 2.mp3"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JobOptions options;
        options.outputFolderChoice =
            c.useBelow ? OutputFolderChoice::UseBelow : OutputFolderChoice::SameAsInput;
        options.outputFolderText = out;
        options.keepFolderStructure = c.tree;
        options.namePattern = c.pattern;
        const RunPlan plan = PlanInteractiveRun({{1, tagged, c.root}, {2, plain, c.root}}, options);
        ASSERT_EQ(plan.files.size(), 2);
        EXPECT_EQ(plan.files[0].outputPath, c.outputs[0]);
        EXPECT_EQ(plan.files[1].outputPath, c.outputs[1]);
        // Every output's own folder is made before it runs.
        if (c.useBelow) {
            EXPECT_EQ(plan.files[1].outputFolder, QFileInfo(c.outputs[1]).absolutePath());
        }
    }

    // A -convert run writes MP3s only: an MP3 is copied, never decoded.
    JobOptions convert;
    convert.outputFolderChoice = OutputFolderChoice::UseBelow;
    convert.outputFolderText = out;
    convert.allToMp3 = true;
    convert.skipConverted = true;
    convert.copyFolderPictures = true;
    const RunPlan plan = PlanInteractiveRun({{1, tagged, root}, {2, plain, root}}, convert);
    EXPECT_TRUE(plan.files[0].copyOnly);
    EXPECT_FALSE(plan.files[0].decoding);
    EXPECT_EQ(plan.files[0].outputPath, out + u"/03 Hells Bells.mp3"_s);
    EXPECT_FALSE(plan.files[1].copyOnly);
    for (const PlannedFile &file : plan.files) {
        EXPECT_TRUE(file.skipIfConverted);
        EXPECT_EQ(file.picturesFolder, QFileInfo(file.inputPath).absolutePath());
    }
}

class LibraryRunTest : public ::testing::Test
{
protected:
    LibraryRunTest()
    {
        m_log = m_dir.filePath(u"args.log"_s);
        qputenv("FAKE_ENCODER_LOG", QFile::encodeName(m_log));
        m_engine.setHost(&m_host);
        m_options.encoderPath = fakeEncoderPath();
        m_options.outputFolderChoice = OutputFolderChoice::UseBelow;
        m_options.outputFolderText = m_dir.filePath(u"out"_s);
        m_options.keepFolderStructure = true;
        m_options.simultaneousEncodings = 2;
        QObject::connect(&m_engine, &JobEngine::runFinished, [this](const RunSummary &s) { m_summary = s; });
    }
    ~LibraryRunTest() override { qunsetenv("FAKE_ENCODER_LOG"); }

    // An input below the root "src" whose fake encoder writes `bytes` bytes.
    QString addInput(const QString &relative, int bytes = 10)
    {
        const QString path = m_dir.filePath(u"src/"_s + relative);
        writeFile(path, makeWav(0.05));
        writeFakeScript(path + u".fake"_s, {u"write-output %1"_s.arg(bytes), u"exit 0"_s});
        m_entries.append({path, m_dir.filePath(u"src"_s)});
        return path;
    }

    void run()
    {
        m_files.clear();
        m_files.AddEntries(m_entries);
        m_summary.reset();
        QFile::remove(m_log);
        ASSERT_TRUE(m_engine.startRun(SelectedRunInputs(m_files), m_options));
        ASSERT_TRUE(waitFor([this] { return m_summary.has_value(); }));
    }

    QList<RowRunState> states() const
    {
        QList<RowRunState> values;
        for (const FileListRow &row : m_files.rows())
            values << row.runState;
        return values;
    }

    QString out(const QString &relative) const { return m_dir.filePath(u"out/"_s + relative); }

    QTemporaryDir m_dir;
    QString m_log;
    QList<FileListEntry> m_entries;
    FileListModel m_files;
    ErrorLog m_errors;
    JobEngine m_engine{&m_errors};
    RunRecorder m_recorder{m_files, m_engine};
    ScriptedHost m_host;
    JobOptions m_options;
    std::optional<RunSummary> m_summary;
};

TEST_F(LibraryRunTest, SkipsWhatIsConvertedAndEncodesWhatChanged)
{
    const QString a = addInput(u"A/1.wav"_s);
    const QString b = addInput(u"B/2.wav"_s);
    addInput(u"B/3.wav"_s);
    run();
    EXPECT_EQ(states(), QList<RowRunState>(3, RowRunState::Done));
    ASSERT_TRUE(QFileInfo::exists(out(u"B/3.mp3"_s)));

    // Again with skipping: only the input that changed since (its output
    // replaced as told), and the one whose output is gone, are encoded; nobody
    // is asked.
    m_options.skipConverted = true;
    m_options.overwrite = true;
    setModified(out(u"A/1.mp3"_s), 100);
    setModified(a, 10);
    QFile::remove(out(u"B/2.mp3"_s));
    const QDateTime untouched = QFileInfo(out(u"B/3.mp3"_s)).lastModified();
    run();
    EXPECT_EQ(states(), (QList<RowRunState>{RowRunState::Done, RowRunState::Done, RowRunState::Skipped}));
    QStringList encoded;
    for (const QStringList &args : readFakeEncoderLog(m_log))
        encoded << args.value(args.size() - 2);
    encoded.sort();
    EXPECT_EQ(encoded, (QStringList{a, b}));
    EXPECT_TRUE(m_host.questions.isEmpty());
    EXPECT_EQ(QFileInfo(out(u"B/3.mp3"_s)).lastModified(), untouched);
    EXPECT_EQ(m_summary->counts.skipped, 1);
}

TEST_F(LibraryRunTest, PictureOfEachSourceFolderIsCopiedOnceBesideItsOutputs)
{
    addInput(u"A/1.wav"_s);
    addInput(u"A/2.wav"_s);
    addInput(u"B/3.wav"_s);
    writeFile(m_dir.filePath(u"src/A/Cover.JPG"_s), "jpeg A");
    writeFile(m_dir.filePath(u"src/A/folder.png"_s), "png A");
    writeFile(m_dir.filePath(u"src/A/booklet.jpg"_s), "not a cover");
    // Already there in another case: a FAT medium would take it for the same file.
    QDir().mkpath(out(u"B"_s));
    writeFile(out(u"B/COVER.jpg"_s), "kept");
    writeFile(m_dir.filePath(u"src/B/cover.jpg"_s), "jpeg B");
    m_options.copyFolderPictures = true;
    run();
    EXPECT_EQ(states(), QList<RowRunState>(3, RowRunState::Done));
    EXPECT_EQ(readFile(out(u"A/Cover.JPG"_s)), "jpeg A");
    EXPECT_EQ(readFile(out(u"A/folder.png"_s)), "png A");
    EXPECT_FALSE(QFileInfo::exists(out(u"A/booklet.jpg"_s)));
    EXPECT_EQ(readFile(out(u"B/COVER.jpg"_s)), "kept");
    EXPECT_FALSE(QFileInfo::exists(out(u"B/cover.jpg"_s)));

    // A file that failed brings no pictures.
    m_entries.clear();
    const QString failing = addInput(u"C/4.wav"_s);
    writeFakeScript(failing + u".fake"_s, {u"exit 1"_s});
    writeFile(m_dir.filePath(u"src/C/front.jpg"_s), "jpeg C");
    run();
    EXPECT_FALSE(QFileInfo::exists(out(u"C/front.jpg"_s)));
}

TEST_F(LibraryRunTest, Mp3InputIsCopiedUnchangedWithoutTheEncoder)
{
    const QString mp3 = m_dir.filePath(u"src/A/song.mp3"_s);
    QDir().mkpath(QFileInfo(mp3).absolutePath());
    // Its tag and its frames come along byte for byte.
    const QByteArray bytes = QByteArray("ID3\x03\0\0\0\0\0\x05TIT2x", 15) + tinyAudioFor(mp3);
    writeFile(mp3, bytes);
    m_entries.append({mp3, m_dir.filePath(u"src"_s)});
    m_options.allToMp3 = true;
    m_options.deleteInput = false;
    run();
    EXPECT_EQ(states(), QList<RowRunState>{RowRunState::Done});
    EXPECT_EQ(readFile(out(u"A/song.mp3"_s)), bytes);
    EXPECT_TRUE(readFakeEncoderLog(m_log).isEmpty());
    EXPECT_TRUE(unfinishedOutputs(out(u"A"_s)).isEmpty());
}

// Two inputs the pattern names alike: the first is encoded, the second fails
// with both names, and no input is deleted that has no output of its own.
TEST_F(LibraryRunTest, PatternThatNamesTwoInputsAlikeWritesTheOutputOnce)
{
    for (const int simultaneous : {1, 2}) {
        SCOPED_TRACE(simultaneous);
        m_entries.clear();
        QDir(m_dir.filePath(u"out"_s)).removeRecursively();
        const QString first = addInput(u"CD1/01 Intro.wav"_s, 10);
        const QString second = addInput(u"CD2/01 Intro.wav"_s, 20);
        m_options.keepFolderStructure = false;
        m_options.namePattern = u"[%album%/]%filename%"_s;
        m_options.overwrite = true;
        m_options.deleteInput = true;
        m_options.simultaneousEncodings = simultaneous;
        m_errors.ClearErrors();
        run();
        EXPECT_EQ(states(), (QList<RowRunState>{RowRunState::Done, RowRunState::Failed}));
        const QString output = out(u"01 Intro.mp3"_s);
        EXPECT_EQ(readFile(output), QByteArray(10, 'x'));
        EXPECT_FALSE(QFileInfo::exists(first));
        EXPECT_TRUE(QFileInfo::exists(second)) << "the refused input is kept";
        const QString entry =
            u"Output file \"%1\" was already written in this run from \"%2\"; \"%3\" was not processed and is kept."_s
                .arg(output, first, second);
        EXPECT_TRUE(m_errors.lines().contains(entry)) << m_errors.lines().join(u'\n').toStdString();
        EXPECT_TRUE(m_files.row(1).runDetail.contains(first) && m_files.row(1).runDetail.contains(second));
    }
}

} // namespace
