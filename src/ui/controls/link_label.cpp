#include "ui/controls/link_label.h"

#include "ui/controls/readable_color.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace sonwick {

TLinkLabel::TLinkLabel(QWidget *parent) : TLinkLabel(QString(), parent) {}

TLinkLabel::TLinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // The text is plain; rich text would let the label open links itself.
    setTextFormat(Qt::PlainText);
    QFont underlined = font();
    underlined.setUnderline(true);
    m_focusFont = {underlined, QColor(0, 0, 255)};
}

TextStyle TLinkLabel::normalFont() const
{
    if (m_hovering)
        return m_savedFont;
    return {font(), palette().color(QPalette::Active, QPalette::WindowText)};
}

void TLinkLabel::setNormalFont(const TextStyle &style)
{
    if (m_hovering)
        m_savedFont = style;
    else
        applyStyle(style);
}

void TLinkLabel::applyStyle(const TextStyle &style)
{
    setFont(style.font);
    QPalette colors = palette();
    // The label is drawn on its parent's background (the palette's window
    // colour, inherited); a link colour that does not read there is adjusted.
    colors.setColor(QPalette::WindowText, readableOn(style.color, colors.color(backgroundRole())));
    setPalette(colors);
}

void TLinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (!m_hovering) {
        m_savedFont = normalFont();
        m_hovering = true;
        applyStyle(m_focusFont);
    }
    emit mouseEntered();
}

void TLinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (m_hovering) {
        m_hovering = false;
        applyStyle(m_savedFont);
    }
    emit mouseLeft();
}

void TLinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (!click)
        return;
    emit clicked();
    if (m_clickHandler)
        m_clickHandler();
    else
        openUrl();
}

void TLinkLabel::openUrl()
{
    const QString address = m_url.trimmed();
    if (address.isEmpty())
        return;
    // A failure to open is the desktop's to show; there is nothing to add.
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

} // namespace sonwick
