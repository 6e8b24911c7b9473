// Runs with ReplayGain through the engine and the real lame: which files get
// which values when a run is stopped or a file of an album fails, and none
// at all unless chosen. Values are read back by mutagen.
#include "app/run_recorder.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/file_record.h"
#include "jobs/job_engine.h"
#include "jobs_test_support.h"
#include "support/loudness_readers.h"
#include "support/temp_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

const QStringList kTrackFrames{u"REPLAYGAIN_TRACK_GAIN"_s, u"REPLAYGAIN_TRACK_PEAK"_s};
const QStringList kAllFrames{u"REPLAYGAIN_ALBUM_GAIN"_s, u"REPLAYGAIN_ALBUM_PEAK"_s,
                             u"REPLAYGAIN_TRACK_GAIN"_s, u"REPLAYGAIN_TRACK_PEAK"_s};

// One album of three sines in a folder; what happens to the run as each
// file starts is the test's.
struct AlbumRun
{
    explicit AlbumRun(ReplayGainMode mode)
    {
        options.encoderPath = u"/usr/bin/lame"_s;
        options.encodingSwitches = {u"-V"_s, u"2"_s};
        options.replayGain = mode;
        options.outputFolderChoice = OutputFolderChoice::UseBelow;
        options.outputFolderText = dir.filePath(u"out"_s);
        const double levels[] = {-20.0, -6.0, -12.0};
        for (int i = 0; i < 3; ++i) {
            const QString wav = dir.filePath(u"%1.wav"_s.arg(i + 1));
            writeFile(wav, sineWav(levels[i], 3.0));
            list.AddToList(wav);
        }
        QObject::connect(&engine, &JobEngine::runFinished, [this](const RunSummary &s) { summary = s; });
        QObject::connect(&engine, &JobEngine::taskStarted, [this](int fileNo) {
            if (onStart)
                onStart(fileNo);
        });
    }
    bool run()
    {
        RunRecorder recorder(list, engine);
        return engine.startRun(SelectedRunInputs(list), options) &&
               waitFor([this] { return summary.has_value(); }, 300000);
    }
    QString mp3(int fileNo) const { return dir.filePath(u"out/%1.mp3"_s.arg(fileNo)); }
    // The ReplayGain frames of the files that were made, by number.
    QMap<int, QJsonObject> frames() const
    {
        QMap<int, QJsonObject> made;
        for (int fileNo = 1; fileNo <= 3; ++fileNo) {
            if (!QFileInfo::exists(mp3(fileNo)))
                continue;
            const auto read = userTextsByMutagen({mp3(fileNo)});
            made.insert(fileNo, read && read->size() == 1 ? read->first() : QJsonObject());
        }
        return made;
    }

    QTemporaryDir dir;
    FileListModel list;
    JobOptions options;
    ErrorLog errors;
    JobEngine engine{&errors};
    std::function<void(int fileNo)> onStart;
    std::optional<RunSummary> summary;
};

