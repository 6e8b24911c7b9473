/*
 * Tests ProfileFile, an INI-style settings file built from text with fromText or loaded from a
 * path, read by section and key, changed in place and written back with save, along with the
 * helpers parseProfileInteger and holdsBinaryCharacters. The reading tests fix how names match,
 * how values are trimmed and unquoted, how long or binary input is bounded and which encodings are
 * recognised. The writing tests check that unrelated lines survive and that every value reads back
 * exactly. They also check that names no line can hold are refused and that a failed save keeps
 * the old file and fills errorString.
 */
#include "platform/profile_file.h"
#include "support/full_disk.h"
#include "support/temp_env.h"
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using sonwick::parseProfileInteger;
using sonwick::ProfileFile;

namespace {

// Lets tests give INI text as narrow literals; it decodes them as UTF-8, so no encoding detection
// takes place, unlike a file loaded from a path.
ProfileFile fromUtf8(const char *text)
{
    return ProfileFile::fromText(QString::fromUtf8(text));
}

} // namespace

// Both 0x and $ prefixes are read as hex, and hex wraps into 32 bits, so $FFFFFFFF gives -1.
// Decimal text beyond the int range, such as 99999999999, is refused instead. Surrounding blanks
// and a leading sign are accepted, while trailing junk, a bare prefix or a fraction gives no
// value.
TEST(ProfileInteger, AcceptsDecimalAndBothHexForms)
{
    struct Case
    {
        const char *text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"42", 42},
        {" -50 ", -50},
        {"+7", 7},
        {"0x20", 32},
        {"0X1f", 31},
        {"$FF", 255},
        {"$FFFFFFFF", -1},
        {"0", 0},
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"12abc", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    // The text is streamed into the failure message so a broken case names itself.
    for (const Case &c : cases)
        EXPECT_EQ(parseProfileInteger(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Section and key names match without regard to case, and a repeated key or repeated section
// header is ignored after its first appearance.
TEST(ProfileFileRead, NamesIgnoreCaseAndFirstDuplicateWins)
{
    const ProfileFile ini = fromUtf8("[Main]\nKey=first\nkey=second\n[MAIN]\nOther=x\n[other]\nKey=z\n");
    EXPECT_EQ(ini.readString(QStringLiteral("main"), QStringLiteral("KEY")), QStringLiteral("first"));
    // The second [MAIN] section is shadowed by the first.
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Main"), QStringLiteral("Other")));
    // Each section is listed once, spelt as in its first header.
    EXPECT_EQ(ini.sectionNames(), (QStringList{QStringLiteral("Main"), QStringLiteral("other")}));
}

// Blanks around the value are trimmed first and then one pair of matching quotes is removed, so
// blanks inside the quotes stay, as b shows.
TEST(ProfileFileRead, ValuesAreTrimmedAndLoseOnePairOfMatchingQuotes)
{
    const ProfileFile ini = fromUtf8("[s]\n"
                                     "a =  spaced  \n"
                                     "b=\"quoted \"\n"
                                     "c='single'\n"
                                     "d=\"one side\n"
                                     "e=\"mixed'\n"
                                     "f=\"\"twice\"\"\n"
                                     "g=x=y\n"
                                     "h=\n");
    const QString s = QStringLiteral("s");
    EXPECT_EQ(ini.readString(s, QStringLiteral("a")), QStringLiteral("spaced"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("b")), QStringLiteral("quoted "));
    EXPECT_EQ(ini.readString(s, QStringLiteral("c")), QStringLiteral("single"));
    // An unpaired or mixed quote is kept as it is, and f loses only its outer pair.
    EXPECT_EQ(ini.readString(s, QStringLiteral("d")), QStringLiteral("\"one side"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("e")), QStringLiteral("\"mixed'"));
    EXPECT_EQ(ini.readString(s, QStringLiteral("f")), QStringLiteral("\"twice\""));
    // Only the first = separates key from value.
    EXPECT_EQ(ini.readString(s, QStringLiteral("g")), QStringLiteral("x=y"));
    EXPECT_TRUE(ini.hasKey(s, QStringLiteral("h")));
    // A key with an empty value exists, so the default is not used and an empty string comes back.
    EXPECT_EQ(ini.readString(s, QStringLiteral("h"), QStringLiteral("default")), QString());
    EXPECT_EQ(ini.readString(s, QStringLiteral("missing"), QStringLiteral("default")),
              QStringLiteral("default"));
}

// A line before any section header belongs to no section and is dropped.
TEST(ProfileFileRead, LongValuesAreCutAndGarbageDoesNotCrash)
{
    const QString longValue(1'000'000, QLatin1Char('v'));
    const ProfileFile ini =
        ProfileFile::fromText(QStringLiteral("orphan=1\n[s]\nk=") + longValue + QStringLiteral("\n"));
    // A one-million-character value comes back cut to MaxValueLength.
    EXPECT_EQ(ini.readString(QStringLiteral("s"), QStringLiteral("k")).size(), ProfileFile::MaxValueLength);
    EXPECT_FALSE(ini.hasKey(QString(), QStringLiteral("orphan")));

    // Fills 4096 bytes that are not text; loading them must not crash, and lookups fall back to
    // their defaults.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 7919) % 256));
    QTemporaryDir dir;
    sonwick::test::writeFile(dir.filePath(QStringLiteral("g.ini")), garbage);
    const ProfileFile binary(dir.filePath(QStringLiteral("g.ini")));
    EXPECT_EQ(binary.readInteger(QStringLiteral("s"), QStringLiteral("k"), 5), 5);
}

// readBool takes any nonzero integer as true and 0 as false. Text such as yes is no integer, so
// the caller's default comes back, as the two reads of yes show.
TEST(ProfileFileRead, TypedReadsFallBackOnUnusableValues)
{
    const ProfileFile ini = fromUtf8("[s]\nyes=yes\ntwo=2\nzero=0\nhex=0x10\n");
    const QString s = QStringLiteral("s");
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("yes"), true));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("yes"), false));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("two"), false));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("zero"), true));
    // readInteger accepts the same hex forms as parseProfileInteger.
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("hex"), 0), 16);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("none"), -3), -3);
}

