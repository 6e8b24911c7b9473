/*
 * Checks the name helpers. SafeFolderName replaces characters that FAT, exFAT or NTFS refuse with
 * _, trims blanks and trailing dots, empties names of only dots or blanks, and keeps other
 * Unicode. CutToUtf8Bytes cuts text to a UTF-8 byte limit without splitting a character, a
 * surrogate pair, a letter from its accent, or a flag. SafeFileName keeps a name plus its
 * extension within MaxNameBytes and trims what a cut leaves at the end.
 */
#include "library/safe_file_name.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

struct NameCase
{
    const char *what;
    QString text;
    QString expected;
};

TEST(SafeFileName, FolderNamesHoldOnlyWhatFatExfatAndNtfsAccept)
{
    // \x7f counts as a control character. A lone surrogate cannot be encoded in UTF-8, so it is
    // replaced like any unsafe character.
    const NameCase cases[] = {
        {"a slash inside a value", u"AC/DC"_s, u"AC_DC"_s},
        {"a question mark", u"What?"_s, u"What_"_s},
        {"a colon", u"a:b"_s, u"a_b"_s},
        {"every other unsafe character", u"1\\2*3\"4<5>6|7"_s, u"1_2_3_4_5_6_7"_s},
        {"control characters", u"line\nbreak\ttab\x7f"_s, u"line_break_tab_"_s},
        {"trailing dots", u"Vol. 2..."_s, u"Vol. 2"_s},
        {"trailing dots and blanks mixed", u"End . . "_s, u"End"_s},
        {"blanks at both ends", u"  Title  "_s, u"Title"_s},
        {"inner dots stay", u"Mr. Big.live"_s, u"Mr. Big.live"_s},
        {"a leading dot stays", u".hidden"_s, u".hidden"_s},
        {"the parent folder", u".."_s, QString()},
        {"the folder itself", u"."_s, QString()},
        {"only blanks", u"   "_s, QString()},
        {"Unicode stays", u"Björk – Homogénic 東京"_s, u"Björk – Homogénic 東京"_s},
        {"a character outside the basic plane stays", u"Bird 🐦"_s, u"Bird 🐦"_s},
        {"a lone surrogate cannot be written", u"a"_s + QChar(0xD800) + u"b"_s, u"a_b"_s},
    };
    for (const NameCase &item : cases)
        EXPECT_EQ(SafeFolderName(item.text), item.expected) << item.what;
}

struct CutCase
{
    const char *what;
    QString text;
    qsizetype maxBytes;
    QString expected;
};

TEST(SafeFileName, CutsToUtf8BytesOnCharacterBoundaries)
{
    // aää is 1+2+2 bytes, so 4 bytes hold only aä. e with its combining accent takes 3 bytes, so a
    // cut at 3 drops both. The flag is two 4-byte symbols and needs 8 bytes after a, so it is left
    // out whole.
    const CutCase cases[] = {
        {"short text stays", u"abc"_s, 3, u"abc"_s},
        {"ASCII is cut at the byte", u"abcdef"_s, 4, u"abcd"_s},
        {"a two-byte letter is not halved", u"aää"_s, 4, u"aä"_s},
        {"a three-byte letter is not split", u"東京"_s, 5, u"東"_s},
        {"a surrogate pair is not split", u"x🐦"_s, 4, u"x"_s},
        {"an accent stays with its letter", u"ae\u0301"_s, 3, u"a"_s},
        {"a flag stays whole", u"a🇩🇪"_s, 8, u"a"_s},
    };
    for (const CutCase &item : cases)
        EXPECT_EQ(CutToUtf8Bytes(item.text, item.maxBytes), item.expected) << item.what;
}

TEST(SafeFileName, LongNamesFit255BytesWithTheirExtension)
{
    // A folder name gets all 255 bytes, while a file name gets 251 plus the 4 of .mp3.
    const QString ascii(300, u'a');
    EXPECT_EQ(SafeFolderName(ascii), QString(255, u'a'));
    EXPECT_EQ(SafeFileName(ascii, u".mp3"_s), QString(251, u'a') + u".mp3"_s);

    // 2 bytes a letter: 125 of them and ".mp3" are 254 bytes; a 126th would be 256.
    const QString umlauts(200, u'ü');
    const QString name = SafeFileName(umlauts, u".mp3"_s);
    EXPECT_EQ(name, QString(125, u'ü') + u".mp3"_s);
    EXPECT_LE(name.toUtf8().size(), MaxNameBytes);

    // A cut that ends in a blank or a dot loses it too.
    const QString cutAtDot = QString(250, u'x') + u" ...tail"_s;
    EXPECT_EQ(SafeFileName(cutAtDot, u".mp3"_s), QString(250, u'x') + u".mp3"_s);
}

TEST(SafeFileName, FileNameOfNothingIsEmpty)
{
    // A name that trims to nothing gets no extension either. The underscore that replaced ? stays
    // at the end, unlike a dot.
    EXPECT_EQ(SafeFileName(u"..."_s, u".mp3"_s), QString());
    EXPECT_EQ(SafeFileName(u"a:b?"_s, u".mp3"_s), u"a_b_.mp3"_s);
}

} // namespace
