/*
 * Tests how DesktopEntry builds the Exec line and escapes the values it writes into a desktop
 * file, and how it saves that file to disk. Each test fills an entry with setters, then reads the
 * stored text through value() or toText(), or reads the saved file back.
 */
#include "shell/desktop_entry.h"

#include "desktop_file_check.h"
#include "support/temp_env.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace sonwick {
namespace {

TEST(DesktopEntryExec, QuotesAndEscapesArgumentsAsDesktopFilesRequire)
{
    // Stored forms: the Exec quoting comes first, then the string escaping,
    // which doubles every backslash once more.
    struct Case
    {
        const char *argument;
        const char *stored;
    };
    // Trace for a"b: Exec quoting turns the quote into \" and wraps the path in quotes; string
    // escaping then doubles the backslash, giving \\". The characters ', ;, | and & only force the
    // quotes. A % is doubled to %% and does not add quotes.
    const Case cases[] = {
        {"/opt/sonwick/sonwick", "/opt/sonwick/sonwick"},
        {"/opt/my programs/sonwick", "\"/opt/my programs/sonwick\""},
        {"/opt/a\"b/sonwick", "\"/opt/a\\\\\"b/sonwick\""},
        {"/opt/$HOME/sonwick", "\"/opt/\\\\$HOME/sonwick\""},
        {"/opt/`id`/sonwick", "\"/opt/\\\\`id\\\\`/sonwick\""},
        {"/opt/a\\b/sonwick", "\"/opt/a\\\\\\\\b/sonwick\""},
        {"/opt/it's/sonwick", "\"/opt/it's/sonwick\""},
        {"/opt/a;b|c&d/sonwick", "\"/opt/a;b|c&d/sonwick\""},
        {"/opt/100%/sonwick", "/opt/100%%/sonwick"},
        {"/opt/tab\there", "\"/opt/tab\\there\""},
    };
    for (const Case &c : cases) {
        DesktopEntry entry;
        entry.setExec(QString::fromUtf8(c.argument));
        EXPECT_EQ(entry.value(QStringLiteral("Exec")), QString::fromUtf8(c.stored)) << c.argument;
    }
}

TEST(DesktopEntryExec, FieldCodesFollowTheProgramUnquoted)
{
    DesktopEntry entry;
    // Field codes are passed apart from the program so that they stay outside its quotes and still
    // expand.
    entry.setExec(QStringLiteral("/opt/my programs/sonwick"), {QStringLiteral("%f")});
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("\"/opt/my programs/sonwick\" %f"));
}

TEST(DesktopEntryValues, LineBreaksBackslashesAndOuterBlanksCannotBreakTheFile)
{
    DesktopEntry entry;
    entry.setString(QStringLiteral("Name"), QStringLiteral(" Open with\nSonwick\\1.0 "));
    entry.setList(QStringLiteral("Keywords"), {QStringLiteral("a;b"), QStringLiteral("c")});
    // Outer blanks become \s, a line break becomes \n and a backslash becomes \\, so the value
    // stays on one line with its spaces intact.
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("\\sOpen with\\nSonwick\\\\1.0\\s"));
    // A semicolon inside an item is escaped as \;, and every item, the last included, ends with ;.
    EXPECT_EQ(entry.value(QStringLiteral("Keywords")), QStringLiteral("a\\;b;c;"));
    // Exactly three line ends, so the embedded line break added no line.
    EXPECT_EQ(entry.toText().count(QLatin1Char('\n')), 3);
}

TEST(DesktopEntrySave, ReplacesTheFileAndMarksLaunchersExecutable)
{
    test::TempEnvironment env;
    const QString path = env.filePath(QStringLiteral("new folder/entry.desktop"));
    test::writeFile(path, "old content that must go\n");
    DesktopEntry entry;
    entry.setString(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setString(QStringLiteral("Name"), QStringLiteral("Sonwick 1.0"));
    entry.setExec(QStringLiteral("/opt/sonwick/sonwick"));

    // The write must replace the old content entirely, and passing true must set the executable
    // bit that launchers need.
    ASSERT_TRUE(entry.save(path, true));
    EXPECT_EQ(test::readFile(path), entry.toText().toUtf8());
    EXPECT_TRUE(QFileInfo(path).isExecutable());

    ASSERT_TRUE(entry.save(env.filePath(QStringLiteral("plain.desktop"))));
    EXPECT_FALSE(QFileInfo(env.filePath(QStringLiteral("plain.desktop"))).isExecutable());

    // A folder that cannot be made: the write fails and says so.
    test::writeFile(env.filePath(QStringLiteral("blocker")), "a file, not a folder");
    // "blocker" is a file, so the folder cannot be created; save must then return false.
    EXPECT_FALSE(entry.save(env.filePath(QStringLiteral("blocker/entry.desktop"))));
}

} // namespace
} // namespace sonwick
