#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

// The ReplayGain values of one MP3 as their tag texts: gains as "-6.53 dB",
// peaks as "0.988547". An empty text means "leave that frame as it is", so
// that the album values can be added once the album is done without
// touching the track values written before.
struct ReplayGainTags
{
    QString trackGain;
    QString trackPeak;
    QString albumGain;
    QString albumPeak;
};

// The descriptions of the four TXXX frames, in the spelling players read:
// REPLAYGAIN_TRACK_GAIN, REPLAYGAIN_TRACK_PEAK, REPLAYGAIN_ALBUM_GAIN,
// REPLAYGAIN_ALBUM_PEAK.
QStringList ReplayGainFrameDescriptions();

// Writes the non-empty values into the ID3v2 tag of the MP3 file at path as
// TXXX frames (ISO-8859-1), each replacing every TXXX frame of the same
// description in any letter case, so that writing again never leaves two.
// Other frames and an ID3v1 tag stay; a file without an ID3v2 tag gets one.
// False when path is not an existing file (nothing is created), when its
// tag is ID3v2.4 or later (left untouched: id3lib would drop its other
// frames) or when the frames could not be written; never throws. Nothing to
// write is success.
bool WriteReplayGain(const QString &path, const ReplayGainTags &values);

} // namespace sonwick
