/*
 * Parses output name patterns into pieces and resolves them into paths from a file's tags. parse
 * reads the pattern once and turns it into Text, Field and FolderBreak pieces, each tagged with
 * the "[ ]" group it sits in. It rejects unknown fields, unclosed "%", unpaired brackets and
 * folders that would leave the output folder. resolve first marks the groups that hold an empty
 * field, then builds one Component per folder level from the remaining pieces, and finally makes
 * each name safe, filling empty names from fallbacks. Messages and fallback names come from the
 * INPUT_OUTPUT section of the string catalogue.
 */
#include "library/output_name_pattern.h"

#include "library/safe_file_name.h"
#include "localization/lang.h"
#include "localization/string_catalogue.h"

#include <algorithm>
#include <array>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

struct FieldName
{
    QLatin1StringView name;
    PatternField field;
};

// Names match case-insensitively and as a whole, so "%Album%" finds Album, and "albumartist" never
// stops at "album".
constexpr std::array fieldNames{
    FieldName{"artist"_L1, PatternField::Artist},     FieldName{"albumartist"_L1, PatternField::AlbumArtist},
    FieldName{"album"_L1, PatternField::Album},       FieldName{"title"_L1, PatternField::Title},
    FieldName{"track"_L1, PatternField::Track},       FieldName{"disc"_L1, PatternField::Disc},
    FieldName{"year"_L1, PatternField::Year},         FieldName{"genre"_L1, PatternField::Genre},
    FieldName{"filename"_L1, PatternField::FileName},
};

std::optional<PatternField> fieldNamed(QStringView name)
{
    for (const FieldName &entry : fieldNames) {
        if (name.compare(entry.name, Qt::CaseInsensitive) == 0)
            return entry.field;
    }
    return std::nullopt;
}

// Empty text does not count as all digits, so a missing track tag stays empty instead of becoming
// "00".
bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return false;
    }
    return true;
}

// "3/12" -> "3": the number before the count.
QString numberPart(const QString &value)
{
    // Without a "/" the whole value is taken. "/12" gives an empty number.
    return value.section(u'/', 0, 0).trimmed();
}

// Leading zeros off ("007" -> "7"), but never all of them ("0").
QString withoutLeadingZeros(QString digits)
{
    qsizetype zeros = 0;
    // The loop stops one character short of the end: "007" gives zeros 2 and the result "7"; "000"
    // also stops at 2 and gives "0".
    while (zeros + 1 < digits.size() && digits[zeros] == u'0')
        ++zeros;
    return digits.mid(zeros);
}

QString fieldValue(PatternField field, const NameTags &tags, const QString &inputPath)
{
    switch (field) {
    case PatternField::Artist:
        return tags.artist.trimmed();
    case PatternField::AlbumArtist:
        return tags.albumArtist.trimmed();
    case PatternField::Album:
        return tags.album.trimmed();
    case PatternField::Title:
        return tags.title.trimmed();
    case PatternField::Genre:
        return tags.genre.trimmed();
    case PatternField::FileName:
        return InputStem(inputPath);
    case PatternField::Track: {
        // Track examples: "3/12" becomes "3" and then "03"; "007" becomes "7" and then "07"; "12"
        // stays "12"; a non-digit value such as "A1" is returned as read.
        const QString number = numberPart(tags.track);
        if (!allDigits(number))
            return number;
        const QString digits = withoutLeadingZeros(number);
        return digits.size() < 2 ? QString(2 - digits.size(), u'0') + digits : digits;
    }
    case PatternField::Disc: {
        const QString number = numberPart(tags.disc);
        return allDigits(number) ? withoutLeadingZeros(number) : number;
    }
    case PatternField::Year: {
        // A date such as "1999-05-01" gives "1999"; "99" or "c. 1999" is kept as written.
        const QString year = tags.year.trimmed();
        return year.size() >= 4 && allDigits(QStringView(year).left(4)) ? year.left(4) : year;
    }
    }
    return {};
}

QString fallbackFor(PatternField field, const NameFallbacks &fallbacks)
{
    switch (field) {
    case PatternField::Artist:
    case PatternField::AlbumArtist:
        return fallbacks.artist;
    case PatternField::Album:
        return fallbacks.album;
    case PatternField::Genre:
        return fallbacks.genre;
    case PatternField::Year:
        return fallbacks.year;
    // Title, Track, Disc and FileName all use the other fallback.
    default:
        return fallbacks.other;
    }
}

QString io()
{
    return u"INPUT_OUTPUT"_s;
}

