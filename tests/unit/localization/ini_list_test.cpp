/*
 * Checks TIniList, which scans one folder for language files and lists each file with a non-empty
 * LangName in its INFO section. The name, its file path, scan order, the extension match and
 * repeated scans are all tested. FindByName is also tested, which looks an item up by name. The
 * fixture writes the files into a language folder for each test.
 */
#include "lang_fixture.h"

#include "localization/ini_list.h"

#include <QDir>

using namespace sonwick;
using sonwick::test::s;

namespace {

class IniListScan : public sonwick::test::LangFolderTest
{
protected:
    QStringList langNames(const TIniList &list) const
    {
        QStringList names;
        for (qsizetype i = 0; i < list.Count(); ++i)
            names << list.Item(i).LangName;
        return names;
    }
};

TEST_F(IniListScan, ListsLanguageFilesByNameAndSkipsTheRest)
{
    writeLang("b_German.ini", "[INFO]\nLangName=Deutsch\n");
    // Section and key match regardless of letter case, and the blanks and quotes around the value
    // are dropped.
    writeLang("a_English.ini", "[info]\nLANGNAME = \"English\" \n[MAIN]\nDone=Done\n");
    writeLang("c_NoName.ini", "[INFO]\nLangName=\n"); // empty name: not a language
    writeLang("d_NoInfo.ini", "[MAIN]\nLangName=Wrong section\n");
    writeLang("e_Garbage.ini", "\x01\x02\xff\xfe binary\n");
    writeLang("f_French.txt", "[INFO]\nLangName=Francais\n"); // other extension
    writeLang("g_Upper.INI", "[INFO]\nLangName=Upper\n");
    writeLang("sub/h_Nested.ini", "[INFO]\nLangName=Nested\n"); // sub-folders are not searched
    ASSERT_TRUE(QDir().mkpath(langPath("folder.ini")));         // a folder named like a file

    TIniList list;
    EXPECT_EQ(list.Section(), s("INFO"));
    EXPECT_EQ(list.Key(), s("LangName"));
    list.ScanFolder(langFolder(), s(".ini")); // one leading dot is ignored

    // Items follow the file names a_, b_, then g_, whose .INI matches despite its capitals.
    EXPECT_EQ(langNames(list), (QStringList{s("English"), s("Deutsch"), s("Upper")}));
    EXPECT_EQ(list.Item(0).FileName, langPath("a_English.ini"));
    EXPECT_EQ(list.Item(1).FileName, langPath("b_German.ini"));
}

TEST_F(IniListScan, MissingFolderLeavesListAsItIs)
{
    TIniList list;
    // An item added by hand, without a FileName, survives scans of a missing folder and of an
    // empty path.
    list.Add().LangName = s("Kept");
    list.ScanFolder(langPath("does-not-exist"), s("ini"));
    list.ScanFolder(QString(), s("ini"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0).LangName, s("Kept"));
    EXPECT_TRUE(list.Item(0).FileName.isEmpty());

    // An empty folder adds nothing; a second scan appends to what is there.
    list.ScanFolder(langFolder(), s("ini"));
    EXPECT_EQ(list.Count(), 1);
    writeLang("x.ini", "[INFO]\nLangName=X\n");
    list.ScanFolder(langFolder(), s("ini"));
    list.ScanFolder(langFolder(), s("ini"));
    // Scanning the same folder twice lists X twice, because a scan appends without checking what
    // is already there.
    EXPECT_EQ(langNames(list), (QStringList{s("Kept"), s("X"), s("X")}));
}

TEST_F(IniListScan, FindByNameIgnoresCaseAndBlanksAndReturnsFirstDuplicate)
{
    writeLang("1.ini", "[INFO]\nLangName=Deutsch\n");
    writeLang("2.ini", "[INFO]\nLangName=DEUTSCH\n");
    writeLang("3.ini", "[INFO]\nLangName=Español\n");
    TIniList list;
    list.ScanFolder(langFolder(), s("ini"));
    ASSERT_EQ(list.Count(), 3); // duplicates are both listed

    struct Case
    {
        const char *name, *file;
    };
    // Matching ignores letter case beyond ASCII, as ESPAÑOL shows, and trims blanks, but it wants
    // the whole name. Deutschland and an empty name find nothing, and of the two Deutsch files the
    // first listed wins.
    const Case cases[] = {
        {"Deutsch", "1.ini"}, {"  deutsch ", "1.ini"},  {"DEUTSCH", "1.ini"},
        {"ESPAÑOL", "3.ini"}, {"Deutschland", nullptr}, {"", nullptr},
    };
    for (const Case &c : cases) {
        const TIniListItem *item = list.FindByName(s(c.name));
        if (!c.file) {
            EXPECT_EQ(item, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->FileName, langPath(c.file)) << c.name;
    }
}

} // namespace
