#pragma once

#include <QColor>
#include <QLineEdit>

namespace sonwick {

// A single-line edit box that changes its background while it has the focus
// and can let the Enter key move the focus on. Text alignment is
// QLineEdit::setAlignment (left, right or centred).
class TEditEx : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QColor ColorOnEnter READ colorOnEnter WRITE setColorOnEnter)
    Q_PROPERTY(bool TabOnEnter READ tabOnEnter WRITE setTabOnEnter)

public:
    explicit TEditEx(QWidget *parent = nullptr);

    // Background while the box has the focus; by default the box's own
    // background at creation.
    QColor colorOnEnter() const { return m_colorOnEnter; }
    void setColorOnEnter(const QColor &color) { m_colorOnEnter = color; }

    // With this set, Enter moves the focus to the next control and
    // Shift+Enter to the previous one, instead of reaching the box.
    bool tabOnEnter() const { return m_tabOnEnter; }
    void setTabOnEnter(bool on) { m_tabOnEnter = on; }

    QColor backgroundColor() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setBackgroundColor(const QColor &color);

    QColor m_colorOnEnter;
    QColor m_colorBeforeFocus;
    bool m_hasRememberedColor = false;
    bool m_tabOnEnter = false;
};

} // namespace sonwick
