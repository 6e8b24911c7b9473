/*
 * Helpers shared by the widget tests. grabImage turns a widget into an opaque RGB32 image with one
 * pixel per widget pixel. pixelAt and countPixels read colours from that image. saveShot writes a
 * picture only when an environment variable asks for it. A global gtest environment provides the
 * single QApplication that every widget needs.
 */
#include "widget_test_support.h"

#include "support/core_application.h"

#include <QApplication>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>

namespace sonwick::test {

namespace {

// Widgets need one QApplication for the whole test program.
[[maybe_unused]] const auto *const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>);

} // namespace

QImage grabImage(QWidget &widget)
{
    // RGB32 has no alpha, so pixel colours compare as opaque values.
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // On a scaled screen the grab has more pixels than the widget, so it is scaled back to the
    // widget's size and test coordinates stay in widget pixels.
    if (image.devicePixelRatio() != 1.0)
        image = image.scaled(widget.size());
    return image;
}

QColor pixelAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// The rect is first clipped to the image, so parts outside add nothing and a rect wholly outside
// gives 0. QRect's right and bottom are inclusive, hence the <= in the loops.
int countPixels(const QImage &image, const QRect &rect, const std::function<bool(QColor)> &matches)
{
    int count = 0;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (matches(QColor(image.pixel(x, y))))
                ++count;
        }
    }
    return count;
}

void saveShot(const QImage &image, const QString &name)
{
    // Unless the variable is set and non-empty, nothing is written. A failed save is ignored.
    if (qEnvironmentVariableIsEmpty("SONWICK_CONTROLS_SHOTS"))
        return;
    image.save(QStringLiteral("/tmp/controls-%1.png").arg(name));
}

} // namespace sonwick::test
