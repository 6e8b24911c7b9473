#include "platform/ini_escapes.h"

#include <gtest/gtest.h>

namespace sonwick::test {

namespace {

using namespace Qt::StringLiterals;

} // namespace

// Each kind of file gets the escapes its readers understand; both keep a
// value on one line with its blanks.
TEST(IniEscapes, EachRulesWriteWhatTheirReadersUnderstand)
{
    const struct
    {
        QString value;
        QString programFiles;
        QString desktopEntry;
    } cases[] = {
        {u"plain text"_s, u"plain text"_s, u"plain text"_s},
        {u"a\\b"_s, u"a\\\\b"_s, u"a\\\\b"_s},
        {u"one\ntwo\rthree"_s, u"one\\ntwo\\rthree"_s, u"one\\ntwo\\rthree"_s},
        {u"tab\there"_s, u"tab\\u0009here"_s, u"tab\\there"_s},
        {u" both ends "_s, u" both ends\\u0020"_s, u"\\sboth ends\\s"_s},
        {QString(QChar(0xD800)) + u"x"_s, u"\\ud800x"_s, QString(QChar(0xD800)) + u"x"_s},
        {u"\U0001F3B5 note"_s, u"\U0001F3B5 note"_s, u"\U0001F3B5 note"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(EscapedIniValue(c.value, EscapeRules::ProgramFiles), c.programFiles);
        EXPECT_EQ(EscapedIniValue(c.value, EscapeRules::DesktopEntry), c.desktopEntry);
        EXPECT_EQ(UnescapedIniValue(c.programFiles), c.value);
    }
}

// Values stored by earlier versions, which escaped blanks at either end, and
// a backslash that starts no escape, read back as they were meant.
TEST(IniEscapes, ReadsEveryEscapeEarlierFilesHold)
{
    EXPECT_EQ(UnescapedIniValue(u"\\u0020/opt/my app\\u0020"_s), u" /opt/my app "_s);
    EXPECT_EQ(UnescapedIniValue(u"C:\\dir"_s), u"C:\\dir"_s);
    EXPECT_EQ(UnescapedIniValue(u"ends with \\"_s), u"ends with \\"_s);
    EXPECT_EQ(UnescapedIniValue(u"short \\u12"_s), u"short \\u12"_s);
}

} // namespace sonwick::test