// A file from disk may mix CRLF and bare CR line ends and may end without a newline; c follows a
// lone CR and has no newline after it.
TEST(ProfileFileRead, LineEndsAndEncodings)
{
    QTemporaryDir dir;
    const QString crlf = dir.filePath(QStringLiteral("crlf.ini"));
    sonwick::test::writeFile(crlf, "[s]\r\na=1\r\nb=2\rc=3");
    const ProfileFile mixed(crlf);
    EXPECT_EQ(mixed.readInteger(QStringLiteral("s"), QStringLiteral("b"), 0), 2);
    EXPECT_EQ(mixed.readInteger(QStringLiteral("s"), QStringLiteral("c"), 0), 3);

    const QString latin = dir.filePath(QStringLiteral("latin.ini"));
    // Bytes that are not valid UTF-8 are read as Latin-1 instead of being rejected.
    sonwick::test::writeFile(latin, "[s]\nname=Gr\xfc\xdf"
                                    "e\n");
    EXPECT_EQ(ProfileFile(latin).readString(QStringLiteral("s"), QStringLiteral("name")),
              QStringLiteral("Grüße"));

    const QString utf8 = dir.filePath(QStringLiteral("utf8.ini"));
    // A leading UTF-8 byte-order mark is dropped before parsing, so the [s] header is still found.
    sonwick::test::writeFile(utf8, "\xef\xbb\xbf[s]\nname=\xd0\x94\xd0\xbc\n");
    EXPECT_EQ(ProfileFile(utf8).readString(QStringLiteral("s"), QStringLiteral("name")),
              QStringLiteral("Дм"));
}

