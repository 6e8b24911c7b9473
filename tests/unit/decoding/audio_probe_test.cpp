/*
 * Checks how probeAudio routes an input by its content rather than its file name: to lame reading
 * the path itself, to the decoder, or refused with an error kind and a detail. Each parameter case
 * makes its file with a maker function, which is an ffmpeg encode of the reference, a 5.1 pan, or
 * raw bytes, some of them the reference WAV with one header field patched. Each case then states
 * the expected route, refusal and the mpegAudio and rawPcm flags. Separate tests cover a missing
 * path and the stream description that probeAudio reports.
 */
#include "decoding/audio_probe.h"

#include "media_fixture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace sonwick::test {
namespace {

// The WAV bytes with the length of its data chunk (or, with "fmt ", its
// format tag) replaced.
QByteArray patchedWav(QByteArray wav, const QByteArray &chunkId, int fieldOffset, QByteArray value)
{
    // Chunks start after the 12-byte RIFF header, which holds the RIFF id, the file size and the
    // WAVE id.
    qsizetype at = 12;
    // Each chunk is a 4-byte id, a 4-byte little-endian body length and the body, so a 16-byte
    // "fmt " chunk moves at by 24 to the next chunk.
    while (at + 8 <= wav.size() && wav.mid(at, 4) != chunkId)
        at += 8 + qFromLittleEndian<quint32>(wav.constData() + at + 4);
    // fieldOffset counts from the chunk id: 4 is the chunk's length field, and 8 is the first
    // field of the body, which in "fmt " is the format tag.
    wav.replace(at + fieldOffset, value.size(), value);
    return wav;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// One probe case: the file name (whose extension may lie about its content), how to make the file,
// and the route, refusal and flags probeAudio must report.
struct ProbeCase
{
    const char *name;
    const char *fileName;
    // Makes the file at the path; false on failure.
    std::function<bool(const QString &)> make;
    InputRoute route;
    DecodeErrorKind refusal = DecodeErrorKind::None;
    bool mpegAudio = false;
    bool rawPcm = false;
};

void PrintTo(const ProbeCase &probeCase, std::ostream *out)
{
    *out << probeCase.name;
}

// Captures the arguments by value, because the function runs later, when the parameterised test
// makes its file.
std::function<bool(const QString &)> encoded(QStringList arguments)
{
    return [arguments](const QString &path) { return encodeReference(path, arguments); };
}

// The content is generated only when the case makes its file. The maker returns false only if the
// file cannot be opened or the write reports an error.
std::function<bool(const QString &)> bytes(std::function<QByteArray()> content)
{
    return [content](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content()) >= 0;
    };
}

// Gives an empty array if the reference cannot be read, which the patching and cutting cases then
// turn into a broken file.
QByteArray referenceBytes()
{
    QFile file(referenceWav());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the same one-second sine on front left and front right of a 5.1 stream and leaves the other
// four channels silent, encoded with the given codec.
std::function<bool(const QString &)> fiveOne(const QString &codec)
{
    return [codec](const QString &path) {
        return runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=duration=1"_s, u"-af"_s,
                          u"pan=5.1|FL=c0|FR=c0"_s, u"-c:a"_s, codec, path});
    };
}

