#pragma once

#include <QColor>

namespace sonwick {

// The contrast normal text needs to be read comfortably (WCAG AA).
inline constexpr double kReadableContrast = 4.5;

// WCAG relative luminance: 0 for black, 1 for white.
double relativeLuminance(const QColor &color);

// WCAG contrast ratio of two colours, from 1 (the same) to 21.
double contrastRatio(const QColor &first, const QColor &second);

// The colour itself where text in it reads on the background (a designed
// colour on the theme it was made for); otherwise the same hue made lighter
// on a dark background, or darker on a light one, just enough to read.
QColor readableOn(const QColor &color, const QColor &background);

} // namespace sonwick
