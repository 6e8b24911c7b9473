/*
 * Exercises the ID3 tag writer end to end on real MP3 files: each TagFileTest test encodes a fresh
 * test tone into a temporary folder, calls WriteTag, AddTag or TagEncodedFile, and reads the
 * result back through the tag reader helpers to check frame ids, order, text and text encoding.
 * SetUp skips all fixture tests when the encoder or the tag reader is absent. Other tests check
 * that decoded audio, an appended ID3v1 tag and frames from other programs survive tagging, and
 * that unwritable or missing paths are refused with nothing left behind. The last test checks the
 * bytes TagWithByteOrderMarks produces on a hand-built tag and needs no tools.
 */
#include "mp3_fixture.h"

#include "platform/product.h"
#include "support/temp_env.h"
#include "tagging/id3v2_layout.h"
#include "tagging/tag_writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sonwick;
using namespace sonwick::test;

namespace {

// The fifteen frames the tag writer owns, in the order it writes them.
const QStringList kOwnFrames = {
    QStringLiteral("TPE1"), QStringLiteral("TALB"), QStringLiteral("TIT2"), QStringLiteral("TIT3"),
    QStringLiteral("TPE2"), QStringLiteral("TCOM"), QStringLiteral("TPE3"), QStringLiteral("TCON"),
    QStringLiteral("TIT1"), QStringLiteral("TPOS"), QStringLiteral("TRCK"), QStringLiteral("TYER"),
    QStringLiteral("COMM"), QStringLiteral("TENC"), QStringLiteral("TSSE"),
};

// Fills every field with distinct text that fits Latin-1, so each frame can be matched to its
// field and every frame is expected with encoding 0.
TTagRec fullRecord()
{
    TTagRec rec;
    rec.Artist = QStringLiteral("Artist One");
    rec.Album = QStringLiteral("Album Two");
    rec.Title = QStringLiteral("Title Three");
    rec.Subtitle = QStringLiteral("Opus 4");
    rec.Band = QStringLiteral("Café Müller Orchestra"); // Latin-1, must stay ISO-8859-1
    rec.Composer = QStringLiteral("Composer Six");
    rec.Conductor = QStringLiteral("Conductor Seven");
    rec.Genre = QStringLiteral("Classical");
    rec.LCat = QStringLiteral("Symphony");
    rec.TrackNo = QStringLiteral("5");
    rec.TrackNo2 = QStringLiteral("12");
    rec.PartOfSet = QStringLiteral("1");
    rec.PartOfSet2 = QStringLiteral("2");
    rec.Year = QStringLiteral("1999");
    // Embedded line breaks, an empty line and ß check that multi-line Latin-1 text reaches the
    // COMM frame unchanged.
    rec.Comment = QStringLiteral("First line\nSecond line\n\nFourth line ß");
    rec.EncoderInfo = QStringLiteral("Encoder note");
    rec.EncoderParams = QStringLiteral("-b 128 -q 2");
    return rec;
}

class TagFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skips rather than fails, so machines without the external encoder or tag reader still
        // pass the rest of the suite.
        if (const QString missing = missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "needs the real encoder and tag reader: " << missing.toStdString();
        ASSERT_TRUE(m_folder.isValid());
        m_mp3 = m_folder.filePath(QStringLiteral("song.mp3"));
        // Each test starts from its own freshly encoded file, so tests never see one another's
        // tags.
        ASSERT_TRUE(copyEncodedMp3(m_mp3)) << "lame could not encode the test tone";
    }

    // On a read failure it records a non-fatal failure and returns an empty tag, so the calling
    // test keeps running and its later checks fail too.
    ReadTag tagOf(const QString &path)
    {
        const std::optional<ReadTag> tag = readTag(path);
        if (!tag) {
            ADD_FAILURE() << "mutagen could not read " << path.toStdString();
            return {};
        }
        return *tag;
    }

    // The only frame with this id; fails the test when there is not exactly one.
    ReadFrame onlyFrame(const ReadTag &tag, const QString &id)
    {
        const QList<ReadFrame> frames = tag.withId(id);
        if (frames.size() != 1) {
            ADD_FAILURE() << frames.size() << " frames " << id.toStdString();
            return {};
        }
        return frames.first();
    }

    // A frame holding several text values comes back joined with '|', so an unexpected split shows
    // up as a mismatch rather than a lost value.
    QString textOf(const ReadTag &tag, const QString &id)
    {
        return onlyFrame(tag, id).text.join(QLatin1Char('|'));
    }

