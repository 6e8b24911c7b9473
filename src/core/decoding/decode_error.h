#pragma once

#include <QString>

namespace sonwick {

// Why a source cannot be probed or decoded. The caller turns the kind into a
// text of the user's language and may add detail, which is FFmpeg's own
// reason (English, as FFmpeg words it) or what our checks found.
enum class DecodeErrorKind {
    None,
    CannotOpen,       // missing, unreadable, or a folder
    EmptyFile,        // 0 bytes
    NotAudio,         // no known format (a text file, random bytes), or no audio stream
    UnsupportedCodec, // the format is known but this build of FFmpeg has no decoder for it
    Protected,        // the audio is encrypted (DRM)
    Corrupt,          // a read or decode error in the middle of the stream
    Truncated,        // the stream ends before the length its header states
    OutputFailed,     // the consumer of the decoded audio went away (its pipe closed)
    Aborted,          // stopped on request
};

struct DecodeError
{
    DecodeErrorKind kind = DecodeErrorKind::None;
    QString detail;

    bool failed() const { return kind != DecodeErrorKind::None; }
    explicit operator bool() const { return failed(); }
};

// A short English name of the kind, for logs and test messages.
QString decodeErrorKindName(DecodeErrorKind kind);

} // namespace sonwick
