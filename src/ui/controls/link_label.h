#pragma once

#include "ui/controls/system_colors.h"

#include <QLabel>
#include <functional>

namespace sonwick {

// A text label that acts as a hyperlink: the hand cursor, its focus font
// while the mouse is over it, and a click that opens its address in the
// desktop's handler for it (unless the owner installs a click handler of
// its own, which then runs instead).
class TLinkLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString URL READ url WRITE setUrl)

public:
    explicit TLinkLabel(QWidget *parent = nullptr);
    explicit TLinkLabel(const QString &text, QWidget *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }

    // Font and colour while hovered; by default the label's font underlined,
    // in blue.
    TextStyle focusFont() const { return m_focusFont; }
    void setFocusFont(const TextStyle &style) { m_focusFont = style; }

    // Font and colour while the mouse is elsewhere.
    TextStyle normalFont() const;
    void setNormalFont(const TextStyle &style);

    void setClickHandler(std::function<void()> handler) { m_clickHandler = std::move(handler); }
    bool hasClickHandler() const { return static_cast<bool>(m_clickHandler); }

signals:
    void mouseEntered();
    void mouseLeft();
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyStyle(const TextStyle &style);
    void openUrl();

    QString m_url;
    TextStyle m_focusFont;
    TextStyle m_savedFont;
    bool m_hovering = false;
    bool m_pressed = false;
    std::function<void()> m_clickHandler;
};

} // namespace sonwick
