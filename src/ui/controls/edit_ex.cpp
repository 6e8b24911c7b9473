/*
 * Changes the edit box's background to colorOnEnter while it has the focus and restores the
 * earlier colour when it loses it. It can also turn Enter into focus navigation.
 */
#include "ui/controls/edit_ex.h"

#include <QKeyEvent>

namespace sonwick {

TEditEx::TEditEx(QWidget *parent) : QLineEdit(parent), m_colorOnEnter(backgroundColor()) {}

QColor TEditEx::backgroundColor() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void TEditEx::setBackgroundColor(const QColor &color)
{
    // Both colour groups are set, so the colour stays when the window is no longer active.
    QPalette colors = palette();
    colors.setColor(QPalette::Active, QPalette::Base, color);
    colors.setColor(QPalette::Inactive, QPalette::Base, color);
    setPalette(colors);
}

void TEditEx::focusInEvent(QFocusEvent *event)
{
    // The flag keeps a second focus-in before a focus-out from saving colorOnEnter over the real
    // earlier colour.
    if (!m_hasRememberedColor) {
        m_colorBeforeFocus = backgroundColor();
        m_hasRememberedColor = true;
    }
    setBackgroundColor(m_colorOnEnter);
    QLineEdit::focusInEvent(event);
}

void TEditEx::focusOutEvent(QFocusEvent *event)
{
    if (m_hasRememberedColor) {
        setBackgroundColor(m_colorBeforeFocus);
        m_hasRememberedColor = false;
    }
    QLineEdit::focusOutEvent(event);
}

void TEditEx::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An edit box that is its own window has no siblings to move to, so there Enter goes to
    // QLineEdit.
    if (enter && m_tabOnEnter && window() != this) {
        event->accept();
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace sonwick
