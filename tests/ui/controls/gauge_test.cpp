/*
 * Tests the gauge in two layers. The pure arithmetic (gaugePercent, gaugeFillLength) is checked
 * with tables of cases. TGauge is then rendered with grabImage and checked by sampling single
 * pixels or counting matching pixels. Most drawing tests fix the size and turn the text off, so
 * only the one-pixel black border and the fill decide each colour. The text test then checks that
 * the label reads both over the bar and over the background.
 */
#include "ui/controls/gauge.h"
#include "widget_test_support.h"

#include <gtest/gtest.h>

namespace sonwick {
namespace {

using test::grabImage;
using test::pixelAt;

TEST(GaugeValues, PercentageAndFillLength)
{
    struct Case
    {
        // 64-bit fields let the last case multiply near two billion by 100 without overflow.
        qint64 minimum, maximum, progress;
        int percent;
    };
    // The expected values match (progress - minimum) * 100 / (maximum - minimum), truncated. For
    // example, 0..3 at 2 gives 200 / 3 = 66, and -50..50 at 0 gives 5000 / 100 = 50. An empty
    // range gives 0 instead of dividing by zero. The last case works out to about 1.99e11 / 2e9 =
    // 99.
    const Case cases[] = {
        {0, 100, 0, 0},
        {0, 100, 50, 50},
        {0, 100, 100, 100},
        {0, 3, 2, 66}, // truncated
        {-50, 50, 0, 50},
        {10, 10, 5, 0},                        // empty range
        {0, 2'000'000'000, 1'999'999'999, 99}, // no overflow
    };
    for (const Case &c : cases)
        EXPECT_EQ(gaugePercent(c.minimum, c.maximum, c.progress), c.percent)
            << c.minimum << ".." << c.maximum << " at " << c.progress;

    // 98 * 50 / 100 = 49. At 1% the length is 0.98 and truncates to 0. Values outside 0..100 clamp
    // to 98 and 0.
    EXPECT_EQ(gaugeFillLength(98, 50), 49);
    EXPECT_EQ(gaugeFillLength(98, 1), 0); // below one pixel: nothing
    EXPECT_EQ(gaugeFillLength(98, 150), 98);
    EXPECT_EQ(gaugeFillLength(98, -20), 0);
}

TEST(GaugeDrawing, HorizontalBarFillsFromTheLeftInsideTheBorder)
{
    const QColor back(216, 213, 207);
    const QColor fore(0, 0, 0);
    struct Case
    {
        int progress;
        // Inner columns run from x = 1. A fill of n pixels therefore ends at column n.
        int filledUpToX; // last filled column, or 0 for none
    };
    // 102 pixels wide: 100 inner pixels from x = 1 to 100.
    const Case cases[] = {{0, 0}, {1, 1}, {37, 37}, {100, 100}, {130, 100}};
    // Each case builds a new gauge, so no state carries over from one progress to the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.progress);
        TGauge gauge;
        gauge.resize(102, 20);
        gauge.setShowText(false);
        gauge.setBackColor(back);
        gauge.setForeColor(fore);
        gauge.setProgress(c.progress);
        const QImage image = grabImage(gauge);
        // The left border column and the top border row stay black at every progress.
        EXPECT_EQ(pixelAt(image, 0, 10).name(), QColor(Qt::black).name()); // border
        EXPECT_EQ(pixelAt(image, 50, 0).name(), QColor(Qt::black).name());
        if (c.filledUpToX > 0) {
            EXPECT_EQ(pixelAt(image, 1, 10).name(), fore.name());
            EXPECT_EQ(pixelAt(image, c.filledUpToX, 10).name(), fore.name());
        }
        // Skipped at 100, because column 101 is the right border and not background.
        if (c.filledUpToX < 100) {
            EXPECT_EQ(pixelAt(image, c.filledUpToX + 1, 10).name(), back.name());
        }
    }
}

TEST(GaugeDrawing, EmptyRangeShowsZeroAndAnEmptyBar)
{
    TGauge gauge;
    gauge.resize(102, 20);
    gauge.setShowText(false);
    gauge.setMinValue(5);
    gauge.setMaxValue(5);
    gauge.setProgress(5);
    EXPECT_EQ(gauge.percentDone(), 0);
    const QImage image = grabImage(gauge);
    // 1,1,100,18 is the inside of the 102 x 20 gauge, one pixel in from each edge. With no back
    // colour set, every inner pixel must be white.
    EXPECT_EQ(test::countPixels(image, QRect(1, 1, 100, 18), [](QColor c) { return c != Qt::white; }), 0);
}

// There are 100 inner rows, y = 1 to 100. 25% fills the bottom 25 rows, y = 76 to 100, in the
// default black, so row 75 stays white.
TEST(GaugeDrawing, VerticalBarFillsFromTheBottom)
{
    TGauge gauge;
    gauge.setKind(GaugeKind::VerticalBar);
    gauge.setShowText(false);
    gauge.resize(20, 102);
    gauge.setProgress(25);
    const QImage image = grabImage(gauge);
    EXPECT_EQ(pixelAt(image, 10, 100).name(), QColor(Qt::black).name());
    EXPECT_EQ(pixelAt(image, 10, 76).name(), QColor(Qt::black).name());
    EXPECT_EQ(pixelAt(image, 10, 75).name(), QColor(Qt::white).name());
}

TEST(GaugeDrawing, TextStaysReadableOverTheBarAndOverTheBackground)
{
    const QColor back(216, 213, 207);
    // Text is antialiased: count clearly dark and clearly light pixels.
    const auto isFore = [](QColor c) { return c.lightness() < 100; };
    const auto isBack = [](QColor c) { return c.lightness() > 150; };
    TGauge gauge;
    gauge.resize(202, 22);
    gauge.setBackColor(back);
    // The rect spans x = 70..131, the middle of the 200 inner columns, where the centred
    // percentage text sits.
    const QRect centre(70, 2, 62, 18); // around the text, clear of the border

    gauge.setProgress(0);
    const QImage empty = grabImage(gauge);
    EXPECT_GT(test::countPixels(empty, centre, isFore), 5) << "text in the bar colour over the background";

    gauge.setProgress(100);
    const QImage full = grabImage(gauge);
    EXPECT_GT(test::countPixels(full, centre, isBack), 5) << "text in the background colour over the bar";

    gauge.setProgress(50);
    const QImage half = grabImage(gauge);
    test::saveShot(half, QStringLiteral("gauge-50"));
    // Left of the middle the text is light on dark, right of it dark on light.
    EXPECT_GT(test::countPixels(half, QRect(70, 2, 30, 18), isBack), 0);
    EXPECT_GT(test::countPixels(half, QRect(102, 2, 30, 18), isFore), 0);
    test::saveShot(empty, QStringLiteral("gauge-0"));
    test::saveShot(full, QStringLiteral("gauge-100"));
}

TEST(GaugeDrawing, OtherKindsDraw)
{
    // Each of these kinds must draw some pure black inside the border at 40%.
    for (const GaugeKind kind : {GaugeKind::Text, GaugeKind::Pie, GaugeKind::Needle}) {
        TGauge gauge;
        gauge.setKind(kind);
        gauge.resize(60, 60);
        gauge.setProgress(40);
        const QImage image = grabImage(gauge);
        test::saveShot(image, QStringLiteral("gauge-kind-%1").arg(static_cast<int>(kind)));
        EXPECT_GT(
            test::countPixels(image, QRect(1, 1, 58, 58), [](QColor c) { return c == QColor(Qt::black); }),
            0);
    }
}

} // namespace
} // namespace sonwick
