/*
 * Runs the real lame binary on the decoder's output the way the engine does. lame reads the PCM
 * stream from the pipe as its standard input while AudioDecoder writes the other end, and the
 * resulting MP3 is checked against the source for exact length and similar sound. The cases span
 * lossless, lossy, mono, float and 5.1 sources. The fixture skips without the media tools or
 * /usr/bin/lame.
 */
#include "decoding/audio_decoder.h"
#include "decoding/pcm_pipe.h"

#include "media_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick::test {
namespace {

// Fixed absolute path; SetUp skips every case when it is not executable.
const QString kLame = u"/usr/bin/lame"_s;

struct PipeCase
{
    const char *name;
    const char *fileName;
    QStringList codecArguments;
};

void PrintTo(const PipeCase &pipeCase, std::ostream *out)
{
    *out << pipeCase.name;
}

class EncodesThroughLame : public ::testing::TestWithParam<PipeCase>
{
protected:
    void SetUp() override
    {
        if (const QString missing = missingMediaTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        if (!QFileInfo(kLame).isExecutable())
            GTEST_SKIP() << "needs /usr/bin/lame";
    }
    QTemporaryDir m_dir;
};

// The decoder's stream on lame's standard input, as the engine runs it: the
// MP3 decodes (gapless header honoured) to exactly the source's length and
// sounds like the source.
TEST_P(EncodesThroughLame, ToTheSourcesExactLength)
{
    const PipeCase &pipeCase = GetParam();
    const QString source = m_dir.filePath(QString::fromUtf8(pipeCase.fileName));
    const QString mp3 = m_dir.filePath(u"out.mp3"_s);
    ASSERT_TRUE(encodeReference(source, pipeCase.codecArguments));

    AudioDecoder decoder(source);
    ASSERT_FALSE(decoder.open());
    PcmPipe pipe;
    ASSERT_TRUE(pipe.isValid()) << pipe.errorString().toStdString();
    QProcess lame;
    // lame opens the pipe through its path as its standard input, so the read end need not be
    // inherited.
    lame.setStandardInputFile(pipe.readEndPath());
    // "-" makes lame read standard input; lameSwitchesForDecodedStream supplies the switches that
    // describe the decoded stream to it.
    lame.start(kLame, QStringList{u"--quiet"_s, u"-V2"_s} + lameSwitchesForDecodedStream() +
                          QStringList{u"-"_s, mp3});
    ASSERT_TRUE(lame.waitForStarted());
    // Closing this process's copy leaves lame as the only reader, so if lame exits early the
    // decoder's writes fail instead of blocking forever on a full pipe.
    pipe.closeReadEnd();
    // The decoder starts only once lame is running and holding the read end.
    decoder.start(pipe.takeWriteEnd());
    // Allows lame a minute to encode the whole stream.
    ASSERT_TRUE(lame.waitForFinished(60000));
    EXPECT_EQ(lame.exitCode(), 0) << lame.readAllStandardError().toStdString();
    const DecodeError result = decoder.wait();
    ASSERT_FALSE(result) << result.detail.toStdString();

    // Source and MP3 are both decoded by ffmpeg with the same second argument, so they compare
    // value for value.
    const std::vector<qint16> original = ffmpegSamples(source, 2);
    const std::vector<qint16> encoded = ffmpegSamples(mp3, 2);
    // Two values per frame: the MP3 must hold exactly as many frames as the decoder wrote, so
    // lame's gapless header has trimmed its padding.
    EXPECT_EQ(qint64(encoded.size() / 2), decoder.framesWritten());
    EXPECT_EQ(encoded.size(), original.size());
    // MP3 at -V2 is lossy, so a correlation above 0.95 stands for "sounds like the source".
    EXPECT_GT(correlation(original, encoded), 0.95);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, EncodesThroughLame,
    ::testing::Values(PipeCase{"Flac", "a.flac", {u"-c:a"_s, u"flac"_s}},
                      PipeCase{"Flac24", "a.flac", {u"-c:a"_s, u"flac"_s, u"-sample_fmt"_s, u"s32"_s}},
                      PipeCase{"Vorbis", "a.ogg", {u"-c:a"_s, u"libvorbis"_s}},
                      PipeCase{"Opus", "a.opus", {u"-c:a"_s, u"libopus"_s}},
                      PipeCase{"Aac", "a.m4a", {u"-c:a"_s, u"aac"_s}},
                      PipeCase{"Alac", "a.m4a", {u"-c:a"_s, u"alac"_s}},
                      PipeCase{"Wma", "a.wma", {u"-c:a"_s, u"wmav2"_s}},
                      PipeCase{"WavPack", "a.wv", {u"-c:a"_s, u"wavpack"_s}},
                      PipeCase{"Tta", "a.tta", {u"-c:a"_s, u"tta"_s}},
                      PipeCase{"MonoFlac", "a.flac", {u"-ac"_s, u"1"_s, u"-c:a"_s, u"flac"_s}},
                      PipeCase{"FloatWav", "a.wav", {u"-c:a"_s, u"pcm_f32le"_s}},
                      PipeCase{"SurroundWav", "a.wav", {u"-af"_s, u"pan=5.1|FL=c0|FR=c1|FC=c0"_s}},
                      PipeCase{"SurroundFlac", "a.flac", {u"-af"_s, u"pan=5.1|FL=c0|FR=c1|BL=c0"_s}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace sonwick::test
