/*
 * Checks OutputNamePattern. parse turns pattern text into a pattern or refuses it with a
 * PatternError that gives a kind, position, detail and message. resolve fills the pattern from
 * NameTags, the input path, an extension and NameFallbacks to give a relative output name. The
 * cases cover fields, optional bracketed parts, folder levels, fallbacks, character replacement,
 * number forms and byte limits. They also cover refusals and texts taken from a language file.
 */
#include "library/output_name_pattern.h"
#include "localization/lang.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

// In order: artist, album, genre, year, and a fallback for any other field, which the disc folder
// below takes.
const NameFallbacks fallbacks{u"Unknown Artist"_s, u"Unknown Album"_s, u"Unknown Genre"_s, u"Unknown Year"_s,
                              u"Unknown"_s};

NameTags fullTags()
{
    NameTags tags;
    tags.title = u"Hells Bells"_s;
    tags.artist = u"AC/DC"_s;
    tags.album = u"Back in Black"_s;
    tags.albumArtist = u"AC/DC"_s;
    tags.track = u"1/10"_s;
    tags.disc = u"01/2"_s;
    tags.year = u"1980-07-25"_s;
    tags.genre = u"Hard Rock"_s;
    return tags;
}

// A refused pattern records a failure and yields an empty string, so a table loop goes on to its
// next case.
QString resolved(const QString &pattern, const NameTags &tags, const QString &input = u"/in/01 hells.flac"_s)
{
    PatternError error;
    const std::optional<OutputNamePattern> parsed = OutputNamePattern::parse(pattern, &error);
    if (!parsed) {
        ADD_FAILURE() << "refused: " << pattern.toStdString() << ": " << error.message().toStdString();
        return {};
    }
    return parsed->resolve(tags, input, u".mp3"_s, fallbacks);
}

struct PatternCase
{
    const char *what;
    QString pattern;
    NameTags tags;
    QString expected;
};

TEST(OutputNamePattern, ResolvesFieldsFoldersAndOptionalParts)
{
    NameTags noDisc = fullTags();
    noDisc.disc.clear();
    // bare has no tags, so each folder field takes its fallback. The optional year part vanishes
    // together with the blank before it, and the file name falls back to the input's.
    NameTags bare;
    // hostile's artist is only dots, so it falls back rather than climbing out of the output
    // folder. Its album loses its trailing dots.
    NameTags hostile = fullTags();
    hostile.title = u"What? a:b \"quoted\" <x>|y*z\\w"_s;
    hostile.album = u"Vol. 1..."_s;
    hostile.artist = u".."_s;
    // 007 comes out as 07, while B and c. 1920 are not plain numbers and pass through unchanged.
    NameTags numbers = fullTags();
    numbers.track = u"007"_s;
    numbers.disc = u"B"_s;
    numbers.year = u"c. 1920"_s;

    // From fullTags, track 1/10 becomes 01: the count before the slash, padded to two digits. Disc
    // 01/2 becomes 1, the date 1980-07-25 becomes 1980, and %filename% is the input's name without
    // its extension.
    const PatternCase cases[] = {
        {"every field", u"%artist%|%albumartist%|%album%|%title%|%track%|%disc%|%year%|%genre%|%filename%"_s,
         fullTags(), u"AC_DC_AC_DC_Back in Black_Hells Bells_01_1_1980_Hard Rock_01 hells.mp3"_s},
        {"fields in any letter case", u"%Artist% - %TITLE%"_s, fullTags(), u"AC_DC - Hells Bells.mp3"_s},
        {"the pattern's slashes make folders, the value's do not", u"%albumartist%/%album%/%track% %title%"_s,
         fullTags(), u"AC_DC/Back in Black/01 Hells Bells.mp3"_s},
        {"an optional part with its value", u"[%disc%-]%track% %title%"_s, fullTags(),
         u"1-01 Hells Bells.mp3"_s},
        {"an optional part without its value", u"[%disc%-]%track% %title%"_s, noDisc,
         u"01 Hells Bells.mp3"_s},
        {"an optional part goes when any of its fields is empty", u"[CD %disc% of %genre%/]%title%"_s, noDisc,
         u"Hells Bells.mp3"_s},
        {"an optional folder level stays when filled", u"%album%/[CD %disc%/]%title%"_s, fullTags(),
         u"Back in Black/CD 1/Hells Bells.mp3"_s},
        {"an optional folder level goes when empty", u"%album%/[CD %disc%]/%title%"_s, noDisc,
         u"Back in Black/Hells Bells.mp3"_s},
        {"empty folders take their fallbacks",
         u"%albumartist%/%album% [(%year%)]/%genre%/%year%/%disc%/%title%"_s, bare,
         u"Unknown Artist/Unknown Album/Unknown Genre/Unknown Year/Unknown/01 hells.mp3"_s},
        {"an empty file name is the input's", u"%artist%/%title%"_s, bare, u"Unknown Artist/01 hells.mp3"_s},
        {"a pattern of folders only keeps the input's name", u"%genre%/"_s, fullTags(),
         u"Hard Rock/01 hells.mp3"_s},
        {"unsafe characters from values and the pattern", u"%album%/%title%?"_s, hostile,
         u"Vol. 1/What_ a_b _quoted_ _x__y_z_w_.mp3"_s},
        {"a value of dots cannot climb: the fallback", u"%artist%/%title%"_s, hostile,
         u"Unknown Artist/What_ a_b _quoted_ _x__y_z_w.mp3"_s},
        {"track padded, disc and year as counted", u"%disc%-%track% %year%"_s, numbers,
         u"B-07 c. 1920.mp3"_s},
        {"a doubled percent is a percent", u"100%% %title%"_s, fullTags(), u"100% Hells Bells.mp3"_s},
        {"blanks around values go", u"%title%"_s, NameTags{u"  Song  "_s, {}, {}, {}, {}, {}, {}, {}},
         u"Song.mp3"_s},
    };
    for (const PatternCase &item : cases)
        EXPECT_EQ(resolved(item.pattern, item.tags), item.expected) << item.what;
}

