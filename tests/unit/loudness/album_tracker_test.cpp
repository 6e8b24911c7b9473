/*
 * Tests two pieces of album handling. AlbumKeyFor decides which album a file belongs to: without a
 * pattern it uses the file's output folder, and with one it uses the album and album artist tags.
 * AlbumTracker takes each file's key through plan(), then collects the per-file reports from
 * fileDone() and fileFailed(). It returns a CompletedAlbum once no planned file of that key is
 * left open. The fixture plans six files of two albums, plus one with no album, and the tests then
 * report them in varied orders. The track values come from measured sine tones, so each album's
 * result can be compared with an AlbumLoudness built directly from the same tracks.
 */
#include "loudness/album_tracker.h"
#include "sine.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace sonwick;
using namespace sonwick::test;

namespace {

TEST(AlbumKeyFor, WithoutAPatternTheOutputFolderMakesTheAlbum)
{
    const auto key = [](const char *path) {
        // false means no pattern is in use, so the album text "Ignored" must not affect the key;
        // only the path counts.
        return AlbumKeyFor(QString::fromUtf8(path), false, QStringLiteral("Ignored"), QString());
    };
    EXPECT_EQ(key("/music/out/A/01.mp3"), key("/music/out/A/02 Second.mp3"));
    // The folder is normalised first: "B/.." and the doubled slash lead back to A, so both files
    // share a key.
    EXPECT_EQ(key("/music/out/A/01.mp3"), key("/music/out/B/../A//03.mp3"));
    EXPECT_NE(key("/music/out/A/01.mp3"), key("/music/out/B/01.mp3"));
    // A subfolder is its own album here, unlike the pattern case below, where discs in their own
    // folders share one album.
    EXPECT_NE(key("/music/out/A/01.mp3"), key("/music/out/A/disc 2/01.mp3"));
    EXPECT_NE(key("/music/out/A/01.mp3"), key("/music/out/a/01.mp3")) << "Linux names are case-sensitive";
    EXPECT_FALSE(key("/music/out/A/01.mp3").isEmpty());
    // An empty path gives an empty key, which the tracker treats as a file that belongs to no
    // album.
    EXPECT_TRUE(key("").isEmpty());
}

TEST(AlbumKeyFor, WithAPatternAlbumAndAlbumArtistMakeTheAlbum)
{
    const auto key = [](const char *path, const char *album, const char *albumArtist) {
        return AlbumKeyFor(QString::fromUtf8(path), true, QString::fromUtf8(album),
                           QString::fromUtf8(albumArtist));
    };
    // Discs in their own folders are still one album.
    EXPECT_EQ(key("/out/Band/Live/CD1/01.mp3", "Live", "Band"),
              key("/out/Band/Live/CD2/01.mp3", "Live", "Band"));
    // Leading and trailing spaces are trimmed from both album and album artist before the key is
    // built.
    EXPECT_EQ(key("/out/x/01.mp3", "Live", "Band"), key("/out/y/01.mp3", " Live ", "Band "));
    EXPECT_EQ(key("/out/x/01.mp3", "Hits", ""), key("/out/x/02.mp3", "Hits", ""))
        << "a compilation without album artist";
    EXPECT_NE(key("/out/x/01.mp3", "Live", "Band"), key("/out/x/02.mp3", "Live", "Other Band"));
    // Album names are compared case-sensitively, so "live" and "Live" are two albums.
    EXPECT_NE(key("/out/x/01.mp3", "Live", "Band"), key("/out/x/02.mp3", "live", "Band"));
    // Joining the fields with a plain space would make both of these "A B C", so the key has to
    // keep album and artist apart.
    EXPECT_NE(key("/out/x/01.mp3", "B C", "A"), key("/out/x/02.mp3", "C", "A B"));
    EXPECT_TRUE(key("/out/x/01.mp3", "", "Band").isEmpty()) << "no album name: no album";
    // An album name made only of spaces trims to nothing, so it gives no album, the same as an
    // empty name.
    EXPECT_TRUE(key("/out/x/01.mp3", "  ", "Band").isEmpty());
}

// Measures one second of a 1 kHz tone at the given peak level, which is longer than one 400 ms
// block, so the result always has a loudness.
TrackLoudness toneAt(double level)
{
    Sine sine;
    sine.level = level;
    sine.seconds = 1.0;
    LoudnessMeter meter(sine.sampleRate, sine.channels);
    meter.addFloat(sine.floats().constData(), sine.frames());
    return meter.finish();
}

class AlbumTrackerTest : public ::testing::Test
{
protected:
    // Files 0-2 are album A, 10-11 album B, 20 belongs to no album.
    void SetUp() override
    {
        // The plan order interleaves the two albums and is not the order of the reports, so a test
        // can tell "planned order" from "reported order". File 20 gets an empty key.
        for (const int file : {0, 10, 1, 20, 11, 2})
            tracker.plan(file, file == 20  ? QString()
                               : file < 10 ? QStringLiteral("A")
                                           : QStringLiteral("B"));
    }