QString numberedText(const QString &key, const QStringList &values)
{
    return GetLangFormatArgs(io(), key, BuiltInText(io(), key), values);
}

// One folder or file name of the resolved pattern, before it is made safe.
struct Component
{
    QString text;
    std::optional<PatternField> firstPlainField; // the first field outside "[ ]"
};

} // namespace

NameFallbacks CatalogueNameFallbacks()
{
    // The order must match the fields of NameFallbacks: artist, album, genre, year, then other.
    return {CatalogueString(io(), u"UnknownArtist"_s), CatalogueString(io(), u"UnknownAlbum"_s),
            CatalogueString(io(), u"UnknownGenre"_s), CatalogueString(io(), u"UnknownYear"_s),
            CatalogueString(io(), u"UnknownValue"_s)};
}

QString PatternError::message() const
{
    // position is counted from zero, while the message counts from one, so a fault at index 0
    // reads as 1.
    const QString where = QString::number(position + 1);
    switch (kind) {
    case Kind::LeavesOutputFolder:
        return CatalogueFormat(io(), u"PatternLeavesFolder"_s, pattern);
    case Kind::UnknownField:
        return numberedText(u"PatternUnknownField"_s, {pattern, detail});
    case Kind::UnclosedField:
        return numberedText(u"PatternUnclosedField"_s, {pattern, where});
    case Kind::UnpairedBracket:
        return numberedText(u"PatternUnpairedBracket"_s, {pattern, where});
    }
    return {};
}

std::optional<OutputNamePattern> OutputNamePattern::parse(const QString &pattern, PatternError *error)
{
    // *error is filled only when a pointer was given. nullopt is returned either way, so a caller
    // may ignore the reason.
    const auto fail = [&](PatternError::Kind kind, qsizetype position, const QString &detail = {}) {
        if (error)
            *error = {kind, pattern, detail, position};
        return std::nullopt;
    };

    OutputNamePattern result;
    // A blank text gives the empty pattern with an empty m_text, since m_text is set only on
    // success.
    if (pattern.trimmed().isEmpty())
        return result;
    // Only a leading "/" is rejected here. A later "//" gives an empty folder with no field, which
    // resolve leaves out.
    if (pattern.startsWith(u'/'))
        return fail(PatternError::Kind::LeavesOutputFolder, 0);

    // groups counts the "[ ]" parts opened so far. group is the index of the open part, or -1 when
    // none is open. groupStart keeps the position of the "[" in case it is never closed.
    int groups = 0;
    int group = -1;
    qsizetype groupStart = 0;
    const auto addText = [&](const QString &text) {
        // Consecutive text in the same group merges into one piece; a field, a folder break or a
        // change of group starts a new one.
        if (!result.m_pieces.isEmpty() && result.m_pieces.last().kind == Piece::Kind::Text &&
            result.m_pieces.last().group == group)
            result.m_pieces.last().text += text;
        else
            result.m_pieces.append({Piece::Kind::Text, text, PatternField::FileName, group});
    };
    // The text of the folder being read, without "[ ]", to find "." and "..".
    QString folderText;
    // A folder that contains any field is never rejected as "." or "..", since its name depends on
    // the field's value.
    bool folderHasField = false;
    const auto folderLeavesOutput = [&] {
        const QString name = folderText.trimmed();
        return !folderHasField && (name == "."_L1 || name == ".."_L1);
    };

    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar character = pattern[i];
        if (character == u'%') {
            // "%%" yields an empty name and becomes one literal "%": "100%%" resolves to "100%".
            const qsizetype close = pattern.indexOf(u'%', i + 1);
            if (close < 0)
                return fail(PatternError::Kind::UnclosedField, i);
            const QStringView name = QStringView(pattern).mid(i + 1, close - i - 1);
            if (name.isEmpty()) {
                addText(u"%"_s);
                folderText += u'%';
            } else if (const std::optional<PatternField> field = fieldNamed(name)) {
                result.m_pieces.append({Piece::Kind::Field, {}, *field, group});
                folderHasField = true;
            } else
                return fail(PatternError::Kind::UnknownField, i, pattern.mid(i, close - i + 1));
            // i jumps to the closing "%", and the loop's increment then moves past it.
            i = close;
        } else if (character == u'[') {
            // Nesting is not allowed; the fault is reported at the inner "[".
            if (group >= 0)
                return fail(PatternError::Kind::UnpairedBracket, i);
            // Groups are numbered 0, 1, ... in the order of their "[", so resolve can index
            // dropped by group.
            group = groups++;
            groupStart = i;
        } else if (character == u']') {
            if (group < 0)
                return fail(PatternError::Kind::UnpairedBracket, i);
            group = -1;
        } else if (character == u'/') {
            if (folderLeavesOutput())
                return fail(PatternError::Kind::LeavesOutputFolder, i);
            // A "/" inside "[ ]" carries that group's number, so in "[%disc%/]" the folder break
            // disappears along with the group.
            result.m_pieces.append({Piece::Kind::FolderBreak, {}, PatternField::FileName, group});
            folderText.clear();
            folderHasField = false;
        } else {
            addText(QString(character));
            folderText += character;
        }
    }
    if (group >= 0)
        return fail(PatternError::Kind::UnpairedBracket, groupStart);
    // The last segment is checked as well, so "a/.." fails at the pattern's last index.
    if (folderLeavesOutput())
        return fail(PatternError::Kind::LeavesOutputFolder, pattern.size() - 1);
    result.m_text = pattern;
    return result;
}

