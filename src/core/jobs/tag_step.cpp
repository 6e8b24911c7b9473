/*
 * Tags each encoded output for the job engine. tagFile reads the input's own tags on every call
 * and turns them into a tag record with SourceTagRec. It then hands that record, with either the
 * stored page state or an emptied one, to TagEncodedFile.
 */
#include "jobs/tag_step.h"

#include "decoding/source_tags.h"
#include "tagging/tag_writer.h"

namespace sonwick {

TagWriterStep::TagWriterStep(TagPageState page, QString encodingParams, Texts texts)
    : m_page(std::move(page)), m_encodingParams(std::move(encodingParams)), m_texts(texts)
{
}

bool TagWriterStep::tagFile(const QString &inputPath, const QString &writtenPath, const QString &outputPath,
                            int fileNo, int fileCount)
{
    const SourceTags source = readSourceTags(inputPath);
    if (m_texts == Texts::SourceOnly) {
        // Nothing to carry over: the file stays as the encoder wrote it.
        if (source.isEmpty())
            return true;
        // An emptied page has its title cleared and numbering and encoder info off, and no
        // encoding switches are passed, so only the input's tags reach the file.
        TagPageState none;
        none.edTitle.clear();
        none.chAutoNumbering = false;
        none.chAddEncoderInfo = false;
        return TagEncodedFile(none, outputPath, fileNo, fileCount, QString(), writtenPath,
                              SourceTagRec(source));
    }
    return TagEncodedFile(m_page, outputPath, fileNo, fileCount, m_encodingParams, writtenPath,
                          SourceTagRec(source));
}

// The album artist goes into Band, and the totals go into the second track and disc fields.
TTagRec SourceTagRec(const SourceTags &tags)
{
    TTagRec rec;
    rec.Title = tags.title;
    rec.Artist = tags.artist;
    rec.Album = tags.album;
    rec.Band = tags.albumArtist;
    rec.Composer = tags.composer;
    rec.Genre = tags.genre;
    rec.Year = tags.year;
    rec.TrackNo = tags.track;
    rec.TrackNo2 = tags.trackTotal;
    rec.PartOfSet = tags.disc;
    rec.PartOfSet2 = tags.discTotal;
    rec.Comment = tags.comment;
    rec.Cover = tags.cover;
    rec.CoverMimeType = tags.coverMimeType;
    return rec;
}

} // namespace sonwick
