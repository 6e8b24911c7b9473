/*
 * Tests of WriteReplayGain on a real lame-encoded MP3, read back with mutagen and, when installed,
 * with ffprobe. SetUp skips the test when the tools are missing, then copies the shared tone into
 * a fresh temporary folder. userTexts matches TXXX descriptions in any letter case and yields one
 * entry per frame, so a duplicate left in another case or encoding shows up as an extra entry.
 * expectValues pairs ReplayGainFrameDescriptions with track gain, track peak, album gain and album
 * peak, in that order.
 */
#include "mp3_fixture.h"

#include "support/temp_env.h"
#include "tagging/replay_gain_tags.h"
#include "tagging/tag_writer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sonwick;
using namespace sonwick::test;

namespace {

// Field order is track gain, track peak, album gain, album peak, the order expectValues and the
// partial writes below depend on.
const ReplayGainTags kAllFour{QStringLiteral("-6.53 dB"), QStringLiteral("0.988547"),
                              QStringLiteral("-5.10 dB"), QStringLiteral("1.022018")};

class ReplayGainFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also skips the test body.
        if (const QString missing = missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "needs the real encoder and tag reader: " << missing.toStdString();
        ASSERT_TRUE(m_folder.isValid());
        m_mp3 = m_folder.filePath(QStringLiteral("song.mp3"));
        ASSERT_TRUE(copyEncodedMp3(m_mp3)) << "lame could not encode the test tone";
    }

    ReadTag tagOf(const QString &path)
    {
        const std::optional<ReadTag> tag = readTag(path);
        if (!tag) {
            ADD_FAILURE() << "mutagen could not read " << path.toStdString();
            return {};
        }
        return *tag;
    }

    // The texts of the TXXX frames whose description is this one in any
    // letter case, one entry per frame.
    static QStringList userTexts(const ReadTag &tag, const QString &description)
    {
        QStringList texts;
        for (const ReadFrame &frame : tag.withId(QStringLiteral("TXXX"))) {
            if (frame.description.compare(description, Qt::CaseInsensitive) == 0)
                texts.append(frame.text.join(QLatin1Char('/')));
        }
        return texts;
    }

    static void expectValues(const ReadTag &tag, const ReplayGainTags &values)
    {
        const QStringList descriptions = ReplayGainFrameDescriptions();
        // Must follow the order of ReplayGainFrameDescriptions, since the loop pairs them by
        // index.
        const QString texts[] = {values.trackGain, values.trackPeak, values.albumGain, values.albumPeak};
        // Expecting a one-element list catches both a missing frame and a duplicated one.
        for (qsizetype i = 0; i < descriptions.size(); ++i)
            EXPECT_EQ(userTexts(tag, descriptions[i]), QStringList{texts[i]})
                << descriptions[i].toStdString();
    }

    QTemporaryDir m_folder;
    QString m_mp3;
};

TEST_F(ReplayGainFileTest, FourUserTextsInThePlayersSpelling)
{
    ASSERT_TRUE(WriteReplayGain(m_mp3, kAllFour));

    const ReadTag tag = tagOf(m_mp3);
    EXPECT_EQ(tag.majorVersion, 3);
    // The freshly encoded tone is expected to carry only the four frames written here.
    ASSERT_EQ(tag.frames.size(), 4);
    QStringList descriptions;
    for (const ReadFrame &frame : tag.frames) {
        EXPECT_EQ(frame.id, QStringLiteral("TXXX"));
        EXPECT_EQ(frame.encoding, 0) << "ISO-8859-1";
        descriptions.append(frame.description);
    }
    // Sorting makes the check independent of the order the frames were written in.
    descriptions.sort();
    EXPECT_EQ(
        descriptions,
        (QStringList{QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), QStringLiteral("REPLAYGAIN_ALBUM_PEAK"),
                     QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("REPLAYGAIN_TRACK_PEAK")}));
    expectValues(tag, kAllFour);

    // The mutagen checks above still count when the rest is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "needs ffprobe (Debian package ffmpeg)";
    const std::optional<QStringList> probed = probeFormatTags(m_mp3);
    ASSERT_TRUE(probed);
    EXPECT_TRUE(probed->contains(QStringLiteral("TAG:REPLAYGAIN_TRACK_GAIN=-6.53 dB")))
        << probed->join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(probed->contains(QStringLiteral("TAG:REPLAYGAIN_ALBUM_PEAK=1.022018")));
}

