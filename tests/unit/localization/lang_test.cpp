/*
 * Tests the process-wide language-file lookups. With no file open, every lookup gives the built-in
 * text passed in. With a file open, a non-empty value found under the section and key replaces
 * that text. GetLangString turns a backslash-n pair into a line break, while GetLangValue keeps
 * the two characters. GetLangFormat and GetLangFormatArgs insert values without converting
 * anything inside them. The fixture closes the language file before and after each test, so files
 * opened in one test never reach the next.
 */
#include "lang_fixture.h"

#include "localization/lang.h"

#include <QStringEncoder>

using namespace sonwick;
using sonwick::test::s;

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class LangLookup : public sonwick::test::LangFolderTest
{
};

TEST_F(LangLookup, WithoutLanguageFileEveryLookupIsBuiltIn)
{
    // Holds because the fixture's SetUp closes any language file before each test.
    EXPECT_FALSE(IsLangFileOpen());
    EXPECT_EQ(GetLangString(s("MAIN"), s("Done"), s("Done")), s("Done"));
    EXPECT_EQ(GetLangValue(s("MAIN"), s("Done"), s("Done")), s("Done"));
    // LangKeyExists looks only at the open file, so with none open it is false even though a
    // built-in text exists for the key.
    EXPECT_FALSE(LangKeyExists(s("MAIN"), s("Done")));
    // The built-in text breaks lines too.
    EXPECT_EQ(GetLangString(s("OPTIONS"), s("actDefaultAppSettings_Query"),
                            s("Restore default settings.\\nAre you sure?")),
              s("Restore default settings.\nAre you sure?"));
}