// An editor's byte-order mark names the encoding: settings saved as UTF-16
// keep every value instead of reading as one unreadable line.
TEST(ProfileFileRead, AByteOrderMarkNamesTheEncoding)
{
    // The CRLF line ends here check that save writes plain LF, as the expected bytes at the end of
    // the loop show.
    const QString text = QStringLiteral("[MAIN]\r\nName=Grüße ♫ Дм\r\n");
    // Encodes the text in the given encoding with a byte-order mark in front.
    const auto encoded = [&text](QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(text));
    };
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString name;
    } cases[] = {
        {"UTF-8 with a mark", encoded(QStringConverter::Utf8), QStringLiteral("Grüße ♫ Дм")},
        {"UTF-16 little-endian", encoded(QStringConverter::Utf16LE), QStringLiteral("Grüße ♫ Дм")},
        {"UTF-16 big-endian", encoded(QStringConverter::Utf16BE), QStringLiteral("Grüße ♫ Дм")},
        // A mark before bytes that are no UTF-8: the rest as older programs wrote it.
        {"UTF-8 mark before Latin-1",
         QByteArray("\xEF\xBB\xBF[MAIN]\nName=Gr\xFC\xDF"
                    "e\n"),
         QStringLiteral("Grüße")},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses one path, overwriting the file each time.
        const QString path = dir.filePath(QStringLiteral("marked.ini"));
        sonwick::test::writeFile(path, c.bytes);
        ProfileFile ini(path);
        // None of these marked files may be taken for binary, whatever encoding follows the mark.
        EXPECT_FALSE(ini.holdsBinary());
        EXPECT_EQ(ini.sectionNames(), QStringList{QStringLiteral("MAIN")});
        EXPECT_EQ(ini.readString(QStringLiteral("MAIN"), QStringLiteral("Name")), c.name);
        // Written back as UTF-8 without a mark.
        ini.writeString(QStringLiteral("MAIN"), QStringLiteral("Other"), QStringLiteral("x"));
        ASSERT_TRUE(ini.save()) << qPrintable(ini.errorString());
        // The expected bytes also show that the CRLF ends become LF and that the new key follows
        // Name in its section.
        EXPECT_EQ(sonwick::test::readFile(path),
                  QStringLiteral("[MAIN]\nName=%1\nOther=x\n").arg(c.name).toUtf8());
    }

    // All 256 byte values, control characters included, make the file count as binary.
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary += char(i);
    const QString path = dir.filePath(QStringLiteral("binary.ini"));
    sonwick::test::writeFile(path, binary);
    EXPECT_TRUE(ProfileFile(path).holdsBinary());
    // Tabs, page breaks and a DOS end-of-file mark are text.
    EXPECT_FALSE(sonwick::holdsBinaryCharacters(QStringLiteral("[A]\n\tx=1\f\r\n\x1a")));
}

// Because keys match case-insensitively, writing a/y replaces the value of Y=2 while keeping the
// line's own spelling Y. A new key goes after its section's last key and before the blank line,
// and the missing section C is appended at the end. Comments, blank lines and order stay,
// writeBool stores 1 and writeInteger stores decimal text.
TEST(ProfileFileWrite, UpdatesInPlaceAndKeepsEverythingElse)
{
    ProfileFile ini = fromUtf8("; comment\n[A]\nx=1\n; inside\nY=2\n\n[B]\nz=3\n");
    ini.writeString(QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("20"));
    ini.writeString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("n"));
    ini.writeInteger(QStringLiteral("C"), QStringLiteral("c"), -4);
    ini.writeBool(QStringLiteral("B"), QStringLiteral("flag"), true);
    EXPECT_EQ(ini.toText(),
              QStringLiteral("; comment\n[A]\nx=1\n; inside\nY=20\nnew=n\n\n[B]\nz=3\nflag=1\n[C]\nc=-4\n"));
}

// existed() is false for a path with no file, and save creates the file. The non-ASCII value is
// stored as raw UTF-8 bytes and is found again through names in other case.
TEST(ProfileFileWrite, MissingFileIsCreatedAndSavedAtomically)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    ProfileFile ini(path);
    EXPECT_FALSE(ini.existed());
    ini.writeString(QStringLiteral("MAIN"), QStringLiteral("Name"), QStringLiteral("Дмитрий"));
    ASSERT_TRUE(ini.save()) << qPrintable(ini.errorString());
    EXPECT_EQ(sonwick::test::readFile(path),
              QByteArray("[MAIN]\nName=\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9\n"));
    EXPECT_EQ(ProfileFile(path).readString(QStringLiteral("main"), QStringLiteral("name")),
              QStringLiteral("Дмитрий"));
}

// Taking write permission off the folder must make save fail while the existing file stays as it
// was.
TEST(ProfileFileWrite, FailedSaveLeavesTheOldFileAndReportsIt)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/s.ini");
    sonwick::test::writeFile(path, "[s]\nk=old\n");
    ProfileFile ini(path);
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("new"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = ini.save();
    // Permissions are restored before any check, so QTemporaryDir can still remove the folder when
    // an expectation fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The skip comes after the restore, so the folder is writable again either way.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root can write into read-only folders";
    EXPECT_FALSE(saved);
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_EQ(sonwick::test::readFile(path), QByteArray("[s]\nk=old\n"));
}

