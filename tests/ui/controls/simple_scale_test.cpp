/*
 * Tests the labels drawn above the bitrate and quality sliders, and the tick slider under them.
 * simpleScaleLabelLeft gives a label's x from value, box width and text width. layoutSimpleScale
 * builds the ordered labels, with bold and colour, using that position. TSimpleScale is rendered
 * on a coloured panel and checked for red and green ends. TTickSlider's tick positions are
 * compared with its handle.
 */
#include "ui/controls/simple_scale.h"
#include "ui/controls/system_colors.h"
#include "ui/controls/tick_slider.h"
#include "widget_test_support.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace sonwick {
namespace {

TEST(SimpleScalePositions, LabelsOfBothScalesForAGivenWidth)
{
    struct Case
    {
        SimpleScaleKind kind;
        int value;
        int boxWidth;
        int textWidth;
        int left;
    };
    // Worked values: bitrate 192 on 328 is 192 * 312 / 312 - 20 / 2 + 2 = 184. Bitrate 320
    // subtracts the whole width, 320 - 9 - 9 + 2 = 304. Quality 50 on 188 is 40 * 172 / 90 = 76,
    // then - 6 + 8 = 78. Quality 10 is 0 - 6 + 8 + 4 = 6.
    const Case cases[] = {
        // Bitrate: n * (W - 16) / 312 - w / 2 + 2.
        {SimpleScaleKind::Bitrate, 8, 328, 7, 7},
        {SimpleScaleKind::Bitrate, 192, 328, 20, 184},
        {SimpleScaleKind::Bitrate, 160, 249, 19, 112}, // 119.99 truncates to 119
        {SimpleScaleKind::Bitrate, 320, 328, 19, 304}, // ends at its mark: w / 2 twice
        {SimpleScaleKind::Bitrate, 320, 0, 19, -32},   // -16.4 truncates toward zero
        // Quality: (n - 10) * (W - 16) / 90 - w / 2 + 8, and 4 more for "10".
        {SimpleScaleKind::Quality, 10, 188, 12, 6},
        {SimpleScaleKind::Quality, 50, 188, 12, 78},
        {SimpleScaleKind::Quality, 100, 188, 18, 171},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(simpleScaleLabelLeft(c.kind, c.value, c.boxWidth, c.textWidth), c.left)
            << (c.kind == SimpleScaleKind::Bitrate ? "bitrate " : "quality ") << c.value << " on "
            << c.boxWidth;
    }
}

TEST(SimpleScaleLabels, OrderStyleAndColoursFollowTheTarget)
{
    // Joins the texts with spaces and marks bold labels with '*', so order and style are checked
    // in one string.
    const auto texts = [](const QList<PlacedScaleLabel> &labels) {
        QStringList list;
        for (const PlacedScaleLabel &label : labels)
            list.append(label.bold ? label.text + QLatin1Char('*') : label.text);
        return list.join(QLatin1Char(' '));
    };
    const QFont font = simpleScaleFont();
    const QList<PlacedScaleLabel> bitrate = layoutSimpleScale(SimpleScaleKind::Bitrate, true, 330, font);
    // The multiples of 64 plus 8 come first, then the labels in between. Only the target value,
    // 192, is bold.
    EXPECT_EQ(texts(bitrate), QStringLiteral("8 64 128 192* 256 320 32 96 160 224"));
    const QList<PlacedScaleLabel> quality = layoutSimpleScale(SimpleScaleKind::Quality, true, 200, font);
    EXPECT_EQ(texts(quality), QStringLiteral("10 50 80* 100"));

    // The target's scale has a dark red low end and a green high end.
    EXPECT_EQ(bitrate.first().color, QColor(128, 0, 0));
    // Index 5 is 320, the last of the first group. Index 1, 64, is neither end and uses the normal
    // window text colour.
    EXPECT_EQ(bitrate[5].color, QColor(0, 128, 0));
    EXPECT_EQ(bitrate[1].color, windowTextColor());
    EXPECT_EQ(quality.first().color, QColor(128, 0, 0));
    EXPECT_EQ(quality.last().color, QColor(0, 128, 0));
    // The other scale is all in the inactive colour.
    for (const PlacedScaleLabel &label : layoutSimpleScale(SimpleScaleKind::Bitrate, false, 330, font))
        EXPECT_EQ(label.color, inactiveCaptionColor()) << label.text.toStdString();

    // Labels are kept whole inside the box, however wide the font.
    QFont wide = font;
    // A 40-pixel font is too wide for the formula's positions, so labels must be clamped into
    // 0..200.
    wide.setPixelSize(40);
    for (const SimpleScaleKind kind : {SimpleScaleKind::Bitrate, SimpleScaleKind::Quality}) {
        for (const PlacedScaleLabel &label : layoutSimpleScale(kind, true, 200, wide)) {
            QFont measured = wide;
            measured.setBold(label.bold);
            const int width = QFontMetrics(measured).horizontalAdvance(label.text);
            EXPECT_GE(label.left, 0) << label.text.toStdString();
            EXPECT_LE(label.left + width, 200) << label.text.toStdString();
        }
    }

    // Positions come from each label's own text width, bold measured bold.
    QFont bold = font;
    bold.setBold(true);
    // Index 3 is 192. Its position must use the width measured in bold, since it is drawn bold.
    EXPECT_EQ(bitrate[3].left,
              simpleScaleLabelLeft(SimpleScaleKind::Bitrate, 192, 330,
                                   QFontMetrics(bold).horizontalAdvance(QStringLiteral("192"))));
}

// A channel must lead both others by more than 40, so greys and antialiased edges do not count.
bool isReddish(QColor c)
{
    return c.red() > c.green() + 40 && c.red() > c.blue() + 40;
}

bool isGreenish(QColor c)
{
    return c.green() > c.red() + 40 && c.green() > c.blue() + 40;
}

TEST(SimpleScaleDrawing, ColouredEndsOnlyWhileTheSliderIsTheTarget)
{
    QWidget panel;
    panel.setAutoFillBackground(true);
    QPalette colors = panel.palette();
    colors.setColor(QPalette::Window, QColor(230, 230, 230));
    panel.setPalette(colors);
    TSimpleScale scale(SimpleScaleKind::Bitrate, &panel);
    scale.resize(336, scale.height());
    // The scale sets its own height to one line of its font plus 2.
    EXPECT_EQ(scale.height(), QFontMetrics(scale.font()).height() + 2);

    const QImage active = test::grabImage(scale);
    test::saveShot(active, QStringLiteral("scale-bitrate-active"));
    // The scale does not paint over the panel, so the panel's colour shows between labels.
    EXPECT_EQ(test::pixelAt(active, 200, 0).name(), QColor(230, 230, 230).name())
        << "panel colour as background";
    // The red low end lies in the leftmost 30 columns and the green high end in the rightmost 36.
    EXPECT_GT(test::countPixels(active, QRect(0, 0, 30, scale.height()), isReddish), 0);
    EXPECT_GT(test::countPixels(active, QRect(300, 0, 36, scale.height()), isGreenish), 0);

    // As a non-target the scale uses only the inactive caption colour, so no pixel may be red or
    // green.
    scale.setTargetActive(false);
    const QImage inactive = test::grabImage(scale);
    test::saveShot(inactive, QStringLiteral("scale-bitrate-inactive"));
    EXPECT_EQ(test::countPixels(inactive, inactive.rect(), isReddish), 0);
    EXPECT_EQ(test::countPixels(inactive, inactive.rect(), isGreenish), 0);
}

TEST(TickSlider, BitrateTicksSitWhereTheHandleStands)
{
    TTickSlider slider;
    setUpSimpleBitrateSlider(slider);
    slider.resize(336, 30);
    EXPECT_EQ(slider.minimum(), 8);
    EXPECT_EQ(slider.maximum(), 320);
    EXPECT_EQ(slider.singleStep(), 1);
    EXPECT_EQ(slider.pageStep(), 1);
    // Ticks fall at the multiples of 16 from 16 to 320, which is 320 / 16 = 20 of them. The
    // minimum 8 gets none.
    EXPECT_EQ(slider.tickValues().size(), 20);
    EXPECT_EQ(slider.tickValues().first(), 16);
    EXPECT_EQ(slider.tickValues().last(), 320);

    for (const int value : {16, 192, 320}) {
        slider.setValue(value);
        // Ticks are placed from the style's handle geometry, so they stay within a pixel of the
        // handle's centre.
        EXPECT_NEAR(slider.tickX(value), slider.handleRect().center().x(), 1) << value;
    }

    slider.setValue(200);
    const QImage image = test::grabImage(slider);
    test::saveShot(image, QStringLiteral("slider-bitrate"));
    const auto dark = [](QColor c) { return c.lightness() < 100; };
    // Ticks are drawn in the top 8 rows of the slider.
    const int tickTop = 0;
    const int tickHeight = 8;
    EXPECT_GT(test::countPixels(image, QRect(slider.tickX(16), tickTop, 1, tickHeight), dark), 0);
    EXPECT_EQ(test::countPixels(image, QRect(slider.tickX(8), tickTop, 1, tickHeight), dark), 0)
        << "no tick at the minimum, which is not a multiple of 16";
}

// The Simple page's bitrate group as the window puts it together, for a look.
TEST(SimpleScaleDrawing, ScaleOverSliderShot)
{
    QWidget group;
    auto *layout = new QVBoxLayout(&group);
    // Zero spacing stacks the scale directly above its slider.
    layout->setSpacing(0);
    auto *scale = new TSimpleScale(SimpleScaleKind::Bitrate);
    auto *slider = new TTickSlider;
    setUpSimpleBitrateSlider(*slider);
    slider->setValue(128);
    auto *value = new QLabel(QStringLiteral("128"));
    applySimpleValueLabelLook(*value);
    layout->addWidget(scale);
    layout->addWidget(slider);
    layout->addWidget(value);
    auto *qualityScale = new TSimpleScale(SimpleScaleKind::Quality);
    qualityScale->setTargetActive(false);
    auto *quality = new TTickSlider;
    setUpSimpleQualitySlider(*quality);
    layout->addWidget(qualityScale);
    layout->addWidget(quality);
    group.resize(340, 140);
    group.show();
    EXPECT_TRUE(value->font().bold());
    // Masking keeps only the horizontal part of the alignment, whatever vertical flag is also set.
    EXPECT_EQ(value->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    test::saveShot(test::grabImage(group), QStringLiteral("simple-group"));
}

} // namespace
} // namespace sonwick
