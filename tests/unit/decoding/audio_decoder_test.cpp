/*
 * Runs AudioDecoder end to end on sources that ffmpeg encodes on the fly, and compares the decoded
 * PCM with what the ffmpeg program decodes. Each test drives the decoder in the same order: open,
 * then start with a pipe's write end, then wait. decodeFile reads the pipe back and splits off the
 * WAV header. Further tests cover 5.1 downmixing, mono and sample-rate passthrough, the error
 * kinds for damaged or unopenable inputs, and the pipe's state when the decoder is aborted or its
 * reader goes away. Each fixture skips when media tools are missing and keeps its files in a
 * temporary directory.
 */
#include "decoding/audio_decoder.h"
#include "decoding/pcm_pipe.h"

#include "media_fixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace sonwick::test {
namespace {

// One source format: the ffmpeg codec arguments that make it, whether its samples must equal the
// reference exactly, and the sample depth the decoder should output for it.
struct FormatCase
{
    const char *name;
    const char *fileName;
    QStringList codecArguments;
    bool lossless;
    int bits; // of the decoder's output
};

// Lets gtest name a failing case by its short name instead of dumping the struct's bytes.
void PrintTo(const FormatCase &format, std::ostream *out)
{
    *out << format.name;
}

class DecodesFormat : public ::testing::TestWithParam<FormatCase>
{
protected:
    void SetUp() override
    {
        // Skips rather than fails when missingMediaTools names a tool that the sources need.
        if (const QString missing = missingMediaTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    QTemporaryDir m_dir;
};

// Every frame of the source comes out, once, in order: lossless sources give
// the reference's exact frame count and samples, lossy ones exactly what
// FFmpeg's own program decodes.
TEST_P(DecodesFormat, GivesEveryFrameOfTheSource)
{
    const FormatCase &format = GetParam();
    const QString path = m_dir.filePath(QString::fromUtf8(format.fileName));
    // Encodes the shared reference recording into this format at path, using the case's ffmpeg
    // arguments.
    ASSERT_TRUE(encodeReference(path, format.codecArguments));

    const Decoded decoded = decodeFile(path);
    ASSERT_FALSE(decoded.openError) << decoded.openError.detail.toStdString();
    ASSERT_FALSE(decoded.result) << decodeErrorKindName(decoded.result.kind).toStdString() << ": "
                                 << decoded.result.detail.toStdString();
    EXPECT_EQ(decoded.format.channels, 2);
    EXPECT_EQ(decoded.format.bitsPerSample, format.bits);
    // The header must be exactly what wavStreamHeader builds for the reported format, so
    // decodeFile's split at that length lands on the first sample.
    EXPECT_EQ(decoded.header, wavStreamHeader(decoded.format));
    // The count the decoder reports must agree with the bytes that actually came through the pipe.
    EXPECT_EQ(decoded.framesReported, decoded.frames());

    const std::vector<qint16> theirs = ffmpegSamples(path);
    // theirs holds two interleaved values per frame for this stereo source, so halving its size
    // gives ffmpeg's frame count.
    EXPECT_EQ(decoded.frames(), qint64(theirs.size() / 2));
    if (format.lossless) {
        EXPECT_EQ(decoded.frames(), kReferenceFrames);
        // samples16 keeps the top two bytes of each sample, so deeper lossless outputs are
        // compared at 16-bit precision against the reference WAV's own decode.
        EXPECT_EQ(decoded.samples16(), ffmpegSamples(referenceWav()));
    } else {
        // The decoder's output here is 24-bit while theirs is 16-bit and lossy decoders may differ
        // in low bits, so the test asks for near-identical shape rather than equal values.
        EXPECT_GT(correlation(decoded.samples16(), theirs), 0.999);
    }
}

// Each case has its own file name, and the lambda turns the case name into the test name's suffix,
// so names must stay distinct and usable as gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    Formats, DecodesFormat,
    ::testing::Values(FormatCase{"Flac", "a.flac", {u"-c:a"_s, u"flac"_s}, true, 16},
                      FormatCase{
                          "Flac24", "b.flac", {u"-c:a"_s, u"flac"_s, u"-sample_fmt"_s, u"s32"_s}, true, 24},
                      FormatCase{"OggFlac", "c.oga", {u"-c:a"_s, u"flac"_s, u"-f"_s, u"ogg"_s}, true, 16},
                      FormatCase{"Vorbis", "d.ogg", {u"-c:a"_s, u"libvorbis"_s}, false, 24},
                      FormatCase{"Opus", "e.opus", {u"-c:a"_s, u"libopus"_s}, false, 24},
                      FormatCase{"Aac", "f.m4a", {u"-c:a"_s, u"aac"_s}, false, 24},
                      FormatCase{"Alac", "g.m4a", {u"-c:a"_s, u"alac"_s}, true, 16},
                      FormatCase{"Wma", "h.wma", {u"-c:a"_s, u"wmav2"_s}, false, 24},
                      FormatCase{"WavPack", "i.wv", {u"-c:a"_s, u"wavpack"_s}, true, 16},
                      FormatCase{"Tta", "j.tta", {u"-c:a"_s, u"tta"_s}, true, 16},
                      FormatCase{"FloatWav", "k.wav", {u"-c:a"_s, u"pcm_f32le"_s}, true, 32}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Shared fixture for the single tests below: skips without media tools and gives each test a fresh
// temporary directory.
class Decoder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString missing = missingMediaTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// 5.1 with a tone in one channel only: the standard matrix puts the front
// left on the left alone and the centre on both sides equally.
TEST_F(Decoder, MixesSurroundDownToStereo)
{
    // A pan expression that routes the mono sine into one 5.1 channel, and whether the left and
    // right of the stereo result should carry it.
    struct Case
    {
        const char *pan;
        bool leftSounds, rightSounds;
    };
    for (const Case &c :
         {Case{"5.1|FL=c0", true, false}, Case{"5.1|FC=c0", true, true}, Case{"5.1|BR=c0", false, true}}) {
        // Each channel layout is checked in both a WAV and a FLAC container, reusing the same
        // path, which runFfmpeg overwrites each time.
        for (const QString &name : {u"surround.wav"_s, u"surround.flac"_s}) {
            SCOPED_TRACE(std::string(c.pan) + " " + name.toStdString());
            const QString path = filePath(name);
            ASSERT_TRUE(
                runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:sample_rate=48000:duration=2"_s,
                           u"-af"_s, u"pan="_s + QString::fromUtf8(c.pan), path}));
            const Decoded decoded = decodeFile(path);
            ASSERT_FALSE(decoded.openError || decoded.result) << decoded.result.detail.toStdString();
            EXPECT_EQ(decoded.format, (PcmFormat{48000, 2, 16}));
            // 48000 Hz for 2 seconds gives 96000 frames.
            EXPECT_EQ(decoded.frames(), 96000);
            const std::vector<qint16> samples = decoded.samples16();
            // Summed magnitudes per side: over 96000 frames, the 1e6 threshold means an average
            // above about 10 per sample, which separates the tone from silence.
            double left = 0, right = 0;
            for (size_t i = 0; i + 1 < samples.size(); i += 2) {
                left += std::abs(samples[i]);
                right += std::abs(samples[i + 1]);
            }
            EXPECT_EQ(left > 1e6, c.leftSounds) << left;
            EXPECT_EQ(right > 1e6, c.rightSounds) << right;
            // The centre channel must reach both sides at equal level, within 0.1 percent.
            if (c.leftSounds && c.rightSounds) {
                EXPECT_NEAR(left / right, 1.0, 1e-3);
            }
        }
    }
}

TEST_F(Decoder, KeepsMonoAndTheSampleRate)
{
    const QString path = filePath(u"mono.flac"_s);
    ASSERT_TRUE(
        runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=300:sample_rate=22050:duration=1.5"_s,
                   u"-c:a"_s, u"flac"_s, path}));
    const Decoded decoded = decodeFile(path);
    ASSERT_FALSE(decoded.openError || decoded.result);
    EXPECT_EQ(decoded.format, (PcmFormat{22050, 1, 16}));
    // 22050 Hz for 1.5 seconds gives 33075 frames.
    EXPECT_EQ(decoded.frames(), 33075);
    EXPECT_EQ(decoded.samples16(), ffmpegSamples(path));
}