// Writing again, or over frames another program wrote in another letter case
// or in UTF-16, leaves one frame per value, never two.
TEST_F(ReplayGainFileTest, WritingAgainReplacesInAnyLetterCaseAndEncoding)
{
    // Encoding 1 is UTF-16: two replay-gain names in other letter cases, plus an unrelated MOOD
    // frame that must survive.
    ASSERT_TRUE(addUserTexts(m_mp3,
                             {{QStringLiteral("replaygain_track_gain"), QStringLiteral("+1.00 dB")},
                              {QStringLiteral("ReplayGain_Album_Gain"), QStringLiteral("+2.00 dB")},
                              {QStringLiteral("MOOD"), QStringLiteral("calm")}},
                             1));
    // A Latin-1 frame spelled exactly as the writer spells it.
    ASSERT_TRUE(addUserTexts(m_mp3, {{QStringLiteral("REPLAYGAIN_TRACK_PEAK"), QStringLiteral("0.5")}}, 0));

    ASSERT_TRUE(WriteReplayGain(m_mp3, kAllFour));
    ReadTag tag = tagOf(m_mp3);
    expectValues(tag, kAllFour);
    EXPECT_EQ(userTexts(tag, QStringLiteral("MOOD")), QStringList{QStringLiteral("calm")});

    const ReplayGainTags again{QStringLiteral("+3.21 dB"), QStringLiteral("0.500000"),
                               QStringLiteral("+3.00 dB"), QStringLiteral("0.600000")};
    ASSERT_TRUE(WriteReplayGain(m_mp3, again));
    tag = tagOf(m_mp3);
    expectValues(tag, again);
    // Five TXXX frames: the four values plus MOOD.
    EXPECT_EQ(tag.withId(QStringLiteral("TXXX")).size(), 5);
}

// The album's values come once the album is done, after the track's.
TEST_F(ReplayGainFileTest, EmptyValuesLeaveTheirFramesAsTheyAre)
{
    // Empty album values must leave those frames absent.
    ASSERT_TRUE(WriteReplayGain(m_mp3, {kAllFour.trackGain, kAllFour.trackPeak, QString(), QString()}));
    ReadTag tag = tagOf(m_mp3);
    EXPECT_EQ(userTexts(tag, QStringLiteral("REPLAYGAIN_TRACK_GAIN")), QStringList{kAllFour.trackGain});
    EXPECT_TRUE(userTexts(tag, QStringLiteral("REPLAYGAIN_ALBUM_GAIN")).isEmpty());

    ASSERT_TRUE(WriteReplayGain(m_mp3, {QString(), QString(), kAllFour.albumGain, kAllFour.albumPeak}));
    expectValues(tagOf(m_mp3), kAllFour);

    const QByteArray before = readFile(m_mp3);
    // A record with every value empty still reports success and leaves the file byte-identical.
    EXPECT_TRUE(WriteReplayGain(m_mp3, ReplayGainTags{})) << "nothing to write";
    EXPECT_EQ(readFile(m_mp3), before);
}

// The tag writer's frames, a UTF-16 comment whose byte-order marks id3lib
// would drop, and frames of other programs all survive.
TEST_F(ReplayGainFileTest, OtherFramesStayWhole)
{
    ASSERT_TRUE(addForeignFrames(m_mp3, 3));
    TTagRec rec;
    rec.Artist = QStringLiteral("Café Müller");
    rec.Title = QStringLiteral("Сюита № 1");
    rec.Comment = QStringLiteral("Дмитрий 東京🎵");
    ASSERT_TRUE(WriteTag(m_mp3, rec));
    const QStringList idsBefore = tagOf(m_mp3).ids();

    ASSERT_TRUE(WriteReplayGain(m_mp3, kAllFour));
    const ReadTag tag = tagOf(m_mp3);
    // Each id keeps its earlier count, except TXXX, which gains exactly the four replay-gain
    // frames beside the foreign MOOD frame.
    for (const QString &id : idsBefore)
        EXPECT_EQ(tag.withId(id).size(), idsBefore.count(id) + (id == QStringLiteral("TXXX") ? 4 : 0))
            << id.toStdString();
    expectValues(tag, kAllFour);
    EXPECT_EQ(tag.withId(QStringLiteral("TIT2")).value(0).text, QStringList{rec.Title});
    EXPECT_EQ(tag.withId(QStringLiteral("TPE1")).value(0).text, QStringList{rec.Artist});
    EXPECT_EQ(tag.withId(QStringLiteral("APIC")).size(), 1);
    EXPECT_EQ(userTexts(tag, QStringLiteral("MOOD")), QStringList{QStringLiteral("calm")});

    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "needs ffprobe (Debian package ffmpeg)";
    const ProbedComment probed = probeComment(m_mp3);
    ASSERT_TRUE(probed.ran);
    EXPECT_EQ(probed.comment, rec.Comment);
    // ffprobe must read the UTF-16 comment whole and raise no complaint about a byte-order mark.
    EXPECT_FALSE(probed.complaints.contains(QStringLiteral("BOM"))) << probed.complaints.toStdString();
}

TEST_F(ReplayGainFileTest, FilesItCannotKeepWholeOrThatAreMissingAreRefused)
{
    // id3lib would drop the frames of an ID3v2.4 tag.
    ASSERT_TRUE(addForeignFrames(m_mp3, 4));
    const QByteArray before = readFile(m_mp3);
    // The tag is refused and the file stays byte-identical.
    EXPECT_FALSE(WriteReplayGain(m_mp3, kAllFour));
    EXPECT_EQ(readFile(m_mp3), before);

    const QString missing = m_folder.filePath(QStringLiteral("gone.mp3"));
    const QString folder = m_folder.filePath(QStringLiteral("a folder.mp3"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Neither path may be created or filled: the missing file stays absent and the folder stays
    // empty.
    EXPECT_FALSE(WriteReplayGain(missing, kAllFour));
    EXPECT_FALSE(WriteReplayGain(folder, kAllFour));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(QDir(folder).isEmpty());
}

} // namespace
