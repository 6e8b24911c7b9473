#pragma once

#include "support/qt_printers.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

namespace sonwick::test {

// A widget as it looks on screen, at one image pixel per widget pixel.
QImage grabImage(QWidget &widget);

QColor pixelAt(const QImage &image, int x, int y);

// Number of pixels inside rect whose colour matches.
int countPixels(const QImage &image, const QRect &rect, const std::function<bool(QColor)> &matches);

// With SONWICK_CONTROLS_SHOTS set, writes the picture to /tmp/controls-<name>.png
// so that a developer can look at it.
void saveShot(const QImage &image, const QString &name);

} // namespace sonwick::test