    QTemporaryDir m_folder;
    QString m_mp3;
};

TEST_F(TagFileTest, EveryFieldBecomesItsFrameInOrder)
{
    ASSERT_TRUE(WriteTag(m_mp3, fullRecord()));

    const ReadTag tag = tagOf(m_mp3);
    // The writer must produce ID3v2.3, and the frame ids must match kOwnFrames exactly, which
    // checks both the order and that no extra frame appears.
    EXPECT_EQ(tag.majorVersion, 3);
    EXPECT_EQ(tag.ids(), kOwnFrames);
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("TPE1"), QStringLiteral("Artist One")},
        {QStringLiteral("TALB"), QStringLiteral("Album Two")},
        {QStringLiteral("TIT2"), QStringLiteral("Title Three")},
        {QStringLiteral("TIT3"), QStringLiteral("Opus 4")},
        {QStringLiteral("TPE2"), QStringLiteral("Café Müller Orchestra")},
        {QStringLiteral("TCOM"), QStringLiteral("Composer Six")},
        {QStringLiteral("TPE3"), QStringLiteral("Conductor Seven")},
        {QStringLiteral("TCON"), QStringLiteral("Classical")},
        {QStringLiteral("TIT1"), QStringLiteral("Symphony")},
        {QStringLiteral("TPOS"), QStringLiteral("1/2")},
        {QStringLiteral("TRCK"), QStringLiteral("5/12")},
        {QStringLiteral("TYER"), QStringLiteral("1999")},
        {QStringLiteral("COMM"), QStringLiteral("First line\nSecond line\n\nFourth line ß")},
        {QStringLiteral("TENC"), QStringLiteral("Encoder note")},
        {QStringLiteral("TSSE"), QStringLiteral("-b 128 -q 2")},
    };
    // TPOS and TRCK are expected as "1/2" and "5/12": number and total from the record joined by a
    // slash.
    for (const auto &[id, text] : expected) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(textOf(tag, id), text);
        EXPECT_EQ(onlyFrame(tag, id).encoding, 0) << "Latin-1 text is stored as ISO-8859-1";
    }
    // The comment's description stays empty and its language is the placeholder code "XXX".
    EXPECT_EQ(onlyFrame(tag, QStringLiteral("COMM")).description, QString());
    EXPECT_EQ(onlyFrame(tag, QStringLiteral("COMM")).language, QStringLiteral("XXX"))
        << "a comment of unknown language says so with a valid code";
}

TEST_F(TagFileTest, TextsOutsideLatin1ComeBackUnchanged)
{
    TTagRec rec;
    rec.Artist = QStringLiteral("Дмитрий Шостакович");
    rec.Album = QStringLiteral("東京");
    rec.Title = QStringLiteral("Ελλάδα");
    rec.Subtitle = QStringLiteral("Night drive 🎵");             // outside the basic plane
    // The euro sign is not in Latin-1, so this one character forces UTF-16 (encoding 1) for the
    // whole frame, while TPE2 below stays at 0.
    rec.Composer = QStringLiteral("Price 5 €");                 // Latin-1 but for one sign
    rec.Band = QStringLiteral("Ensemble Élan");                 // fits Latin-1
    rec.Comment = QStringLiteral("Первая строка\nВторая 東京"); // line break in UTF-16
    ASSERT_TRUE(WriteTag(m_mp3, rec));

    const ReadTag tag = tagOf(m_mp3);
    const QList<std::tuple<QString, QString, int>> expected = {
        {QStringLiteral("TPE1"), rec.Artist, 1},   {QStringLiteral("TALB"), rec.Album, 1},
        {QStringLiteral("TIT2"), rec.Title, 1},    {QStringLiteral("TIT3"), rec.Subtitle, 1},
        {QStringLiteral("TCOM"), rec.Composer, 1}, {QStringLiteral("TPE2"), rec.Band, 0},
        {QStringLiteral("COMM"), rec.Comment, 1},
    };
    for (const auto &[id, text, encoding] : expected) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(textOf(tag, id), text);
        EXPECT_EQ(onlyFrame(tag, id).encoding, encoding);
    }
    // Seven frames for seven filled fields: fields left empty produce no frame at all.
    EXPECT_EQ(tag.frames.size(), expected.size());
}

