/*
 * Builds the pick lists of the tag fields: genres and larger categories are read from a text file,
 * one entry per line, while track numbers and years are ranges of decimal strings. Both
 * file-backed lists go through loadList, which tells a missing file, which falls back to the
 * built-in list, from a file that exists but cannot be opened, gives a read error or is empty,
 * each of which gives an empty list. A file replaces its built-in list as a whole; nothing is
 * merged.
 */
#include "tagging/tag_lists.h"

#include "platform/profile_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace sonwick {

namespace {

// Both ends are included, so (1950, 2100) gives 151 strings, "1950" to "2100"; callers pass first
// <= last.
QStringList numbersFrom(int first, int last)
{
    QStringList numbers;
    numbers.reserve(last - first + 1);
    for (int n = first; n <= last; ++n)
        numbers.append(QString::number(n));
    return numbers;
}

// One entry per line, in file order. A missing file keeps the built-in list;
// one that cannot be read leaves the list empty.
QStringList loadList(const QString &path, const QStringList &builtIn)
{
    // Existence is tested before opening, so that only a truly absent file brings back the
    // built-in list, while a present but unopenable one falls through to the empty result below.
    if (!QFileInfo::exists(path))
        return builtIn;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = decodeTextFile(file.readAll());
    // A read error gives no list at all rather than the part read before it.
    if (file.error() != QFileDevice::NoError)
        return {};
    // An empty file is kept as a deliberately empty list, not replaced by the built-in one.
    if (text.isEmpty())
        return {};
    // "\r\n" is tried first so that a Windows line ending counts as one break and not two; the
    // pattern is static so that it is compiled once.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
    // Lines are neither trimmed nor filtered: "Rock\n\nPop\n" gives "Rock", "" and "Pop". Because
    // text is non-empty here, lines holds at least one entry, so last() below is always valid.
    QStringList lines = text.split(lineBreak);
    // A line break after the last line does not start another entry.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// A new list is built on each call, in the order shown here; entries such as "Opera" and
// "Symphony" also appear among the larger categories.
QStringList builtInGenres()
{
    return {
        QStringLiteral("Acid"),
        QStringLiteral("Acid Jazz"),
        QStringLiteral("Acid Punk"),
        QStringLiteral("Acoustic"),
        QStringLiteral("Alternative"),
        QStringLiteral("AlternRock"),
        QStringLiteral("Ambient"),
        QStringLiteral("Avantgarde"),
        QStringLiteral("Bass"),
        QStringLiteral("Bebob"),
        QStringLiteral("Big Band"),
        QStringLiteral("Bluegrass"),
        QStringLiteral("Blues"),
        QStringLiteral("Booty Bass"),
        QStringLiteral("Cabaret"),
        QStringLiteral("Celtic"),
        QStringLiteral("Chamber Music"),
        QStringLiteral("Chanson"),
        QStringLiteral("Chorus"),
        QStringLiteral("Christian Rap"),
        QStringLiteral("Classic Rock"),
        QStringLiteral("Classical"),
        QStringLiteral("Club"),
        QStringLiteral("Comedy"),
        QStringLiteral("Country"),
        QStringLiteral("Cult"),
        QStringLiteral("Dance"),
        QStringLiteral("Darkwave"),
        QStringLiteral("Death Metal"),
        QStringLiteral("Disco"),
        QStringLiteral("Dream"),
        QStringLiteral("Easy Listening"),
        QStringLiteral("Electronic"),
        QStringLiteral("Ethnic"),
        QStringLiteral("Eurodance"),
        QStringLiteral("Euro-Techno"),
        QStringLiteral("Folk"),
        QStringLiteral("Folk/Rock"),
        QStringLiteral("Folklore"),
        QStringLiteral("Funk"),
        QStringLiteral("Fusion"),
        QStringLiteral("Game"),
        QStringLiteral("Gangsta"),
        QStringLiteral("Gospel"),
        QStringLiteral("Gothic"),
        QStringLiteral("Gothic Rock"),
        QStringLiteral("Grunge"),
        QStringLiteral("Hard Rock"),
        QStringLiteral("Hip-Hop"),
        QStringLiteral("House"),
        QStringLiteral("Humour"),
        QStringLiteral("Industrial"),
        QStringLiteral("Instrumental"),
        QStringLiteral("Instrumental Pop"),
        QStringLiteral("Instrumental Rock"),
        QStringLiteral("Jazz"),
        QStringLiteral("Jazz+Funk"),
        QStringLiteral("Jungle"),
        QStringLiteral("Latin"),
        QStringLiteral("Lo-Fi"),
        QStringLiteral("Meditative"),
        QStringLiteral("Metal"),
        QStringLiteral("Musical"),
        QStringLiteral("National Folk"),
        QStringLiteral("Native American"),
        QStringLiteral("New Age"),
        QStringLiteral("New Wave"),
        QStringLiteral("Noise"),
        QStringLiteral("Oldies"),
        QStringLiteral("Opera"),
        QStringLiteral("Other"),
        QStringLiteral("Polka"),
        QStringLiteral("Pop"),
        QStringLiteral("Pop/Funk"),
        QStringLiteral("Pop-Folk"),
        QStringLiteral("Porn Groove"),
        QStringLiteral("Pranks"),
        QStringLiteral("Primus"),
        QStringLiteral("Progressive Rock"),
        QStringLiteral("Psychedelic"),
        QStringLiteral("Psychedelic Rock"),
        QStringLiteral("Punk"),
        QStringLiteral("R&B"),
        QStringLiteral("Rap"),
        QStringLiteral("Rave"),
        QStringLiteral("Reggae"),
        QStringLiteral("Retro"),
        QStringLiteral("Revival"),
        QStringLiteral("Rock"),
        QStringLiteral("Rock & Roll"),
        QStringLiteral("Samba"),
        QStringLiteral("Satire"),
        QStringLiteral("Showtunes"),
        QStringLiteral("Ska"),
        QStringLiteral("Slow Jam"),
        QStringLiteral("Slow Rock"),
        QStringLiteral("Sonata"),
        QStringLiteral("Soul"),
        QStringLiteral("Sound Clip"),
        QStringLiteral("Soundtrack"),
        QStringLiteral("Southern Rock"),
        QStringLiteral("Space"),
        QStringLiteral("Speech"),
        QStringLiteral("Swing"),
        QStringLiteral("Symphonic Rock"),
        QStringLiteral("Symphony"),
        QStringLiteral("Tango"),
        QStringLiteral("Techno"),
        QStringLiteral("Techno-Industrial"),
        QStringLiteral("Top 40"),
        QStringLiteral("Trailer"),
        QStringLiteral("Trance"),
        QStringLiteral("Tribal"),
        QStringLiteral("Trip-Hop"),
        QStringLiteral("Vocal"),
    };
}

QStringList builtInLargerCategories()
{
    return {
        QStringLiteral("Ballet"),      QStringLiteral("Live"),
        QStringLiteral("Opera"),       QStringLiteral("Piano Concerto"),
        QStringLiteral("Sonate"),      QStringLiteral("Suite"),
        QStringLiteral("Symphony"),    QStringLiteral("Violin Concerto"),
        QStringLiteral("The Best Of"),
    };
}

QStringList loadGenreList(const QString &genresFile)
{
    return loadList(genresFile, builtInGenres());
}

QStringList loadLargerCategoryList(const QString &lcatFile)
{
    return loadList(lcatFile, builtInLargerCategories());
}

QStringList numberList()
{
    return numbersFrom(1, 50);
}

QStringList yearList()
{
    // 151 entries, both ends included.
    return numbersFrom(1950, 2100);
}

} // namespace sonwick
