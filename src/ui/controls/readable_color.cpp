/*
 * Computes WCAG luminance and contrast, and when a text colour falls short of the readable
 * contrast on a background, moves it toward white or black until it reads. readableOn drives the
 * rest: it picks the end colour with more contrast, forms candidates with blend in twentieths, and
 * tests each with contrastRatio.
 */
#include "ui/controls/readable_color.h"

#include <algorithm>
#include <cmath>

namespace sonwick {

namespace {

double linearChannel(double value)
{
    // Turns a gamma-encoded channel in 0 to 1 into linear light; the darkest values use the
    // straight segment.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

QColor blend(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

double relativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor &color, const QColor &background)
{
    if (contrastRatio(color, background) >= kReadableContrast)
        return color;
    // White or black reads on any background (one of them by at least 4.58).
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor toward =
        contrastRatio(white, background) >= contrastRatio(black, background) ? white : black;
    // Tries 5%, 10%, up to 95% of the way toward the end colour and returns the first that reaches
    // 4.5, so the hue shifts as little as these steps allow; if none does, the pure end colour is
    // used.
    for (int step = 1; step < 20; ++step) {
        const QColor candidate = blend(color, toward, step / 20.0);
        if (contrastRatio(candidate, background) >= kReadableContrast)
            return candidate;
    }
    return toward;
}

} // namespace sonwick
