#include "desktop_file_check.h"
#include "support/temp_env.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace sonwick {
namespace {

const QString kData = QStringLiteral(SONWICK_SOURCE_DIR "/data");

TEST(ShippedDesktopFile, IsValidAndNamesTheProgramAndItsIcon)
{
    const QString path = kData + QStringLiteral("/sonwick.desktop");
    ASSERT_TRUE(QFileInfo(path).isFile());
    const auto entry = test::readDesktopEntry(path);
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Sonwick 1.0"));
    EXPECT_TRUE(entry.value(QStringLiteral("Exec")).startsWith(QLatin1String("sonwick ")));
    // The icon name must match the picture shipped for installing into an icon theme.
    const QString icon = entry.value(QStringLiteral("Icon"));
    EXPECT_TRUE(QFileInfo(kData + QStringLiteral("/icons/") + icon + QStringLiteral(".svg")).isFile());
    EXPECT_TRUE(QFileInfo(kData + QStringLiteral("/icons/") + icon + QStringLiteral(".png")).isFile());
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
