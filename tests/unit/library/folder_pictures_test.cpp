/*
 * Checks CopyFolderPictures, which copies picture files from a source folder into an output folder
 * and returns a PictureCopyResult of copied paths and failures. The cases show which names count,
 * and that a picture already in the output is not replaced. They also show that an output folder
 * that cannot be made yields one failure per picture, and that no output folder appears when there
 * is nothing to copy.
 */
#include "library/folder_pictures.h"
#include "support/qt_printers.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sonwick;
using namespace sonwick::test;
using namespace Qt::StringLiterals;

namespace {

// Hidden and system entries are listed too, so any leftover file in the output would show up.
// QDir::Name without IgnoreCase sorts capitals before small letters.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

TEST(FolderPictures, CopiesTheFoldersPicturesInAnyLetterCase)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"src"_s);
    // The output lies three levels below a folder that does not exist yet, so the whole path has
    // to be made.
    const QString output = dir.filePath(u"out/Artist/Album"_s);
    writeFile(source + u"/Cover.JPG"_s, "cover");
    writeFile(source + u"/folder.png"_s, "folder");
    writeFile(source + u"/FRONT.jpeg"_s, "front");
    writeFile(source + u"/back.jpg"_s, "back");
    writeFile(source + u"/cover.gif"_s, "gif");
    writeFile(source + u"/01.flac"_s, "flac");
    ASSERT_TRUE(QDir(source).mkdir(u"cover.png"_s)); // a folder is no picture

    // Of these files only Cover.JPG, folder.png and FRONT.jpeg are expected in the output.
    // back.jpg, the GIF, the FLAC and the folder named cover.png stay behind.
    const PictureCopyResult result = CopyFolderPictures(source, output);

    EXPECT_TRUE(result.failures.isEmpty()) << result.failures.join(u'\n').toStdString();
    // The copied list comes in name order regardless of letter case, while the listing below puts
    // FRONT before folder.
    EXPECT_EQ(result.copied,
              QStringList({output + u"/Cover.JPG"_s, output + u"/folder.png"_s, output + u"/FRONT.jpeg"_s}));
    EXPECT_EQ(entries(output), QStringList({u"Cover.JPG"_s, u"FRONT.jpeg"_s, u"folder.png"_s}));
    EXPECT_EQ(readFile(output + u"/Cover.JPG"_s), "cover");
    EXPECT_EQ(readFile(output + u"/folder.png"_s), "folder");
    // Readable by everyone, not private like a temporary file.
    EXPECT_TRUE(QFileInfo(output + u"/Cover.JPG"_s).permissions().testFlag(QFileDevice::ReadOther));
}

TEST(FolderPictures, NeverReplacesAPictureThatIsThere)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"src"_s);
    const QString output = dir.filePath(u"out"_s);
    writeFile(source + u"/cover.jpg"_s, "new cover");
    writeFile(source + u"/front.png"_s, "front");
    // COVER.jpg differs from the source's cover.jpg only in letter case, and that is enough to
    // keep the source picture out.
    writeFile(output + u"/COVER.jpg"_s, "the user's own cover");

    const PictureCopyResult first = CopyFolderPictures(source, output);
    EXPECT_EQ(first.copied, QStringList{output + u"/front.png"_s});
    EXPECT_EQ(readFile(output + u"/COVER.jpg"_s), "the user's own cover");
    EXPECT_FALSE(QFileInfo::exists(output + u"/cover.jpg"_s));

    // A second run finds everything in place and copies nothing.
    writeFile(source + u"/front.png"_s, "changed front");
    const PictureCopyResult second = CopyFolderPictures(source, output);
    EXPECT_TRUE(second.copied.isEmpty());
    EXPECT_TRUE(second.failures.isEmpty());
    EXPECT_EQ(readFile(output + u"/front.png"_s), "front");
    EXPECT_EQ(entries(output), QStringList({u"COVER.jpg"_s, u"front.png"_s}));
}

TEST(FolderPictures, AnOutputFolderThatCannotBeMadeIsReportedForEachPicture)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(u"src"_s);
    writeFile(source + u"/cover.jpg"_s, "cover");
    // A plain file where a folder must go makes the output folder impossible to create.
    writeFile(dir.filePath(u"file"_s), "in the way");

    const PictureCopyResult result = CopyFolderPictures(source, dir.filePath(u"file/out"_s));
    EXPECT_TRUE(result.copied.isEmpty());
    ASSERT_EQ(result.failures.size(), 1);
    // A failure begins with the source picture's path and ": ", and further text follows.
    EXPECT_TRUE(result.failures[0].startsWith(source + u"/cover.jpg: "_s))
        << result.failures[0].toStdString();

    // A folder without pictures makes no output folder at all.
    const PictureCopyResult none = CopyFolderPictures(dir.filePath(u"src2"_s), dir.filePath(u"out2"_s));
    EXPECT_TRUE(none.copied.isEmpty() && none.failures.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"out2"_s)));
}

} // namespace