// A source that breaks off or is damaged ends with an error carrying
// FFmpeg's reason, never as a clean end of a shorter stream.
TEST_F(Decoder, ReportsABrokenSourceAsAnError)
{
    // One damaged source: how it is encoded, the fraction of bytes kept, where 64 bytes are
    // overwritten, and the error kind the decoder must end with.
    struct Case
    {
        const char *name;
        const char *fileName;
        QStringList codecArguments;
        double keep;              // the part of the file kept
        qint64 corruptAt;         // bytes from the start overwritten with garbage, -1: none
        DecodeErrorKind expected; // Truncated also passes as Corrupt: the last frame breaks off
    };
    const QList<Case> cases{
        {"FLAC cut in half", "half.flac", {u"-c:a"_s, u"flac"_s}, 0.5, -1, DecodeErrorKind::Truncated},
        {"FLAC missing its last bytes",
         "end.flac",
         {u"-c:a"_s, u"flac"_s},
         0.99,
         -1,
         DecodeErrorKind::Truncated},
        {"FLAC with a damaged frame",
         "damaged.flac",
         {u"-c:a"_s, u"flac"_s},
         1.0,
         300000,
         DecodeErrorKind::Corrupt},
        {"ALAC cut in half",
         "half.m4a",
         {u"-c:a"_s, u"alac"_s, u"-movflags"_s, u"+faststart"_s},
         0.5,
         -1,
         DecodeErrorKind::Truncated},
        {"WavPack cut in half", "half.wv", {u"-c:a"_s, u"wavpack"_s}, 0.5, -1, DecodeErrorKind::Truncated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = filePath(QString::fromUtf8(c.fileName));
        ASSERT_TRUE(encodeReference(path, c.codecArguments));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Truncates the encoded file to the kept fraction; for example, 0.5 of a 400000-byte file
        // leaves 200000 bytes.
        if (c.keep < 1.0) {
            ASSERT_TRUE(file.resize(qint64(file.size() * c.keep)));
        }
        // Overwrites 64 bytes at the given offset inside the audio data, leaving the header intact
        // so the file still opens.
        if (c.corruptAt >= 0) {
            ASSERT_TRUE(file.seek(c.corruptAt));
            file.write(QByteArray(64, '\x5a'));
        }
        file.close();

        const Decoded decoded = decodeFile(path);
        // Every damaged case must still open; only the stream itself may fail.
        ASSERT_FALSE(decoded.openError) << decoded.openError.detail.toStdString();
        const bool expectedKind =
            decoded.result.kind == c.expected ||
            (c.expected == DecodeErrorKind::Truncated && decoded.result.kind == DecodeErrorKind::Corrupt);
        EXPECT_TRUE(expectedKind) << decodeErrorKindName(decoded.result.kind).toStdString() << ": "
                                  << decoded.result.detail.toStdString();
        // Every failure must carry FFmpeg's reason text, not just a kind.
        EXPECT_FALSE(decoded.result.detail.isEmpty());
    }
}

// Text bytes, an empty file and a missing path each fail open with their own kind.
TEST_F(Decoder, RefusesWhatItCannotOpen)
{
    const QString text = filePath(u"notes.flac"_s);
    writeBytes(text, "Shopping list: milk, eggs\n");
    const QString empty = filePath(u"empty.flac"_s);
    writeBytes(empty, {});
    for (const auto &[path, kind] :
         {std::pair{text, DecodeErrorKind::NotAudio}, std::pair{empty, DecodeErrorKind::EmptyFile},
          std::pair{filePath(u"missing.flac"_s), DecodeErrorKind::CannotOpen}}) {
        AudioDecoder decoder(path);
        EXPECT_EQ(decoder.open().kind, kind) << path.toStdString();
        // Started anyway, it ends the stream at once with an error.
        PcmPipe pipe;
        // Starting after a failed open must not hang: the decoder ends at once with an error and
        // closes the write end without writing anything.
        decoder.start(pipe.takeWriteEnd());
        EXPECT_TRUE(decoder.wait().failed());
        char byte;
        // A read of 0 bytes is end of file, which proves both that the write end was closed and
        // that nothing was written.
        EXPECT_EQ(::read(pipe.readEnd(), &byte, 1), 0);
    }
}

// A reader that stops reading: abort() frees a write blocked on the full
// pipe at once, and the pipe's write end is closed.
TEST_F(Decoder, AbortsWhileTheConsumerWaits)
{
    // Sixty seconds of stereo FLAC decodes to far more bytes than a pipe buffer holds, so the
    // decoder is sure to block.
    const QString path = filePath(u"long.flac"_s);
    ASSERT_TRUE(
        runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:sample_rate=44100:duration=60"_s,
                   u"-ac"_s, u"2"_s, u"-c:a"_s, u"flac"_s, path}));
    AudioDecoder decoder(path);
    ASSERT_FALSE(decoder.open());
    EXPECT_EQ(decoder.durationFrames(), 60 * 44100);
    PcmPipe pipe;
    decoder.start(pipe.takeWriteEnd());
    QElapsedTimer waited;
    waited.start();
    // Waits up to 5 seconds for the first frames, polling every millisecond.
    while (decoder.framesWritten() == 0 && waited.elapsed() < 5000)
        usleep(1000);
    usleep(50000); // the pipe is full now
    EXPECT_TRUE(decoder.isRunning());
    const qint64 before = decoder.framesWritten();
    EXPECT_GT(before, 0);
    // Fewer frames than the full 60 × 44100 shows the decoder is stuck mid-stream on the full pipe
    // rather than finished.
    EXPECT_LT(before, 60 * 44100);

    QElapsedTimer stopping;
    stopping.start();
    decoder.abort();
    EXPECT_EQ(decoder.wait().kind, DecodeErrorKind::Aborted);
    // abort must wake the blocked write within a second, not wait for a reader.
    EXPECT_LT(stopping.elapsed(), 1000);
    EXPECT_FALSE(decoder.isRunning());
    // Drain what was written: then the end of the stream, since the decoder
    // closed its end.
    ::fcntl(pipe.readEnd(), F_SETFL, O_NONBLOCK);
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(pipe.readEnd(), buffer, sizeof buffer)) > 0) {
    }
    EXPECT_EQ(got, 0);
}

// With the read end closed before decoding starts, the decoder's first write to the pipe fails,
// and that must surface as OutputFailed.
TEST_F(Decoder, ReportsAConsumerThatGoesAway)
{
    const QString path = filePath(u"long.flac"_s);
    ASSERT_TRUE(
        runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:sample_rate=44100:duration=20"_s,
                   u"-c:a"_s, u"flac"_s, path}));
    AudioDecoder decoder(path);
    ASSERT_FALSE(decoder.open());
    PcmPipe pipe;
    decoder.start(pipe.takeWriteEnd());
    pipe.closeReadEnd();
    EXPECT_EQ(decoder.wait().kind, DecodeErrorKind::OutputFailed);
}

} // namespace
} // namespace sonwick::test
