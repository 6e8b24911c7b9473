/*
 * Tests of the tag record helpers. FillTagRec copies the Tag page fields, FixTagRec replaces the
 * first title placeholder with the file's base name, and encoderSwitchesForTag strips the file
 * placeholders from encoder switches. TakeSourceTags merges a source file's tags into the record.
 * The last test calls them in the order a conversion uses: fill from the page, merge the source,
 * then name the file.
 */
#include "tagging/tag_record.h"
#include "tagging/tag_writer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sonwick;

namespace {

TEST(FillTagRecTest, CopiesTypedTextsUnchangedAndClearsTheRest)
{
    TagPageState page;
    // Blanks and the placeholder are copied unchanged; trimming and substitution happen elsewhere.
    page.edArtist = QStringLiteral(" Artist ");
    page.edAlbum = QStringLiteral("Album");
    page.edTitle = QStringLiteral("<FILENAME>");
    page.edSubtitle = QStringLiteral("Subtitle");
    page.edBand = QStringLiteral("Band");
    page.edComposer = QStringLiteral("Composer");
    page.edConductor = QStringLiteral("Conductor");
    page.cbGenres = QStringLiteral("Genre");
    page.cbLCat = QStringLiteral("Category");
    page.cbTrackNo = QStringLiteral("1");
    page.cbTrackNo2 = QStringLiteral("2");
    page.cbPartOfSet = QStringLiteral("3");
    page.cbPartOfSet2 = QStringLiteral("4");
    page.cbYear = QStringLiteral("2001");
    page.meComment = QStringLiteral("line\r\nline\n");

    TTagRec rec;
    // Values left in the record from an earlier file must be cleared, as the empty fields in
    // expected show.
    rec.EncoderInfo = QStringLiteral("left from the last file");
    rec.EncoderParams = QStringLiteral("-b 128");
    FillTagRec(rec, page);

    const TTagRec expected{
        .Artist = QStringLiteral(" Artist "),
        .Album = QStringLiteral("Album"),
        .Title = QStringLiteral("<FILENAME>"),
        .Subtitle = QStringLiteral("Subtitle"),
        .Band = QStringLiteral("Band"),
        .Composer = QStringLiteral("Composer"),
        .Conductor = QStringLiteral("Conductor"),
        .Genre = QStringLiteral("Genre"),
        .LCat = QStringLiteral("Category"),
        .TrackNo = QStringLiteral("1"),
        .TrackNo2 = QStringLiteral("2"),
        .PartOfSet = QStringLiteral("3"),
        .PartOfSet2 = QStringLiteral("4"),
        .Year = QStringLiteral("2001"),
        .Comment = QStringLiteral("line\r\nline\n"),
        .EncoderInfo = {},
        .EncoderParams = {},
        .Cover = {},
        .CoverMimeType = {},
    };
    // Compares every field of the record at once, including the cover.
    EXPECT_EQ(rec, expected);
}

TEST(FixTagRecTest, ReplacesTheFirstPlaceholderByTheFileName)
{
    struct Case
    {
        QString title, path, expected;
    };
    // Enclosing quotes are removed and only the last extension is dropped. The match ignores
    // letter case and only the first placeholder is replaced. An unclosed placeholder and an empty
    // title stay as they are.
    const Case cases[] = {
        {QStringLiteral("Live - <filename>"), QStringLiteral("\"/music/Track 01.mp3\""),
         QStringLiteral("Live - Track 01")},
        {QStringLiteral("<FILENAME> / <FileName>"), QStringLiteral("/music/Track 01.mp3"),
         QStringLiteral("Track 01 / <FileName>")},
        {QStringLiteral("<FILENAME>"), QStringLiteral("\"/a.b/Disc 1.part.mp3\""),
         QStringLiteral("Disc 1.part")},
        {QStringLiteral("x<FILENAME>y"), QStringLiteral("\"/музыка/Сюита.mp3\""), QStringLiteral("xСюитаy")},
        {QStringLiteral("<FILENAME>"), QStringLiteral("/music/no extension"), QStringLiteral("no extension")},
        // A name that itself reads "<FILENAME>" is not replaced again.
        {QStringLiteral("<FILENAME>"), QStringLiteral("/m/<FILENAME>.mp3"), QStringLiteral("<FILENAME>")},
        {QStringLiteral("No placeholder"), QStringLiteral("/m/a.mp3"), QStringLiteral("No placeholder")},
        {QStringLiteral("<FILENAME"), QStringLiteral("/m/a.mp3"), QStringLiteral("<FILENAME")},
        {QString(), QStringLiteral("/m/a.mp3"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.title + QStringLiteral(" | ") + c.path).toStdString());
        TTagRec rec;
        rec.Title = c.title;
        rec.Artist = QStringLiteral("<FILENAME>");
        FixTagRec(rec, c.path);
        EXPECT_EQ(rec.Title, c.expected);
        // The artist placeholder is left alone, since only the title is substituted.
        EXPECT_EQ(rec.Artist, QStringLiteral("<FILENAME>")) << "only the title takes the file name";
    }
}

TEST(EncoderInfoTest, SwitchesLoseTheFirstPlaceholdersAndOuterBlanks)
{
    // Only the first of each placeholder goes, in any letter case. In the third case, removing the
    // first "<input_file>" leaves two blanks after "128"; removing "<output_file>" and trimming
    // then gives "-b 128  <input_file>".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("-V 2 -q 2 <input_file> <output_file>"), QStringLiteral("-V 2 -q 2")},
        {QStringLiteral("  -b 128 <INPUT_FILE> <Output_File>  "), QStringLiteral("-b 128")},
        {QStringLiteral("-b 128 <input_file> <input_file> <output_file>"),
         QStringLiteral("-b 128  <input_file>")},
        {QStringLiteral("--preset standard"), QStringLiteral("--preset standard")},
        {QString(), QString()},
    };
    for (const auto &[params, expected] : cases)
        EXPECT_EQ(encoderSwitchesForTag(params), expected) << params.toStdString();
}

} // namespace

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// Per frame, a field filled on the Tag page wins for every file; an empty
// one takes the source's; "<FILENAME>" stays the page's (and names the file
// afterwards), and the track and disc are each one frame of number and total.
TEST(TakeSourceTags, ThePagesFilledFramesWinTheEmptyOnesTakeTheSources)
{
    TTagRec source;
    source.Title = u"Source Title"_s;
    source.Artist = u"Source Artist"_s;
    source.Album = u"Source Album"_s;
    source.Band = u"Source Album Artist"_s;
    source.Year = u"1999"_s;
    source.TrackNo = u"3"_s;
    source.TrackNo2 = u"12"_s;
    source.PartOfSet = u"1"_s;
    source.PartOfSet2 = u"2"_s;
    source.Comment = u"Source Comment"_s;
    source.Cover = QByteArray("\x89PNG...", 7);
    source.CoverMimeType = u"image/png"_s;

    struct Case
    {
        const char *name;
        // A default page's title holds "<FILENAME>", as the third case shows, so the other cases
        // clear it to test merging alone.
        std::function<void(TagPageState &)> page;
        std::function<void(TTagRec &)> expected; // changes to the source's tags
    };
    const Case cases[] = {
        {"an empty page takes everything", [](TagPageState &page) { page.edTitle.clear(); },
         [](TTagRec &) {}},
        {"a filled artist wins",
         [](TagPageState &page) {
             page.edTitle.clear();
             page.edArtist = u"Page Artist"_s;
         },
         [](TTagRec &rec) { rec.Artist = u"Page Artist"_s; }},
        {"<FILENAME> keeps its meaning", [](TagPageState &) {}, [](TTagRec &rec) { rec.Title = u"out"_s; }},
        {"a typed track number goes without the source's total",
         [](TagPageState &page) {
             page.edTitle.clear();
             page.cbTrackNo = u"7"_s;
         },
         [](TTagRec &rec) {
             // A typed track number replaces the whole frame, so the source's total of 12 is
             // dropped, not kept.
             rec.TrackNo = u"7"_s;
             rec.TrackNo2.clear();
         }},
        {"a typed disc total alone is the page's frame",
         [](TagPageState &page) {
             page.edTitle.clear();
             page.cbPartOfSet2 = u"5"_s;
         },
         [](TTagRec &rec) {
             // Likewise a typed disc total alone empties the disc number instead of keeping the
             // source's 1.
             rec.PartOfSet.clear();
             rec.PartOfSet2 = u"5"_s;
         }},
        {"a filled year and comment win",
         [](TagPageState &page) {
             page.edTitle.clear();
             page.cbYear = u"2024"_s;
             page.meComment = u"Mine"_s;
         },
         [](TTagRec &rec) {
             rec.Year = u"2024"_s;
             rec.Comment = u"Mine"_s;
         }},
    };
    for (const Case &c : cases) {
        TagPageState page;
        c.page(page);
        TTagRec rec;
        FillTagRec(rec, page);
        TakeSourceTags(rec, source);
        // Runs after the merge so that a placeholder kept from the page is what gets substituted.
        FixTagRec(rec, u"/music/out.mp3"_s);
        // Starting from the source means every field a case leaves alone, the cover included, must
        // equal the source's.
        TTagRec expected = source;
        c.expected(expected);
        EXPECT_EQ(rec, expected) << c.name;
    }
}

} // namespace
} // namespace sonwick
