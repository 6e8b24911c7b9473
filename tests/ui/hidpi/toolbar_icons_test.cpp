#include "ui/controls/graphics_ex.h"
#include "ui/icons/toolbar_icons.h"
#include "ui/main/main_window_fixture.h"

#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace sonwick::test {

namespace {

// This test program shows its windows on a screen at twice the scale; the
// setting must be made before the application object exists.
[[maybe_unused]] const bool twiceScaled = qputenv("QT_SCALE_FACTOR", "2");

// The 2 x 2 blocks of a picture twice the size whose four pixels differ: a
// 16-pixel bitmap blown up to 32 pixels has none.
int blocksWithDetail(const QImage &image)
{
    int count = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
                image.pixel(x + 1, y + 1) != first)
                ++count;
        }
    }
    return count;
}

const ToolbarIcon everyIcon[] = {ToolbarIcon::AddFiles,       ToolbarIcon::RemoveSelected,
                                 ToolbarIcon::LoadFileList,   ToolbarIcon::SaveFileList,
                                 ToolbarIcon::LoadPreset,     ToolbarIcon::SavePreset,
                                 ToolbarIcon::MinimizeToTray, ToolbarIcon::Program};

class ToolbarIconsTest : public ::testing::Test
{
protected:
    void SetUp() override { testApplication(); }
};

} // namespace

// At twice the pixel ratio every picture is drawn afresh with twice the
// pixels: it is not the 16-pixel picture blown up, and it keeps the same
// shapes (the small picture is what the large one looks like from afar).
TEST_F(ToolbarIconsTest, EveryIconIsDrawnAfreshAtTwiceThePixelRatio)
{
    for (const ToolbarIcon kind : everyIcon) {
        SCOPED_TRACE(int(kind));
        const QIcon icon = toolbarIcon(kind);
        const QPixmap normal = icon.pixmap(QSize(16, 16), 1.0);
        const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
        ASSERT_EQ(normal.size(), QSize(16, 16));
        ASSERT_EQ(sharp.size(), QSize(32, 32));
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);

        const QImage large = sharp.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage blownUp = normal.toImage()
                                   .convertToFormat(QImage::Format_ARGB32)
                                   .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_NE(large, blownUp);
        // Even the plainest picture (a page with lines) has its folded corner.
        EXPECT_GE(blocksWithDetail(large), 8);
        EXPECT_EQ(blocksWithDetail(blownUp), 0);

        // Scaled back down, the large picture is close to the small one.
        const QImage shrunk = large.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage small = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        int far = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QColor a = QColor::fromRgba(shrunk.pixel(x, y));
                const QColor b = QColor::fromRgba(small.pixel(x, y));
                if (std::abs(a.alpha() - b.alpha()) > 128)
                    ++far;
            }
        }
        EXPECT_LT(far, 16);
    }
}

// On a screen at twice the scale the icon buttons of the toolbar and the
// bottom bar show their pictures drawn with the screen's pixels (washed out
// while disabled), not a 16-pixel picture blown up.
TEST_F(MainWindowTest, IconButtonsAreSharpOnATwiceScaledScreen)
{
    window->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->devicePixelRatioF(), 2.0);
    ASSERT_FALSE(act("actRemoveSelected")->isEnabled());
    const struct
    {
        const char *button;
        ToolbarIcon icon;
    } buttons[] = {{"btnAddFiles", ToolbarIcon::AddFiles},
                   {"btnRemoveSelected", ToolbarIcon::RemoveSelected},
                   {"btnLoadFileList", ToolbarIcon::LoadFileList},
                   {"btnSaveFileList", ToolbarIcon::SaveFileList},
                   {"btnLoadPreset", ToolbarIcon::LoadPreset},
                   {"btnSavePreset", ToolbarIcon::SavePreset},
                   {"btnMinimizeToTray", ToolbarIcon::MinimizeToTray}};
    for (const auto &entry : buttons) {
        SCOPED_TRACE(entry.button);
        QWidget *button = control(entry.button);
        const QPixmap shot = button->grab();
        ASSERT_EQ(shot.devicePixelRatio(), 2.0);
        const QImage image = shot.toImage().convertToFormat(QImage::Format_ARGB32);
        // The glyph is centred: 16 x 16 window pixels, 32 x 32 screen pixels.
        const QPoint glyphAt = QPoint((button->width() - 16) / 2, (button->height() - 16) / 2) * 2;
        const QImage glyph = image.copy(QRect(glyphAt, QSize(32, 32)));

        QImage picture = drawnIcon(entry.icon, 32);
        if (!button->isEnabled())
            picture = washOutGlyph(picture);
        QImage expected(32, 32, QImage::Format_ARGB32);
        expected.fill(image.pixel(glyphAt - QPoint(2, 2))); // the button's fill, inside its border
        QPainter(&expected).drawImage(0, 0, picture);
        const auto differingPixels = [&glyph](const QImage &other) {
            int count = 0;
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const QRgb a = glyph.pixel(x, y);
                    const QRgb b = other.pixel(x, y);
                    if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))}) > 40)
                        ++count;
                }
            }
            return count;
        };
        EXPECT_LT(differingPixels(expected), 10);
        EXPECT_GT(blocksWithDetail(glyph), 8);
    }
}

// A disabled menu entry asks for the disabled picture: it is still drawn,
// paler than the normal one, never empty.
TEST_F(ToolbarIconsTest, DisabledPictureIsDrawnToo)
{
    const QIcon icon = toolbarIcon(ToolbarIcon::SaveFileList);
    const QImage normal = icon.pixmap(QSize(32, 32), 1.0, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage();
    ASSERT_EQ(disabled.size(), QSize(32, 32));
    int visible = 0;
    for (int y = 0; y < disabled.height(); ++y) {
        for (int x = 0; x < disabled.width(); ++x)
            visible += qAlpha(disabled.pixel(x, y)) > 0 ? 1 : 0;
    }
    EXPECT_GT(visible, 100);
    EXPECT_NE(disabled, normal);
}

} // namespace sonwick::test
