/*
 * Checks LoudnessMeter and AlbumLoudness against test tones of known level. LoudnessMeter takes
 * interleaved samples as floats, 16 or 32-bit integers, or raw little-endian bytes, and finish()
 * returns a TrackLoudness. That result holds the integrated loudness, the ReplayGain gain and the
 * sample peak, each with its tag text. AlbumLoudness merges several TrackLoudness values and
 * measures them as one programme. The expected values come from BS.1770 arithmetic applied to Sine
 * tones, which also covers silence, audio too short to measure, chunked input, and refused formats
 * or calls.
 */
#include "loudness/loudness_meter.h"
#include "loudness/replay_gain.h"
#include "sine.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace sonwick;
using namespace sonwick::test;

namespace {

// Selects which add method measure() feeds the tone through.
enum class SampleType { Float, Int16, Int32 };

// Feeds the whole tone in one call of the chosen sample type, checks that every frame was counted,
// then finishes the meter.
TrackLoudness measure(const Sine &sine, SampleType type = SampleType::Float)
{
    LoudnessMeter meter(sine.sampleRate, sine.channels);
    switch (type) {
    case SampleType::Float:
        meter.addFloat(sine.floats().constData(), sine.frames());
        break;
    case SampleType::Int16:
        meter.addInt16(sine.int16s().constData(), sine.frames());
        break;
    case SampleType::Int32:
        meter.addInt32(sine.int32s().constData(), sine.frames());
        break;
    }
    EXPECT_EQ(meter.framesAdded(), sine.frames());
    return meter.finish();
}

double linear(double dbfs)
{
    // Converts dBFS to linear amplitude, e.g. -6 gives about 0.501.
    return std::pow(10.0, dbfs / 20.0);
}

// A 1 kHz sine of peak level P dBFS in both channels measures P LUFS (the
// K-weighting's gain at 1 kHz and the -0.691 dB of BS.1770 cancel); in one
// channel 3 dB less, as one channel carries half the power.
TEST(LoudnessMeter, SinesMeasureTheirKnownLoudnessAndPeak)
{
    struct Case
    {
        double level;
        int sampleRate;
        int channels;
        SampleType type;
        double expectedLoudness;
    };
    // The mono rows expect 3.01 dB below the level: -20 dBFS gives -23.01 LUFS and -3 gives -6.01.
    // The stereo rows expect loudness equal to the level.
    const Case cases[] = {
        {-20.0, 48000, 2, SampleType::Float, -20.0},  {-6.0, 48000, 2, SampleType::Float, -6.0},
        {-20.0, 44100, 2, SampleType::Int16, -20.0},  {-23.0, 44100, 2, SampleType::Int32, -23.0},
        {-20.0, 48000, 1, SampleType::Float, -23.01}, {-3.0, 96000, 1, SampleType::Int16, -6.01},
        {-10.0, 22050, 2, SampleType::Int16, -10.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " dBFS, " << c.sampleRate << " Hz, " << c.channels
                                        << " channels, type " << int(c.type));
        Sine sine;
        sine.level = c.level;
        sine.sampleRate = c.sampleRate;
        sine.channels = c.channels;
        const TrackLoudness track = measure(sine, c.type);
        ASSERT_TRUE(track.integratedLoudness());
        EXPECT_NEAR(*track.integratedLoudness(), c.expectedLoudness, 0.05);
        // The gain brings the track to -18 LUFS, e.g. a -20 LUFS tone gets +2 dB and a -6 LUFS
        // tone gets -12 dB.
        EXPECT_NEAR(*track.gain(), -18.0 - c.expectedLoudness, 0.05);
        // The sample peak of a 1 kHz sine is its amplitude within a few hundredths of a dB.
        EXPECT_NEAR(20 * std::log10(track.peak()), c.level, 0.05);
    }
}

TEST(LoudnessMeter, TwentyAndSixDbfsSinesDifferByFourteenDb)
{
    Sine quiet;
    quiet.level = -20.0;
    Sine loud;
    loud.level = -6.0;
    const TrackLoudness quietTrack = measure(quiet);
    const TrackLoudness loudTrack = measure(loud);
    // Two tones 14 dB apart in level get gains 14 dB apart.
    EXPECT_NEAR(*quietTrack.gain() - *loudTrack.gain(), 14.0, 0.1);
    // The track's texts come from the same formatting helpers that replay_gain_test checks.
    EXPECT_EQ(quietTrack.gainText(), ReplayGainGainText(*quietTrack.gain()));
    EXPECT_EQ(loudTrack.peakText(), ReplayGainPeakText(loudTrack.peak()));
}

TEST(LoudnessMeter, ChunksOfAnySizeGiveTheSameResultAsOneBlock)
{
    Sine sine;
    sine.level = -12.0;
    sine.sampleRate = 44100;
    sine.seconds = 3.0;
    const QList<float> samples = sine.floats();
    const TrackLoudness whole = measure(sine);
    // The chunk sizes are: 1 frame; 37, which lines up with no block; 4410, which is exactly the
    // 100 ms block step at 44.1 kHz; and 100000, which splits the 132300 frames into 100000 and
    // 32300. The 1e-9 tolerance means chunking may not change the result.
    for (const qsizetype chunk : {qsizetype(1), qsizetype(37), qsizetype(4410), qsizetype(100000)}) {
        SCOPED_TRACE(chunk);
        LoudnessMeter meter(sine.sampleRate, sine.channels);
        for (qsizetype at = 0; at < sine.frames(); at += chunk)
            meter.addFloat(samples.constData() + at * sine.channels, std::min(chunk, sine.frames() - at));
        const TrackLoudness chunked = meter.finish();
        EXPECT_NEAR(*chunked.integratedLoudness(), *whole.integratedLoudness(), 1e-9);
        EXPECT_NEAR(chunked.peak(), whole.peak(), 1e-9);
    }
}

// Raw little-endian bytes of WAV data measure like the samples they hold.
TEST(LoudnessMeter, RawBytesOfEveryWidthMeasureLikeTheirSamples)
{
    Sine sine;
    sine.level = -9.0;
    sine.sampleRate = 44100;
    sine.seconds = 2.0;
    const TrackLoudness fromInt16 = measure(sine, SampleType::Int16);
    const TrackLoudness fromInt32 = measure(sine, SampleType::Int32);

    // 16-bit: the data chunk of the WAV file, after its 44-byte header.
    const QByteArray wav = sine.wav();
    // The 16-bit WAV uses the same rounding at 32767 as int16s(), so its data matches the Int16
    // measurement.
    const QByteArray data16 = wav.mid(44);
    ASSERT_EQ(data16.size(), qsizetype(sine.frames()) * sine.channels * 2);
    // 24 and 32-bit: the 32-bit samples written out (24-bit keeps their top three bytes).
    QByteArray data24;
    QByteArray data32;
    for (const qint32 value : sine.int32s()) {
        char raw[4];
        // qToLittleEndian lays out the low byte first, so raw + 1 skips it and keeps the top three
        // bytes as a 24-bit sample.
        qToLittleEndian(value, raw);
        data32.append(raw, 4);
        data24.append(raw + 1, 3);
    }

    struct Case
    {
        const QByteArray *bytes;
        int bits;
        const TrackLoudness *expected;
    };
    for (const Case &c :
         {Case{&data16, 16, &fromInt16}, Case{&data24, 24, &fromInt32}, Case{&data32, 32, &fromInt32}}) {
        SCOPED_TRACE(c.bits);
        LoudnessMeter meter(sine.sampleRate, sine.channels);
        // In two pieces, the first ending on a frame boundary.
        const qsizetype frameSize = qsizetype(c.bits / 8) * sine.channels;
        // This split is 1001 frames: 4004 bytes at 16-bit stereo, 6006 at 24-bit and 8008 at
        // 32-bit.
        const qsizetype split = frameSize * 1001;
        meter.addBytes(c.bytes->constData(), split, c.bits);
        meter.addBytes(c.bytes->constData() + split, c.bytes->size() - split, c.bits);
        // Both pieces count: across the two calls, every frame of the tone is added.
        EXPECT_EQ(meter.framesAdded(), sine.frames());
        const TrackLoudness track = meter.finish();
        EXPECT_NEAR(*track.integratedLoudness(), *c.expected->integratedLoudness(), 1e-4);
        EXPECT_NEAR(track.peak(), c.expected->peak(), 1e-5);
    }
}

TEST(LoudnessMeter, SilenceAndAudioShorterThanOneBlockHaveNoGain)
{
    Sine silence;
    // Even at full scale the amplitude is about 1e-20, so lround gives 0 for every int16 sample.
    silence.level = -400.0; // every sample rounds to zero
    const TrackLoudness silent = measure(silence, SampleType::Int16);
    EXPECT_FALSE(silent.integratedLoudness());
    EXPECT_FALSE(silent.gain());
    EXPECT_TRUE(silent.gainText().isEmpty());
    EXPECT_EQ(silent.peak(), 0.0);
    // A peak of zero still gets a text, while a track with no gain gets an empty gain text.
    EXPECT_EQ(silent.peakText(), QStringLiteral("0.000000"));

    Sine blip;
    blip.level = -6.0;
    // At 0.3 s the tone is shorter than one 400 ms block, so no block is ever measured.
    blip.seconds = 0.3;
    const TrackLoudness shortTrack = measure(blip);
    EXPECT_FALSE(shortTrack.gain()) << "no 400 ms block to measure";
    EXPECT_NEAR(shortTrack.peak(), linear(-6.0), 0.01) << "its peak still counts";

    // A meter that was given no samples finishes with no gain and a peak of zero.
    const TrackLoudness nothing = LoudnessMeter(44100, 2).finish();
    EXPECT_FALSE(nothing.gain());
    EXPECT_EQ(nothing.peak(), 0.0);
}

TEST(LoudnessMeter, RefusesFormatsAndUseItCannotMeasure)
{
    // Channel counts of 0, 3, 6 and -1 are refused when the meter is built.
    for (const int channels : {0, 3, 6, -1})
        EXPECT_THROW(LoudnessMeter(44100, channels), std::invalid_argument) << channels;
    // A rate of 1 Hz is refused as well as zero and negative rates.
    for (const int sampleRate : {0, -44100, 1})
        EXPECT_THROW(LoudnessMeter(sampleRate, 2), std::invalid_argument) << sampleRate;

    LoudnessMeter meter(48000, 2);
    const char bytes[12] = {};
    // At 16-bit stereo a frame is 4 bytes, so 6 bytes is a frame and a half and is refused.
    EXPECT_THROW(meter.addBytes(bytes, 6, 16), std::invalid_argument) << "a frame and a half";
    EXPECT_THROW(meter.addBytes(bytes, 8, 8), std::invalid_argument) << "8-bit samples";
    // The refused calls added nothing.
    EXPECT_EQ(meter.framesAdded(), 0);

    // After finish(), the meter refuses both more samples and a second finish().
    meter.finish();
    const float sample[2] = {0.5f, 0.5f};
    EXPECT_THROW(meter.addFloat(sample, 1), std::logic_error);
    EXPECT_THROW(meter.finish(), std::logic_error);
}

TEST(AlbumLoudness, AlbumOfOneTrackIsThatTrack)
{
    Sine sine;
    sine.level = -14.0;
    const TrackLoudness track = measure(sine);
    const AlbumLoudness album({track});
    EXPECT_DOUBLE_EQ(*album.integratedLoudness(), *track.integratedLoudness());
    EXPECT_EQ(album.gainText(), track.gainText());
    EXPECT_EQ(album.peakText(), track.peakText());
}

// The album is its tracks measured as one programme: BS.1770's gating over
// the 400 ms blocks (every 100 ms) of all tracks together, whatever the
// tracks' formats; its peak is the highest. A steady tone's blocks all have
// the tone's loudness, so the album's is the block-weighted power mean of
// the tracks that pass the relative gate (10 LU under the ungated mean).
TEST(AlbumLoudness, MeasuresTheTracksAsOneProgramme)
{
    struct Case
    {
        double firstLevel;
        double secondLevel;
        double secondSeconds;
        bool firstGatedAway;
    };
    // Counts the 400 ms blocks taken every 100 ms, e.g. 5 s gives 47 and 1 s gives 7. The 1e-9
    // keeps a quotient such as 45.999… from flooring to 45.
    const auto blocks = [](double seconds) { return std::floor((seconds - 0.4) / 0.1 + 1e-9) + 1; };
    // Turns LUFS into relative power. The fixed offset cancels out in the weighted mean below.
    const auto power = [](double loudness) { return std::pow(10.0, loudness / 10.0); };
    for (const Case &c :
         {Case{-20.0, -6.0, 5.0, true}, Case{-10.0, -6.0, 5.0, false}, Case{-10.0, -6.0, 1.0, false},
          Case{-17.0, -6.0, 5.0, false}, Case{-17.0, -6.0, 40.0, true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.firstLevel << " and " << c.secondLevel << " for " << c.secondSeconds << " s");
        Sine first;
        first.level = c.firstLevel;
        Sine second;
        second.level = c.secondLevel;
        second.seconds = c.secondSeconds;
        const TrackLoudness firstTrack = measure(first);
        const TrackLoudness secondTrack = measure(second);

        const double firstBlocks = blocks(first.seconds);
        const double secondBlocks = blocks(second.seconds);
        const double firstPower = power(*firstTrack.integratedLoudness());
        const double secondPower = power(*secondTrack.integratedLoudness());
        const double expected =
            c.firstGatedAway ? *secondTrack.integratedLoudness()
                             : 10 * std::log10((firstBlocks * firstPower + secondBlocks * secondPower) /
                                               (firstBlocks + secondBlocks));

        const AlbumLoudness album({firstTrack, secondTrack});
        ASSERT_TRUE(album.integratedLoudness());
        EXPECT_NEAR(*album.integratedLoudness(), expected, 0.01);
        // The album peak is the louder track's peak, in each case here the second.
        EXPECT_DOUBLE_EQ(album.peak(), secondTrack.peak());
        EXPECT_EQ(album.peakText(), secondTrack.peakText());
    }

    Sine atCd;
    atCd.level = -12.0;
    atCd.sampleRate = 44100;
    Sine monoAtDat;
    monoAtDat.level = -9.0; // one channel: -12 LUFS
    monoAtDat.channels = 1;
    // A 44.1 kHz 16-bit stereo track and a 48 kHz float mono track, both -12 LUFS, merge to -12,
    // so format and rate do not skew the album.
    const AlbumLoudness mixed({measure(atCd, SampleType::Int16), measure(monoAtDat)});
    EXPECT_NEAR(*mixed.integratedLoudness(), -12.0, 0.05);
}

TEST(AlbumLoudness, TracksWithoutLoudnessAddOnlyTheirPeak)
{
    EXPECT_FALSE(AlbumLoudness(QList<TrackLoudness>{}).gain());
    EXPECT_FALSE(AlbumLoudness().gain());
    // An empty list, a default album and a default track all give no album gain.
    EXPECT_FALSE(AlbumLoudness({TrackLoudness()}).gain());

    Sine silence;
    silence.level = -400.0;
    Sine blip;
    blip.level = -3.0;
    blip.seconds = 0.2;
    // Neither track has a measured loudness, but the blip's peak still sets the album peak.
    const AlbumLoudness quiet({measure(silence), measure(blip)});
    EXPECT_FALSE(quiet.gain());
    EXPECT_TRUE(quiet.gainText().isEmpty());
    EXPECT_NEAR(quiet.peak(), linear(-3.0), 0.01);

    Sine tone;
    tone.level = -16.0;
    const TrackLoudness toneTrack = measure(tone);
    // The silent track and the empty track leave the tone's loudness unchanged.
    const AlbumLoudness withSilence({toneTrack, measure(silence), TrackLoudness()});
    EXPECT_NEAR(*withSilence.integratedLoudness(), *toneTrack.integratedLoudness(), 1e-9)
        << "silence lies below the absolute gate";
}

} // namespace
