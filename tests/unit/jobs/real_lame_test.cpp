// The engine driving the real encoder, checked with readers that are not ours.
#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "jobs_test_support.h"
#include "platform/staged_output.h"
#include "scripted_host.h"
#include "support/fake_encoder.h"
#include "support/full_disk.h"
#include "support/temp_env.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

const QString kLame = u"/usr/bin/lame"_s;

// Duration of an MP3 file as mutagen reads it; -1 when it cannot.
double mutagenDuration(const QString &path)
{
    QProcess python;
    python.start(
        u"/usr/bin/python3"_s,
        {u"-c"_s, u"import sys, mutagen.mp3; print(mutagen.mp3.MP3(sys.argv[1]).info.length)"_s, path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = QString::fromUtf8(python.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

bool mutagenAvailable()
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, u"import mutagen.mp3"_s});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

std::optional<RunSummary> runEngine(FileListModel &list, const JobOptions &options,
                                    QStringList *display = nullptr)
{
    ErrorLog errors;
    JobEngine engine(&errors);
    RunRecorder recorder(list, engine);
    std::optional<RunSummary> summary;
    QObject::connect(&engine, &JobEngine::runFinished, [&](const RunSummary &s) { summary = s; });
    if (!engine.startRun(SelectedRunInputs(list), options))
        return std::nullopt;
    waitFor([&] { return summary.has_value(); }, 300000);
    if (display)
        *display = engine.displayLines();
    return summary;
}

// One engine with the real encoder, its error log and scripted answers to
// the overwrite question; act runs as each file's encoder starts.
struct LameRun
{
    LameRun()
    {
        engine.setHost(&host);
        QObject::connect(&engine, &JobEngine::runFinished, [this](const RunSummary &s) { summary = s; });
        QObject::connect(&engine, &JobEngine::taskStarted, [this](int fileNo) {
            if (onStart)
                onStart(fileNo);
        });
    }
    bool run(FileListModel &list, const JobOptions &options)
    {
        summary.reset();
        RunRecorder recorder(list, engine);
        if (!engine.startRun(SelectedRunInputs(list), options))
            return false;
        return waitFor([this] { return summary.has_value(); }, 300000);
    }
    QString display() const { return engine.displayLines().join(u'\n'); }

    ErrorLog errors;
    JobEngine engine{&errors};
    ScriptedHost host;
    std::function<void(int fileNo)> onStart;
    std::optional<RunSummary> summary;
};

JobOptions lameOptions()
{
    JobOptions options;
    options.encoderPath = kLame;
    options.encodingSwitches = {u"-V"_s, u"2"_s};
    options.decodingSwitches = {u"--decode"_s};
    return options;
}

// Every file below a folder with a digest of its content and its time stamp.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray digest = QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha1);
        digest += QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
        files.insert(path, digest);
    }
    return files;
}

} // namespace

TEST(RealLame, EncodesToAReadableMp3AndDecodesToTheSameLength)
{
    if (!QFileInfo(kLame).isExecutable() || !mutagenAvailable())
        GTEST_SKIP() << "needs /usr/bin/lame and python3-mutagen";
    QTemporaryDir dir;
    const QString wav = dir.filePath(u"tone.wav"_s);
    writeFile(wav, makeWav(2.0));

    FileListModel list;
    ASSERT_TRUE(list.AddToList(wav));
    QStringList display;
    const auto encoded = runEngine(list, lameOptions(), &display);
    ASSERT_TRUE(encoded);
    EXPECT_FALSE(encoded->aborted);
    EXPECT_EQ(list.row(0).result, u"0"_s) << display.join(u'\n').toStdString();
    EXPECT_TRUE(display.contains(u"OK"_s));
    // The progress line was rewritten in place: one line of it is left, at 100 %.
    EXPECT_EQ(display.filter(u"%)|"_s).size(), 1) << display.join(u'\n').toStdString();
    EXPECT_TRUE(display.contains(u"Writing LAME Tag...done"_s)) << display.join(u'\n').toStdString();
    const QString mp3 = dir.filePath(u"tone.mp3"_s);
    const double mp3Seconds = mutagenDuration(mp3);
    EXPECT_NEAR(mp3Seconds, 2.0, 0.05);

    // Move the source away so that decoding cannot touch it.
    QDir().mkpath(dir.filePath(u"source"_s));
    ASSERT_TRUE(QFile::rename(wav, dir.filePath(u"source/tone.wav"_s)));
    FileListModel mp3List;
    ASSERT_TRUE(mp3List.AddToList(mp3));
    const auto decoded = runEngine(mp3List, lameOptions(), &display);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(mp3List.row(0).result, u"0"_s) << display.join(u'\n').toStdString();
    // One MP3 frame is 1152 samples (26 ms); the decoder keeps the length within it.
    EXPECT_NEAR(wavDuration(wav), mp3Seconds, 0.03);
    EXPECT_NEAR(wavDuration(wav), 2.0, 0.03);
}

