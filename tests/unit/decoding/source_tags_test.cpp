/*
 * Tests readSourceTags against files that ffmpeg writes. A full set of tags in several scripts,
 * with a cover stored either as an attached picture stream or as a base64 picture comment, is
 * written into each format and read back field by field. Each case notes whether the format keeps
 * track and disc totals as fields of their own, and clears from the expectation any field the
 * format cannot store. Further tests check that an untagged file and a missing path give empty
 * tags, and that a large ID3v2 tag in front of MP3 or FLAC data leaves the tags, cover, probe and
 * decoding intact.
 */
#include "decoding/source_tags.h"

#include "decoding/audio_probe.h"
#include "media_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick::test {
namespace {

// Latin-1, Cyrillic, CJK and an emoji outside the Basic Multilingual Plane.
SourceTags fullTags()
{
    SourceTags tags;
    tags.title = u"東京の夜 🎵"_s;
    tags.artist = u"Дмитрий & Zoë"_s;
    tags.album = u"Café del Mar"_s;
    tags.albumArtist = u"Various 🎶 Artists"_s;
    tags.composer = u"Jürgen Müller"_s;
    tags.genre = u"Ambient"_s;
    tags.year = u"2021"_s;
    tags.track = u"3"_s;
    tags.trackTotal = u"12"_s;
    tags.disc = u"1"_s;
    tags.discTotal = u"2"_s;
    tags.comment = u"Recorded live, 日本"_s;
    return tags;
}

// Turns the tags into ffmpeg -metadata pairs, each given as key=value.
QStringList metadataArguments(const SourceTags &tags, bool separateTotals)
{
    QStringList arguments;
    auto add = [&arguments](const QString &key, const QString &value) {
        arguments += {u"-metadata"_s, key + u'=' + value};
    };
    add(u"title"_s, tags.title);
    add(u"artist"_s, tags.artist);
    add(u"album"_s, tags.album);
    add(u"album_artist"_s, tags.albumArtist);
    add(u"composer"_s, tags.composer);
    add(u"genre"_s, tags.genre);
    // The date carries a month and day, so the reader must cut "2021-05-04" down to "2021".
    add(u"date"_s, tags.year + u"-05-04"_s);
    add(u"comment"_s, tags.comment);
    if (separateTotals) {
        add(u"track"_s, tags.track);
        add(u"TRACKTOTAL"_s, tags.trackTotal);
        add(u"disc"_s, tags.disc);
        add(u"DISCTOTAL"_s, tags.discTotal);
    } else {
        // Formats without totals of their own get them joined, as "3/12" and "1/2", which the
        // reader must split back.
        add(u"track"_s, tags.track + u'/' + tags.trackTotal);
        add(u"disc"_s, tags.disc + u'/' + tags.discTotal);
    }
    return arguments;
}

// A FLAC METADATA_BLOCK_PICTURE body, base64, as Ogg files carry covers.
QString pictureComment(const QByteArray &picture, const QByteArray &mimeType)
{
    // The block is all big-endian: picture type, MIME length and MIME, description length and
    // description, width, height, colour depth, indexed colour count, then data length and data.
    QByteArray block;
    auto be32 = [&block](quint32 value) {
        char raw[4];
        qToBigEndian(value, raw);
        block.append(raw, 4);
    };
    be32(3); // front cover
    be32(quint32(mimeType.size()));
    block += mimeType;
    // Length 0 and no description bytes follow.
    be32(0); // description
    // 16 by 16, matching the cover made in the test.
    be32(16);
    be32(16);
    // 24 bits of colour depth, then 0 indexed colours, since the PNG is not palette-based.
    be32(24);
    be32(0);
    be32(quint32(picture.size()));
    block += picture;
    return QString::fromLatin1(block.toBase64());
}

// One container: how ffmpeg makes it, how the cover is stored, whether totals are separate fields,
// and which tags the format cannot hold.
struct TagCase
{
    const char *name;
    const char *fileName;
    QStringList codecArguments;
    // NoCover writes no picture; AttachedPicture adds the image as a second stream; PictureComment
    // embeds it as a METADATA_BLOCK_PICTURE comment.
    enum Cover { NoCover, AttachedPicture, PictureComment } cover;
    bool separateTotals; // the format keeps totals as fields of their own
    // Fields the format cannot hold, cleared from the expectation.
    std::function<void(SourceTags &)> unsupported = [](SourceTags &) {};
};

void PrintTo(const TagCase &tagCase, std::ostream *out)
{
    *out << tagCase.name;
}

class ReadsTags : public ::testing::TestWithParam<TagCase>
{
protected:
    void SetUp() override
    {
        if (const QString missing = missingMediaTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    QTemporaryDir m_dir;
};

TEST_P(ReadsTags, AsWrittenByAnotherProgram)
{
    const TagCase &tagCase = GetParam();
    const QString coverPath = m_dir.filePath(u"cover.png"_s);
    // A one-frame 16 × 16 red PNG serves as the cover in every case.
    ASSERT_TRUE(runFfmpeg(
        {u"-f"_s, u"lavfi"_s, u"-i"_s, u"color=c=red:s=16x16"_s, u"-frames:v"_s, u"1"_s, coverPath}));
    QFile coverFile(coverPath);
    ASSERT_TRUE(coverFile.open(QIODevice::ReadOnly));
    const QByteArray cover = coverFile.readAll();

    SourceTags expected = fullTags();
    QStringList arguments{u"-i"_s, referenceWav()};
    if (tagCase.cover == TagCase::AttachedPicture) {
        // Maps the audio and the image, copies the image unchanged and marks it as the attached
        // picture.
        arguments += {u"-i"_s,   coverPath, u"-map"_s,           u"0"_s,           u"-map"_s, u"1"_s,
                      u"-c:v"_s, u"copy"_s, u"-disposition:v"_s, u"attached_pic"_s};
    }
    if (tagCase.cover == TagCase::PictureComment) {
        arguments += {u"-metadata"_s, u"METADATA_BLOCK_PICTURE="_s + pictureComment(cover, "image/png")};
    }
    if (tagCase.cover != TagCase::NoCover) {
        expected.cover = cover;
        expected.coverMimeType = u"image/png"_s;
    }
    // The metadata arguments are built before the unsupported fields are cleared, so the file
    // still receives them and the reader must return none of them.
    arguments += metadataArguments(expected, tagCase.separateTotals);
    tagCase.unsupported(expected);
    const QString path = m_dir.filePath(QString::fromUtf8(tagCase.fileName));
    // The order counts: inputs, maps and metadata, then codec arguments, then the output path
    // last.
    ASSERT_TRUE(runFfmpeg(arguments + tagCase.codecArguments + QStringList{path}));

    const SourceTags read = readSourceTags(path);
    EXPECT_EQ(read.title, expected.title);
    EXPECT_EQ(read.artist, expected.artist);
    EXPECT_EQ(read.album, expected.album);
    EXPECT_EQ(read.albumArtist, expected.albumArtist);
    EXPECT_EQ(read.composer, expected.composer);
    EXPECT_EQ(read.genre, expected.genre);
    EXPECT_EQ(read.year, expected.year);
    EXPECT_EQ(read.track, expected.track);
    EXPECT_EQ(read.trackTotal, expected.trackTotal);
    EXPECT_EQ(read.disc, expected.disc);
    EXPECT_EQ(read.discTotal, expected.discTotal);
    EXPECT_EQ(read.comment, expected.comment);
    EXPECT_EQ(read.coverMimeType, expected.coverMimeType);
    // EXPECT_TRUE instead of EXPECT_EQ keeps gtest from printing the cover's bytes; only its size
    // is shown.
    EXPECT_TRUE(read.cover == expected.cover) << read.cover.size() << " bytes of cover";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReadsTags,
    ::testing::Values(TagCase{"Flac", "a.flac", {u"-c:a"_s, u"flac"_s}, TagCase::AttachedPicture, true},
                      TagCase{"Vorbis", "a.ogg", {u"-c:a"_s, u"libvorbis"_s}, TagCase::PictureComment, true},
                      TagCase{"Opus", "a.opus", {u"-c:a"_s, u"libopus"_s}, TagCase::PictureComment, true},
                      TagCase{"Aac", "a.m4a", {u"-c:a"_s, u"aac"_s}, TagCase::AttachedPicture, false},
                      TagCase{"WavPackApe", "a.wv", {u"-c:a"_s, u"wavpack"_s}, TagCase::NoCover, false},
                      TagCase{"Wma", "a.wma", {u"-c:a"_s, u"wmav2"_s}, TagCase::NoCover, false},
                      TagCase{"WavInfo",
                              "a.wav",
                              {u"-c:a"_s, u"pcm_s16le"_s},
                              TagCase::NoCover,
                              false,
                              [](SourceTags &tags) {
                                  // LIST INFO has no album artist, composer or disc.
                                  tags.albumArtist.clear();
                                  tags.composer.clear();
                                  tags.disc.clear();
                                  tags.discTotal.clear();
                              }}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(SourceTags, AreEmptyForAFileWithout)
{
    if (const QString missing = missingMediaTools(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"plain.flac"_s);
    // -map_metadata -1 drops the tags taken over from the input, and +bitexact stops ffmpeg from
    // adding its own encoder tag, so the file carries no tags at all.
    ASSERT_TRUE(encodeReference(
        path, {u"-c:a"_s, u"flac"_s, u"-map_metadata"_s, u"-1"_s, u"-fflags"_s, u"+bitexact"_s}));
    EXPECT_TRUE(readSourceTags(path).isEmpty());
    // An unopenable path gives empty tags rather than an error.
    EXPECT_TRUE(readSourceTags(u"/nonexistent/x.flac"_s).isEmpty());
}

// A large ID3v2 tag (a big cover) before the audio: the tags, the cover and
// the audio behind the tag are all found, whatever the audio's format (an
// ID3v2 tag may stand before FLAC too, whose own comments then count).
TEST(SourceTags, LargeId3TagBeforeTheAudio)
{
    if (const QString missing = missingMediaTools(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QTemporaryDir dir;
    const QString coverPath = dir.filePath(u"cover.jpg"_s);
    // A 600 × 600 JPEG at quality 5 comes to more than 100 KiB, checked below, so the ID3v2 tag is
    // large.
    ASSERT_TRUE(runFfmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"cellauto=s=600x600"_s, u"-frames:v"_s, u"1"_s,
                           u"-q:v"_s, u"5"_s, coverPath}));
    QFile coverFile(coverPath);
    ASSERT_TRUE(coverFile.open(QIODevice::ReadOnly));
    const QByteArray cover = coverFile.readAll();
    ASSERT_GT(cover.size(), 100 * 1024);

    const QString mp3 = dir.filePath(u"big.mp3"_s);
    ASSERT_TRUE(
        runFfmpeg({u"-i"_s, referenceWav(), u"-i"_s, coverPath, u"-map"_s, u"0"_s, u"-map"_s, u"1"_s,
                   u"-c:v"_s, u"copy"_s, u"-disposition:v"_s, u"attached_pic"_s, u"-c:a"_s, u"libmp3lame"_s,
                   u"-id3v2_version"_s, u"3"_s, u"-metadata"_s, u"title=In MP3"_s, mp3}));
    QFile mp3File(mp3);
    ASSERT_TRUE(mp3File.open(QIODevice::ReadOnly));
    const QByteArray mp3Bytes = mp3File.readAll();
    ASSERT_TRUE(mp3Bytes.startsWith("ID3"));
    // The ID3v2 size is four bytes of 7 bits each after the 10-byte header. For example, size
    // bytes 0, 0, 16, 0 give 16 << 7 = 2048, plus 10 for a 2058-byte tag.
    qint64 tagLength = 10;
    for (int i = 6; i < 10; ++i)
        tagLength += qint64(quint8(mp3Bytes[i])) << (7 * (9 - i));
    const QString flac = dir.filePath(u"plain.flac"_s);
    ASSERT_TRUE(encodeReference(flac, {u"-c:a"_s, u"flac"_s, u"-metadata"_s, u"title=In FLAC"_s}));
    QFile flacFile(flac);
    ASSERT_TRUE(flacFile.open(QIODevice::ReadOnly));
    const QString id3Flac = dir.filePath(u"id3.flac"_s);
    // The MP3's whole ID3v2 tag, cover included, is placed in front of an otherwise complete FLAC
    // file.
    writeBytes(id3Flac, mp3Bytes.left(tagLength) + flacFile.readAll());

    // The FLAC case expects its own "In FLAC" title and no cover, while still probing as FLAC and
    // going to the decoder.
    const struct
    {
        QString path;
        QString title;
        QByteArray cover;
        QString format;
        InputRoute route;
    } cases[] = {
        {mp3, u"In MP3"_s, cover, u"mp3"_s, InputRoute::LameReadsFile},
        {id3Flac, u"In FLAC"_s, QByteArray(), u"flac"_s, InputRoute::Decoder},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const SourceTags tags = readSourceTags(c.path);
        EXPECT_EQ(tags.title, c.title);
        EXPECT_TRUE(tags.cover == c.cover) << tags.cover.size() << " bytes of cover";
        const ProbeResult probe = probeAudio(c.path);
        EXPECT_EQ(probe.route, c.route);
        EXPECT_EQ(probe.stream.formatName, c.format);
        // Either way the duration is the reference's, within a tenth of a second.
        EXPECT_NEAR(probe.stream.durationSeconds(), double(kReferenceFrames) / 44100, 0.1);
    }
    // Decoding must skip the tag and give every frame of the FLAC behind it.
    const Decoded decoded = decodeFile(id3Flac);
    EXPECT_FALSE(decoded.result) << decoded.result.detail.toStdString();
    EXPECT_EQ(decoded.frames(), kReferenceFrames);
}

} // namespace
} // namespace sonwick::test
