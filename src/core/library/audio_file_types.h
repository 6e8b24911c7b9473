#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace sonwick {

// The types (extensions, lower case, without the dot) of the audio formats
// that are decoded before encoding, beyond WAV, AIFF, raw PCM and MPEG audio:
// FLAC, Ogg Vorbis, Opus, AAC/ALAC in MP4, WMA, Monkey's Audio, WavPack,
// Musepack and TTA.
const QStringList &DecodedAudioTypes();

// Decides by a file's name whether a folder scan takes it: its extension,
// in any case, is one of the given types. Cheap enough to ask for every
// file of a large folder.
class FileTypeFilter
{
public:
    // Types without the dot ("flac"), in any case.
    explicit FileTypeFilter(const QStringList &types);

    bool accepts(const QString &fileName) const;

private:
    QSet<QString> m_types;
};

} // namespace sonwick
