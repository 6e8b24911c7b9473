/*
 * Draws a progress indicator as text, a horizontal or vertical bar, a pie or a half-circle needle.
 * The percentage comes from gaugePercent over min, max and progress. paintEvent builds background,
 * border, the figure (from paintFigure, clipped to the inner rect) and the optional text in an
 * off-screen image, then draws that image on the widget. Each setter stores its value and
 * schedules a repaint.
 */
#include "ui/controls/gauge.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace sonwick {

int gaugePercent(qint64 minimum, qint64 maximum, qint64 progress)
{
    // An empty range would divide by zero. The result is not clamped: progress 150 in 0..100 gives
    // 150, and progress below the minimum gives a negative value.
    if (maximum == minimum)
        return 0;
    return static_cast<int>((progress - minimum) * 100 / (maximum - minimum));
}

int gaugeFillLength(int innerLength, int percent)
{
    // Done in 64 bits so that the product cannot overflow. The clamp keeps out-of-range
    // percentages inside the bar: width 98 at 150 % gives 147, clamped to 98, and a negative
    // percent gives 0.
    const qint64 length = static_cast<qint64>(innerLength) * percent / 100;
    return static_cast<int>(std::clamp<qint64>(length, 0, std::max(innerLength, 0)));
}

QRect gaugeInnerRect(const QRect &client, GaugeBorderStyle border)
{
    // The inset of one pixel matches the rectangle that paintEvent draws at the client edge.
    return border == GaugeBorderStyle::Single ? client.adjusted(1, 1, -1, -1) : client;
}

TGauge::TGauge(QWidget *parent) : QWidget(parent)
{
    // The image drawn in paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGauge::setKind(GaugeKind kind)
{
    m_kind = kind;
    update();
}

void TGauge::setShowText(bool show)
{
    m_showText = show;
    update();
}

void TGauge::setBorderStyle(GaugeBorderStyle style)
{
    m_borderStyle = style;
    update();
}

void TGauge::setForeColor(const QColor &color)
{
    m_foreColor = color;
    update();
}

void TGauge::setBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

void TGauge::setMinValue(int value)
{
    m_minValue = value;
    update();
}

void TGauge::setMaxValue(int value)
{
    m_maxValue = value;
    update();
}

void TGauge::setProgress(int value)
{
    // Only this setter skips the repaint when the value is unchanged.
    if (value == m_progress)
        return;
    m_progress = value;
    update();
}

QSize TGauge::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 6);
}

void TGauge::paintFigure(QPainter &painter, const QRect &inner, int percent) const
{
    switch (m_kind) {
    case GaugeKind::Text:
        break;
    case GaugeKind::HorizontalBar: {
        const int length = gaugeFillLength(inner.width(), percent);
        if (length >= 1)
            painter.fillRect(QRect(inner.left(), inner.top(), length, inner.height()), m_foreColor);
        break;
    }
    case GaugeKind::VerticalBar: {
        const int length = gaugeFillLength(inner.height(), percent);
        // The bar fills upward: inner.bottom() is the last row, so the +1 makes the bar end on it.
        if (length >= 1)
            painter.fillRect(QRect(inner.left(), inner.bottom() - length + 1, inner.width(), length),
                             m_foreColor);
        break;
    }
    case GaugeKind::Pie: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The half-pixel inset keeps the antialiased one-pixel outline inside the inner rect.
        const QRectF circle = QRectF(inner).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(m_foreColor, 1));
        painter.setBrush(m_backColor);
        painter.drawEllipse(circle);
        // Angles are in sixteenths of a degree: 25 % gives 25 * 5760 / 100 = 1440, a quarter turn.
        const int span = std::clamp(percent, 0, 100) * 360 * 16 / 100;
        if (span > 0) {
            painter.setBrush(m_foreColor);
            // Clockwise from twelve o'clock.
            painter.drawPie(circle, 90 * 16, -span);
        }
        painter.restore();
        break;
    }
    case GaugeKind::Needle: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The centre sits one row below the inner rect, so the half ellipse, with radius height -
        // 1, spans the full height.
        const QPointF centre(inner.left() + inner.width() / 2.0, inner.bottom() + 1);
        const qreal radiusX = inner.width() / 2.0 - 1;
        const qreal radiusY = inner.height() - 1;
        painter.setPen(QPen(m_foreColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(centre.x() - radiusX, centre.y() - radiusY, 2 * radiusX, 2 * radiusY), 0,
                        180 * 16);
        // The needle sweeps from the left end (0 %) to the right end (100 %).
        const qreal angle = M_PI * (1.0 - std::clamp(percent, 0, 100) / 100.0);
        // The angle runs from pi at 0 % to 0 at 100 %. At 50 % it is pi/2, so the needle points
        // straight up. The y part is subtracted because screen y grows downward.
        painter.drawLine(
            centre, QPointF(centre.x() + radiusX * std::cos(angle), centre.y() - radiusY * std::sin(angle)));
        painter.restore();
        break;
    }
    }
}

void TGauge::paintEvent(QPaintEvent *)
{
    const QRect client = rect();
    const QRect inner = gaugeInnerRect(client, m_borderStyle);
    const int percent = percentDone();
    const QString text = QString::number(percent) + QLatin1Char('%');

    // Composed off screen and put on the screen in one go.
    QImage image(client.size() * devicePixelRatioF(), QImage::Format_RGB32);
    // The image is scaled by the device pixel ratio so the picture stays sharp on high-density
    // screens.
    image.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(&image);
    painter.fillRect(client, m_backColor);
    if (m_borderStyle == GaugeBorderStyle::Single) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(client.adjusted(0, 0, -1, -1));
    }
    painter.setClipRect(inner);
    paintFigure(painter, inner, percent);

    if (m_showText) {
        painter.setFont(font());
        if (m_kind == GaugeKind::HorizontalBar || m_kind == GaugeKind::VerticalBar) {
            // Text in the bar colour over the background, then in the
            // background colour over the filled part.
            painter.setPen(m_foreColor);
            painter.drawText(inner, Qt::AlignCenter, text);
            // This is the same filled area that paintFigure drew, so the second text pass lines up
            // exactly with the bar.
            QRect filled;
            if (m_kind == GaugeKind::HorizontalBar) {
                filled =
                    QRect(inner.left(), inner.top(), gaugeFillLength(inner.width(), percent), inner.height());
            } else {
                const int length = gaugeFillLength(inner.height(), percent);
                filled = QRect(inner.left(), inner.bottom() - length + 1, inner.width(), length);
            }
            if (!filled.isEmpty()) {
                // Clipping to the filled part makes only the text over the bar change to the
                // background colour.
                painter.setClipRect(filled);
                painter.setPen(m_backColor);
                painter.drawText(inner, Qt::AlignCenter, text);
            }
        } else {
            // Inverting over any figure: white text xor'ed onto the picture.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            // XOR with white inverts each pixel under the glyphs, so the text contrasts with both
            // the figure and the background.
            painter.setPen(QColor(255, 255, 255));
            painter.drawText(inner, Qt::AlignCenter, text);
        }
    }
    painter.end();

    QPainter screen(this);
    screen.drawImage(0, 0, image);
}

} // namespace sonwick
