// ReplayGain written by the built program with the real lame, read back by
// mutagen and checked against ffmpeg's EBU R128 meter.
#include "program_fixture.h"

#include "jobs/exit_codes.h"
#include "support/loudness_readers.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

double db(double linear)
{
    return 20 * std::log10(linear);
}

// A gain text ("-6.53 dB") as a number.
double gainOf(const QString &text)
{
    return text.endsWith(u" dB"_s) ? text.chopped(3).toDouble() : std::nan("");
}

class ReplayGainProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString missing = test::missingLoudnessReaders(); !missing.isEmpty())
            GTEST_SKIP() << "needs " << missing.toStdString();
        QDir().mkpath(work);
    }

    test::RunResult run(const QStringList &args)
    {
        return test::runProgram(program.executable(), args, work);
    }

    test::TempEnvironment env;
    test::ProgramFolder program{env};
    QString work = env.filePath(u"work"_s);
};

// The finished check: a -20 and a -6 dBFS sine in one album, a third sine
// alone in another folder (an album of its own). The album is measured over
// the blocks of both tracks; ffmpeg measures the two joined, whose few blocks
// across the join differ: tracks of 12 s keep that well below 0.1 dB.
TEST_F(ReplayGainProgramTest, AlbumOfTwoSinesMatchesFfmpegAndReadsBackTakesSeconds)
{
    test::writeFile(work + u"/src/Album/1 quiet.wav"_s, test::sineWav(-20.0, 12.0));
    test::writeFile(work + u"/src/Album/2 loud.wav"_s, test::sineWav(-6.0, 12.0));
    test::writeFile(work + u"/src/Single/alone.wav"_s, test::sineWav(-12.0, 4.0));
    const test::RunResult result =
        run({u"-convert"_s, u"src"_s, u"-to"_s, u"out"_s, u"-tree"_s, u"-replaygain"_s, u"album"_s});
    ASSERT_EQ(result.exitCode, exit_codes::Success) << result.errorOutput.toStdString();

    const QString quiet = work + u"/out/Album/1 quiet.mp3"_s;
    const QString loud = work + u"/out/Album/2 loud.mp3"_s;
    const QString alone = work + u"/out/Single/alone.mp3"_s;
    const std::optional<QList<QJsonObject>> read = test::userTextsByMutagen({quiet, loud, alone});
    ASSERT_TRUE(read && read->size() == 3);
    const auto text = [&read](int file, const QString &description) {
        return test::singleUserText(read->at(file), description);
    };

    // Each track against ffmpeg's meter on the same MP3.
    const QStringList files{quiet, loud, alone};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const std::optional<test::FfmpegLoudness> reference = test::ffmpegLoudness({files[i]});
        ASSERT_TRUE(reference);
        EXPECT_NEAR(gainOf(text(i, u"REPLAYGAIN_TRACK_GAIN"_s)), -18.0 - reference->integrated, 0.1);
        EXPECT_NEAR(db(text(i, u"REPLAYGAIN_TRACK_PEAK"_s).toDouble()), db(reference->samplePeak), 0.1);
    }
    EXPECT_NEAR(gainOf(text(0, u"REPLAYGAIN_TRACK_GAIN"_s)) - gainOf(text(1, u"REPLAYGAIN_TRACK_GAIN"_s)),
                14.0, 0.1);

    // The album: both tracks as one programme, the same values in both files.
    const std::optional<test::FfmpegLoudness> together = test::ffmpegLoudness({quiet, loud});
    ASSERT_TRUE(together);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(gainOf(text(i, u"REPLAYGAIN_ALBUM_GAIN"_s)), -18.0 - together->integrated, 0.1);
        EXPECT_NEAR(db(text(i, u"REPLAYGAIN_ALBUM_PEAK"_s).toDouble()), db(together->samplePeak), 0.1);
    }
    EXPECT_EQ(text(0, u"REPLAYGAIN_ALBUM_GAIN"_s), text(1, u"REPLAYGAIN_ALBUM_GAIN"_s));
    // A file alone in its folder is an album of its own.
    EXPECT_EQ(text(2, u"REPLAYGAIN_ALBUM_GAIN"_s), text(2, u"REPLAYGAIN_TRACK_GAIN"_s));
    EXPECT_EQ(text(2, u"REPLAYGAIN_ALBUM_PEAK"_s), text(2, u"REPLAYGAIN_TRACK_PEAK"_s));
}

// A batch run writes the track's values; an album is refused before anything
// runs, and so is a value -replaygain does not know.
TEST_F(ReplayGainProgramTest, BatchRunWritesTrackValuesAndRefusesAlbums)
{
    const QString wav = work + u"/in.wav"_s;
    test::writeFile(wav, test::sineWav(-20.0, 3.0));
    const test::RunResult batch = run({u"-b"_s, wav, work + u"/out.mp3"_s, u"-replaygain"_s, u"track"_s});
    ASSERT_EQ(batch.exitCode, exit_codes::Success) << batch.errorOutput.toStdString();
    const std::optional<QList<QJsonObject>> read = test::userTextsByMutagen({work + u"/out.mp3"_s});
    ASSERT_TRUE(read && read->size() == 1);
    EXPECT_EQ(read->first().keys(), (QStringList{u"REPLAYGAIN_TRACK_GAIN"_s, u"REPLAYGAIN_TRACK_PEAK"_s}));

    struct Refused
    {
        QStringList args;
        const char *named;
    };
    const Refused cases[] = {
        {{u"-b"_s, wav, work + u"/album.mp3"_s, u"-REPLAYGAIN"_s, u"album"_s}, "-REPLAYGAIN album"},
        {{u"-b"_s, wav, work + u"/loud.mp3"_s, u"-replaygain"_s, u"loud"_s}, "-replaygain"},
        {{u"-convert"_s, wav, u"-to"_s, u"out"_s, u"-replaygain"_s, u"both"_s}, "-replaygain"},
        {{u"-convert"_s, wav, u"-to"_s, u"out"_s, u"-replaygain"_s}, "-replaygain"},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const test::RunResult refused = run(c.args);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.errorOutput.contains(QString::fromLatin1(c.named)))
            << refused.errorOutput.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(work + u"/album.mp3"_s));
    EXPECT_FALSE(QFileInfo::exists(work + u"/out"_s));
}

} // namespace
} // namespace sonwick