bool OutputNamePattern::usesTags() const
{
    return std::any_of(m_pieces.cbegin(), m_pieces.cend(), [](const Piece &piece) {
        // %filename% comes from the input path, so a pattern that uses only %filename% needs no
        // tags.
        return piece.kind == Piece::Kind::Field && piece.field != PatternField::FileName;
    });
}

QString OutputNamePattern::resolve(const NameTags &tags, const QString &inputPath, const QString &extension,
                                   const NameFallbacks &fallbacks) const
{
    // With the empty pattern, "/music/01 Intro.flac" and ".mp3" give "01 Intro.mp3", and no
    // character is replaced.
    if (isEmpty())
        return InputStem(inputPath) + extension;

    // A "[ ]" part disappears when any of its fields is empty.
    QList<bool> dropped;
    // dropped grows up to the highest group index seen. A group that holds only text is never
    // dropped.
    for (const Piece &piece : m_pieces) {
        if (piece.group < 0)
            continue;
        if (dropped.size() <= piece.group)
            dropped.resize(piece.group + 1, false);
        if (piece.kind == Piece::Kind::Field && fieldValue(piece.field, tags, inputPath).isEmpty())
            dropped[piece.group] = true;
    }

    // Resolution starts with one component so that text before the first "/" has a place; each
    // FolderBreak opens the next component.
    QList<Component> components(1);
    for (const Piece &piece : m_pieces) {
        if (piece.group >= 0 && dropped[piece.group])
            continue;
        switch (piece.kind) {
        case Piece::Kind::Text:
            components.last().text += piece.text;
            break;
        case Piece::Kind::Field:
            // A "/" in the value stays text here and is replaced below.
            components.last().text += fieldValue(piece.field, tags, inputPath);
            // Only the first field outside brackets chooses the fallback: an empty
            // "[%disc%]%album%" folder falls back to the album text.
            if (piece.group < 0 && !components.last().firstPlainField)
                components.last().firstPlainField = piece.field;
            break;
        case Piece::Kind::FolderBreak:
            components.emplaceBack();
            break;
        }
    }

    QStringList names;
    // Every component except the last names a folder. An empty folder name with no plain field is
    // left out instead of taking a fallback.
    for (qsizetype i = 0; i + 1 < components.size(); ++i) {
        QString name = SafeFolderName(components[i].text);
        if (name.isEmpty() && components[i].firstPlainField)
            name = SafeFolderName(fallbackFor(*components[i].firstPlainField, fallbacks));
        if (!name.isEmpty())
            names.append(name);
    }
    // The file name falls back in steps: the pattern's text, then the input's stem, then
    // fallbacks.other, and finally UnsafeCharacterReplacement alone.
    QString fileName = SafeFileName(components.last().text, extension);
    if (fileName.isEmpty())
        fileName = SafeFileName(InputStem(inputPath), extension);
    if (fileName.isEmpty())
        fileName = SafeFileName(fallbacks.other, extension);
    if (fileName.isEmpty())
        fileName = QString(UnsafeCharacterReplacement) + extension;
    names.append(fileName);
    return names.join(u'/');
}

QString InputStem(const QString &inputPath)
{
    // With no "/", lastIndexOf gives -1 and the whole path is kept. Only the last dot counts:
    // "a.b.flac" gives "a.b", and ".hidden" gives an empty stem.
    const QString name = inputPath.mid(inputPath.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

} // namespace sonwick