TEST(OutputNamePattern, EmptyPatternKeepsTheInputsNameAsItIs)
{
    // A pattern of blanks counts as empty. Resolving it keeps the input's name character for
    // character and swaps only the last extension, adding one where there was none.
    const std::optional<OutputNamePattern> pattern = OutputNamePattern::parse(u"  "_s);
    ASSERT_TRUE(pattern);
    EXPECT_TRUE(pattern->isEmpty());
    // No tags are used and nothing is replaced: today's names stay.
    EXPECT_EQ(pattern->resolve(fullTags(), u"/in/What?.flac"_s, u".mp3"_s, fallbacks), u"What?.mp3"_s);
    EXPECT_EQ(pattern->resolve(fullTags(), u"/in/a.b.wav"_s, u".mp3"_s, fallbacks), u"a.b.mp3"_s);
    EXPECT_EQ(OutputNamePattern().resolve({}, u"/in/noext"_s, u".mp3"_s, fallbacks), u"noext.mp3"_s);
}

TEST(OutputNamePattern, LongTitlesAreCutTo255BytesPerName)
{
    NameTags tags = fullTags();
    // ä is 2 bytes in UTF-8, so 127 of them make 254 and a 128th would pass 255. 東 is 3 bytes, so
    // 83 make 249, or 253 with .mp3, and an 84th would reach 256.
    tags.album = QString(300, u'ä');
    tags.title = QString(300, u'東');
    const QStringList names = resolved(u"%album%/%title%"_s, tags).split(u'/');
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0], QString(127, u'ä'));
    EXPECT_EQ(names[1], QString(83, u'東') + u".mp3"_s);
    for (const QString &name : names)
        EXPECT_LE(name.toUtf8().size(), 255);
}

struct RefusalCase
{
    QString pattern;
    PatternError::Kind kind;
    qsizetype position;
    QString detail;
};

TEST(OutputNamePattern, RefusesPatternsThatCannotBeUsed)
{
    using Kind = PatternError::Kind;
    // In these cases the position of a climbing level is where that level ends, before any
    // trailing blank. In %artist%/../../%title% the first .. ends at 11, and in %artist%/ .. it
    // ends at 12. An absolute pattern points at 0, and a second [ inside an open one is refused at
    // its own index.
    const RefusalCase cases[] = {
        {u"/music/%title%"_s, Kind::LeavesOutputFolder, 0, {}},
        {u"../%title%"_s, Kind::LeavesOutputFolder, 2, {}},
        {u"%artist%/../../%title%"_s, Kind::LeavesOutputFolder, 11, {}},
        {u"%artist%/ .. "_s, Kind::LeavesOutputFolder, 12, {}},
        {u"[..]/%title%"_s, Kind::LeavesOutputFolder, 4, {}},
        {u"./%title%"_s, Kind::LeavesOutputFolder, 1, {}},
        {u"%artits% - %title%"_s, Kind::UnknownField, 0, u"%artits%"_s},
        {u"%title% 100%"_s, Kind::UnclosedField, 11, {}},
        {u"[%disc%-%track% %title%"_s, Kind::UnpairedBracket, 0, {}},
        {u"%disc%]-%title%"_s, Kind::UnpairedBracket, 6, {}},
        {u"[[%disc%]]%title%"_s, Kind::UnpairedBracket, 1, {}},
    };
    for (const RefusalCase &item : cases) {
        PatternError error;
        EXPECT_FALSE(OutputNamePattern::parse(item.pattern, &error)) << item.pattern.toStdString();
        EXPECT_EQ(error.kind, item.kind) << item.pattern.toStdString();
        EXPECT_EQ(error.position, item.position) << item.pattern.toStdString();
        EXPECT_EQ(error.detail, item.detail) << item.pattern.toStdString();
        EXPECT_TRUE(error.message().contains(item.pattern)) << error.message().toStdString();
    }
    // Dots that are only part of a name are fine.
    EXPECT_TRUE(OutputNamePattern::parse(u"..%title%/...x/%album%.."_s));
}

TEST(OutputNamePattern, FallbacksAndMessagesComeFromTheLanguageFile)
{
    // Closing any language file first makes the built-in English texts apply. Closing again at the
    // end keeps German from reaching later tests.
    CloseLangFile();
    EXPECT_EQ(CatalogueNameFallbacks().artist, u"Unknown Artist"_s);
    PatternError error;
    ASSERT_FALSE(OutputNamePattern::parse(u"%title% 100%"_s, &error));
    // error.position is 11, counted from zero, while the message counts from one.
    EXPECT_EQ(error.message(),
              u"The name pattern \"%title% 100%\" has a \"%\" at position 12 that no second \"%\" closes."_s);

    OpenLangFile(QStringLiteral(SONWICK_SOURCE_DIR "/data/lang/German.ini"));
    const NameFallbacks german = CatalogueNameFallbacks();
    EXPECT_EQ(german.artist, u"Unbekannter Interpret"_s);
    EXPECT_EQ(german.album, u"Unbekanntes Album"_s);
    EXPECT_EQ(german.other, u"Unbekannt"_s);
    ASSERT_FALSE(OutputNamePattern::parse(u"%artits%"_s, &error));
    EXPECT_EQ(error.message(), u"Das Namensmuster \"%artits%\" nennt ein unbekanntes Feld %artits%."_s);
    CloseLangFile();
}

} // namespace