class ProbesRoute : public ::testing::TestWithParam<ProbeCase>
{
protected:
    void SetUp() override
    {
        if (const QString missing = missingMediaTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    QTemporaryDir m_dir;
};

// What lame 3.100 reads exactly by path goes to it; what it misreads or
// cannot read goes through the decoder; what is not audio never reaches it.
TEST_P(ProbesRoute, ByContent)
{
    const ProbeCase &probeCase = GetParam();
    const QString path = m_dir.filePath(QString::fromUtf8(probeCase.fileName));
    ASSERT_TRUE(probeCase.make(path));
    const ProbeResult result = probeAudio(path);
    // On a mismatch the probe's own error detail is printed to show why it chose that route.
    EXPECT_EQ(result.route, probeCase.route) << result.error.detail.toStdString();
    EXPECT_EQ(result.error.kind, probeCase.refusal) << result.error.detail.toStdString();
    EXPECT_EQ(result.mpegAudio, probeCase.mpegAudio);
    EXPECT_EQ(result.rawPcm, probeCase.rawPcm);
    // A refusal must always explain itself, not only name a kind.
    if (probeCase.route == InputRoute::Refused) {
        EXPECT_FALSE(result.error.detail.isEmpty());
    }
}

// Short aliases that keep the case table below readable.
const auto toLame = InputRoute::LameReadsFile;
const auto toDecoder = InputRoute::Decoder;
const auto refused = InputRoute::Refused;

// The cases group into PCM WAV and AIFF plus MPEG audio, which lame takes by path; other codecs,
// 5.1, ADPCM, RF64 and WAVs whose data length is wrong or cut short, which go through the decoder;
// and text, empty files and an unknown WAV format tag, which are refused. WavLengthTooShort claims
// 100000 data bytes where more follow, and WavCutShort keeps only the first 500000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ProbesRoute,
    ::testing::Values(
        ProbeCase{"Wav16", "a.wav", encoded({}), toLame},
        ProbeCase{"Wav24Extensible", "a.wav", encoded({u"-c:a"_s, u"pcm_s24le"_s}), toLame},
        ProbeCase{"WavFloat", "a.wav", encoded({u"-c:a"_s, u"pcm_f32le"_s}), toLame},
        ProbeCase{"WavMono8Bit", "a.wav", encoded({u"-ac"_s, u"1"_s, u"-c:a"_s, u"pcm_u8"_s}), toLame},
        ProbeCase{"Aiff16", "a.aiff", encoded({u"-c:a"_s, u"pcm_s16be"_s}), toLame},
        ProbeCase{"Aiff24", "a.aif", encoded({u"-c:a"_s, u"pcm_s24be"_s}), toLame},
        ProbeCase{"WavNamedFlac", "a.flac", encoded({u"-f"_s, u"wav"_s}), toLame},
        ProbeCase{"Mp3", "a.mp3", encoded({u"-c:a"_s, u"libmp3lame"_s}), toLame, DecodeErrorKind::None, true},
        ProbeCase{"Mp2", "a.mp2", encoded({u"-c:a"_s, u"mp2"_s}), toLame, DecodeErrorKind::None, true},
        ProbeCase{"Flac", "a.flac", encoded({}), toDecoder},
        ProbeCase{"FlacNamedWav", "a.wav", encoded({u"-c:a"_s, u"flac"_s, u"-f"_s, u"flac"_s}), toDecoder},
        ProbeCase{"Vorbis", "a.ogg", encoded({u"-c:a"_s, u"libvorbis"_s}), toDecoder},
        ProbeCase{"Opus", "a.opus", encoded({}), toDecoder},
        ProbeCase{"Aac", "a.m4a", encoded({u"-c:a"_s, u"aac"_s}), toDecoder},
        ProbeCase{"Alac", "a.m4a", encoded({u"-c:a"_s, u"alac"_s}), toDecoder},
        ProbeCase{"Wma", "a.wma", encoded({}), toDecoder},
        ProbeCase{"WavPack", "a.wv", encoded({}), toDecoder},
        ProbeCase{"Tta", "a.tta", encoded({}), toDecoder},
        ProbeCase{"WavSurround", "a.wav", fiveOne(u"pcm_s16le"_s), toDecoder},
        ProbeCase{"FlacSurround", "a.flac", fiveOne(u"flac"_s), toDecoder},
        ProbeCase{"WavAdpcm", "a.wav", encoded({u"-c:a"_s, u"adpcm_ms"_s}), toDecoder},
        ProbeCase{"Rf64", "a.wav", encoded({u"-rf64"_s, u"always"_s}), toDecoder},
        ProbeCase{"WavLengthTooShort", "a.wav",
                  bytes([] { return patchedWav(referenceBytes(), "data", 4, le32(100000)); }), toDecoder},
        ProbeCase{"WavLengthZero", "a.wav",
                  bytes([] { return patchedWav(referenceBytes(), "data", 4, le32(0)); }), toDecoder},
        ProbeCase{"WavLengthUnknown", "a.wav",
                  bytes([] { return patchedWav(referenceBytes(), "data", 4, le32(0xFFFFFFFF)); }), toDecoder},
        ProbeCase{"WavCutShort", "a.wav", bytes([] { return referenceBytes().left(500000); }), toDecoder},
        ProbeCase{"RawPcm", "a.raw", bytes([] {
                      // Random noise stands for headerless PCM, since no header identifies it; the
                      // fixed seed 7 makes it the same bytes on every run.
                      QByteArray noise(100000, '\0');
                      QRandomGenerator generator(7);
                      // 100000 bytes / 4 = 25000 words of 32 bits, which fill every byte of the
                      // array.
                      generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
                      return noise;
                  }),
                  toLame, DecodeErrorKind::None, false, true},
        ProbeCase{"WavNamedRaw", "a.raw", bytes(referenceBytes), toLame},
        ProbeCase{"TextNamedWav", "a.wav",
                  bytes([] { return QByteArray("Not audio at all.\nJust text.\n"); }), refused,
                  DecodeErrorKind::NotAudio},
        ProbeCase{"TextNamedRaw", "a.raw", bytes([] { return QByteArray("1 2 3 4\n").repeated(500); }),
                  refused, DecodeErrorKind::NotAudio},
        ProbeCase{"Empty", "a.wav", bytes([] { return QByteArray(); }), refused, DecodeErrorKind::EmptyFile},
        ProbeCase{"UnknownCodec", "a.wav",
                  bytes([] { return patchedWav(referenceBytes(), "fmt ", 8, QByteArray("\x34\x12", 2)); }),
                  refused, DecodeErrorKind::UnsupportedCodec}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(Probe, RefusesAMissingFile)
{
    // A path under a folder that does not exist must be refused as unopenable before any content
    // check.
    const ProbeResult result = probeAudio(u"/nonexistent/folder/song.flac"_s);
    EXPECT_EQ(result.route, InputRoute::Refused);
    EXPECT_EQ(result.error.kind, DecodeErrorKind::CannotOpen);
}

TEST(Probe, DescribesTheStream)
{
    if (const QString missing = missingMediaTools(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QTemporaryDir dir;
    const QString flac = dir.filePath(u"a.flac"_s);
    // FLAC made from 32-bit samples is stored at 24 bits, which probeAudio must report as the
    // depth.
    ASSERT_TRUE(encodeReference(flac, {u"-c:a"_s, u"flac"_s, u"-sample_fmt"_s, u"s32"_s}));
    const StreamInfo stream = probeAudio(flac).stream;
    EXPECT_EQ(stream.formatName, u"flac"_s);
    EXPECT_EQ(stream.codecName, u"flac"_s);
    EXPECT_EQ(stream.sampleRate, 44100);
    EXPECT_EQ(stream.channels, 2);
    EXPECT_EQ(stream.bitsPerSample, 24);
    EXPECT_EQ(stream.durationFrames, kReferenceFrames);
    EXPECT_TRUE(stream.durationExact);
    // The reference's frame count divided by 44100 Hz comes to about 6.0123 seconds.
    EXPECT_NEAR(stream.durationSeconds(), 6.0123, 1e-4);

    const QString opus = dir.filePath(u"a.opus"_s);
    // A default one-channel sine written as Opus, with no codec arguments, to check the lossy
    // case.
    ASSERT_TRUE(runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=duration=3"_s, opus}));
    const StreamInfo lossy = probeAudio(opus).stream;
    EXPECT_EQ(lossy.channels, 1);
    EXPECT_EQ(lossy.sampleRate, 48000);
    // A lossy stream has no fixed sample depth, so bitsPerSample is 0.
    EXPECT_EQ(lossy.bitsPerSample, 0);
    EXPECT_NEAR(lossy.durationSeconds(), 3.0, 0.01);
}

} // namespace
} // namespace sonwick::test