TEST(RealLame, AwkwardFileNamesWorkAndNothingElseIsTouched)
{
    if (!QFileInfo(kLame).isExecutable() || !mutagenAvailable())
        GTEST_SKIP() << "needs /usr/bin/lame and python3-mutagen";
    QTemporaryDir dir;
    const QStringList names{u"with blank.wav"_s, u"dq\"uote.wav"_s,   u"sq'uote.wav"_s,  u"$HOME.wav"_s,
                            u"-dash.wav"_s,      u"Ünïcødé Дм.wav"_s, u"new\nline.wav"_s};
    FileListModel list;
    for (const QString &name : names) {
        writeFile(dir.filePath(name), makeWav(0.3));
        ASSERT_TRUE(list.AddToList(dir.filePath(name)));
    }
    // Files a wrongly split or expanded name would hit.
    for (const char *bystander : {"with", "blank.mp3", "dq", "uote.mp3", "new", "line.mp3", "sq", "HOME.mp3"})
        writeFile(dir.filePath(QString::fromUtf8(bystander)), "keep me");
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    QStringList display;
    const auto summary = runEngine(list, lameOptions(), &display);
    ASSERT_TRUE(summary);
    EXPECT_FALSE(summary->showErrorLog) << display.join(u'\n').toStdString();

    QMap<QString, QByteArray> after = snapshot(dir.path());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(list.row(i).result, u"0"_s) << names[i].toStdString();
        const QString mp3 = dir.filePath(QString(names[i]).replace(u".wav"_s, u".mp3"_s));
        EXPECT_NEAR(mutagenDuration(mp3), 0.3, 0.05) << names[i].toStdString();
        EXPECT_TRUE(after.remove(mp3)) << mp3.toStdString();
    }
    EXPECT_EQ(after, before);
}

// Two CDs' first tracks into one folder, with Overwrite and "Delete input
// files": the first is encoded and its WAV deleted; the second would
// replace it, so it is refused and its WAV stays.
TEST(RealLame, TwoTracksOfOneNameIntoOneFolderLoseNothing)
{
    if (!QFileInfo(kLame).isExecutable() || !mutagenAvailable())
        GTEST_SKIP() << "needs /usr/bin/lame and python3-mutagen";
    QTemporaryDir dir;
    const QString cdA = dir.filePath(u"cdA/Track01.wav"_s);
    const QString cdB = dir.filePath(u"cdB/Track01.wav"_s);
    writeFile(cdA, makeWav(1.0));
    writeFile(cdB, makeWav(2.0));
    FileListModel list;
    ASSERT_TRUE(list.AddToList(cdA));
    ASSERT_TRUE(list.AddToList(cdB));
    JobOptions options = lameOptions();
    options.outputFolderChoice = OutputFolderChoice::UseBelow;
    options.outputFolderText = dir.filePath(u"mp3"_s);
    options.overwrite = true;
    options.deleteInput = true;
    LameRun run;
    ASSERT_TRUE(run.run(list, options));

    const QString mp3 = dir.filePath(u"mp3/Track01.mp3"_s);
    EXPECT_NEAR(mutagenDuration(mp3), 1.0, 0.05) << "CD A's track";
    EXPECT_FALSE(QFileInfo::exists(cdA));
    EXPECT_NEAR(wavDuration(cdB), 2.0, 0.001) << "CD B's track is kept";
    EXPECT_EQ(list.row(0).result, u"0"_s);
    EXPECT_EQ(list.row(1).result, u"1"_s);
    EXPECT_EQ(list.runState(1), RowRunState::Failed);
    const QString entry =
        u"Output file \"%1\" was already written in this run from \"%2\"; \"%3\" was not processed and is kept."_s
            .arg(mp3, cdA, cdB);
    EXPECT_TRUE(run.errors.lines().contains(entry)) << run.errors.text().toStdString();
    EXPECT_EQ(run.summary->counts.encoded, 1);
    EXPECT_EQ(run.summary->counts.failed, 1);
    EXPECT_TRUE(unfinishedOutputs(dir.filePath(u"mp3"_s)).isEmpty());
}

