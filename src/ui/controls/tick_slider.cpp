/*
 * Draws a horizontal slider's own tick marks at any list of values, and configures the bitrate and
 * quality sliders with their ranges, steps and ticks. paintEvent lets the style draw only groove
 * and handle, then draws each tick at tickX, the handle-centre position the style would use for
 * that value. Setting the tick list stores it as given and schedules a repaint.
 */
#include "ui/controls/tick_slider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace sonwick {

TTickSlider::TTickSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    // Keeps room for the ticks above the track; the ticks themselves are ours.
    setTickPosition(QSlider::TicksAbove);
}

void TTickSlider::setTickValues(const QList<int> &values)
{
    m_tickValues = values;
    update();
}

int TTickSlider::tickX(int value) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle travels the groove less one handle width; half a handle is added back to centre
    // the tick. Groove x 0 and width 200, handle 20, range 8 to 320, value 164: 156 * 180 / 312 =
    // 90, plus 10 gives 100.
    const int available = groove.width() - handle.width();
    return groove.x() + handle.width() / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), value, available, option.upsideDown);
}

QRect TTickSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void TTickSlider::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Only groove and handle are drawn, so the style's evenly spaced ticks never appear.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // Ticks end 2 pixels above the handle and rise 3 pixels, clamped at the widget's top.
    const int bottom = handle.top() - 2;
    const int top = std::max(0, bottom - 3);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int value : m_tickValues) {
        // Values outside the current range are skipped rather than drawn beyond the groove's ends.
        if (value < minimum() || value > maximum())
            continue;
        const int x = tickX(value);
        painter.drawLine(x, top, x, bottom);
    }
}

QList<int> simpleBitrateTicks()
{
    QList<int> ticks;
    // Twenty ticks, 16 to 320; none falls on the minimum 8.
    for (int k = 1; k <= 20; ++k)
        ticks.append(16 * k);
    return ticks;
}

void setUpSimpleBitrateSlider(TTickSlider &slider)
{
    slider.setRange(8, 320);
    slider.setSingleStep(1);
    slider.setPageStep(1);
    slider.setTickValues(simpleBitrateTicks());
}

void setUpSimpleQualitySlider(TTickSlider &slider)
{
    slider.setRange(1, 10);
    slider.setSingleStep(1);
    slider.setPageStep(1);
    // Its label shows the quality as 10 to 100.
    slider.setShownValueFactor(10);
    QList<int> ticks;
    for (int position = 1; position <= 10; ++position)
        ticks.append(position);
    slider.setTickValues(ticks);
}

} // namespace sonwick
