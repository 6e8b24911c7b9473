/*
 * Tests the menu accelerator helpers. WithAccelerators gives each text in a list a distinct letter
 * marked with "&". WithoutAccelerator strips the markers, and AcceleratorOf reads the marked
 * letter in lower case. The tables show the order of choice: an entry's own marker, then word
 * starts, then inner letters. Letter case is ignored, "&&" stays a literal ampersand, and text
 * after a tab is never used.
 */
#include "localization/menu_accelerators.h"

#include <gtest/gtest.h>

using namespace sonwick;

namespace {

// Builds a QStringList from UTF-8 literals so each table row fits on one line.
QStringList list(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

} // namespace

TEST(MenuAccelerators, GivesEveryEntryADistinctLetter)
{
    struct Case
    {
        const char *what;
        QStringList texts, expected;
    };
    // Worked case: "File list" takes the word start l, so "Language" falls back to a and "LAME" to
    // m; in the last-but-one row the second "ab" finds a and b both taken and stays as it is.
    const Case cases[] = {
        {"first letters first", list({"File", "File list", "View", "Language", "LAME", "|", "Help"}),
         list({"&File", "File &list", "&View", "L&anguage", "LA&ME", "|", "&Help"})},
        {"word starts before inner letters", list({"Select all", "Save list"}),
         list({"&Select all", "Save &list"})},
        {"an entry's own marker wins, and nobody else takes its letter", list({"Encode", "E&xit", "Export"}),
         list({"&Encode", "E&xit", "Ex&port"})},
        {"&& is a literal ampersand, not a marker", list({"Save && exit", "Search"}),
         list({"&Save && exit", "S&earch"})},
        {"the shortcut after a tab is no candidate", list({"Add files...\tCtrl+O", "Add\tCtrl+D"}),
         list({"&Add files...\tCtrl+O", "A&dd\tCtrl+D"})},
        {"letter case does not make letters distinct", list({"abc", "ABC", "Cab"}),
         list({"&abc", "A&BC", "&Cab"})},
        {"letters of other scripts and digits count", list({"Über", "über 2"}), list({"&Über", "über &2"})},
        {"no free letter: unchanged", list({"ab", "ba", "ab"}), list({"&ab", "&ba", "ab"})},
        {"empty entries (separators) stay empty", list({"", "Go", ""}), list({"", "&Go", ""})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WithAccelerators(c.texts), c.expected) << c.what;
}

TEST(MenuAccelerators, TextsAreReadWithoutTheirMarkers)
{
    struct Case
    {
        const char *text, *plain;
        QChar accelerator;
    };
    // In "Save &&&Exit" the first pair is a literal ampersand and the third "&" marks E; a
    // trailing "&" marks nothing and is dropped.
    const Case cases[] = {
        {"&File", "File", u'f'},
        {"File &list\tCtrl+L", "File list\tCtrl+L", u'l'},
        {"Save && exit", "Save & exit", QChar()},
        {"Save &&&Exit", "Save &Exit", u'e'},
        {"Trailing&", "Trailing", QChar()},
        {"Plain", "Plain", QChar()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WithoutAccelerator(QString::fromUtf8(c.text)), QString::fromUtf8(c.plain)) << c.text;
        EXPECT_EQ(AcceleratorOf(QString::fromUtf8(c.text)), c.accelerator) << c.text;
    }
}

TEST(MenuAccelerators, AssigningAgainChangesNothing)
{
    const QStringList once =
        WithAccelerators(list({"Datei", "Dateiliste", "Ansicht", "Sprache", "LAME", "Hilfe"}));
    // The markers placed by the first pass count as the entries' own on the second, so nothing
    // moves.
    EXPECT_EQ(WithAccelerators(once), once);
    QStringList plain;
    for (const QString &text : once)
        plain.append(WithoutAccelerator(text));
    EXPECT_EQ(plain, list({"Datei", "Dateiliste", "Ansicht", "Sprache", "LAME", "Hilfe"}));
}