TEST_F(TagFileTest, TrackAndPartJoinNumberAndTotal)
{
    struct Case
    {
        QString number, total, expected; // expected empty: no frame
    };
    // Traced per case: "7" alone gives "7", a total alone gives "/9" with nothing before the
    // slash, both give "7/9", and neither gives no TRCK or TPOS frame.
    const Case cases[] = {
        {QStringLiteral("7"), QString(), QStringLiteral("7")},
        {QString(), QStringLiteral("9"), QStringLiteral("/9")},
        {QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("7/9")},
        {QString(), QString(), QString()},
    };
    QStringList paths;
    for (const Case &c : cases) {
        TTagRec rec;
        // The title keeps at least one frame in the tag, so the empty case still writes and checks
        // only the absence of TRCK and TPOS.
        rec.Title = QStringLiteral("keeps the tag from being empty");
        rec.TrackNo = c.number;
        rec.TrackNo2 = c.total;
        rec.PartOfSet = c.number;
        rec.PartOfSet2 = c.total;
        // Every case gets its own file, numbered by how many paths exist so far, so that all files
        // can be read back in one readTags call below.
        paths.append(m_folder.filePath(QStringLiteral("track %1.mp3").arg(paths.size())));
        ASSERT_TRUE(copyEncodedMp3(paths.last()));
        ASSERT_TRUE(WriteTag(paths.last(), rec));
    }
    const std::optional<QList<ReadTag>> tags = readTags(paths);
    ASSERT_TRUE(tags.has_value());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE((c.number + QLatin1Char(',') + c.total).toStdString());
        for (const QString &id : {QStringLiteral("TRCK"), QStringLiteral("TPOS")}) {
            if (c.expected.isEmpty())
                EXPECT_TRUE(tags->at(i).withId(id).isEmpty()) << id.toStdString();
            else
                EXPECT_EQ(textOf(tags->at(i), id), c.expected) << id.toStdString();
        }
    }
}

TEST_F(TagFileTest, RewritingReplacesFramesAndEmptyFieldsRemoveThem)
{
    ASSERT_TRUE(WriteTag(m_mp3, fullRecord()));
    // A frame another program wrote is not ours to remove.
    ASSERT_TRUE(addForeignFrame(m_mp3, QStringLiteral("Label")));

    TTagRec changed;
    changed.Artist = QStringLiteral("New Artist");
    changed.Comment = QStringLiteral("New comment");
    ASSERT_TRUE(WriteTag(m_mp3, changed));
    // After rewriting, the tag holds the two new fields plus the foreign TPUB frame: the thirteen
    // frames from the first write that the new record leaves empty are gone.
    ReadTag tag = tagOf(m_mp3);
    EXPECT_EQ(textOf(tag, QStringLiteral("TPE1")), QStringLiteral("New Artist"));
    EXPECT_EQ(textOf(tag, QStringLiteral("COMM")), QStringLiteral("New comment"));
    EXPECT_EQ(textOf(tag, QStringLiteral("TPUB")), QStringLiteral("Label"));
    EXPECT_EQ(tag.frames.size(), 3);

    // An empty record removes every frame the writer owns and leaves only the foreign frame.
    ASSERT_TRUE(WriteTag(m_mp3, TTagRec{}));
    tag = tagOf(m_mp3);
    for (const QString &id : kOwnFrames)
        EXPECT_TRUE(tag.withId(id).isEmpty()) << id.toStdString() << " was not removed";
    EXPECT_EQ(tag.ids(), QStringList{QStringLiteral("TPUB")});
}

// ID3v1: "TAG", title, artist, album (30 bytes each), year (4), comment (30), genre.
QByteArray id3v1Tag()
{
    // Sizes add up to 3 + 3 × 30 + 4 + 30 + 1 = 128 bytes, the length the test below compares at
    // the end of the file.
    QByteArray tag("TAG");
    for (const char *text : {"Old Title", "Old Artist", "Old Album"})
        tag += QByteArray(text).leftJustified(30, '\0');
    tag += "1987";
    tag += QByteArray("Old comment").leftJustified(30, '\0');
    // One genre byte ends the tag; its value is arbitrary here.
    tag += char(17);
    return tag;
}

