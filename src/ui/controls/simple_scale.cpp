/*
 * Builds and draws the number scales over the bitrate and quality sliders. simpleScaleLabels lists
 * each label's value, weight and colour role, simpleScaleLabelLeft maps a value to a pixel
 * position, simpleScaleLabelColor resolves the role, and layoutSimpleScale combines them with font
 * measurement into placed labels. TSimpleScale redoes that layout from its current width and font
 * on every paint, so it stores only its kind and the target-active flag.
 */
#include "ui/controls/simple_scale.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "ui/controls/readable_color.h"
#include "ui/controls/system_colors.h"

namespace sonwick {

QList<SimpleScaleLabel> simpleScaleLabels(SimpleScaleKind kind, bool targetActive)
{
    // The end roles apply only while the slider is the target; otherwise every label is Normal.
    const ScaleLabelColor low = targetActive ? ScaleLabelColor::Low : ScaleLabelColor::Normal;
    const ScaleLabelColor high = targetActive ? ScaleLabelColor::High : ScaleLabelColor::Normal;
    const ScaleLabelColor normal = ScaleLabelColor::Normal;
    if (kind == SimpleScaleKind::Bitrate) {
        // Drawing order, not value order: 8, the multiples of 64 and 320 come first, then 32, 96,
        // 160 and 224; only 192 is bold.
        return {{8, false, low},      {64, false, normal}, {128, false, normal}, {192, true, normal},
                {256, false, normal}, {320, false, high},  {32, false, normal},  {96, false, normal},
                {160, false, normal}, {224, false, normal}};
    }
    // Quality labels name the shown values, ten times the slider positions; only 80 is bold.
    return {{10, false, low}, {50, false, normal}, {80, true, normal}, {100, false, high}};
}

int simpleScaleLabelLeft(SimpleScaleKind kind, int value, int boxWidth, int textWidth)
{
    constexpr int m = kSimpleScaleMargin;
    if (kind == SimpleScaleKind::Bitrate) {
        // Box 336, text 12, value 64: 64 * 320 / 312 = 65 by integer division, then 65 - 6 + 2 =
        // 61.
        int x = value * (boxWidth - 2 * m) / (320 - m);
        x = x - textWidth / 2 + 2;
        // Box 336, text 18: 320 * 320 / 312 = 328, 328 - 9 + 2 = 321, then 312 after this shift.
        if (value == 320)
            x -= textWidth / 2;
        return x;
    }
    // Box 336, text 12, value 55: 45 * 320 / 90 = 160, then 160 - 6 + 8 = 162.
    int x = (value - 10) * (boxWidth - 2 * m) / 90;
    x = x - textWidth / 2 + m;
    // The first quality label is nudged 4 pixels right of its centred place.
    if (value == 10)
        x += 4;
    return x;
}

QColor simpleScaleLabelColor(ScaleLabelColor color, bool targetActive)
{
    switch (color) {
    case ScaleLabelColor::Low:
        return QColor(128, 0, 0);
    case ScaleLabelColor::High:
        return QColor(0, 128, 0);
    case ScaleLabelColor::Normal:
        break;
    }
    // Normal labels take the palette's window text while active and the disabled window-text
    // colour otherwise.
    return targetActive ? windowTextColor() : inactiveCaptionColor();
}

QList<PlacedScaleLabel> layoutSimpleScale(SimpleScaleKind kind, bool targetActive, int boxWidth,
                                          const QFont &font)
{
    QFont boldFont = font;
    boldFont.setBold(true);
    const QFontMetrics normalMetrics(font);
    const QFontMetrics boldMetrics(boldFont);
    QList<PlacedScaleLabel> placed;
    for (const SimpleScaleLabel &label : simpleScaleLabels(kind, targetActive)) {
        const QString text = QString::number(label.value);
        const int width = (label.bold ? boldMetrics : normalMetrics).horizontalAdvance(text);
        int left = simpleScaleLabelLeft(kind, label.value, boxWidth, width);
        // Fonts wider than the one the scale was laid out for would push the
        // end labels past the box and cut them off; keep them whole.
        left = std::max(0, std::min(left, boxWidth - width));
        placed.append({text, left, label.bold, simpleScaleLabelColor(label.color, targetActive)});
    }
    return placed;
}

QFont simpleScaleFont()
{
    return desktopFont(DesktopFont::General, 8);
}

TSimpleScale::TSimpleScale(SimpleScaleKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setFont(simpleScaleFont());
    // The fixed height is derived from the font's metrics, so it is set only after the font.
    updateHeight();
}

void TSimpleScale::setTargetActive(bool active)
{
    // Repaints only when the flag really changes.
    if (active == m_targetActive)
        return;
    m_targetActive = active;
    update();
}

QList<PlacedScaleLabel> TSimpleScale::labels() const
{
    // Uses the widget's current width, so the labels follow every resize.
    return layoutSimpleScale(m_kind, m_targetActive, width(), font());
}

QSize TSimpleScale::sizeHint() const
{
    return QSize(320, fontMetrics().height() + 2);
}

QSize TSimpleScale::minimumSizeHint() const
{
    // The width may shrink to nothing; the height matches the fixed height.
    return QSize(0, fontMetrics().height() + 2);
}

void TSimpleScale::updateHeight()
{
    setFixedHeight(fontMetrics().height() + 2);
}

void TSimpleScale::changeEvent(QEvent *event)
{
    // A new font changes the line height, so the fixed height is recomputed before the base class
    // sees the event.
    if (event->type() == QEvent::FontChange)
        updateHeight();
    QWidget::changeEvent(event);
}

QColor TSimpleScale::backgroundColor() const
{
    // Paints the parent's background colour, or its own without a parent, so the box blends into
    // the panel behind it.
    const QWidget *panel = parentWidget() ? parentWidget() : this;
    return panel->palette().color(panel->backgroundRole());
}

void TSimpleScale::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    QFont boldFont = font();
    boldFont.setBold(true);
    // Labels hang from the top: their top is 2 pixels below the box's top.
    const int baseline = 2 + fontMetrics().ascent();
    const QColor background = backgroundColor();
    for (const PlacedScaleLabel &label : labels()) {
        painter.setFont(label.bold ? boldFont : font());
        // The red and green ends are made to read on a dark theme too; the
        // inactive scale keeps its subdued look.
        painter.setPen(m_targetActive ? readableOn(label.color, background) : label.color);
        painter.drawText(label.left, baseline, label.text);
    }
}

void applySimpleValueLabelLook(QLabel &label)
{
    label.setFont(desktopFont(DesktopFont::General, 9, true));
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace sonwick
