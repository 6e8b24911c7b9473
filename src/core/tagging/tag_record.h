#pragma once

#include <QByteArray>
#include <QString>

namespace sonwick {

// The texts of one ID3v2 tag. An empty text means the file gets no such frame
// (and loses one it already has).
struct TTagRec
{
    QString Artist;        // TPE1
    QString Album;         // TALB
    QString Title;         // TIT2, after "<FILENAME>" is replaced
    QString Subtitle;      // TIT3
    QString Band;          // TPE2
    QString Composer;      // TCOM
    QString Conductor;     // TPE3
    QString Genre;         // TCON
    QString LCat;          // TIT1, the larger category
    QString TrackNo;       // TRCK, before the "/"
    QString TrackNo2;      // TRCK, after the "/"
    QString PartOfSet;     // TPOS, before the "/"
    QString PartOfSet2;    // TPOS, after the "/"
    QString Year;          // TYER
    QString Comment;       // COMM, line breaks included
    QString EncoderInfo;   // TENC
    QString EncoderParams; // TSSE
    QByteArray Cover;      // APIC, the front cover's bytes as stored; empty: pictures stay as they are
    QString CoverMimeType; // "image/jpeg" or "image/png"

    bool operator==(const TTagRec &) const = default;
};

// What the Tag page holds: the texts of its controls, as typed, and its check
// boxes. The page fills it; one state serves every file of a run.
struct TagPageState
{
    QString edArtist;
    QString edAlbum;
    QString edTitle = QStringLiteral("<FILENAME>");
    QString edSubtitle;
    QString edBand;
    QString edComposer;
    QString edConductor;
    QString cbGenres;
    QString cbLCat;
    QString cbTrackNo;
    QString cbTrackNo2;
    QString cbPartOfSet;
    QString cbPartOfSet2;
    QString cbYear;
    QString meComment;

    bool chAddId3Tag = true;      // the caller tags encoded files only while this is ticked
    bool chAutoNumbering = true;  // track = running file number / number of files
    bool chAddEncoderInfo = true; // TENC and TSSE
};

// The placeholder in the title that stands for the output file's own name.
inline QString fileNamePlaceholder()
{
    return QStringLiteral("<FILENAME>");
}

// Clears every field of rec, then copies the fifteen typed texts unchanged
// (no trimming). The encoder note and switches stay empty.
void FillTagRec(TTagRec &rec, const TagPageState &page);

// Fills every frame of rec that the Tag page left empty from the tags of
// the source file (a frame the page filled wins, the track and the disc
// each as one frame of number and total); the cover comes from the source.
void TakeSourceTags(TTagRec &rec, const TTagRec &source);

// Replaces the first "<FILENAME>" in rec.Title, in any case, by the output
// file's name without folder and extension. The path may be in double quotes.
void FixTagRec(TTagRec &rec, const QString &outputPath);

// The output file's name without folder, extension or enclosing quotes.
QString tagFileTitle(const QString &outputPath);

// The path without one pair of double quotes around it.
QString unquotedTagPath(const QString &outputPath);

} // namespace sonwick
