#include "tagging/tag_writer.h"

#include "platform/product.h"
#include "tagging/id3lib_handles.h"
#include "tagging/tag_rewrite.h"

#include <QFileInfo>

#include <id3.h>

#include <memory>
#include <vector>

namespace sonwick {

namespace {

// The numbers these frames have in id3lib's frame list; stored files and the
// order below rely on them.
static_assert(ID3FID_LEADARTIST == 61 && ID3FID_ALBUM == 29 && ID3FID_TITLE == 47 && ID3FID_SUBTITLE == 48);
static_assert(ID3FID_BAND == 62 && ID3FID_COMPOSER == 31 && ID3FID_CONDUCTOR == 63 &&
              ID3FID_CONTENTTYPE == 32);
static_assert(ID3FID_CONTENTGROUP == 46 && ID3FID_PARTINSET == 65 && ID3FID_TRACKNUM == 68 &&
              ID3FID_YEAR == 80);
static_assert(ID3FID_COMMENT == 4 && ID3FID_ENCODEDBY == 42 && ID3FID_ENCODERSETTINGS == 77);
static_assert(ID3FN_TEXT == 2 && ID3TT_ID3V2 == 2);

// The ID3v2 code for a comment whose language is not known.
constexpr const char *kUnknownLanguage = "XXX";

struct FrameText
{
    ID3_FrameID id;
    QString text;
};

QString joinedNumber(const QString &number, const QString &total)
{
    return total.isEmpty() ? number : number + QLatin1Char('/') + total;
}

// The frames in the order they are written.
std::vector<FrameText> framesOf(const TTagRec &rec)
{
    return {
        {ID3FID_LEADARTIST, rec.Artist},
        {ID3FID_ALBUM, rec.Album},
        {ID3FID_TITLE, rec.Title},
        {ID3FID_SUBTITLE, rec.Subtitle},
        {ID3FID_BAND, rec.Band},
        {ID3FID_COMPOSER, rec.Composer},
        {ID3FID_CONDUCTOR, rec.Conductor},
        {ID3FID_CONTENTTYPE, rec.Genre},
        {ID3FID_CONTENTGROUP, rec.LCat},
        {ID3FID_PARTINSET, joinedNumber(rec.PartOfSet, rec.PartOfSet2)},
        {ID3FID_TRACKNUM, joinedNumber(rec.TrackNo, rec.TrackNo2)},
        {ID3FID_YEAR, rec.Year},
        {ID3FID_COMMENT, rec.Comment},
        {ID3FID_ENCODEDBY, rec.EncoderInfo},
        {ID3FID_ENCODERSETTINGS, rec.EncoderParams},
    };
}

bool fitsLatin1(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// id3lib writes each UTF-16 code unit with its bytes the other way round from
// the byte-order mark it writes on this little-endian machine; handing it the
// units pre-swapped makes the file read correctly everywhere.
std::vector<unicode_t> utf16ForId3lib(const QString &text)
{
    std::vector<unicode_t> units;
    units.reserve(static_cast<size_t>(text.size()) + 1);
    for (const QChar c : text) {
        const auto unit = static_cast<unicode_t>(c.unicode());
        units.push_back(static_cast<unicode_t>((unit << 8) | (unit >> 8)));
    }
    units.push_back(0);
    return units;
}

void removeFrame(ID3Tag *tag, ID3_FrameID id)
{
    if (ID3Frame *old = ID3Tag_FindFrameWithID(tag, id)) {
        ID3Frame_Clear(old);
        // The tag hands the removed frame back to us.
        FramePointer removed(ID3Tag_RemoveFrame(tag, old));
    }
}

bool setFrameText(ID3Frame *frame, const QString &text)
{
    ID3Field *field = ID3Frame_GetField(frame, ID3FN_TEXT);
    if (!field)
        return false;
    ID3Field_Clear(field);
    if (fitsLatin1(text)) {
        // id3lib stores these bytes as ISO-8859-1, so they must be Latin-1.
        ID3Field_SetASCII(field, text.toLatin1().constData());
        return true;
    }
    // Anything outside Latin-1 would be lost as ISO-8859-1: use UTF-16.
    ID3Field *encoding = ID3Frame_GetField(frame, ID3FN_TEXTENC);
    if (!encoding)
        return false;
    ID3Field_SetINT(encoding, ID3TE_UTF16);
    if (!ID3Field_SetEncoding(field, ID3TE_UTF16))
        return false;
    ID3Field_SetUNICODE(field, utf16ForId3lib(text).data());
    return true;
}

// A comment names the language of its text with an ISO 639-2 code; left
// alone, id3lib writes three zero bytes there, which is no code at all. The
// program does not know the comment's language.
bool setUnknownLanguage(ID3Frame *frame, ID3_FrameID id)
{
    if (id != ID3FID_COMMENT)
        return true;
    ID3Field *language = ID3Frame_GetField(frame, ID3FN_LANGUAGE);
    if (!language)
        return false;
    ID3Field_SetASCII(language, kUnknownLanguage);
    return true;
}

// Puts text into the frame with the given number, replacing the first such
// frame; an empty text removes that frame instead. False when id3lib could
// not give us a frame or field.
bool SetTextFrame(ID3Tag *tag, ID3_FrameID id, const QString &text)
{
    removeFrame(tag, id);
    if (text.isEmpty())
        return true;
    FramePointer frame(ID3Frame_New());
    if (!frame)
        return false;
    ID3Frame_SetID(frame.get(), id);
    if (!setFrameText(frame.get(), text))
        return false;
    if (!setUnknownLanguage(frame.get(), id))
        return false;
    ID3Tag_AddFrame(tag, frame.get()); // the tag keeps a copy
    return true;
}

bool frameHoldsText(const ID3Frame *frame, const QString &text)
{
    const ID3Field *field = ID3Frame_GetField(frame, ID3FN_TEXT);
    if (!field)
        return false;
    if (!fitsLatin1(text))
        return ID3Field_GetEncoding(field) == ID3TE_UTF16;
    const QByteArray latin1 = text.toLatin1();
    // Room for one byte more than expected, so that a longer stored text shows.
    QByteArray stored(latin1.size() + 2, '\0');
    const size_t length = ID3Field_GetASCII(field, stored.data(), static_cast<size_t>(stored.size()));
    return ID3Field_GetEncoding(field) == ID3TE_ISO8859_1 && stored.left(qsizetype(length)) == latin1;
}

bool tagHoldsText(ID3Tag *tag, ID3_FrameID id, const QString &text)
{
    std::unique_ptr<ID3TagConstIterator, void (*)(ID3TagConstIterator *)> frames(
        ID3Tag_CreateConstIterator(tag), ID3TagConstIterator_Delete);
    if (!frames)
        return false;
    while (const ID3Frame *frame = ID3TagConstIterator_GetNext(frames.get())) {
        if (ID3Frame_GetID(frame) == id && frameHoldsText(frame, text))
            return true;
    }
    return false;
}

// The ID3v2 picture type of a front cover.
constexpr uint32 kFrontCover = 3;

// Puts the cover into the tag as its only attached picture, the bytes as
// they are. False when id3lib could not give us a frame or field.
bool SetCoverFrame(ID3Tag *tag, const QByteArray &cover, const QString &mimeType)
{
    while (ID3Tag_FindFrameWithID(tag, ID3FID_PICTURE))
        removeFrame(tag, ID3FID_PICTURE);
    FramePointer frame(ID3Frame_New());
    if (!frame)
        return false;
    ID3Frame_SetID(frame.get(), ID3FID_PICTURE);
    ID3Field *encoding = ID3Frame_GetField(frame.get(), ID3FN_TEXTENC);
    ID3Field *mime = ID3Frame_GetField(frame.get(), ID3FN_MIMETYPE);
    ID3Field *type = ID3Frame_GetField(frame.get(), ID3FN_PICTURETYPE);
    ID3Field *data = ID3Frame_GetField(frame.get(), ID3FN_DATA);
    if (!encoding || !mime || !type || !data)
        return false;
    ID3Field_SetINT(encoding, ID3TE_ISO8859_1);
    ID3Field_SetASCII(mime, mimeType.toLatin1().constData());
    ID3Field_SetINT(type, kFrontCover);
    ID3Field_SetBINARY(data, reinterpret_cast<const uchar *>(cover.constData()), size_t(cover.size()));
    ID3Tag_AddFrame(tag, frame.get());
    return true;
}

bool tagHoldsCover(ID3Tag *tag, const QByteArray &cover)
{
    const ID3Frame *frame = ID3Tag_FindFrameWithID(tag, ID3FID_PICTURE);
    const ID3Field *data = frame ? ID3Frame_GetField(frame, ID3FN_DATA) : nullptr;
    if (!data || ID3Field_Size(data) != size_t(cover.size()))
        return false;
    QByteArray stored(cover.size(), '\0');
    ID3Field_GetBINARY(data, reinterpret_cast<uchar *>(stored.data()), size_t(stored.size()));
    return stored == cover;
}

// Every frame written must be in the tag with its text in the expected
// encoding, and the cover with its bytes.
bool tagHoldsFrames(ID3Tag *tag, const std::vector<FrameText> &frames, const QByteArray &cover)
{
    for (const FrameText &expected : frames) {
        if (!expected.text.isEmpty() && !tagHoldsText(tag, expected.id, expected.text))
            return false;
    }
    return cover.isEmpty() || tagHoldsCover(tag, cover);
}

} // namespace

QString encoderNote()
{
    const QString address = productAddress();
    if (address.isEmpty())
        return productTitle();
    return productTitle() + QStringLiteral(" (") + address + QLatin1Char(')');
}

QString encoderSwitchesForTag(const QString &encodingParams)
{
    QString switches = encodingParams;
    for (const QString &placeholder : {QStringLiteral("<input_file>"), QStringLiteral("<output_file>")}) {
        const qsizetype at = switches.indexOf(placeholder, 0, Qt::CaseInsensitive);
        if (at >= 0)
            switches.remove(at, placeholder.size());
    }
    return switches.trimmed();
}

bool WriteTag(const QString &path, const TTagRec &rec)
{
    const std::vector<FrameText> frames = framesOf(rec);
    return RewriteId3v2Tag(
        path,
        [&](ID3Tag *tag) {
            for (const FrameText &frame : frames) {
                if (!SetTextFrame(tag, frame.id, frame.text))
                    return false;
            }
            return rec.Cover.isEmpty() || SetCoverFrame(tag, rec.Cover, rec.CoverMimeType);
        },
        [&](ID3Tag *tag) { return tagHoldsFrames(tag, frames, rec.Cover); });
}

bool AddTag(const QString &outputPath, int fileNo, TTagRec &rec, int fileCount, const TagPageState &page,
            const QString &encodingParams)
{
    const QString path = unquotedTagPath(outputPath);
    if (!QFileInfo(path).isFile())
        return false;
    if (page.chAutoNumbering) {
        rec.TrackNo = QString::number(fileNo);
        rec.TrackNo2 = QString::number(fileCount);
    }
    if (page.chAddEncoderInfo) {
        rec.EncoderInfo = encoderNote();
        rec.EncoderParams = encoderSwitchesForTag(encodingParams);
    }
    return WriteTag(path, rec);
}

bool TagEncodedFile(const TagPageState &page, const QString &outputPath, int fileNo, int fileCount,
                    const QString &encodingParams, const QString &writtenPath, const TTagRec &fromSource)
{
    TTagRec rec;
    FillTagRec(rec, page);
    TakeSourceTags(rec, fromSource);
    FixTagRec(rec, outputPath);
    return AddTag(writtenPath.isEmpty() ? outputPath : writtenPath, fileNo, rec, fileCount, page,
                  encodingParams);
}

} // namespace sonwick
