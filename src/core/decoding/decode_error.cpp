/*
 * Maps each DecodeErrorKind to a short, fixed English name. The switch has no default, so a
 * compiler can warn when a kind is added without a name.
 */
#include "decoding/decode_error.h"

using namespace Qt::StringLiterals;

namespace sonwick {

QString decodeErrorKindName(DecodeErrorKind kind)
{
    switch (kind) {
    case DecodeErrorKind::None:
        return u"none"_s;
    case DecodeErrorKind::CannotOpen:
        return u"cannot open"_s;
    case DecodeErrorKind::EmptyFile:
        return u"empty file"_s;
    case DecodeErrorKind::NotAudio:
        return u"not audio"_s;
    case DecodeErrorKind::UnsupportedCodec:
        return u"unsupported codec"_s;
    case DecodeErrorKind::Protected:
        return u"protected"_s;
    case DecodeErrorKind::Corrupt:
        return u"corrupt"_s;
    case DecodeErrorKind::Truncated:
        return u"truncated"_s;
    case DecodeErrorKind::OutputFailed:
        return u"output failed"_s;
    case DecodeErrorKind::Aborted:
        return u"aborted"_s;
    }
    // Reached only for a value outside the enumerators, such as one cast from an int, and gives an
    // empty string.
    return {};
}

} // namespace sonwick
