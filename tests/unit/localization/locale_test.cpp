#include "lang_fixture.h"

#include "localization/locale_table.h"
#include "platform/locale_map.h"

using namespace sonwick;
using sonwick::test::s;

namespace {

TEST(LocaleTable, MapsPrimaryLanguagesToFiles)
{
    struct Case
    {
        int primary;
        const char *file;
    };
    const Case cases[] = {
        {0x01, "Arabic.ini"},
        {0x07, "German.ini"},
        {0x0C, "French.ini"},
        {0x14, "Norwegian.ini"},
        {0x1A, "Croatian.ini"},
        {0x2A, "Vietnamese.ini"},
        {0x09, "English.ini"}, // English has no file of its
                               // own
        {0x03, "English.ini"}, // a gap in the table (Catalan)
        {0x17, "English.ini"},
        {0x2B, "English.ini"},
        {0, "English.ini"},
        {-1, "English.ini"},
        {0x407, "German.ini"}, // a whole identifier: only the low 10 bits count
        {0x0C0C, "French.ini"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LocaleLangFileName(c.primary), s(c.file)) << std::hex << c.primary;
}

TEST(LocaleMap, QtLanguagesGiveWindowsPrimaryNumbers)
{
    struct Case
    {
        QLocale::Language language;
        int primary;
    };
    const Case cases[] = {
        {QLocale::German, 0x07},
        {QLocale::English, 0x09},
        {QLocale::French, 0x0C},
        {QLocale::NorwegianBokmal, 0x14},
        {QLocale::NorwegianNynorsk, 0x14},
        {QLocale::Serbian, 0x1A},
        {QLocale::Chinese, 0x04},
        {QLocale::Vietnamese, 0x2A},
        {QLocale::C, 0x09},
        {QLocale::Zulu, 0x09}, // unknown: English
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrimaryLanguageOf(c.language), c.primary)
            << QLocale::languageToString(c.language).toStdString();

    // Whatever the machine's locale, the result names a file of the table.
    EXPECT_TRUE(LocaleLangFileName(SystemPrimaryLanguage()).endsWith(s(".ini")));
}

class FirstStartRule : public sonwick::test::LangFolderTest
{
};

TEST_F(FirstStartRule, OpensLocaleFileOnlyAtFirstStartAndOnlyWhenPresent)
{
    const int german = PrimaryLanguageOf(QLocale::German);
    writeLang("English.ini", "[INFO]\nLangName=English\n");

    // German locale, no German.ini: nothing, and no fall-back to English.ini.
    EXPECT_EQ(FirstStartLangFile(false, german, QStringList{langFolder()}), std::nullopt);

    writeLang("German.ini", "[INFO]\nLangName=Deutsch\n");
    EXPECT_EQ(FirstStartLangFile(false, german, QStringList{langFolder()}), langPath("German.ini"));
    // Not the first start: the program settings decide.
    EXPECT_EQ(FirstStartLangFile(true, german, QStringList{langFolder()}), std::nullopt);
    // English and unlisted languages pick English.ini.
    EXPECT_EQ(FirstStartLangFile(false, PrimaryLanguageOf(QLocale::Zulu), QStringList{langFolder()}),
              langPath("English.ini"));
    // A missing lang folder.
    EXPECT_EQ(FirstStartLangFile(false, german, QStringList{langPath("nowhere")}), std::nullopt);
    // Several folders (the user's, then the shipped one): the first holding the file wins.
    EXPECT_EQ(FirstStartLangFile(false, german, {langPath("nowhere"), langFolder()}), langPath("German.ini"));
    writeLang("own/German.ini", "[INFO]\nLangName=Deutsch\n");
    EXPECT_EQ(FirstStartLangFile(false, german, {langPath("own"), langFolder()}), langPath("own/German.ini"));
}

} // namespace
