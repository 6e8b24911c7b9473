#pragma once

#include "decoding/decode_error.h"
#include "loudness/loudness_meter.h"

#include <QString>

#include <atomic>
#include <optional>

namespace sonwick {

// The loudness of an audio file as it will be played: decoded by FFmpeg
// (AudioDecoder) and measured as it streams, in the calling thread, never
// holding the whole file.
struct FileLoudness
{
    std::optional<TrackLoudness> loudness; // set when error is None
    DecodeError error;                     // why the file could not be measured
};

// Decodes and measures the file at path (an MP3 just encoded, or any format
// the decoder reads). Setting *stop from another thread ends the measurement
// within milliseconds with DecodeErrorKind::Aborted. Never throws for a bad
// file; only std::bad_alloc can escape.
FileLoudness MeasureFileLoudness(const QString &path, const std::atomic_bool *stop = nullptr);

} // namespace sonwick
