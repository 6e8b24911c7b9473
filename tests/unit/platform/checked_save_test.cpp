#include "platform/checked_save.h"
#include "support/full_disk.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sonwick::test {

namespace {

QStringList folderEntries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

TEST(CheckedSave, WritesTheWholeContentAndCanMakeItExecutable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.sh"));
    writeFile(path, "old");
    const QByteArray bytes(100'000, 'x');
    const SaveResult result = saveFileChecked(path, bytes, true);
    ASSERT_TRUE(result) << qPrintable(result.message());
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_TRUE(QFile::permissions(path) & QFile::ExeOwner);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("out.sh")});

    const SaveResult appended = appendToFileChecked(path, "tail");
    ASSERT_TRUE(appended) << qPrintable(appended.message());
    EXPECT_EQ(readFile(path), bytes + "tail");
}

// A full disk must never leave an empty or cut file: the old file stays as
// it was, nothing else is left in the folder, and the reason is given. Small
// contents are the case a buffered writer only finds out at the flush.
TEST(CheckedSave, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    for (const qsizetype size : {qsizetype(10), qsizetype(70'000)}) {
        FullDisk disk;
        const QString path = disk.filePath(QStringLiteral("__Last.ini"));
        const QString appended = disk.filePath(QStringLiteral("Errors.log"));
        const QString created = disk.filePath(QStringLiteral("new.log"));
        writeFile(path, "[GENERAL]\nMode=Expert\n");
        writeFile(appended, "old entry\n");
        const QByteArray bytes(size, 'n');
        // More than the slack of the last block an existing file may own.
        const QByteArray entry(8192, 'e');

        const QString messages = disk.runWhileFull([&] {
            return saveFileChecked(path, bytes).message() + u'\n' +
                   appendToFileChecked(appended, entry).message() + u'\n' +
                   appendToFileChecked(created, entry).message() + u'\n' +
                   (saveFileChecked(path, bytes) ? QStringLiteral("saved") : QStringLiteral("refused"));
        });

        const QStringList lines = messages.split(u'\n');
        ASSERT_EQ(lines.size(), 4) << qPrintable(messages);
        const QString reason =
            disk.isTmpfs() ? QStringLiteral("No space left on device") : QStringLiteral("File too large");
        EXPECT_EQ(lines[0], QStringLiteral("Cannot write \"%1\": %2").arg(path, reason));
        EXPECT_EQ(lines[1], QStringLiteral("Cannot write \"%1\": %2").arg(appended, reason));
        EXPECT_EQ(lines[2], QStringLiteral("Cannot write \"%1\": %2").arg(created, reason));
        EXPECT_EQ(lines[3], QStringLiteral("refused"));
        EXPECT_EQ(readFile(path), QByteArray("[GENERAL]\nMode=Expert\n")) << size;
        EXPECT_EQ(readFile(appended), QByteArray("old entry\n")) << size;
        EXPECT_FALSE(QFile::exists(created)) << size;
        QStringList left = folderEntries(disk.folder());
        left.removeAll(QStringLiteral(".filler"));
        EXPECT_EQ(left, (QStringList{QStringLiteral("Errors.log"), QStringLiteral("__Last.ini")})) << size;
    }
}

TEST(CheckedSave, AFolderThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("file")), "x");
    // A regular file where a folder should be: fails for root too.
    const QString path = dir.filePath(QStringLiteral("file/out.lst"));
    const SaveResult saved = saveFileChecked(path, "data");
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.path, path);
    EXPECT_FALSE(saved.reason.isEmpty());
    EXPECT_FALSE(appendToFileChecked(path, "data"));
}

} // namespace sonwick::test
