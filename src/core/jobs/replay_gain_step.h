#pragma once

#include "decoding/decode_error.h"
#include "loudness/loudness_meter.h"
#include "platform/regular_file.h"
#include "platform/staged_output.h"

#include <QString>

#include <atomic>
#include <optional>

namespace sonwick {

// The track's part of ReplayGain for one new MP3: its loudness, measured as
// it will be played, and the track values written into its tag.
struct TrackGain
{
    enum class Outcome {
        Written,     // measured, and the track values are in its tag
        TagKept,     // measured, but its ID3v2.4 tag (a copied MP3's) is kept as it is
        NotMeasured, // its audio could not be decoded; error says why
        Stopped,     // the measurement was stopped
        NotWritten,  // the values could not be written: the file may be damaged
    };
    Outcome outcome = Outcome::NotMeasured;
    std::optional<TrackLoudness> loudness; // set when it was measured
    DecodeError error;
};

// Measures the MP3 at path (a staged output, before it is moved into place)
// and writes its REPLAYGAIN_TRACK_GAIN and _PEAK frames. Blocks for as long
// as decoding the file takes: call it on a worker thread. Setting *stop
// ends it within milliseconds (Outcome::Stopped).
TrackGain MeasureAndWriteTrackGain(const QString &path, const std::atomic_bool *stop = nullptr);

// A file of an album whose values are written once the album is done: the
// output in place, and its stamp right after it was put there.
struct AlbumMember
{
    QString outputPath;
    std::optional<FileStamp> stamp;
};

// Why an album's values did not go into one of its files.
struct AlbumGainFailure
{
    enum class Kind {
        ChangedSinceWritten, // the file is not the one the run put there
        NotStaged,           // no copy could be made beside it: staging says why
        NotCopied,           // its contents could not be copied: reason says why
        TagFailed,           // the copy's tag could not be written
        NotMoved,            // the copy could not be moved over it: staging says why
    };
    Kind kind = Kind::ChangedSinceWritten;
    StagedOutput::Failure staging;
    QString reason;
};

// Writes the album values (REPLAYGAIN_ALBUM_GAIN and _PEAK) into a file that
// is in place already. The file is copied to a hidden file beside it, the
// copy is tagged, and the copy is moved over the file, so that the file is
// never half written whatever happens meanwhile. A file that changed since
// it was put in place is left alone. Returns why it was not written; nothing
// when it was. Makes no texts: it runs on a worker while the language may change.
std::optional<AlbumGainFailure> WriteAlbumGain(const AlbumMember &member, const QString &gainText,
                                               const QString &peakText);

// The error entry for a file whose album values were not written.
QString AlbumGainFailureMessage(const QString &outputPath, const AlbumGainFailure &failure);

} // namespace sonwick
