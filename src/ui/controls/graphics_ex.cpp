/*
 * Turns glyph images into the forms buttons draw: one pass makes a key colour fully transparent,
 * the other lifts every visible pixel toward grey for the disabled look. Both functions work on an
 * ARGB32 copy, walk each scanline as packed QRgb values and return the copy, leaving the input
 * untouched.
 */
#include "ui/controls/graphics_ex.h"

#include <algorithm>
#include <cmath>

namespace sonwick {

QImage applyGlyphTransparency(const QImage &glyph, GlyphTransparentMode mode, const QColor &transparentColor)
{
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    // A null glyph converts to a null image; returning here keeps pixel(0, height - 1) from being
    // read on an empty image.
    if (image.isNull())
        return image;
    // The bottom-left pixel is read after conversion, so it is already an ARGB32 value.
    const QRgb key =
        mode == GlyphTransparentMode::Automatic ? image.pixel(0, image.height() - 1) : transparentColor.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // RGB_MASK drops alpha from the compare, and only fully opaque pixels are cleared, so
            // partly transparent pixels of the key colour keep their alpha.
            if (qAlpha(line[x]) == 255 && (line[x] & RGB_MASK) == (key & RGB_MASK))
                line[x] = 0;
        }
    }
    return image;
}

int washOutChannel(int value, double factor)
{
    // A zero or negative factor becomes 0.05, so the product is never negative: 255 at factor 0
    // gives round(12.75) = 13, then 115.
    factor = std::max(factor, 0.05);
    // Halves round to even, as the washed colours were always computed:
    // white (76.5) becomes 76 + 102 = 178.
    const int scaled = std::min(255, static_cast<int>(std::nearbyint(value * factor)));
    return std::min(255, scaled + 102);
}

QImage washOutGlyph(const QImage &glyph, double factor)
{
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0)
                continue;
            line[x] = qRgba(washOutChannel(qRed(pixel), factor), washOutChannel(qGreen(pixel), factor),
                            washOutChannel(qBlue(pixel), factor), qAlpha(pixel));
        }
    }
    return image;
}

} // namespace sonwick