TEST_F(TagFileTest, Id3v1TagStaysInPlace)
{
    {
        QFile file(m_mp3);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(id3v1Tag());
    }
    // Captured once, before any tagging, so both iterations below compare against the untouched
    // file.
    const QByteArray before = [&] {
        QFile file(m_mp3);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Runs a full record and then an empty one, so the ID3v1 tag must survive both adding and
    // removing frames.
    for (const TTagRec &rec : {fullRecord(), TTagRec{}}) {
        ASSERT_TRUE(WriteTag(m_mp3, rec));
        QFile file(m_mp3);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        EXPECT_EQ(after.right(128), id3v1Tag());
        // Only the front of the file may change: the audio and the ID3v1 tag follow unchanged.
        EXPECT_TRUE(after.endsWith(before)) << "audio or ID3v1 tag changed";
    }
}

TEST_F(TagFileTest, AudioDecodesTheSameAfterTagging)
{
    const std::optional<QByteArray> before = decodedPcm(m_mp3);
    ASSERT_TRUE(before.has_value());
    // At 44100 samples per second, two channels and two bytes per sample, a second decodes to
    // 176400 bytes, so the floor is 44100 bytes.
    ASSERT_GT(before->size(), 44100 * 2 * 2 / 4) << "the test tone decodes to at least a quarter second";

    TTagRec rec = fullRecord();
    // A comment this long forces the tag to grow past the existing space, so the audio has to move
    // within the file.
    rec.Comment = QString(3000, QLatin1Char('x')); // a tag bigger than any padding
    ASSERT_TRUE(WriteTag(m_mp3, rec));
    const std::optional<QByteArray> after = decodedPcm(m_mp3);
    ASSERT_TRUE(after.has_value());
    // Equal size and equal bytes mean tagging changed nothing the decoder sees.
    EXPECT_EQ(after->size(), before->size());
    EXPECT_TRUE(*after == *before) << "decoded audio differs after tagging";
}

TEST_F(TagFileTest, AddTagCompletesTheRecordForEachFile)
{
    const QString params = QStringLiteral("-V 2 -q 2 --vbr-new <INPUT_FILE> <output_file>");
    struct Case
    {
        const char *name;
        bool autoNumbering, encoderInfo;
        QString track, encoderNote, encoderSwitches;
    };
    const Case cases[] = {
        {"auto numbering and encoder info", true, true, QStringLiteral("3/12"), QStringLiteral("Sonwick 1.0"),
         QStringLiteral("-V 2 -q 2 --vbr-new")},
        {"typed track, no encoder info", false, false, QStringLiteral("7/9"), QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A name outside ASCII with a space and a sign checks that the path survives quoting and
        // that <filename> expands to the base name.
        const QString path = m_folder.filePath(QStringLiteral("Сюита № 1.mp3"));
        // Both cases reuse one path, so the previous case's file is deleted before a fresh copy is
        // encoded.
        QFile::remove(path);
        ASSERT_TRUE(copyEncodedMp3(path));

        TagPageState page;
        page.edTitle = QStringLiteral("Live - <filename> <FILENAME>");
        page.edArtist = QStringLiteral("  Spaced  ");
        page.cbTrackNo = QStringLiteral("7");
        page.cbTrackNo2 = QStringLiteral("9");
        page.chAutoNumbering = c.autoNumbering;
        page.chAddEncoderInfo = c.encoderInfo;
        // The path is passed wrapped in double quotes, and 3 and 12 are the number and total that
        // auto numbering uses in place of the typed 7 and 9.
        ASSERT_TRUE(TagEncodedFile(page, QLatin1Char('"') + path + QLatin1Char('"'), 3, 12, params));

        const ReadTag tag = tagOf(path);
        // Only the lower-case <filename> is replaced, with the base name without ".mp3"; the
        // upper-case <FILENAME> stays as typed.
        EXPECT_EQ(textOf(tag, QStringLiteral("TIT2")), QStringLiteral("Live - Сюита № 1 <FILENAME>"));
        EXPECT_EQ(textOf(tag, QStringLiteral("TPE1")), QStringLiteral("  Spaced  "));
        // With auto numbering on the track is "3/12" from the call's arguments; with it off the
        // typed fields give "7/9".
        EXPECT_EQ(textOf(tag, QStringLiteral("TRCK")), c.track);
        // With encoder info on, TSSE holds the parameters with both file placeholders removed, the
        // capitalised <INPUT_FILE> included; with it off neither TENC nor TSSE exists.
        for (const auto &[id, text] : {std::pair{QStringLiteral("TENC"), c.encoderNote},
                                       std::pair{QStringLiteral("TSSE"), c.encoderSwitches}}) {
            if (text.isEmpty())
                EXPECT_TRUE(tag.withId(id).isEmpty()) << id.toStdString();
            else
                EXPECT_EQ(textOf(tag, id), text) << id.toStdString();
        }
    }
}

// Makes a file impossible to change for the life of the object: no write
// permission, and for root, whom permissions do not stop, the immutable flag.
class UnwritableFile
{
public:
    explicit UnwritableFile(const QString &path) : m_path(path)
    {
        // Read permission is kept for everyone so the test can still compare the file's bytes.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (!stillWritable())
            return;
        // The immutable flag is tried only when dropping write permission had no effect;
        // m_immutable records success so the destructor clears only what it set.
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~UnwritableFile()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        // Owner read and write are restored so that QTemporaryDir can delete the file when the
        // fixture ends.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    UnwritableFile(const UnwritableFile &) = delete;
    UnwritableFile &operator=(const UnwritableFile &) = delete;

    bool stillWritable() const
    {
        QFile file(m_path);
        // Append mode probes writability without truncating the file if the open succeeds.
        return file.open(QIODevice::WriteOnly | QIODevice::Append);
    }

private:
    QString m_path;
    bool m_immutable = false;
};

TEST_F(TagFileTest, FileThatCannotBeChangedIsReportedAndKeptIntact)
{
    // Read before the guard changes permissions, so the later comparison covers the whole file.
    const QByteArray before = readFile(m_mp3);
    UnwritableFile guard(m_mp3);
    // When neither permissions nor chattr stop writing, the test cannot show a refusal and is
    // skipped.
    if (guard.stillWritable())
        GTEST_SKIP() << "cannot make a file unwritable here (root without chattr)";

    EXPECT_FALSE(WriteTag(m_mp3, fullRecord()));
    EXPECT_EQ(readFile(m_mp3), before);
    // Only song.mp3 may remain in the folder: a failed write must not leave a temporary or backup
    // file beside it.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("song.mp3")})
        << "no temporary file left behind";
}

TEST_F(TagFileTest, MissingFileIsRefusedAndNothingIsCreated)
{
    const QString missing = m_folder.filePath(QStringLiteral("gone.mp3"));
    const QString inMissingFolder = m_folder.filePath(QStringLiteral("no such folder/gone.mp3"));
    // A directory named like an MP3 covers a path that exists but is not a file.
    const QString folder = m_folder.filePath(QStringLiteral("a folder.mp3"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // Each of the three entry points must refuse all three paths.
    for (const QString &path : {missing, inMissingFolder, folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(WriteTag(path, fullRecord()));
        TTagRec rec = fullRecord();
        EXPECT_FALSE(AddTag(QLatin1Char('"') + path + QLatin1Char('"'), 1, rec, 1, TagPageState{},
                            QStringLiteral("-b 128 <input_file> <output_file>")));
        EXPECT_FALSE(TagEncodedFile(TagPageState{}, path, 1, 1, QString()));
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    // Nothing may be written into the directory or created at the missing paths.
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("song.mp3")});
}

} // namespace

// Every UTF-16 string carries its byte-order mark, the comment's empty
// description included, so ffmpeg-based readers read the comment too.
TEST_F(TagFileTest, Utf16CommentIsReadByEveryReader)
{
    // Skipped, not failed, when ffprobe is absent; this check reads the comment through a second,
    // independent reader.
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "needs ffprobe (Debian package ffmpeg)";
    TTagRec rec;
    rec.Comment = QStringLiteral("Дмитрий 東京🎵");
    ASSERT_TRUE(WriteTag(m_mp3, rec));

    const ProbedComment probed = probeComment(m_mp3);
    ASSERT_TRUE(probed.ran);
    EXPECT_EQ(probed.comment, rec.Comment);
    // The second reader's diagnostics must not mention a missing or wrong byte-order mark.
    EXPECT_FALSE(probed.complaints.contains(QStringLiteral("BOM"))) << probed.complaints.toStdString();
    const ReadFrame comment = onlyFrame(tagOf(m_mp3), QStringLiteral("COMM"));
    EXPECT_EQ(comment.text, QStringList{rec.Comment});
    EXPECT_EQ(comment.description, QString());
    // In the file: encoding 1, language, then the empty description as BOM + terminator.
    const QByteArray bytes = readFile(m_mp3);
    // The first "COMM" in the file is taken as the frame; its data starts after the 10-byte frame
    // header (id, size and flags).
    const qsizetype frame = bytes.indexOf("COMM");
    ASSERT_GE(frame, 0);
    EXPECT_EQ(bytes.mid(frame + 10, 1), QByteArray("\x01", 1));
    EXPECT_EQ(bytes.mid(frame + 11, 3), QByteArray("XXX"));
    // The empty description is written as the little-endian mark FF FE followed by the two-byte
    // terminator, not as the terminator alone.
    EXPECT_EQ(bytes.mid(frame + 14, 4), QByteArray("\xFF\xFE\x00\x00", 4));
}

// A tag the writer cannot keep whole (ID3v2.4) leaves the file untouched and
// is reported as not written; an ID3v2.3 tag keeps every frame it did not write.
TEST_F(TagFileTest, ForeignFramesAreNeverDropped)
{
    // A fresh file for each version, since the v4 case must leave its file untouched and the v3
    // case rewrites it.
    for (const int version : {4, 3}) {
        SCOPED_TRACE(version);
        QFile::remove(m_mp3);
        ASSERT_TRUE(copyEncodedMp3(m_mp3));
        ASSERT_TRUE(addForeignFrames(m_mp3, version));
        const QByteArray before = readFile(m_mp3);
        const bool written = WriteTag(m_mp3, fullRecord());
        const ReadTag tag = tagOf(m_mp3);
        // The v4 tag is refused as a whole: WriteTag reports false and the file's bytes are
        // identical.
        if (version == 4) {
            EXPECT_FALSE(written);
            EXPECT_EQ(readFile(m_mp3), before);
            continue;
        }
        EXPECT_TRUE(written);
        // In the v3 tag every foreign frame is kept, and the writer's own TPE1 and COMM exist
        // exactly once, not duplicated beside earlier ones.
        for (const char *id : {"APIC", "USLT", "TXXX", "PRIV", "TPE1", "COMM"})
            EXPECT_EQ(tag.withId(QString::fromLatin1(id)).size(), 1) << id;
        EXPECT_EQ(onlyFrame(tag, QStringLiteral("USLT")).text.join(QString()), QStringLiteral("Слова песни"));
        EXPECT_EQ(textOf(tag, QStringLiteral("TXXX")), QStringLiteral("calm"));
    }
}

TEST(TagLayout, EmptyUtf16DescriptionsGetTheirMarkInThePadding)
{
    // An ID3v2.3 tag of one COMM frame (UTF-16, "eng", empty description, "A") and 8 bytes of padding.
    const QByteArray data = QByteArray("\x01"
                                       "eng"
                                       "\x00\x00"
                                       "\xFF\xFE"
                                       "A\x00"
                                       "\x00\x00",
                                       12);
    // Frame header: id, size 0x0C (the 12 data bytes) and two flag bytes; the tag size 0x1E is 22
    // bytes of frame plus 8 of padding, 30 in all.
    QByteArray frame = QByteArray("COMM") + QByteArray("\x00\x00\x00\x0C\x00\x00", 6) + data;
    QByteArray tag =
        QByteArray("ID3\x03\x00\x00", 6) + QByteArray("\x00\x00\x00\x1E", 4) + frame + QByteArray(8, '\0');
    ASSERT_EQ(tag.size(), 10 + 30);
    // The empty description lacks its byte-order mark, so mending inserts two bytes and the frame
    // size grows from 12 to 14 (0x0E).
    const QByteArray mended = TagWithByteOrderMarks(tag);
    ASSERT_EQ(mended.size(), tag.size()) << "the padding took the two bytes";
    EXPECT_EQ(mended.mid(10 + 4, 4), QByteArray("\x00\x00\x00\x0E", 4));
    // Offset 20 skips the 10-byte tag header and the 10-byte frame header; the description now
    // reads FF FE 00 00 before the text's own mark.
    EXPECT_EQ(mended.mid(20, 14), QByteArray("\x01"
                                             "eng"
                                             "\xFF\xFE\x00\x00"
                                             "\xFF\xFE"
                                             "A\x00"
                                             "\x00\x00",
                                             14));
    // A second pass finds nothing to insert and returns the tag unchanged.
    EXPECT_EQ(TagWithByteOrderMarks(mended), mended) << "nothing more to mend";

    // Without padding the tag grows.
    QByteArray tight = QByteArray("ID3\x03\x00\x00", 6) + QByteArray("\x00\x00\x00\x16", 4) + frame;
    const QByteArray grown = TagWithByteOrderMarks(tight);
    EXPECT_GT(grown.size(), tight.size());
    EXPECT_EQ(grown.mid(20, 14), mended.mid(20, 14));
}
