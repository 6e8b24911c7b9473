/*
 * Keeps an integer within [minimum, maximum] and ties it to a line edit, with two auto-repeating
 * arrow buttons beside the box. Arrow clicks go through stepBy into setPosition, which clamps the
 * value, rewrites the box's text when it differs, and stores the value. Typed text reaches
 * storePosition only when it parses as a whole number within the bounds. storePosition is the one
 * place that changes m_position and emits positionChanged, and it does so only when the value
 * really changes.
 */
#include "ui/controls/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sonwick {

TUpDown::TUpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_minimum(minimum), m_maximum(maximum), m_position(minimum)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *arrow : {m_up, m_down}) {
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        // NoFocus keeps the keyboard focus in the buddy when an arrow is clicked.
        arrow->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(arrow);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    if (m_buddy)
        connect(m_buddy, &QLineEdit::textChanged, this, &TUpDown::buddyTextEdited);
    setFixedSize(16, 22);
}

void TUpDown::setPosition(int value)
{
    const int clamped = std::clamp(value, m_minimum, m_maximum);
    // The text is written only when it differs, which avoids a needless textChanged round trip
    // into buddyTextEdited.
    if (m_buddy && m_buddy->text() != QString::number(clamped))
        m_buddy->setText(QString::number(clamped));
    storePosition(clamped);
}

void TUpDown::setPositionKeepingText(int value)
{
    storePosition(std::clamp(value, m_minimum, m_maximum));
}

void TUpDown::stepBy(int delta)
{
    setPosition(m_position + delta);
}

void TUpDown::buddyTextEdited(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Text such as "12 " is trimmed to 12. With bounds 1..10 that value is ignored rather than
    // clamped, so the position keeps its last valid value.
    if (ok && value >= m_minimum && value <= m_maximum)
        storePosition(value);
}

void TUpDown::storePosition(int value)
{
    if (value == m_position)
        return;
    m_position = value;
    emit positionChanged(value);
}

} // namespace sonwick
