#pragma once

#include <QColor>
#include <QWidget>

namespace sonwick {

enum class GaugeKind { Text, HorizontalBar, VerticalBar, Pie, Needle };
enum class GaugeBorderStyle { None, Single };

// (progress - minimum) * 100 / (maximum - minimum), truncated; 0 when the
// range is empty.
int gaugePercent(qint64 minimum, qint64 maximum, qint64 progress);

// Pixels of a bar of the given inner length filled at a percentage: never
// more than the inner length, never negative.
int gaugeFillLength(int innerLength, int percent);

// Area inside the border.
QRect gaugeInnerRect(const QRect &client, GaugeBorderStyle border);

// A drawn progress indicator. The percentage text is drawn in the bar colour
// over the background and in the background colour over the bar, so it stays
// readable where the two meet.
class TGauge : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Progress READ progress WRITE setProgress)
    Q_PROPERTY(int MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowText READ showText WRITE setShowText)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)

public:
    explicit TGauge(QWidget *parent = nullptr);

    GaugeKind kind() const { return m_kind; }
    void setKind(GaugeKind kind);
    bool showText() const { return m_showText; }
    void setShowText(bool show);
    GaugeBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(GaugeBorderStyle style);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color);
    int minValue() const { return m_minValue; }
    void setMinValue(int value);
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int value);
    int progress() const { return m_progress; }
    void setProgress(int value);

    int percentDone() const { return gaugePercent(m_minValue, m_maxValue, m_progress); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFigure(QPainter &painter, const QRect &inner, int percent) const;

    GaugeKind m_kind = GaugeKind::HorizontalBar;
    bool m_showText = true;
    GaugeBorderStyle m_borderStyle = GaugeBorderStyle::Single;
    QColor m_foreColor{0, 0, 0};
    QColor m_backColor{255, 255, 255};
    int m_minValue = 0;
    int m_maxValue = 100;
    int m_progress = 0;
};

} // namespace sonwick
