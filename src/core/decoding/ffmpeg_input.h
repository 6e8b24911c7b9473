#pragma once
// The decoding library's own access to FFmpeg: an opened source file with
// its audio stream. Not for use outside src/core/decoding.

#include "decoding/audio_probe.h"
#include "decoding/decode_error.h"

#include <QString>

#include <atomic>

struct AVFormatContext;
struct AVIOContext;
struct AVStream;

namespace sonwick::ffmpeg {

// FFmpeg's words for an error code, with the last error FFmpeg logged on
// this thread when there is one ("Invalid data found when processing input:
// invalid frame header").
QString errorText(int errorCode);

// The last error-level message FFmpeg logged on this thread since the last
// clearLoggedError(), empty when none. FFmpeg's own output to the terminal
// is silenced; its messages are kept here instead.
QString loggedError();
void clearLoggedError();

// A source opened by content (the file name plays no part in choosing the
// demuxer) with its stream information read.
class Input
{
public:
    Input() = default;
    ~Input();
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;

    // How much of the file open() reads.
    enum class Reading {
        // The container's header, then packets until every stream is known
        // (what decoding and probing need: durations, sample formats).
        StreamInfo,
        // The container's header alone: its tags, its streams as declared
        // there and the attached pictures, without decoding any of them.
        // Packets are read as for StreamInfo only for a format whose streams
        // appear with its packets or a header that declares no audio.
        HeaderOnly,
        // A WAV or AIFF whose header declares PCM samples is taken as the
        // header describes it: FFmpeg would otherwise read up to 32 packets
        // of 16-bit samples, searching them again as each doubles the amount
        // read, for compressed audio in disguise (several milliseconds per
        // file). Every other file is read as for StreamInfo.
        HeaderOfPcm,
    };

    // Opens path. abortFlag, when given, is checked by FFmpeg while it waits
    // for reads. On failure the input stays closed.
    DecodeError open(const QString &path, const std::atomic_bool *abortFlag = nullptr,
                     Reading reading = Reading::StreamInfo);
    // Whether content probing found nothing at all (as opposed to finding a
    // format without audio); valid after a failed open().
    bool formatUnknown() const { return m_formatUnknown; }
    // The score FFmpeg gave the detected format (100 for a clear signature).
    int probeScore() const { return m_probeScore; }

    AVFormatContext *context() const { return m_context; }
    // The audio stream to decode, or null when there is none.
    AVStream *audioStream() const { return m_audio; }
    StreamInfo streamInfo() const;
    // Whether this FFmpeg can decode the audio stream: UnsupportedCodec or
    // Protected (encrypted sample entries) when not.
    DecodeError checkDecodable() const;

private:
    AVFormatContext *m_context = nullptr;
    AVIOContext *m_io = nullptr;
    AVStream *m_audio = nullptr;
    bool m_formatUnknown = false;
    int m_probeScore = 0;
};

} // namespace sonwick::ffmpeg