TEST_F(LangLookup, ReadsFileWithFallbacksAndLineBreaks)
{
    // The file writes section and key names in other letter cases than the lookups, so every row
    // that finds its value also shows that names match regardless of case.
    OpenLangFile(writeLang("Test.ini", "[info]\nlangname=Test\n"
                                       "[Main]\n"
                                       "DONE = \"Fertig\" \n"
                                       "Empty=\n"
                                       "Quoted=\"\"\n"
                                       "Query=Restore default settings.\\nAre you sure?\n"));
    struct Case
    {
        const char *section, *key, *builtIn, *expected;
    };
    // Each row gives the section, the key, the built-in text passed to the lookup and the expected
    // result; only the first and last rows find a usable value in the file.
    const Case cases[] = {
        {"MAIN", "Done", "Done", "Fertig"},          // names ignore case, quotes and blanks go
        {"MAIN", "Missing", "Built-in", "Built-in"}, // a missing key
        {"MAIN", "Empty", "Built-in", "Built-in"},   // an empty value
        {"MAIN", "Quoted", "Built-in", "Built-in"},  // empty once the quotes are gone
        {"OTHER", "Done", "Built-in", "Built-in"},   // a missing section
        {"MAIN", "Query", "x", "Restore default settings.\nAre you sure?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetLangString(s(c.section), s(c.key), s(c.builtIn)), s(c.expected)) << c.key;

    // Captions set directly keep the two characters.
    EXPECT_EQ(GetLangValue(s("MAIN"), s("Query"), s("x")), s("Restore default settings.\\nAre you sure?"));
    // Matching ignores case here too, and a key whose value is empty still counts as existing,
    // although GetLangString falls back to the built-in text for it.
    EXPECT_TRUE(LangKeyExists(s("main"), s("empty")));
}

TEST_F(LangLookup, FormatInsertsValueAsItStandsAtFirstPlaceholderOnly)
{
    // A folder beginning with "n" puts a backslash-n pair into the path; it
    // must not become a line break. Only the first "%s" is replaced.
    const QString path = s("C:\\new\\song.wav");
    struct Case
    {
        const char *templ, *expected;
    };
    const Case cases[] = {
        {"File \"%s\" does not exists!", "File \"C:\\new\\song.wav\" does not exists!"},
        {"File \"%s\" already exists!\\nDo you wish to overwrite it?",
         "File \"C:\\new\\song.wav\" already exists!\nDo you wish to overwrite it?"},
        {"%s and %s", "C:\\new\\song.wav and %s"},
        {"No placeholder", "No placeholder"},
    };
    for (const Case &c : cases) {
        // No file is open yet, so the template given as built-in text is the one that gets
        // formatted; the path's backslash-n pair stays while the template's own pair becomes a
        // break.
        EXPECT_EQ(GetLangFormat(s("MAIN"), s("Absent"), s(c.templ), path), s(c.expected)) << c.templ;
    }

    // The same from a language file.
    OpenLangFile(writeLang("Fmt.ini", "[MAIN]\nFileNotExists=Datei \"%s\" fehlt!\\nWeiter? %s\n"));
    // The file's template is used, and its second "%s" is left untouched.
    EXPECT_EQ(GetLangFormat(s("MAIN"), s("FileNotExists"), s("x"), s("/media/nfs/a.wav")),
              s("Datei \"/media/nfs/a.wav\" fehlt!\nWeiter? %s"));
}

TEST_F(LangLookup, NumberedFormatFillsEachNumberOnceInOnePass)
{
    // The values go in as they stand: a "%1" or backslash-n inside one stays.
    const QStringList values{s("C:\\new\\100%2.wav"), s("/b%1.mp3")};
    struct Case
    {
        const char *templ, *expected;
    };
    // Numbers may come in any order and more than once; in the first row the "%2" inside the first
    // value is not filled again, because replacing is done in one pass over the template only.
    const Case cases[] = {
        {"In \"%1\", out \"%2\".", "In \"C:\\new\\100%2.wav\", out \"/b%1.mp3\"."},
        {"Out %2 before in %1", "Out /b%1.mp3 before in C:\\new\\100%2.wav"},
        {"%1\\n%1", "C:\\new\\100%2.wav\nC:\\new\\100%2.wav"},
        {"%3 and %s stay, 100% too, and %", "%3 and %s stay, 100% too, and %"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetLangFormatArgs(s("MAIN"), s("Absent"), s(c.templ), values), s(c.expected)) << c.templ;

    // The file's template names %2 before %1, so the second value "in" comes out first.
    OpenLangFile(writeLang("Args.ini", "[MAIN]\nSameFile=Eingabe \"%2\" ist \"%1\"\n"));
    EXPECT_EQ(GetLangFormatArgs(s("MAIN"), s("SameFile"), s("x"), {s("out"), s("in")}),
              s("Eingabe \"in\" ist \"out\""));
}

TEST_F(LangLookup, LongValueIsCutTo2047Characters)
{
    // 3000 characters are written so the cut shows: 2047 of them come back.
    const QByteArray value(3000, 'x');
    OpenLangFile(writeLang("Long.ini", QByteArray("[MAIN]\nLong=" + value + "\n").constData()));
    EXPECT_EQ(GetLangString(s("MAIN"), s("Long"), s("x")), QString(2047, QLatin1Char('x')));
}

TEST_F(LangLookup, ReopeningReplacesAndClosingRestoresBuiltIn)
{
    OpenLangFile(writeLang("A.ini", "[MAIN]\nDone=A\n"));
    // B is opened while A is still open; it replaces A rather than adding to it.
    OpenLangFile(writeLang("B.ini", "[MAIN]\nDone=B\n"));
    EXPECT_EQ(CurrentLangFileName(), langPath("B.ini"));
    EXPECT_EQ(GetLangString(s("MAIN"), s("Done"), s("Done")), s("B"));
    CloseLangFile();
    EXPECT_EQ(GetLangString(s("MAIN"), s("Done"), s("Done")), s("Done"));

    // A language file that is gone reads as empty: built-in texts.
    OpenLangFile(langPath("Gone.ini"));
    // Opening a missing file does not fail; lookups find no keys and return the built-in text.
    EXPECT_EQ(GetLangString(s("MAIN"), s("Done"), s("Done")), s("Done"));
}

TEST_F(LangLookup, NonUtf8FileIsReadAsLatin1)
{
    // The literal is split after the escape because the letters that follow are hex digits and
    // would otherwise be read as part of it.
    OpenLangFile(writeLang("Latin1.ini", "[MAIN]\nDone=Fertig \xfc"
                                         "berall\n"));
    EXPECT_EQ(GetLangString(s("MAIN"), s("Done"), s("Done")), s("Fertig überall"));
}

TEST_F(LangLookup, FilesWithAByteOrderMarkAreReadInTheirEncoding)
{
    // Each pass writes the same CRLF text with a byte order mark in UTF-8, UTF-16 little-endian
    // and UTF-16 big-endian to the same file name.
    for (const QStringConverter::Encoding encoding :
         {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        // Failures name the encoding by its enum number.
        SCOPED_TRACE(int(encoding));
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder(s("[MAIN]\r\nDone=Fertig überall\r\n"));
        sonwick::test::writeFile(langPath("Marked.ini"), bytes);
        OpenLangFile(langPath("Marked.ini"));
        EXPECT_EQ(GetLangString(s("MAIN"), s("Done"), s("Done")), s("Fertig überall"));
        // Closed before the next pass overwrites the same file.
        CloseLangFile();
    }
}

} // namespace
