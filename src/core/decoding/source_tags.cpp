/*
 * Reads a source file's tags and cover through FFmpeg, opening only the file's header.
 * readSourceTags asks MetadataLookup for each field by a list of alternative keys, then reshapes
 * the date with yearOf and the number/total pairs with splitNumber. takeCover picks a picture from
 * the attached-picture streams, or failing that from base64 picture blocks in the metadata. Every
 * text passes through textOf, so it is trimmed and is read as Latin-1 when its bytes are not valid
 * UTF-8.
 */
#include "decoding/source_tags.h"

#include "decoding/ffmpeg_input.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <QStringDecoder>
#include <QtEndian>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace sonwick {

namespace {

// FFmpeg hands texts over as UTF-8; old WAV INFO chunks hold Latin-1 bytes.
QString textOf(const char *value)
{
    const QByteArray bytes(value);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // One invalid sequence anywhere makes the whole value Latin-1: a lone byte 0xE9 is invalid
    // UTF-8, so the value is read as Latin-1 and that byte becomes é.
    if (decoder.hasError())
        text = QString::fromLatin1(bytes);
    return text.trimmed();
}

// The first of the keys (any case) found in the container's metadata, then
// in the audio stream's (Ogg keeps its comments there).
class MetadataLookup
{
public:
    // The stream's slot is null when there is no audio stream; av_dict_get finds nothing in a null
    // dictionary, so only the container is searched.
    MetadataLookup(const AVFormatContext *context, const AVStream *audio)
        : m_dictionaries{context->metadata, audio ? audio->metadata : nullptr}
    {
    }

