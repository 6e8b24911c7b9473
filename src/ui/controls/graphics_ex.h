#pragma once

#include <QColor>
#include <QImage>

namespace sonwick {

// How a glyph names the colour that is drawn as transparent.
enum class GlyphTransparentMode {
    Fixed,     // the colour given
    Automatic, // the colour of the glyph's bottom-left pixel
};

// The glyph with its transparent colour turned into real transparency
// (ARGB32). Pixels that were already transparent stay so.
QImage applyGlyphTransparency(const QImage &glyph, GlyphTransparentMode mode, const QColor &transparentColor);

// One channel of a washed-out pixel: scaled by factor (at least 0.05),
// rounded half to even, capped at 255, then lifted by 102 and capped again.
int washOutChannel(int value, double factor = 0.3);

// The washed-out copy a disabled button shows: every visible pixel has each
// colour channel passed through washOutChannel; transparent pixels and the
// alpha channel are kept. Black becomes 102,102,102 and white 178,178,178.
QImage washOutGlyph(const QImage &glyph, double factor = 0.3);

} // namespace sonwick
