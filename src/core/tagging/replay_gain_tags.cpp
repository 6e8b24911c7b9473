#include "tagging/replay_gain_tags.h"

#include "tagging/id3lib_handles.h"
#include "tagging/id3v2_layout.h"
#include "tagging/tag_rewrite.h"

#include <QFileInfo>

#include <id3.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace sonwick {

namespace {

struct UserText
{
    QString description;
    QString text;
};

std::vector<UserText> userTextsOf(const ReplayGainTags &values)
{
    const QStringList descriptions = ReplayGainFrameDescriptions();
    const QString texts[] = {values.trackGain, values.trackPeak, values.albumGain, values.albumPeak};
    std::vector<UserText> frames;
    for (qsizetype i = 0; i < descriptions.size(); ++i) {
        if (!texts[i].isEmpty())
            frames.push_back({descriptions[i], texts[i]});
    }
    return frames;
}

using TagIterator = std::unique_ptr<ID3TagIterator, void (*)(ID3TagIterator *)>;

// The text of a Latin-1 or UTF-16 field. UTF-16 units may come from id3lib
// in either byte order (see utf16ForId3lib in the tag writer); only plain
// ASCII descriptions are compared, so both orders are tried.
QString fieldText(const ID3Field *field, bool swapUnits)
{
    constexpr size_t kLongest = 256;
    if (ID3Field_GetEncoding(field) == ID3TE_ISO8859_1) {
        QByteArray latin1(kLongest, '\0');
        const size_t length = ID3Field_GetASCII(field, latin1.data(), kLongest);
        return QString::fromLatin1(latin1.constData(), qsizetype(std::min(length, kLongest)));
    }
    // id3lib's Size() of a UTF-16 text counts bytes, and its GetUNICODE copies
    // that many units, reading past the text and writing no terminator
    // after it: asking for exactly the text's units avoids both.
    const size_t length = std::min(ID3Field_Size(field) / 2, kLongest);
    std::vector<unicode_t> units(kLongest + 1, 0);
    if (length > 0)
        ID3Field_GetUNICODE(field, units.data(), length);
    QString text;
    for (size_t i = 0; i < length && units[i] != 0; ++i) {
        const unicode_t unit = units[i];
        text.append(QChar(swapUnits ? static_cast<char16_t>((unit << 8) | (unit >> 8)) : char16_t(unit)));
    }
    return text;
}

bool isUserTextWithDescription(const ID3Frame *frame, const QString &description)
{
    if (ID3Frame_GetID(frame) != ID3FID_USERTEXT)
        return false;
    const ID3Field *field = ID3Frame_GetField(frame, ID3FN_DESCRIPTION);
    if (!field)
        return false;
    for (const bool swapUnits : {false, true}) {
        if (fieldText(field, swapUnits).compare(description, Qt::CaseInsensitive) == 0)
            return true;
        if (ID3Field_GetEncoding(field) == ID3TE_ISO8859_1)
            break;
    }
    return false;
}

void removeUserTexts(ID3Tag *tag, const QString &description)
{
    std::vector<ID3Frame *> matching;
    {
        TagIterator frames(ID3Tag_CreateIterator(tag), ID3TagIterator_Delete);
        if (!frames)
            return;
        while (ID3Frame *frame = ID3TagIterator_GetNext(frames.get())) {
            if (isUserTextWithDescription(frame, description))
                matching.push_back(frame);
        }
    }
    for (ID3Frame *frame : matching) {
        ID3Frame_Clear(frame);
        // The tag hands the removed frame back to us.
        FramePointer removed(ID3Tag_RemoveFrame(tag, frame));
    }
}

bool addUserText(ID3Tag *tag, const UserText &userText)
{
    FramePointer frame(ID3Frame_New());
    if (!frame)
        return false;
    ID3Frame_SetID(frame.get(), ID3FID_USERTEXT);
    ID3Field *description = ID3Frame_GetField(frame.get(), ID3FN_DESCRIPTION);
    ID3Field *text = ID3Frame_GetField(frame.get(), ID3FN_TEXT);
    if (!description || !text)
        return false;
    // Descriptions and values are plain ASCII, stored as ISO-8859-1.
    ID3Field_SetASCII(description, userText.description.toLatin1().constData());
    ID3Field_SetASCII(text, userText.text.toLatin1().constData());
    ID3Tag_AddFrame(tag, frame.get()); // the tag keeps a copy
    return true;
}

// Each frame must be in the tag once, with its text.
bool tagHoldsUserTexts(ID3Tag *tag, const std::vector<UserText> &userTexts)
{
    for (const UserText &expected : userTexts) {
        int found = 0;
        TagIterator frames(ID3Tag_CreateIterator(tag), ID3TagIterator_Delete);
        if (!frames)
            return false;
        while (const ID3Frame *frame = ID3TagIterator_GetNext(frames.get())) {
            if (!isUserTextWithDescription(frame, expected.description))
                continue;
            const ID3Field *text = ID3Frame_GetField(frame, ID3FN_TEXT);
            if (!text || fieldText(text, false) != expected.text)
                return false;
            ++found;
        }
        if (found != 1)
            return false;
    }
    return true;
}

} // namespace

QStringList ReplayGainFrameDescriptions()
{
    return {QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("REPLAYGAIN_TRACK_PEAK"),
            QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), QStringLiteral("REPLAYGAIN_ALBUM_PEAK")};
}

bool WriteReplayGain(const QString &path, const ReplayGainTags &values)
{
    const std::vector<UserText> userTexts = userTextsOf(values);
    if (userTexts.empty())
        return QFileInfo(path).isFile() && Id3v2MajorVersion(path) <= 3;
    return RewriteId3v2Tag(
        path,
        [&userTexts](ID3Tag *tag) {
            for (const UserText &userText : userTexts) {
                removeUserTexts(tag, userText.description);
                if (!addUserText(tag, userText))
                    return false;
            }
            return true;
        },
        [&userTexts](ID3Tag *tag) { return tagHoldsUserTexts(tag, userTexts); });
}

} // namespace sonwick