// An album is written only when the run finished it: stopped at its second
// file (at once, or after that file), no file of it gets album values, while
// the files done keep their track values.
TEST(ReplayGainRun, AStoppedRunWritesNoAlbumValues)
{
    if (const QString missing = missingLoudnessReaders(); !missing.isEmpty())
        GTEST_SKIP() << "needs " << missing.toStdString();
    struct Case
    {
        const char *name;
        std::function<void(JobEngine &)> stop;
        QList<int> made;
    };
    const Case cases[] = {
        {"Abort", [](JobEngine &engine) { engine.abort(); }, {1}},
        {"Abort after current file", [](JobEngine &engine) { engine.abortAfterCurrent(); }, {1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AlbumRun run(ReplayGainMode::TrackAndAlbum);
        run.onStart = [&](int fileNo) {
            if (fileNo == 2)
                c.stop(run.engine);
        };
        ASSERT_TRUE(run.run());
        EXPECT_TRUE(run.summary->aborted);
        const QMap<int, QJsonObject> frames = run.frames();
        EXPECT_EQ(frames.keys(), c.made);
        for (const QJsonObject &file : frames)
            EXPECT_EQ(file.keys(), kTrackFrames);
    }
}

// A file of the album that fails leaves the album to the files that were
// made: their album values are theirs together. Without the choice, the
// same run writes no ReplayGain frame at all.
TEST(ReplayGainRun, AlbumValuesComeFromTheFilesMadeAndNoneUnlessChosenTakesSeconds)
{
    if (const QString missing = missingLoudnessReaders(); !missing.isEmpty())
        GTEST_SKIP() << "needs " << missing.toStdString();
    AlbumRun run(ReplayGainMode::TrackAndAlbum);
    // The second input is no audio: it is refused when its turn comes.
    writeFile(run.dir.filePath(u"2.wav"_s), QByteArray(4096, 'x'));
    ASSERT_TRUE(run.run());
    EXPECT_FALSE(run.summary->aborted);
    const QMap<int, QJsonObject> frames = run.frames();
    ASSERT_EQ(frames.keys(), (QList<int>{1, 3}));
    const std::optional<FfmpegLoudness> together = ffmpegLoudness({run.mp3(1), run.mp3(3)});
    ASSERT_TRUE(together);
    for (const QJsonObject &file : frames) {
        EXPECT_EQ(file.keys(), kAllFrames);
        const QString gain = singleUserText(file, u"REPLAYGAIN_ALBUM_GAIN"_s);
        ASSERT_TRUE(gain.endsWith(u" dB"_s)) << gain.toStdString();
        EXPECT_NEAR(gain.chopped(3).toDouble(), -18.0 - together->integrated, 0.1);
    }

    AlbumRun off(ReplayGainMode::Off);
    ASSERT_TRUE(off.run());
    const QMap<int, QJsonObject> none = off.frames();
    EXPECT_EQ(none.keys(), (QList<int>{1, 2, 3}));
    for (const QJsonObject &file : none)
        EXPECT_TRUE(file.isEmpty()) << QStringList(file.keys()).join(u' ').toStdString();
}

// One file at a time, a file is measured while the next one encodes: the
// next starts before the measured one is done. The window still shows one
// file's output at a time, its lines in order, with its values after them.
TEST(ReplayGainRun, MeasuringOverlapsTheNextEncoderAndTheOutputStaysInOrder)
{
    if (const QString missing = missingLoudnessReaders(); !missing.isEmpty())
        GTEST_SKIP() << "needs " << missing.toStdString();
    AlbumRun run(ReplayGainMode::Track);
    // The first file long enough that measuring it outlasts the next file's
    // turn (a look at its WAV header) by far.
    writeFile(run.dir.filePath(u"1.wav"_s), sineWav(-20.0, 40.0));
    QStringList events;
    QObject::connect(&run.engine, &JobEngine::taskStarted,
                     [&events](int fileNo) { events << u"start %1"_s.arg(fileNo); });
    QObject::connect(&run.engine, &JobEngine::fileRecorded, [&events](const FileRecord &record) {
        if (record.state == FileState::Done)
            events << u"done %1"_s.arg(record.fileNo);
    });
    ASSERT_TRUE(run.run());
    EXPECT_LT(events.indexOf(u"start 2"_s), events.indexOf(u"done 1"_s))
        << events.join(u", "_s).toStdString();
    EXPECT_EQ(events.filter(u"done"_s), (QStringList{u"done 1"_s, u"done 2"_s, u"done 3"_s}));

    // The last file's block: lame's lines, its result, then its values.
    const QStringList display = run.engine.displayLines();
    const QString all = display.join(u'\n');
    const qsizetype lameDone = display.indexOf(u"Writing LAME Tag...done"_s);
    const qsizetype ok = display.indexOf(u"OK"_s);
    const QStringList values = display.filter(u"Track ReplayGain: "_s);
    ASSERT_EQ(values.size(), 1) << all.toStdString();
    EXPECT_EQ(display.lastIndexOf(u"Writing LAME Tag...done"_s), lameDone) << all.toStdString();
    EXPECT_TRUE(lameDone >= 0 && lameDone < ok && ok < display.indexOf(values.first())) << all.toStdString();
    const auto read = userTextsByMutagen({run.mp3(3)});
    ASSERT_TRUE(read && read->size() == 1);
    EXPECT_EQ(values.first(), u"Track ReplayGain: %1, peak %2"_s.arg(
                                  singleUserText(read->first(), u"REPLAYGAIN_TRACK_GAIN"_s),
                                  singleUserText(read->first(), u"REPLAYGAIN_TRACK_PEAK"_s)));
}

} // namespace
