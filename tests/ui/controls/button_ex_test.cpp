/*
 * GoogleTest cases for the TButtonEx button and the free functions it draws with. The drawing
 * tests render a button with grabImage and compare single pixels against a palette in which every
 * colour differs. The colour, font-role, layout, wash-out and transparency functions are called
 * directly with chosen inputs. Hover is simulated by sending enter and leave events straight to
 * the widget. The last tests bind a QAction and check the preset looks.
 */
#include "ui/controls/button_ex.h"
#include "widget_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace sonwick {
namespace {

using test::grabImage;
using test::pixelAt;

// Every colour different, so a wrong pick shows which one was taken.
ButtonExPalette distinctPalette()
{
    // Fills are greys 10 to 40, borders are reds 110 to 140 and focus outlines are greens 150 to
    // 170. The hex name of a wrong pixel therefore shows which field was drawn.
    ButtonExPalette colors;
    colors.bg = QColor(10, 10, 10);
    colors.over = QColor(20, 20, 20);
    colors.down = QColor(30, 30, 30);
    colors.inactive = QColor(40, 40, 40);
    colors.border = QColor(110, 0, 0);
    colors.borderOver = QColor(120, 0, 0);
    colors.borderDown = QColor(130, 0, 0);
    colors.borderInactive = QColor(140, 0, 0);
    colors.focusRect = QColor(0, 150, 0);
    colors.focusRectOver = QColor(0, 160, 0);
    colors.focusRectDown = QColor(0, 170, 0);
    return colors;
}

void hover(QWidget &widget)
{
    // A synthetic enter event at (5, 5) is delivered directly to the widget, so no real cursor has
    // to move over the window.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&widget, &enter);
}

void unhover(QWidget &widget)
{
    // A plain Leave event is enough; the tests expect it to clear isHovered and to emit mouseLeft.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
}

// One row of the state table: the flags to set on the button, and the border and fill colours
// expected for them.
struct StateCase
{
    const char *name;
    bool enabled;
    bool hovered;
    bool pressed;
    QColor border;
    QColor fill;
};

TEST(ButtonExDrawing, FillAndBorderFollowTheState)
{
    const ButtonExPalette colors = distinctPalette();
    const StateCase cases[] = {
        {"normal", true, false, false, colors.border, colors.bg},
        {"hovered", true, true, false, colors.borderOver, colors.over},
        {"pressed", true, false, true, colors.borderDown, colors.down},
        {"pressed beats hovered", true, true, true, colors.borderDown, colors.down},
        {"disabled", false, false, false, colors.borderInactive, colors.inactive},
        {"disabled whatever the mouse does", false, true, true, colors.borderInactive, colors.inactive},
    };
    for (const StateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a new button, so hover or pressed state from one row cannot carry into
        // the next.
        TButtonEx button;
        button.resize(60, 30);
        button.setColors(colors);
        button.setPenWidth(2);
        if (c.hovered)
            hover(button);
        button.setDown(c.pressed);
        // Hover and pressed are set before the button is disabled, so the last row checks that a
        // hovered, pressed but disabled button still uses the inactive colours.
        button.setEnabled(c.enabled);
        const QImage image = grabImage(button);
        // With pen width 2 on a 60 × 30 button, the outer two pixels of each side are border. That
        // covers both (0, 0) and (1, 1) at one corner, (59, 29) at the opposite corner and (58,
        // 15) on the right edge.
        for (const QPoint border : {QPoint(0, 0), QPoint(1, 1), QPoint(59, 29), QPoint(58, 15)})
            EXPECT_EQ(pixelAt(image, border.x(), border.y()).name(), c.border.name())
                << border.x() << "," << border.y();
        // The fill points sit just inside the 2-pixel border at (2, 2) and (57, 27), plus the
        // centre.
        for (const QPoint fill : {QPoint(2, 2), QPoint(30, 15), QPoint(57, 27)})
            EXPECT_EQ(pixelAt(image, fill.x(), fill.y()).name(), c.fill.name())
                << fill.x() << "," << fill.y();
    }
}

TEST(ButtonExDrawing, LeavingTheButtonRestoresTheNormalLookAndReportsBothCrossings)
{
    const ButtonExPalette colors = distinctPalette();
    TButtonEx button;
    button.resize(40, 20);
    button.setColors(colors);
    int entered = 0;
    int left = 0;
    // The counters check that one enter and one leave fire each signal exactly once.
    QObject::connect(&button, &TButtonEx::mouseEntered, [&] { ++entered; });
    QObject::connect(&button, &TButtonEx::mouseLeft, [&] { ++left; });

    hover(button);
    EXPECT_TRUE(button.isHovered());
    // (20, 10) is the centre of the 40 × 20 button.
    EXPECT_EQ(pixelAt(grabImage(button), 20, 10).name(), colors.over.name());
    unhover(button);
    EXPECT_FALSE(button.isHovered());
    EXPECT_EQ(pixelAt(grabImage(button), 20, 10).name(), colors.bg.name());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

TEST(ButtonExDrawing, DefaultButtonDrawsItsBorderAgainWider)
{
    const ButtonExPalette colors = distinctPalette();
    TButtonEx button;
    button.resize(60, 30);
    button.setColors(colors);
    button.setPenWidth(1);
    button.setPenWidthDefault(3);

    // With pen width 1, (2, 2) is fill. As the default button the border is drawn again with width
    // 3, which covers pixels 0 to 2, so (2, 2) turns to border while (3, 3) stays fill.
    EXPECT_EQ(pixelAt(grabImage(button), 2, 2).name(), colors.bg.name());
    button.setDefault(true);
    const QImage image = grabImage(button);
    test::saveShot(image, QStringLiteral("button-default"));
    EXPECT_EQ(pixelAt(image, 2, 2).name(), colors.border.name());
    EXPECT_EQ(pixelAt(image, 3, 3).name(), colors.bg.name());
}

TEST(ButtonExColors, FocusOutlineColourFollowsTheState)
{
    const ButtonExPalette colors = distinctPalette();
    // Each case sets one more flag than the last, and the outline colour moves from focusRect to
    // focusRectOver to focusRectDown.
    EXPECT_EQ(buttonExColors(colors, {true, false, false, true}).focusRect, colors.focusRect);
    EXPECT_EQ(buttonExColors(colors, {true, true, false, true}).focusRect, colors.focusRectOver);
    EXPECT_EQ(buttonExColors(colors, {true, true, true, true}).focusRect, colors.focusRectDown);
}

TEST(ButtonExColors, CaptionFontFollowsTheState)
{
    struct Case
    {
        ButtonExState state;
        ButtonExFontRole role;
    };
    // The fourth flag alone gives Focus, and adding the second gives Over. The third gives Down
    // even with the fourth clear, so it outranks the others.
    const Case cases[] = {
        {{true, false, false, false}, ButtonExFontRole::Normal},
        {{true, false, false, true}, ButtonExFontRole::Focus},
        {{true, true, false, true}, ButtonExFontRole::Over},
        {{true, false, true, true}, ButtonExFontRole::Down},
        {{true, true, true, false}, ButtonExFontRole::Down},
    };
    for (const Case &c : cases)
        EXPECT_EQ(buttonExFontRole(c.state), c.role);
}

TEST(ButtonExLayout, GlyphAndCaptionFormOneCentredGroup)
{
    struct Case
    {
        const char *name;
        QSize client;
        QSize captionSize;
        GlyphLayout layout;
        QPoint glyph;
        QPoint caption;
    };
    const QSize glyph(16, 16);
    // Every row uses a 16 × 16 glyph and a spacing of 4. In "left", 16 + 4 + 40 = 60 is centred in
    // 100 at x 20, and the caption follows at 20 + 16 + 4 = 40. Vertically, (30 - 16) / 2 = 7 and
    // (30 - 13) / 2 = 8. In "top", 16 + 4 + 13 = 33 is centred in 60 at y 13, the caption sits at
    // 13 + 20 = 33, and the x values are (100 - 16) / 2 = 42 and (100 - 40) / 2 = 30.
    const Case cases[] = {
        {"left", {100, 30}, {40, 13}, GlyphLayout::Left, {20, 7}, {40, 8}},
        {"right", {100, 30}, {40, 13}, GlyphLayout::Right, {64, 7}, {20, 8}},
        {"top", {100, 60}, {40, 13}, GlyphLayout::Top, {42, 13}, {30, 33}},
        {"bottom", {100, 60}, {40, 13}, GlyphLayout::Bottom, {42, 30}, {30, 13}},
        // An icon button: the glyph alone is centred, spacing plays no part,
        // and halves truncate.
        {"no caption", {101, 31}, {}, GlyphLayout::Left, {42, 7}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ButtonExPlacement placement = placeButtonExContent(c.client, glyph, c.captionSize, c.layout, 4);
        EXPECT_EQ(placement.glyphTopLeft, c.glyph);
        // The caption position is compared only when there is a caption, because the icon-only row
        // gives no expected caption point.
        if (!c.captionSize.isEmpty()) {
            EXPECT_EQ(placement.captionRect.topLeft(), c.caption);
        }
    }
}

TEST(GlyphWashOut, ChannelsAreScaledRoundedAndLifted)
{
    struct Case
    {
        int value;
        double factor;
        int expected;
    };
    // The lift is 102, as 0 gives 102. 128 × 0.3 = 38.4 rounds to 38, giving 140. 255 × 0.01 is
    // taken as 255 × 0.05 = 12.75, which rounds to 13, giving 115. 200 × 3 = 600 is capped at 255.
    const Case cases[] = {
        {0, 0.3, 102},    {255, 0.3, 178}, // black and white of a disabled glyph
        {128, 0.3, 140},  {5, 0.3, 104},   // 38.4 -> 38; 1.5 -> 2
        {255, 0.01, 115},                  // factors below 0.05 count as 0.05
        {200, 3.0, 255},                   // capped at 255
    };
    for (const Case &c : cases)
        EXPECT_EQ(washOutChannel(c.value, c.factor), c.expected) << c.value << " x " << c.factor;
}

// An 8 x 8 glyph: two magenta rows on top (the transparent colour), then a
// black left half and a white right half.
QImage blackWhiteGlyph()
{
    // Format_RGB32 has no alpha channel, so transparency can only come from the magenta key
    // colour.
    QImage glyph(8, 8, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 255));
    QPainter painter(&glyph);
    painter.fillRect(0, 2, 4, 6, Qt::black);
    painter.fillRect(4, 2, 4, 6, Qt::white);
    return glyph;
}

TEST(ButtonExGlyph, DisabledButtonDrawsItsGlyphWashedOut)
{
    TButtonEx button;
    button.resize(40, 30);
    button.setColorBg(QColor(10, 200, 10));
    button.setColorInactive(QColor(10, 10, 200));
    button.setGlyph(blackWhiteGlyph());
    // The glyph sits centred at (16, 11).
    const QImage enabled = grabImage(button);
    // (16, 13) is the first black row under the two magenta rows, (23, 18) is the white
    // bottom-right corner, and (16, 11) is a magenta pixel that shows the green fill.
    EXPECT_EQ(pixelAt(enabled, 16, 13).name(), QColor(0, 0, 0).name());
    EXPECT_EQ(pixelAt(enabled, 23, 18).name(), QColor(255, 255, 255).name());
    EXPECT_EQ(pixelAt(enabled, 16, 11).name(), QColor(10, 200, 10).name());

    button.setEnabled(false);
    const QImage disabled = grabImage(button);
    test::saveShot(disabled, QStringLiteral("button-disabled-glyph"));
    // Black washes out to 102 and white to 178, matching the wash-out table. (19, 18) is the last
    // black column and (20, 13) is the first white one.
    EXPECT_EQ(pixelAt(disabled, 16, 13).name(), QColor(102, 102, 102).name());
    EXPECT_EQ(pixelAt(disabled, 19, 18).name(), QColor(102, 102, 102).name());
    EXPECT_EQ(pixelAt(disabled, 20, 13).name(), QColor(178, 178, 178).name());
    // Transparent pixels show the inactive fill through.
    EXPECT_EQ(pixelAt(disabled, 16, 11).name(), QColor(10, 10, 200).name());
    EXPECT_EQ(pixelAt(disabled, 23, 12).name(), QColor(10, 10, 200).name());
}

TEST(ButtonExGlyph, AutomaticModeTakesTheBottomLeftPixelAsTransparent)
{
    QImage glyph(4, 4, QImage::Format_RGB32);
    glyph.fill(QColor(0, 255, 0));
    glyph.setPixel(1, 1, qRgb(255, 0, 255));
    // Fixed mode clears only pixels of the given colour: the magenta pixel loses its alpha and the
    // green ones keep it.
    const QImage fixed = applyGlyphTransparency(glyph, GlyphTransparentMode::Fixed, QColor(255, 0, 255));
    EXPECT_EQ(qAlpha(fixed.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(fixed.pixel(0, 3)), 255);
    // Automatic mode takes its key from the bottom-left pixel (0, 3), which is green. Every green
    // pixel, (3, 0) included, becomes transparent, while the magenta pixel stays opaque.
    const QImage automatic =
        applyGlyphTransparency(glyph, GlyphTransparentMode::Automatic, QColor(255, 0, 255));
    EXPECT_EQ(qAlpha(automatic.pixel(1, 1)), 255);
    EXPECT_EQ(qAlpha(automatic.pixel(0, 3)), 0);
    EXPECT_EQ(qAlpha(automatic.pixel(3, 0)), 0);
}

TEST(ButtonExGlyph, IconOfABoundActionIsUsedAsGlyph)
{
    // An 8 × 8 black icon drawn at icon size 8 × 8 is centred on the 40 × 30 button at (16, 11).
    QPixmap picture(8, 8);
    picture.fill(Qt::black);
    QAction action(QIcon(picture), QStringLiteral("&Minimize"));
    action.setToolTip(QStringLiteral("Minimize to tray"));
    TButtonEx button;
    button.resize(40, 30);
    button.setIconSize(QSize(8, 8));
    button.setAction(&action, ActionText::AsHint);

    // The caption goes; the action's hint is the button's hint.
    EXPECT_TRUE(button.text().isEmpty());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Minimize to tray"));
    EXPECT_EQ(pixelAt(grabImage(button), 16, 11).name(), QColor(0, 0, 0).name());

    // Disabling the action disables the button, which then draws the icon washed out to grey 102,
    // like any disabled glyph.
    action.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(pixelAt(grabImage(button), 16, 11).name(), QColor(102, 102, 102).name());
}

TEST(ButtonExAction, ClickTriggersTheActionAndCaptionFollowsIt)
{
    QAction action(QStringLiteral("Browse..."));
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
    TButtonEx button;
    // With the default text mode the action's text becomes the caption. A later setText on the
    // action renames the button, and click() triggers the action.
    button.setAction(&action);
    EXPECT_EQ(button.text(), QStringLiteral("Browse..."));
    button.click();
    EXPECT_EQ(triggered, 1);
    action.setText(QStringLiteral("Durchsuchen..."));
    EXPECT_EQ(button.text(), QStringLiteral("Durchsuchen..."));
}

TEST(ButtonExLooks, SharedLookBordersAndEncodeButton)
{
    TButtonEx icon;
    applySharedButtonLook(icon, SharedButtonKind::Icon);
    TButtonEx captioned;
    applySharedButtonLook(captioned, SharedButtonKind::Captioned);
    TButtonEx encode;
    applyEncodeButtonLook(encode);

    // Among the properties checked, the icon and captioned looks differ only in border colour. The
    // encode look keeps the face colour when hovered, uses blue text and underlines only its over
    // and down fonts.
    EXPECT_EQ(icon.colorBorder(), buttonFaceColor());
    EXPECT_EQ(captioned.colorBorder(), QColor(72, 72, 72));
    for (TButtonEx *button : {&icon, &captioned}) {
        EXPECT_EQ(button->penWidth(), 1);
        EXPECT_EQ(button->penWidthDefault(), 2);
        EXPECT_EQ(button->colorOver(), QColor(216, 213, 207));
        EXPECT_EQ(button->colorDown(), QColor(247, 239, 223));
        EXPECT_FALSE(button->fontOver().font.bold());
        EXPECT_EQ(button->fontOver().color, windowTextColor());
    }
    EXPECT_EQ(encode.colorOver(), buttonFaceColor());
    EXPECT_EQ(encode.colorBorderOver(), QColor(85, 85, 85));
    EXPECT_EQ(encode.normalFontColor(), QColor(0, 0, 255));
    EXPECT_FALSE(encode.font().underline());
    EXPECT_TRUE(encode.fontOver().font.underline());
    EXPECT_TRUE(encode.fontDown().font.underline());
}

} // namespace
} // namespace sonwick
