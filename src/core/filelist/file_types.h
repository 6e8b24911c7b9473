#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

// The type of a file is its extension without the dot, lower-cased ("" when
// the name has none). Only the name part counts: "/a.b/c" has no type.
QString FileTypeOf(const QString &fileName);

// The three fixed type tables, in the order the program lists them. The
// encodable types are WAV, AIFF and raw PCM, which LAME reads itself, and
// every other audio format the program decodes for it (FLAC, Ogg, Opus,
// M4A, ...: DecodedAudioTypes()); the decodable ones are MPEG audio, which
// LAME decodes to WAV.
const QStringList &SupportedTypes();
const QStringList &EncodableTypes();
const QStringList &DecodableTypes();

// Tests a type against a table: lower-cased, one leading dot removed, then
// compared exactly with each entry.
bool IsSupportedType(const QString &type);
bool IsEncodableType(const QString &type);
bool IsDecodableType(const QString &type);

// The file name with its extension replaced (or appended when it has none);
// newExtension includes its dot (".mp3").
QString ChangeFileExt(const QString &path, const QString &newExtension);

} // namespace sonwick
