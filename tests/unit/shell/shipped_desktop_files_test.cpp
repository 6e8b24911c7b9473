#include "desktop_file_check.h"
#include "shell/file_associations.h"
#include "support/temp_env.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace sonwick {
namespace {

const QString kData = QStringLiteral(SONWICK_SOURCE_DIR "/data");

TEST(ShippedDesktopFile, IsValidAndListsTheProgramForAudioFiles)
{
    const QString path = kData + QStringLiteral("/" SONWICK_APP_ID ".desktop");
    ASSERT_TRUE(QFileInfo(path).isFile());
    const auto entry = test::readDesktopEntry(path);
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Sonwick"));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("sonwick %F"));
    EXPECT_EQ(entry.value(QStringLiteral("Categories")), QStringLiteral("AudioVideo;Audio;"));
    // The icon is installed under the desktop ID, from the pictures in data/icons.
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QStringLiteral(SONWICK_APP_ID));
    for (const char *translated : {"Name[de]", "GenericName[de]", "Comment[de]"})
        EXPECT_FALSE(entry.value(QLatin1String(translated)).isEmpty()) << translated;
    const QStringList mimeTypes =
        entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    EXPECT_TRUE(mimeTypes.contains(QStringLiteral("audio/mpeg")));
    for (const QString &mime : mimeTypes)
        EXPECT_TRUE(mime.startsWith(QLatin1String("audio/"))) << mime.toStdString();
    // The installed entry offers the program for every audio type that
    // "Open with" names, the formats it decodes itself included.
    for (const QString &mime : associatedMimeTypes())
        EXPECT_TRUE(mimeTypes.contains(mime)) << mime.toStdString();
    for (const char *decoded : {"audio/flac", "audio/x-vorbis+ogg", "audio/x-opus+ogg", "audio/mp4"})
        EXPECT_TRUE(mimeTypes.contains(QLatin1String(decoded))) << decoded;
    if (!test::validatorAvailable())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    EXPECT_EQ(test::validateDesktopFile(path), QString());
}

TEST(ShippedIcon, PngIsASquarePictureLargeEnoughForLaunchers)
{
    // Read the PNG header by hand: the core tests link no image library.
    const QByteArray png = test::readFile(kData + QStringLiteral("/icons/sonwick.png"));
    ASSERT_GE(png.size(), 24);
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    auto bigEndian = [&](int offset) {
        return (quint32(quint8(png[offset])) << 24) | (quint32(quint8(png[offset + 1])) << 16) |
               (quint32(quint8(png[offset + 2])) << 8) | quint32(quint8(png[offset + 3]));
    };
    const quint32 width = bigEndian(16);
    const quint32 height = bigEndian(20);
    EXPECT_EQ(width, height);
    EXPECT_GE(width, 128u);
}

} // namespace
} // namespace sonwick
