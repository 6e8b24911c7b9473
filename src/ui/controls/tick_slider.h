#pragma once

#include <QList>
#include <QSlider>

namespace sonwick {

// A horizontal slider whose tick marks sit above the track at the values it
// is given, which need not be evenly spaced from the minimum.
class TTickSlider : public QSlider
{
    Q_OBJECT

public:
    explicit TTickSlider(QWidget *parent = nullptr);

    QList<int> tickValues() const { return m_tickValues; }
    void setTickValues(const QList<int> &values);

    // Horizontal pixel position of a value's tick, in widget coordinates.
    int tickX(int value) const;
    // Where the style draws the handle now, in widget coordinates.
    QRect handleRect() const;

    // The value a position stands for where the window shows it (the
    // quality label shows ten times the position); screen readers get it.
    int shownValueFactor() const { return m_shownValueFactor; }
    void setShownValueFactor(int factor) { m_shownValueFactor = factor; }
    int shownValue(int position) const { return position * m_shownValueFactor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_tickValues;
    int m_shownValueFactor = 1;
};

// Ticks of the bitrate slider: every multiple of 16 up to 320.
QList<int> simpleBitrateTicks();

// The Simple page's sliders: bitrate 8 to 320 with ticks at 16, 32, ... 320;
// quality 1 to 10 with a tick at every position. One step per arrow key and
// per page key.
void setUpSimpleBitrateSlider(TTickSlider &slider);
void setUpSimpleQualitySlider(TTickSlider &slider);

} // namespace sonwick
