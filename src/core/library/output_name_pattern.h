#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace sonwick {

// The tags of a source file that output names are made from, as read
// (decoding/source_tags.h reads them).
struct NameTags
{
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    QString track; // "3" or "3/12"
    QString disc;  // "1" or "1/2"
    QString year;  // "1999" or a date that starts with the year
    QString genre;

    bool operator==(const NameTags &) const = default;
};

// The fields a pattern can name, each as %field%.
enum class PatternField { Artist, AlbumArtist, Album, Title, Track, Disc, Year, Genre, FileName };

// What an output folder is called when the part of the pattern that names
// it comes out empty, by the first field of that part. CatalogueNameFallbacks
// gives them in the user's language.
struct NameFallbacks
{
    QString artist; // %artist%, %albumartist%
    QString album;
    QString genre;
    QString year;
    QString other; // every other field
};
NameFallbacks CatalogueNameFallbacks();

// Why a pattern cannot be used.
struct PatternError
{
    enum class Kind {
        LeavesOutputFolder, // starts with "/" or names "." or ".." as a folder
        UnknownField,       // %name% with a name that is no field (detail: "%name%")
        UnclosedField,      // a "%" without its closing "%"
        UnpairedBracket,    // "[" without "]", "]" without "[", or "[" inside "[ ]"
    };
    Kind kind = Kind::LeavesOutputFolder;
    QString pattern;
    QString detail;
    qsizetype position = 0; // where in the pattern the fault is

    // The message for the user, in their language.
    QString message() const;
};

// An output name pattern such as "%albumartist%/%album%/[%disc%-]%track% %title%":
//
// - %artist% %albumartist% %album% %title% %track% %disc% %year% %genre% and
//   %filename% (the input's name without extension) take the source's values,
//   in any letter case; %track% has at least two digits, %disc% no leading
//   zeros, %year% is the year of a date; "%%" is one "%".
// - "/" in the pattern, and only there, separates folders: a "/" inside a value
//   (AC/DC) is replaced like every character a FAT, exFAT or NTFS name cannot
//   hold (see safe_file_name.h), and each name is cut to 255 bytes.
// - A part in "[ ]" disappears when a field inside it is empty.
// - A folder that comes out empty takes its fallback, unless only parts in
//   "[ ]" made it empty: then that folder level is left out. A file name that
//   comes out empty is the input's own name.
class OutputNamePattern
{
public:
    // The empty pattern: every output keeps its input's name.
    OutputNamePattern() = default;

    // The pattern, or why it cannot be used. An empty or blank text gives the
    // empty pattern.
    static std::optional<OutputNamePattern> parse(const QString &pattern, PatternError *error = nullptr);

    bool isEmpty() const { return m_pieces.isEmpty(); }
    // Whether it names a field that comes from tags (any but %filename%):
    // only then are the source's tags worth reading.
    bool usesTags() const;
    const QString &text() const { return m_text; }

    // The output's path below the output folder: the pattern's folders, then
    // the file name with `extension` (".mp3"). With the empty pattern it is
    // the input's name with its extension replaced, unchanged otherwise.
    QString resolve(const NameTags &tags, const QString &inputPath, const QString &extension,
                    const NameFallbacks &fallbacks) const;

private:
    struct Piece
    {
        enum class Kind { Text, Field, FolderBreak };
        Kind kind = Kind::Text;
        QString text;
        PatternField field = PatternField::FileName;
        int group = -1; // the "[ ]" part it belongs to, -1 for none
    };

    QString m_text;
    QList<Piece> m_pieces;
};

// The input's file name without folder and extension ("01 Intro" for
// "/music/01 Intro.flac").
QString InputStem(const QString &inputPath);

} // namespace sonwick
