/*
 * Tests for the genre and larger-category lists: the built-in lists, and loading replacements from
 * text files. Both loaders get the same file contents and must give the same results. A missing
 * file falls back to the built-in list, while a path that exists but cannot be read gives an empty
 * list.
 */
#include "tagging/tag_lists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sonwick;

namespace {

TEST(TagListsTest, BuiltInListsHoldEveryEntryInOrder)
{
    const QStringList genres = builtInGenres();
    // The count, first, last and one neighbouring pair together pin the built-in order.
    EXPECT_EQ(genres.size(), 115);
    EXPECT_EQ(genres.first(), QStringLiteral("Acid"));
    EXPECT_EQ(genres.indexOf(QStringLiteral("Eurodance")) + 1, genres.indexOf(QStringLiteral("Euro-Techno")));
    EXPECT_EQ(genres.last(), QStringLiteral("Vocal"));
    QStringList distinct = genres;
    // removeDuplicates returns how many entries it removed, so 0 means every genre is distinct.
    EXPECT_EQ(distinct.removeDuplicates(), 0);

    EXPECT_EQ(builtInLargerCategories(),
              QStringList({QStringLiteral("Ballet"), QStringLiteral("Live"), QStringLiteral("Opera"),
                           QStringLiteral("Piano Concerto"), QStringLiteral("Sonate"),
                           QStringLiteral("Suite"), QStringLiteral("Symphony"),
                           QStringLiteral("Violin Concerto"), QStringLiteral("The Best Of")}));

    const QStringList numbers = numberList();
    EXPECT_EQ(numbers.size(), 50);
    EXPECT_EQ(numbers.first(), QStringLiteral("1"));
    EXPECT_EQ(numbers.last(), QStringLiteral("50"));
    const QStringList years = yearList();
    // Years run 1950 through 2100 inclusive: 2100 - 1950 + 1 = 151.
    EXPECT_EQ(years.size(), 151);
    EXPECT_EQ(years.first(), QStringLiteral("1950"));
    EXPECT_EQ(years.last(), QStringLiteral("2100"));
}

TEST(TagListsTest, FilesReplaceTheBuiltInLists)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        const char *name;
        QByteArray content; // null: no file
        QStringList expected;
    };
    // Both CRLF and LF end a line, a blank line becomes an empty entry, and an empty file gives an
    // empty list rather than the built-in one.
    const Case cases[] = {
        {"lines in file order, blank line kept",
         QByteArray("Rock\r\nJazz\n\nPolka\n"),
         {QStringLiteral("Rock"), QStringLiteral("Jazz"), QString(), QStringLiteral("Polka")}},
        {"no line break at the end", QByteArray("Zydeco"), {QStringLiteral("Zydeco")}},
        {"UTF-8", QByteArray("Ρεμπέτικο\nМузыка"), {QStringLiteral("Ρεμπέτικο"), QStringLiteral("Музыка")}},
        {"Latin-1 from an older system",
         QByteArray("Chanson fran\xe7"
                    "aise\r\n"),
         {QStringLiteral("Chanson française")}},
        {"empty file", QByteArray(""), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString genres = folder.filePath(QStringLiteral("genres.txt"));
        const QString lcat = folder.filePath(QStringLiteral("lcat.txt"));
        for (const QString &path : {genres, lcat}) {
            QFile file(path);
            // Truncate keeps a shorter later case from inheriting the earlier case's bytes.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.content);
        }
        EXPECT_EQ(loadGenreList(genres), c.expected);
        EXPECT_EQ(loadLargerCategoryList(lcat), c.expected);
    }
}

TEST(TagListsTest, MissingFilesKeepBuiltInListsUnreadableOnesEmptyThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // No file at all keeps the built-in lists.
    EXPECT_EQ(loadGenreList(folder.filePath(QStringLiteral("genres.txt"))), builtInGenres());
    EXPECT_EQ(loadLargerCategoryList(folder.filePath(QStringLiteral("lcat.txt"))), builtInLargerCategories());

    // A folder where the file should be exists but cannot be read as a list.
    const QString unreadable = folder.filePath(QStringLiteral("genres.txt"));
    // A folder at the file's path counts as unreadable, which empties the list.
    ASSERT_TRUE(QDir().mkpath(unreadable));
    EXPECT_EQ(loadGenreList(unreadable), QStringList());
    EXPECT_EQ(loadLargerCategoryList(unreadable), QStringList());
}

} // namespace
