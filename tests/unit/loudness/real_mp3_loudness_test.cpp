// The ReplayGain values of MP3s made by the real lame, checked against
// ffmpeg's EBU R128 meter and read back by mutagen, a tag reader not ours.
#include "loudness/album_tracker.h"
#include "loudness/file_loudness.h"
#include "loudness/loudness_meter.h"
#include "sine.h"
#include "support/loudness_readers.h"
#include "tagging/replay_gain_tags.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace sonwick;
using namespace sonwick::test;

namespace {

// The lame encoder is run from this fixed path.
const QString kLame = QStringLiteral("/usr/bin/lame");

double db(double linear)
{
    // Converts linear amplitude to dB, e.g. 0.5 gives about -6.02.
    return 20 * std::log10(linear);
}

// The finished check of the feature: two sines of one album, encoded by the
// real lame, decoded through FFmpeg and measured.
TEST(RealLameLoudness, TwoSinesOfOneAlbumMatchFfmpegAndReadBackTakesSeconds)
{
    // The test is skipped, naming the missing readers, when the reference tools are not available.
    if (const QString missing = missingLoudnessReaders(); !missing.isEmpty())
        GTEST_SKIP() << "needs " << missing.toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString album = folder.filePath(QStringLiteral("Album"));
    ASSERT_TRUE(QDir().mkpath(album));

    QStringList mp3s;
    QList<TrackLoudness> tracks;
    AlbumTracker tracker;
    // Two 12 s tones at 44.1 kHz, 14 dB apart in level.
    for (const double level : {-20.0, -6.0}) {
        Sine sine;
        sine.level = level;
        sine.sampleRate = 44100;
        sine.seconds = 12.0;
        // The name is the level, e.g. "-20 dBFS".
        const QString name = QStringLiteral("%1 dBFS").arg(level);
        const QString wav = folder.filePath(name + QStringLiteral(".wav"));
        QFile wavFile(wav);
        ASSERT_TRUE(wavFile.open(QIODevice::WriteOnly) && wavFile.write(sine.wav()) > 0);
        // The WAV is closed before lame reads it, so all of its bytes are on disk.
        wavFile.close();
        const QString mp3 = QDir(album).filePath(name + QStringLiteral(".mp3"));
        ASSERT_TRUE(runTool(kLame, {QStringLiteral("--quiet"), wav, mp3}));
        // The MP3 is decoded and measured, then compared with ffmpeg's meter within 0.1 LU and 0.1
        // dB of peak.
        const FileLoudness measured = MeasureFileLoudness(mp3);
        ASSERT_FALSE(measured.error) << decodeErrorKindName(measured.error.kind).toStdString() << ": "
                                     << measured.error.detail.toStdString();
        const std::optional<TrackLoudness> &track = measured.loudness;
        ASSERT_TRUE(track && track->integratedLoudness());
        const std::optional<FfmpegLoudness> reference = ffmpegLoudness({mp3});
        ASSERT_TRUE(reference);
        SCOPED_TRACE(name.toStdString());
        EXPECT_NEAR(*track->integratedLoudness(), reference->integrated, 0.1);
        EXPECT_NEAR(db(track->peak()), db(reference->samplePeak), 0.1);

        // Each file's index in mp3s is its id. Both files are in the Album folder and no pattern
        // is used, so they share one key.
        tracker.plan(int(mp3s.size()), AlbumKeyFor(mp3, false, QString(), QString()));
        mp3s.append(mp3);
        tracks.append(*track);
    }
    // The 14 dB gain spread between the tones survives MP3 encoding.
    EXPECT_NEAR(*tracks[0].gain() - *tracks[1].gain(), 14.0, 0.1);

    // The album: both tracks as one programme.
    EXPECT_FALSE(tracker.fileDone(0, tracks[0]));
    const std::optional<CompletedAlbum> completed = tracker.fileDone(1, tracks[1]);
    ASSERT_TRUE(completed);
    ASSERT_EQ(completed->files, (QList<int>{0, 1}));
    // ffmpeg measures both files together as one programme, which is the reference for the album
    // values.
    const std::optional<FfmpegLoudness> together = ffmpegLoudness(mp3s);
    ASSERT_TRUE(together);
    ASSERT_TRUE(completed->loudness.gain());
    EXPECT_NEAR(*completed->loudness.gain(), -18.0 - together->integrated, 0.1);
    EXPECT_NEAR(db(completed->loudness.peak()), db(together->samplePeak), 0.1);

    for (qsizetype i = 0; i < mp3s.size(); ++i) {
        // Each file gets its own track texts and the shared album texts.
        ASSERT_TRUE(
            WriteReplayGain(mp3s[i], {tracks[i].gainText(), tracks[i].peakText(),
                                      completed->loudness.gainText(), completed->loudness.peakText()}));
    }
    // mutagen reads the tags back, one JSON object of user text frames per file.
    const std::optional<QList<QJsonObject>> read = userTextsByMutagen(mp3s);
    ASSERT_TRUE(read && read->size() == 2);
    for (qsizetype i = 0; i < mp3s.size(); ++i) {
        const QJsonObject &frames = read->at(i);
        const auto text = [&frames](const char *description) {
            return singleUserText(frames, QString::fromLatin1(description));
        };
        EXPECT_EQ(text("REPLAYGAIN_TRACK_GAIN"), tracks[i].gainText());
        EXPECT_EQ(text("REPLAYGAIN_TRACK_PEAK"), tracks[i].peakText());
        EXPECT_EQ(text("REPLAYGAIN_ALBUM_GAIN"), completed->loudness.gainText());
        EXPECT_EQ(text("REPLAYGAIN_ALBUM_PEAK"), completed->loudness.peakText());
        // What a player makes of the texts.
        const std::optional<FfmpegLoudness> reference = ffmpegLoudness({mp3s[i]});
        ASSERT_TRUE(reference);
        // chopped(3) drops the " dB" so the gain text parses as a number.
        EXPECT_NEAR(text("REPLAYGAIN_TRACK_GAIN").chopped(3).toDouble(), -18.0 - reference->integrated, 0.1);
        EXPECT_NEAR(db(text("REPLAYGAIN_TRACK_PEAK").toDouble()), db(reference->samplePeak), 0.1);
    }
}

TEST(MeasureFileLoudness, FilesThatAreNoAudioOrAreStoppedGiveAReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString text = folder.filePath(QStringLiteral("notes.mp3"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) > 0);
    file.close();
    // A file of 'x' bytes named .mp3 and a file that does not exist both give an error and no
    // loudness.
    for (const QString &path : {text, folder.filePath(QStringLiteral("gone.mp3"))}) {
        const FileLoudness measured = MeasureFileLoudness(path);
        EXPECT_TRUE(measured.error) << path.toStdString();
        EXPECT_FALSE(measured.loudness);
    }

    Sine sine;
    sine.seconds = 20.0;
    const QString wav = folder.filePath(QStringLiteral("tone.wav"));
    QFile wavFile(wav);
    ASSERT_TRUE(wavFile.open(QIODevice::WriteOnly) && wavFile.write(sine.wav()) > 0);
    wavFile.close();
    // The stop flag is set before the call, so measuring ends as Aborted.
    const std::atomic_bool stop{true};
    const FileLoudness stopped = MeasureFileLoudness(wav, &stop);
    EXPECT_EQ(stopped.error.kind, DecodeErrorKind::Aborted);
    EXPECT_FALSE(stopped.loudness);

    const FileLoudness measured = MeasureFileLoudness(wav);
    ASSERT_FALSE(measured.error);
    // A stereo sine measures its peak level in LUFS, so the default -20 dBFS tone gives -20.
    EXPECT_NEAR(*measured.loudness->integratedLoudness(), sine.level, 0.05)
        << "a WAV measures like its samples";
}

} // namespace
