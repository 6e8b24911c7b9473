#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace sonwick {

// The two scales drawn above the Simple page's sliders.
enum class SimpleScaleKind { Bitrate, Quality };

// Margin between the box's edges and the ends of the slider track.
inline constexpr int kSimpleScaleMargin = 8;

enum class ScaleLabelColor {
    Normal, // window text while the scale's slider is the target, else the inactive colour
    Low,    // dark red at the low end, while the slider is the target
    High,   // green at the high end, while the slider is the target
};

struct SimpleScaleLabel
{
    int value = 0;
    bool bold = false;
    ScaleLabelColor color = ScaleLabelColor::Normal;
};

// The labels of a scale in drawing order.
QList<SimpleScaleLabel> simpleScaleLabels(SimpleScaleKind kind, bool targetActive);

// Left edge of a label on a box of the given width, for a label text of the
// given width. The labels sit over the slider positions they name; the last
// bitrate label ends at its mark instead of being centred on it.
int simpleScaleLabelLeft(SimpleScaleKind kind, int value, int boxWidth, int textWidth);

QColor simpleScaleLabelColor(ScaleLabelColor color, bool targetActive);

struct PlacedScaleLabel
{
    QString text;
    int left = 0;
    bool bold = false;
    QColor color;
};

// Every label of a scale with its text, position and colour, measured in the
// given font (bold labels in its bold variant). A label that would stick out
// of the box is moved just inside it.
QList<PlacedScaleLabel> layoutSimpleScale(SimpleScaleKind kind, bool targetActive, int boxWidth,
                                          const QFont &font);

// The font of the scales: the desktop font at 8 points.
QFont simpleScaleFont();

// A scale box: one text line of labels over a slider of the same width.
// Its height follows its font: the height of "0" plus 2 pixels.
class TSimpleScale : public QWidget
{
    Q_OBJECT

public:
    explicit TSimpleScale(SimpleScaleKind kind, QWidget *parent = nullptr);

    SimpleScaleKind kind() const { return m_kind; }
    // Whether the scale's slider is the chosen target: then the ends are
    // coloured and the labels drawn in window text.
    bool targetActive() const { return m_targetActive; }
    void setTargetActive(bool active);

    QList<PlacedScaleLabel> labels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateHeight();
    QColor backgroundColor() const;

    SimpleScaleKind m_kind;
    bool m_targetActive = true;
};

// The value labels beside the Simple page's sliders: the bold desktop font at 9 points,
// aligned right.
void applySimpleValueLabelLook(QLabel &label);

} // namespace sonwick
