/*
 * Turns the Tag page's typed texts into the tag record of one output file: FillTagRec copies the
 * page, TakeSourceTags fills what the page left empty from the source file's tags, and FixTagRec
 * puts the output file's name in place of the title placeholder. The path helpers accept an output
 * path wrapped in one pair of double quotes.
 */
#include "tagging/tag_record.h"

namespace sonwick {

namespace {

// The job driver hands over its output path in double quotes; a pair around
// the whole path is not part of the name (a quote inside a Linux name is).
QString withoutEnclosingQuotes(const QString &path)
{
    // The size test keeps a lone '"' from counting as both ends; only the outer pair goes, so
    // "\"/m/a.mp3\"" becomes /m/a.mp3.
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        return path.mid(1, path.size() - 2);
    return path;
}

} // namespace

void FillTagRec(TTagRec &rec, const TagPageState &page)
{
    // Resetting first keeps fields the page does not set, such as the cover or encoder note, from
    // carrying over from an earlier file.
    rec = TTagRec{};
    rec.Artist = page.edArtist;
    rec.Album = page.edAlbum;
    rec.Title = page.edTitle;
    rec.Subtitle = page.edSubtitle;
    rec.Band = page.edBand;
    rec.Composer = page.edComposer;
    rec.Conductor = page.edConductor;
    rec.Genre = page.cbGenres;
    rec.LCat = page.cbLCat;
    rec.TrackNo = page.cbTrackNo;
    rec.TrackNo2 = page.cbTrackNo2;
    rec.PartOfSet = page.cbPartOfSet;
    rec.PartOfSet2 = page.cbPartOfSet2;
    rec.Year = page.cbYear;
    rec.Comment = page.meComment;
}

void TakeSourceTags(TTagRec &rec, const TTagRec &source)
{
    // Only a truly empty field is filled; a page text of one space counts as set.
    auto take = [](QString &field, const QString &fromSource) {
        if (field.isEmpty())
            field = fromSource;
    };
    take(rec.Artist, source.Artist);
    take(rec.Album, source.Album);
    take(rec.Title, source.Title);
    take(rec.Subtitle, source.Subtitle);
    take(rec.Band, source.Band);
    take(rec.Composer, source.Composer);
    take(rec.Conductor, source.Conductor);
    take(rec.Genre, source.Genre);
    take(rec.LCat, source.LCat);
    take(rec.Year, source.Year);
    take(rec.Comment, source.Comment);
    // "3/12" is one frame: a number typed on the page goes without the source's total.
    if (rec.TrackNo.isEmpty() && rec.TrackNo2.isEmpty()) {
        rec.TrackNo = source.TrackNo;
        rec.TrackNo2 = source.TrackNo2;
    }
    if (rec.PartOfSet.isEmpty() && rec.PartOfSet2.isEmpty()) {
        rec.PartOfSet = source.PartOfSet;
        rec.PartOfSet2 = source.PartOfSet2;
    }
    // The MIME type follows the cover so that it always describes those bytes.
    if (rec.Cover.isEmpty()) {
        rec.Cover = source.Cover;
        rec.CoverMimeType = source.CoverMimeType;
    }
}

QString tagFileTitle(const QString &outputPath)
{
    QString name = withoutEnclosingQuotes(outputPath);
    // With no '/', lastIndexOf gives -1 and the whole name stays.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    // The last dot counts: "a.b.mp3" gives "a.b", and ".x" gives an empty title.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

void FixTagRec(TTagRec &rec, const QString &outputPath)
{
    const QString placeholder = fileNamePlaceholder();
    // Only the first match is replaced, so "<filename> <FILENAME>" keeps its second placeholder.
    const qsizetype at = rec.Title.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        rec.Title.replace(at, placeholder.size(), tagFileTitle(outputPath));
}

QString unquotedTagPath(const QString &outputPath)
{
    return withoutEnclosingQuotes(outputPath);
}

} // namespace sonwick