    // Each test gets a fresh tracker, with SetUp already run.
    AlbumTracker tracker;
    const TrackLoudness quiet = toneAt(-20.0);
    const TrackLoudness loud = toneAt(-8.0);
};

TEST_F(AlbumTrackerTest, AnAlbumCompletesWithItsLastFileInWhateverOrderTheyEnd)
{
    // File 20 opens no album, so only A and B are counted.
    EXPECT_EQ(tracker.openAlbumCount(), 2);
    EXPECT_FALSE(tracker.fileDone(2, loud));
    EXPECT_FALSE(tracker.fileDone(10, quiet));
    EXPECT_FALSE(tracker.fileDone(20, loud)) << "no album";
    EXPECT_FALSE(tracker.fileDone(0, quiet));

    // B completes with its last file even though A was planned first and is still open.
    const std::optional<CompletedAlbum> b = tracker.fileDone(11, loud);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->key, QStringLiteral("B"));
    EXPECT_EQ(b->files, (QList<int>{10, 11}));
    // The album's values match an AlbumLoudness of the tracks in planned order: 10 quiet, then 11
    // loud.
    EXPECT_EQ(b->loudness.gainText(), AlbumLoudness({quiet, loud}).gainText());
    EXPECT_EQ(tracker.openAlbumCount(), 1);

    const std::optional<CompletedAlbum> a = tracker.fileDone(1, quiet);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->files, (QList<int>{0, 1, 2})) << "in planned order";
    EXPECT_EQ(a->loudness.gainText(), AlbumLoudness({quiet, quiet, loud}).gainText());
    // The album peak is the highest track peak, so it is the loud tone's.
    EXPECT_EQ(a->loudness.peakText(), loud.peakText());
    EXPECT_EQ(tracker.openAlbumCount(), 0);
}

TEST_F(AlbumTrackerTest, FailedFilesDelayTheAlbumAndGetNoAlbumValues)
{
    EXPECT_FALSE(tracker.fileDone(0, quiet));
    // A failed file returns nothing and is left out of the album's files and loudness.
    EXPECT_FALSE(tracker.fileFailed(1));
    const std::optional<CompletedAlbum> a = tracker.fileDone(2, loud);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->files, (QList<int>{0, 2}));
    EXPECT_EQ(a->loudness.gainText(), AlbumLoudness({quiet, loud}).gainText());

    // An album whose last file fails still completes for the files done before.
    EXPECT_FALSE(tracker.fileDone(10, quiet));
    // fileFailed can return the album too, when the failed file was the last open one.
    const std::optional<CompletedAlbum> b = tracker.fileFailed(11);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->files, QList<int>{10});
}

TEST_F(AlbumTrackerTest, AnAlbumOfOnlyFailedFilesHasNothingToWrite)
{
    EXPECT_FALSE(tracker.fileFailed(10));
    EXPECT_FALSE(tracker.fileFailed(11));
    // B closes without a result, so only A is left open, not two albums.
    EXPECT_EQ(tracker.openAlbumCount(), 1);
}

TEST_F(AlbumTrackerTest, AStoppedRunCompletesNoAlbumItDidNotFinish)
{
    EXPECT_FALSE(tracker.fileDone(10, quiet));
    ASSERT_TRUE(tracker.fileDone(11, loud)) << "B finished before the stop";
    EXPECT_FALSE(tracker.fileDone(0, quiet));
    EXPECT_FALSE(tracker.fileDone(1, quiet));

    // After abortRun, no report completes an album, even one for the last open file of A.
    tracker.abortRun();
    EXPECT_TRUE(tracker.isAborted());
    // The file that was encoding when the run stopped ends after the stop.
    EXPECT_FALSE(tracker.fileDone(2, loud));
    // The same file reported again as failed after the stop completes nothing either.
    EXPECT_FALSE(tracker.fileFailed(2));
}

TEST_F(AlbumTrackerTest, RepeatedAndUnknownReportsCompleteNothing)
{
    EXPECT_FALSE(tracker.fileDone(0, quiet));
    // A second report for the same file is ignored and does not count as a second file done.
    EXPECT_FALSE(tracker.fileDone(0, quiet)) << "reported twice";
    EXPECT_FALSE(tracker.fileDone(1, quiet));
    // An id that was never planned is ignored.
    EXPECT_FALSE(tracker.fileDone(99, quiet)) << "never planned";
    EXPECT_FALSE(tracker.fileDone(1, quiet)) << "counted once";
    ASSERT_TRUE(tracker.fileDone(2, quiet));
    // Once an album has been returned, it is gone, so a repeated report cannot return it again.
    EXPECT_FALSE(tracker.fileDone(2, quiet)) << "the album completes once";
}

TEST_F(AlbumTrackerTest, PlanningMistakesAreRefused)
{
    // Planning a file id a second time throws, even under another key.
    EXPECT_THROW(tracker.plan(1, QStringLiteral("B")), std::logic_error) << "planned twice";
    EXPECT_FALSE(tracker.fileDone(10, quiet));
    ASSERT_TRUE(tracker.fileDone(11, quiet));
    // A key whose album has already completed refuses new files.
    EXPECT_THROW(tracker.plan(12, QStringLiteral("B")), std::logic_error) << "B has completed";
    // An album that is still open accepts more planned files.
    EXPECT_NO_THROW(tracker.plan(3, QStringLiteral("A"))) << "A is still open";
}

} // namespace