    // All keys are tried in the container before the stream. A value that is blank after trimming
    // does not count, so the search moves on. Matching ignores case because AV_DICT_MATCH_CASE is
    // not passed.
    QString value(std::initializer_list<const char *> keys) const
    {
        for (const AVDictionary *dictionary : m_dictionaries) {
            for (const char *key : keys) {
                if (const AVDictionaryEntry *entry = av_dict_get(dictionary, key, nullptr, 0)) {
                    const QString text = textOf(entry->value);
                    if (!text.isEmpty())
                        return text;
                }
            }
        }
        return {};
    }

private:
    const AVDictionary *m_dictionaries[2];
};

// "3/12" into "3" and "12"; a total given on its own wins only when the
// combined form has none.
void splitNumber(const QString &combined, const QString &separateTotal, QString &number, QString &total)
{
    // Given combined "3/12" and separate "15", this yields "3" and "12". Given "3" and "15", it
    // yields "3" and "15". Given "3/" and "15", the empty total yields to "15". total is not
    // cleared first, so callers pass empty fields.
    const qsizetype slash = combined.indexOf(u'/');
    if (slash >= 0) {
        number = combined.left(slash).trimmed();
        total = combined.mid(slash + 1).trimmed();
    } else {
        number = combined;
    }
    if (total.isEmpty())
        total = separateTotal;
}

// "2001-05-14" and "2001" give "2001". "20010" stays as stored because a fifth digit follows, and
// "May 2001" stays as is.
QString yearOf(const QString &date)
{
    if (date.size() >= 4) {
        bool numeric = true;
        for (int i = 0; i < 4; ++i)
            numeric = numeric && date.at(i).isDigit();
        if (numeric && (date.size() == 4 || !date.at(4).isDigit()))
            return date.left(4);
    }
    return date;
}

// Only the JPEG and PNG signatures are recognised; an empty result is what the callers treat as no
// usable picture.
QString pictureMimeType(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return u"image/jpeg"_s;
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return u"image/png"_s;
    return {};
}

// The picture of a FLAC METADATA_BLOCK_PICTURE body: type and bytes.
bool parsePictureBlock(const QByteArray &block, int &type, QByteArray &data)
{
    // Reads a big-endian 32-bit field at offset and advances, failing instead of reading past the
    // block.
    qsizetype offset = 0;
    auto readNumber = [&](quint32 &value) {
        if (offset + 4 > block.size())
            return false;
        value = qFromBigEndian<quint32>(block.constData() + offset);
        offset += 4;
        return true;
    };
    quint32 pictureType = 0, length = 0;
    // Each length is compared with what remains of the block before it is skipped, so a stated
    // length longer than the block rejects it.
    if (!readNumber(pictureType) || !readNumber(length) || length > quint32(block.size() - offset))
        return false;
    offset += length; // MIME type
    if (!readNumber(length) || length > quint32(block.size() - offset))
        return false;
    // The four 32-bit fields are skipped unchecked; if they run past the end, the next readNumber
    // fails.
    offset += length + 16; // description, width, height, depth, colours
    if (!readNumber(length) || length > quint32(block.size() - offset))
        return false;
    type = int(pictureType);
    data = block.mid(offset, length);
    return true;
}

// Attached-picture streams are scanned in stream order. A JPEG or PNG commented "Cover (front)" is
// taken at once; otherwise the first JPEG or PNG is kept. The METADATA_BLOCK_PICTURE entries are
// consulted only when no stream gave a picture.
void takeCover(SourceTags &tags, const AVFormatContext *context, const AVStream *audio)
{
    QByteArray first;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        if (!(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) || stream->attached_pic.size <= 0)
            continue;
        const QByteArray bytes(reinterpret_cast<const char *>(stream->attached_pic.data),
                               stream->attached_pic.size);
        if (pictureMimeType(bytes).isEmpty())
            continue;
        const AVDictionaryEntry *kind = av_dict_get(stream->metadata, "comment", nullptr, 0);
        if (kind && qstrcmp(kind->value, "Cover (front)") == 0) {
            first = bytes;
            break;
        }
        if (first.isEmpty())
            first = bytes;
    }
    // Pictures FFmpeg left as Vorbis comments (base64 FLAC picture blocks).
    if (first.isEmpty()) {
        for (const AVDictionary *dictionary : {context->metadata, audio ? audio->metadata : nullptr}) {
            const AVDictionaryEntry *entry = nullptr;
            // Passing the previous entry continues the search, so every value under that key is
            // visited.
            while ((entry = av_dict_get(dictionary, "METADATA_BLOCK_PICTURE", entry, 0))) {
                int type = 0;
                QByteArray bytes;
                if (!parsePictureBlock(QByteArray::fromBase64(entry->value), type, bytes) ||
                    pictureMimeType(bytes).isEmpty())
                    continue;
                // A type-3 block replaces any earlier pick. The break ends only this dictionary's
                // loop, so a type-3 block in the stream's dictionary replaces one taken from the
                // container's.
                if (type == 3 || first.isEmpty())
                    first = bytes;
                if (type == 3)
                    break;
            }
        }
    }
    tags.cover = first;
    tags.coverMimeType = pictureMimeType(first);
}

} // namespace

bool SourceTags::isEmpty() const
{
    // Empty means every field equals a default-constructed SourceTags, cover included.
    return *this == SourceTags{};
}

SourceTags readSourceTags(const QString &path)
{
    SourceTags tags;
    ffmpeg::Input input;
    // The tags and pictures are in the header; a file without audio may still carry tags.
    input.open(path, nullptr, ffmpeg::Input::Reading::HeaderOnly);
    const AVFormatContext *context = input.context();
    if (!context)
        return tags;
    const AVStream *audio = input.audioStream();
    const MetadataLookup lookup(context, audio);

    tags.title = lookup.value({"title"});
    tags.artist = lookup.value({"artist"});
    tags.album = lookup.value({"album"});
    tags.albumArtist = lookup.value({"album_artist", "albumartist", "album artist"});
    tags.composer = lookup.value({"composer"});
    tags.genre = lookup.value({"genre"});
    tags.year = yearOf(lookup.value({"date", "year"}));
    // Both lookups run before the split; a total inside "n/m" wins over a separate total tag.
    splitNumber(lookup.value({"track", "tracknumber"}), lookup.value({"tracktotal", "totaltracks"}),
                tags.track, tags.trackTotal);
    splitNumber(lookup.value({"disc", "discnumber"}), lookup.value({"disctotal", "totaldiscs"}), tags.disc,
                tags.discTotal);
    tags.comment = lookup.value({"comment", "description"});
    takeCover(tags, context, audio);
    return tags;
}

} // namespace sonwick