// A file another program puts at the output while the encoder runs is
// replaced only when the overwrite question agrees; the input goes only
// with its output in place.
TEST(RealLame, OutputThatAppearsDuringTheEncodeIsReplacedOnlyWhenAgreed)
{
    if (!QFileInfo(kLame).isExecutable() || !mutagenAvailable())
        GTEST_SKIP() << "needs /usr/bin/lame and python3-mutagen";
    for (const OverwriteAnswer answer : {OverwriteAnswer::No, OverwriteAnswer::Yes}) {
        const bool agreed = answer == OverwriteAnswer::Yes;
        SCOPED_TRACE(agreed ? "agreed" : "declined");
        QTemporaryDir dir;
        const QString wav = dir.filePath(u"tone.wav"_s);
        const QString mp3 = dir.filePath(u"tone.mp3"_s);
        writeFile(wav, makeWav(1.0));
        FileListModel list;
        ASSERT_TRUE(list.AddToList(wav));
        JobOptions options = lameOptions();
        options.deleteInput = true;
        LameRun run;
        run.host.answers = {answer};
        run.onStart = [&](int) { writeFile(mp3, "another program's file"); };
        ASSERT_TRUE(run.run(list, options));

        EXPECT_EQ(run.host.paths, QStringList{mp3});
        if (agreed)
            EXPECT_NEAR(mutagenDuration(mp3), 1.0, 0.05);
        else
            EXPECT_EQ(readFile(mp3), QByteArray("another program's file"));
        EXPECT_EQ(QFileInfo::exists(wav), !agreed);
        EXPECT_EQ(list.runState(0), agreed ? RowRunState::Done : RowRunState::Skipped);
        EXPECT_TRUE(unfinishedOutputs(dir.path()).isEmpty());
    }
}

// An input cut short while it is encoded: the encoder ends as if the file
// were whole, but the file fails, its (remaining) input stays and no output
// is kept.
TEST(RealLame, InputThatChangesWhileEncodedFailsAndIsKept)
{
    if (!QFileInfo(kLame).isExecutable())
        GTEST_SKIP() << "needs /usr/bin/lame";
    QTemporaryDir dir;
    const QString wav = dir.filePath(u"long.wav"_s);
    writeFile(wav, makeWav(5.0));
    FileListModel list;
    ASSERT_TRUE(list.AddToList(wav));
    JobOptions options = lameOptions();
    options.deleteInput = true;
    LameRun run;
    run.onStart = [&](int) { QFile::resize(wav, 44 + 44100 * 4); };
    ASSERT_TRUE(run.run(list, options));

    EXPECT_NEAR(wavDuration(wav), 1.0, 0.001) << "the input stays as it is now";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"long.mp3"_s)));
    EXPECT_TRUE(unfinishedOutputs(dir.path()).isEmpty());
    EXPECT_EQ(list.row(0).result, u"1"_s);
    EXPECT_EQ(list.runState(0), RowRunState::Failed);
    const QString entry =
        u"Input file \"%1\" changed while it was processed; its output was not kept."_s.arg(wav);
    EXPECT_TRUE(run.errors.lines().contains(entry)) << run.errors.text().toStdString();
    EXPECT_TRUE(run.engine.displayLines().contains(entry));
}

// LAME only says that it could not write; the entry says why.
TEST(RealLame, EncoderFailingOnAFullDiskSaysSo)
{
    FullDisk disk; // 64 KiB: less than 5 s at 320 kbit/s
    if (!QFileInfo(kLame).isExecutable() || !disk.isTmpfs())
        GTEST_SKIP() << "needs /usr/bin/lame and a file system to fill (root)";
    QTemporaryDir dir;
    const QString wav = dir.filePath(u"tone.wav"_s);
    writeFile(wav, makeWav(5.0));
    FileListModel list;
    ASSERT_TRUE(list.AddToList(wav));
    JobOptions options = lameOptions();
    options.encodingSwitches = {u"-b"_s, u"320"_s};
    options.outputFolderChoice = OutputFolderChoice::UseBelow;
    options.outputFolderText = disk.folder();
    options.deleteInput = true;
    LameRun run;
    ASSERT_TRUE(run.run(list, options));

    EXPECT_NE(list.row(0).result, u"0"_s) << run.display().toStdString();
    EXPECT_TRUE(QFileInfo::exists(wav));
    EXPECT_FALSE(QFileInfo::exists(disk.filePath(u"tone.mp3"_s)));
    EXPECT_TRUE(unfinishedOutputs(disk.folder()).isEmpty());
    const QString full = u"The disk that holds \"%1\" is full."_s.arg(disk.folder());
    EXPECT_TRUE(run.errors.lines().contains(full)) << run.errors.text().toStdString();
    EXPECT_TRUE(run.engine.displayLines().contains(full));
}
