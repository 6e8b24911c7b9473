#pragma once

#include "decoding/decode_error.h"

#include <QString>

namespace sonwick {

// How an input reaches LAME.
enum class InputRoute {
    LameReadsFile, // LAME is given the path: a WAV or AIFF it reads correctly, raw PCM, or MPEG audio to
                   // decode
    Decoder,       // our decoder streams the audio into LAME's standard input (AudioDecoder)
    Refused,       // not audio, empty or unreadable: LAME must not run (ProbeResult::error says why)
};

// What the source holds, as far as the container says before decoding.
struct StreamInfo
{
    QString formatName; // FFmpeg's demuxer name: "wav", "aiff", "flac", "ogg", "mov,mp4,m4a,3gp,3g2,mj2", ...
    QString codecName;  // FFmpeg's codec name: "pcm_s16le", "flac", "vorbis", "opus", "aac", "alac", ...
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;      // of the source's samples: 16, 24, 32; 0 for lossy codecs without a depth
    bool floatSamples = false;  // IEEE float samples (float WAV/AIFF)
    qint64 durationFrames = -1; // sample frames at sampleRate, -1 when unknown
    bool durationExact = false; // the container states the length (not estimated from the bitrate)

    double durationSeconds() const
    {
        return durationFrames >= 0 && sampleRate > 0 ? double(durationFrames) / sampleRate : -1;
    }
};

struct ProbeResult
{
    InputRoute route = InputRoute::Refused;
    StreamInfo stream;      // filled unless refused (empty for raw PCM, which has no header)
    bool mpegAudio = false; // an MP3/MP2/MP1 file: LAME decodes it by path
    bool rawPcm = false;    // a headerless .raw/.pcm file: LAME reads it with the user's raw switches
    DecodeError error;      // why it is refused
};

// Looks at the file's content (never its extension, except that headerless
// raw PCM can only be recognised by its ".raw" or ".pcm" name) and decides
// the route. LameReadsFile is chosen only for what the lame 3.100 program reads
// exactly: a RIFF WAV or an AIFF/AIFC file with one or two channels of 8-,
// 16-, 24- or 32-bit integer or 32/64-bit float PCM whose chunk sizes agree
// with the file; and MPEG audio layers 1-3. Every other audio stream goes to
// the decoder; a file without a recognised audio stream is refused. Reads a
// little of the file; never throws.
ProbeResult probeAudio(const QString &path);

} // namespace sonwick
