#pragma once

#include <QByteArray>
#include <QString>

namespace sonwick {

// The tags and front cover a source file carries, as plain texts. Empty
// fields are absent in the source. Numbers stay texts as stored (a track
// "03" stays "03"); a combined "3/12" is split into number and total.
struct SourceTags
{
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    QString composer;
    QString genre;
    QString year; // the four-digit year when the stored date starts with one, else the date as stored
    QString track;
    QString trackTotal;
    QString disc;
    QString discTotal;
    QString comment;
    QByteArray cover;      // the picture's bytes as stored (JPEG or PNG), empty when none
    QString coverMimeType; // "image/jpeg" or "image/png" with a cover

    bool isEmpty() const;
    bool operator==(const SourceTags &) const = default;
};

// Reads the tags from Vorbis comments (FLAC, Ogg Vorbis/Opus/FLAC), MP4
// atoms, APE tags, WMA attributes, ID3 and WAV LIST INFO through FFmpeg's
// metadata, and the cover from the attached pictures (a front cover first,
// else the first picture; only JPEG and PNG are kept). Texts that are not
// valid UTF-8 (old WAV INFO chunks) are read as Latin-1. Empty tags when
// the file cannot be opened; never throws.
SourceTags readSourceTags(const QString &path);

} // namespace sonwick
