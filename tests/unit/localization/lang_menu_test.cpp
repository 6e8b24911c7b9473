#include "lang_fixture.h"

#include "localization/lang.h"
#include "localization/lang_menu.h"

#include <QFile>

using namespace sonwick;
using sonwick::test::s;

namespace {

class LangMenu : public sonwick::test::LangFolderTest
{
protected:
    void writeThreeLanguages()
    {
        writeLang("a.ini", "[INFO]\nLangName=English\n[MAIN]\nDone=Done\n");
        writeLang("b.ini", "[INFO]\nLangName=Deutsch\n[MAIN]\nDone=Fertig\n");
        writeLang("c.ini", "[INFO]\nLangName= deutsch \n[MAIN]\nDone=Second German\n");
    }

    QStringList checked() const
    {
        QStringList texts;
        for (const LangMenuEntry &entry : m_menu.Entries()) {
            if (entry.Checked)
                texts << entry.Text;
        }
        return texts;
    }

    QString done() const { return GetLangString(s("MAIN"), s("Done"), s("built-in")); }

    LangMenuModel m_menu;
};

TEST_F(LangMenu, EmptyOrMissingFolderGivesEmptyMenuAndBuiltInTexts)
{
    EXPECT_EQ(m_menu.LangList(), nullptr);
    EXPECT_EQ(m_menu.GetCurrentLangItem(), nullptr); // no list yet

    EXPECT_FALSE(m_menu.InitLang(QStringList{langFolder()}, true, 7));
    EXPECT_TRUE(m_menu.Entries().isEmpty());
    ASSERT_NE(m_menu.LangList(), nullptr);
    EXPECT_FALSE(m_menu.LangMenuClick(0));
    EXPECT_EQ(done(), s("built-in"));

    m_menu.PrepareLangIniList(QStringList{langPath("missing")});
    EXPECT_TRUE(m_menu.Entries().isEmpty());
}

TEST_F(LangMenu, PrepareRebuildsEntriesInListOrderUnchecked)
{
    writeThreeLanguages();
    m_menu.PrepareLangIniList(QStringList{langFolder()});
    m_menu.LangMenuClick(1);
    writeLang("d.ini", "[INFO]\nLangName=Francais\n");
    m_menu.PrepareLangIniList(QStringList{langFolder()}); // replaces, never appends

    ASSERT_EQ(m_menu.Entries().size(), 4);
    EXPECT_EQ(m_menu.Entries()[0].Text, s("English"));
    EXPECT_EQ(m_menu.Entries()[2].Text, s("deutsch")); // as read: trimmed by the file reader
    EXPECT_EQ(m_menu.Entries()[3].Text, s("Francais"));
    EXPECT_TRUE(checked().isEmpty());
}

TEST_F(LangMenu, SeveralFoldersAreListedInTheirOrder)
{
    writeLang("own/Mine.ini", "[INFO]\nLangName=Mine\n");
    writeLang("shipped.ini", "[INFO]\nLangName=English\n");
    m_menu.PrepareLangIniList({langPath("own"), langFolder()});
    ASSERT_EQ(m_menu.Entries().size(), 2);
    EXPECT_EQ(m_menu.Entries()[0].Text, s("Mine"));
    EXPECT_EQ(m_menu.Entries()[1].Text, s("English"));
}

TEST_F(LangMenu, InitLangChecksTheOpenFilesLanguage)
{
    writeThreeLanguages();
    // Opened from the program settings before InitLang; its name differs in
    // letter case and blanks from the entry that gets the check mark.
    OpenLangFile(langPath("c.ini"));
    EXPECT_FALSE(m_menu.InitLang(QStringList{langFolder()}, true, 9));
    EXPECT_EQ(checked(), QStringList{s("Deutsch")}); // the first equal entry only

    // A file outside the lang folder whose name matches no entry: nothing checked.
    const QString outside = m_env.filePath(s("Other.ini"));
    sonwick::test::writeFile(outside, "[INFO]\nLangName=Klingon\n[MAIN]\nDone=Qapla\n");
    OpenLangFile(outside);
    LangMenuModel fresh;
    fresh.InitLang(QStringList{langFolder()}, true, 9);
    for (const LangMenuEntry &entry : fresh.Entries())
        EXPECT_FALSE(entry.Checked) << entry.Text.toStdString();
    EXPECT_EQ(fresh.GetCurrentLangItem(), nullptr);
    EXPECT_EQ(done(), s("Qapla")); // still used, just not checked
}

TEST_F(LangMenu, FirstStartFollowsLocaleWithoutFallback)
{
    writeLang("English.ini", "[INFO]\nLangName=English\n[MAIN]\nDone=Done\n");

    // German locale without German.ini: built-in texts, nothing checked, Simple mode all the same.
    EXPECT_TRUE(m_menu.InitLang(QStringList{langFolder()}, false, 7));
    EXPECT_FALSE(IsLangFileOpen());
    EXPECT_TRUE(checked().isEmpty());

    writeLang("German.ini", "[INFO]\nLangName=Deutsch\n[MAIN]\nDone=Fertig\n");
    EXPECT_TRUE(m_menu.InitLang(QStringList{langFolder()}, false, 7));
    EXPECT_EQ(CurrentLangFileName(), langPath("German.ini"));
    EXPECT_EQ(done(), s("Fertig"));
    EXPECT_EQ(checked(), QStringList{s("Deutsch")});

    // Later starts leave the choice to the program settings.
    CloseLangFile();
    EXPECT_FALSE(m_menu.InitLang(QStringList{langFolder()}, true, 7));
    EXPECT_FALSE(IsLangFileOpen());
}

TEST_F(LangMenu, ClickSwitchesLanguageAndDuplicatesOpenTheFirstFile)
{
    writeThreeLanguages();
    m_menu.InitLang(QStringList{langFolder()}, true, 9);

    EXPECT_TRUE(m_menu.LangMenuClick(1));
    EXPECT_EQ(checked(), QStringList{s("Deutsch")});
    EXPECT_EQ(done(), s("Fertig"));

    // The second "deutsch" entry finds the first file of that name.
    EXPECT_TRUE(m_menu.LangMenuClick(2));
    EXPECT_EQ(checked(), QStringList{s("deutsch")});
    EXPECT_EQ(CurrentLangFileName(), langPath("b.ini"));
    ASSERT_NE(m_menu.GetCurrentLangItem(), nullptr);
    EXPECT_EQ(m_menu.GetCurrentLangItem()->FileName, langPath("b.ini"));

    // Not a menu entry: nothing happens.
    EXPECT_FALSE(m_menu.LangMenuClick(-1));
    EXPECT_FALSE(m_menu.LangMenuClick(3));
    EXPECT_EQ(checked(), QStringList{s("deutsch")});
}

TEST_F(LangMenu, DecoratedEntryTextStillFindsItsLanguage)
{
    writeThreeLanguages();
    m_menu.InitLang(QStringList{langFolder()}, true, 9);
    m_menu.SetEntryText(0, s(" &Eng&lish "));
    EXPECT_TRUE(m_menu.LangMenuClick(0));
    EXPECT_EQ(CurrentLangFileName(), langPath("a.ini"));
    ASSERT_NE(m_menu.GetCurrentLangItem(), nullptr);
    EXPECT_EQ(m_menu.GetCurrentLangItem()->LangName, s("English"));
}

TEST_F(LangMenu, VanishedFileMovesOnlyTheCheckMark)
{
    writeThreeLanguages();
    m_menu.InitLang(QStringList{langFolder()}, true, 9);
    ASSERT_TRUE(m_menu.LangMenuClick(0));
    ASSERT_TRUE(QFile::remove(langPath("b.ini")));

    EXPECT_FALSE(m_menu.LangMenuClick(1));
    EXPECT_EQ(checked(), QStringList{s("Deutsch")});
    EXPECT_EQ(CurrentLangFileName(), langPath("a.ini")); // texts stay English
    EXPECT_EQ(done(), s("Done"));
    // The list still names the vanished file; the caller checks that it exists
    // before storing it.
    ASSERT_NE(m_menu.GetCurrentLangItem(), nullptr);
    EXPECT_EQ(m_menu.GetCurrentLangItem()->FileName, langPath("b.ini"));
}

} // namespace