// save does not create missing parent folders; it fails and fills errorString.
TEST(ProfileFileWrite, SaveIntoAFolderThatIsMissingFails)
{
    QTemporaryDir dir;
    ProfileFile ini(dir.filePath(QStringLiteral("no/such/folder/s.ini")));
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_FALSE(ini.save());
    EXPECT_FALSE(ini.errorString().isEmpty());
}

// Whatever a user can type or a path can hold comes back exactly as written,
// through the text and through a saved file, without touching other keys.
TEST(ProfileFileWrite, EveryValueIsReadBackExactly)
{
    // Values of exactly MaxValueLength and beyond it must also come back whole, even though an
    // over-long plain line is cut on reading.
    const QString longValue = QString(ProfileFile::MaxValueLength, QLatin1Char('x'));
    // Mixes values that look like INI syntax (newlines followed by key or section lines, =, ;)
    // with quotes the reader would strip and blanks it would trim. Also included are backslashes
    // that look like escapes, control characters, a NUL, a lone surrogate and an empty string.
    const QString values[] = {
        QStringLiteral("\"quoted\""),
        QStringLiteral("\"--tt\" \"My Song\""),
        QStringLiteral("'single'"),
        QStringLiteral("\"\""),
        QStringLiteral("\""),
        QStringLiteral("\"one side"),
        QStringLiteral("  leading"),
        QStringLiteral("trailing  "),
        QStringLiteral(" \" both \" "),
        QStringLiteral("\ttab\t"),
        QStringLiteral("trailing no-break\u00a0"),
        QStringLiteral("/music/new\nchDeleteInput=1"),
        QStringLiteral("cr\rlf\r\n[MAIN]\n"),
        QStringLiteral("\n"),
        QStringLiteral("="),
        QStringLiteral("key=value"),
        QStringLiteral(";not a comment"),
        QStringLiteral("[SECTION]"),
        QStringLiteral("C:\\new\\table\\"),
        QStringLiteral("\\\\server\\share\\u0041\\n"),
        QStringLiteral("multi\nline with C:\\new and \\u0041\\"),
        QStringLiteral("Дмитрий Шостакович / 日本語 / 🎵"),
        QStringLiteral("\u0001starts with a control"),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("inside"),
        QString(QChar(0xD83C)) + QStringLiteral(" half a pair"),
        QString(),
        longValue,
        longValue + QStringLiteral("y"),
        QStringLiteral("\"") + longValue + QStringLiteral("\""),
        QString(70'000, QLatin1Char('z')) + QStringLiteral("\nend "),
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.ini"));
    const QString section = QStringLiteral("EXPERT_ADVANCED");
    const QString key = QStringLiteral("UserParams");
    // Each value starts from a fresh file, so a bad write cannot carry into the next case.
    for (const QString &value : values) {
        // Only the first 40 characters go into failure messages, which keeps the long values
        // readable.
        const QString shown = value.left(40);
        sonwick::test::writeFile(path, "[EXPERT_ADVANCED]\nUserParams=old\nISO=1\n[MAIN]\nchDeleteInput=0\n");
        ProfileFile ini(path);
        ASSERT_TRUE(ini.writeString(section, key, value));
        EXPECT_EQ(ini.readString(section, key), value) << qPrintable(shown);
        // Passing through toText and fromText checks the text form on its own, apart from any
        // save.
        EXPECT_EQ(ProfileFile::fromText(ini.toText()).readString(section, key), value) << qPrintable(shown);
        ASSERT_TRUE(ini.save()) << qPrintable(ini.errorString());

        const ProfileFile reread(path);
        EXPECT_EQ(reread.readString(section, key), value) << qPrintable(shown);
        // The exact key lists prove that no value spilled into extra keys or disturbed ISO or the
        // MAIN section.
        EXPECT_EQ(reread.keyNames(section), (QStringList{key, QStringLiteral("ISO")})) << qPrintable(shown);
        EXPECT_EQ(reread.keyNames(QStringLiteral("MAIN")), QStringList{QStringLiteral("chDeleteInput")});
        EXPECT_EQ(reread.readString(QStringLiteral("MAIN"), QStringLiteral("chDeleteInput")),
                  QStringLiteral("0"));
    }
}

// Values the plain rules keep are written as they stand; the others in the
// fewest changes that bring them back, so hand edits stay easy.
TEST(ProfileFileWrite, ValuesAreWrittenPlainWherePossible)
{
    struct Case
    {
        QString value;
        QString line;
    };
    const Case cases[] = {
        {QStringLiteral("--abr 128"), QStringLiteral("k=--abr 128")},
        {QStringLiteral("C:\\new\\u0041"), QStringLiteral("k=C:\\new\\u0041")},
        {QStringLiteral("\"quoted\""), QStringLiteral("k=\"\"quoted\"\"")},
        {QStringLiteral(" blank "), QStringLiteral("k=\" blank \"")},
        {QStringLiteral("a\nb\\c "), QStringLiteral("k=\u0001a\\nb\\\\c\\u0020")},
    };
    for (const Case &c : cases) {
        ProfileFile ini;
        ini.writeString(QStringLiteral("s"), QStringLiteral("k"), c.value);
        EXPECT_EQ(ini.toText(), QStringLiteral("[s]\n") + c.line + QStringLiteral("\n"))
            << qPrintable(c.value);
    }
}

// A name no line can hold is refused, and the save then fails naming it,
// leaving the file as it was.
TEST(ProfileFileWrite, NamesThatCannotBeStoredAreRefused)
{
    // Refused keys hold =, start with ; or [ or a blank, contain a newline or are empty; refused
    // sections hold ] or a newline.
    const std::pair<QString, QString> names[] = {
        {QStringLiteral("s"), QStringLiteral("a=b")},
        {QStringLiteral("s"), QStringLiteral(";key")},
        {QStringLiteral("s"), QStringLiteral("[key]")},
        {QStringLiteral("s"), QStringLiteral(" key")},
        {QStringLiteral("s"), QString()},
        {QStringLiteral("s"), QStringLiteral("a\nb")},
        {QStringLiteral("a]b"), QStringLiteral("key")},
        {QStringLiteral("s\n"), QStringLiteral("key")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.ini"));
    for (const auto &[section, key] : names) {
        sonwick::test::writeFile(path, "[s]\nk=old\n");
        ProfileFile ini(path);
        // A good write first gives the file a pending change, so the failed save shows that not
        // even that change reaches the disk.
        EXPECT_TRUE(ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("new")));
        EXPECT_FALSE(ini.writeString(section, key, QStringLiteral("v"))) << qPrintable(section + u'/' + key);
        EXPECT_FALSE(ini.save());
        // The reason must name the refused key; for the two bad section names the key is the plain
        // word key.
        EXPECT_TRUE(ini.errorString().contains(key)) << qPrintable(ini.errorString());
        EXPECT_EQ(sonwick::test::readFile(path), QByteArray("[s]\nk=old\n"));
    }
}

// The settings of the last session on a full disk: the save fails with the
// reason and the old file keeps every byte.
TEST(ProfileFileWrite, AFullDiskKeepsTheOldFile)
{
    // FullDisk gives a folder whose disk is made full while the function passed to runWhileFull
    // runs, and hands back that function's text.
    sonwick::test::FullDisk disk;
    const QString path = disk.filePath(QStringLiteral("__Last.ini"));
    const QByteArray old = "[GENERAL]\nMode=Expert\nCLParams=Decoding\n";
    sonwick::test::writeFile(path, old);
    const QString error = disk.runWhileFull([&] {
        ProfileFile ini(path);
        ini.writeString(QStringLiteral("GENERAL"), QStringLiteral("Mode"), QStringLiteral("Simple"));
        // The 5000-character value makes the new contents longer than the old file.
        ini.writeString(QStringLiteral("SIMPLE"), QStringLiteral("Target"), QString(5000, QLatin1Char('q')));
        return ini.save() ? QStringLiteral("saved") : ini.errorString();
    });
    // The reason reported depends on how FullDisk limits space: on tmpfs no space is left,
    // otherwise the file size limit is reached.
    EXPECT_EQ(error,
              disk.isTmpfs() ? QStringLiteral("No space left on device") : QStringLiteral("File too large"));
    EXPECT_EQ(sonwick::test::readFile(path), old);
}
