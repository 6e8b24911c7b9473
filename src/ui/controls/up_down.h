#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace sonwick {

// The arrows beside a number box. It holds the number within its bounds; the
// arrows step it by one and write it into the box, and a typed text that is a
// whole number within the bounds becomes the number. Any other text leaves the
// number at its last valid value while the box keeps what was typed.
class TUpDown : public QWidget
{
    Q_OBJECT

public:
    TUpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int value); // clamped; writes the number into the box
    // Takes a number kept by the settings while the box shows another text.
    void setPositionKeepingText(int value);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    QLineEdit *buddy() const { return m_buddy; }

    void stepBy(int delta);

signals:
    void positionChanged(int position);

private:
    void buddyTextEdited(const QString &text);
    void storePosition(int value);

    QPointer<QLineEdit> m_buddy;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum;
    int m_maximum;
    int m_position;
};

} // namespace sonwick
