/*
 * Builds a menu entry that paints itself: THomePageMenuEntry is a QWidgetAction whose text follows
 * a source action, and createWidget gives each menu that shows it an EntryWidget. The widget
 * paints through drawHomePageEntry and is highlighted while the mouse is over it or while its
 * menu's active action is this entry. A left click closes the nearest enclosing menu and triggers
 * the entry, and the entry's own triggered signal triggers the source, so a click and a keyboard
 * activation end in the same place.
 */
#include "ui/main_window/home_page_entry.h"

#include "ui/controls/readable_color.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace sonwick {

void drawHomePageEntry(QPainter &painter, const QRect &rect, const QString &text, bool highlighted)
{
    const QColor face = QPalette().color(QPalette::Button);
    // Highlighted, the entry gets a fixed fill and a dark outline; otherwise the pen matches the
    // button face, so no border shows.
    const QColor fill = highlighted ? QColor(216, 213, 207) : face;
    painter.setPen(highlighted ? QColor(80, 80, 80) : face);
    painter.setBrush(fill);
    // Shrinking by one pixel keeps the pen's right and bottom edges inside `rect`.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(readableOn(QColor(0, 0, 255), fill));
    const int width = painter.fontMetrics().horizontalAdvance(text);
    // Centred horizontally: a 100 px rect with 60 px of text starts the text 20 px in; the
    // baseline sits 3 px plus the ascent below the top.
    painter.drawText(rect.left() + (rect.width() - width) / 2,
                     rect.top() + 3 + painter.fontMetrics().ascent(), text);
}

namespace {

class EntryWidget : public QWidget
{
public:
    EntryWidget(QAction *entry, QAction *source, QWidget *parent)
        : QWidget(parent), m_entry(entry), m_source(source), m_menu(qobject_cast<QMenu *>(parent))
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        // The keyboard moves the menu's highlight without the mouse.
        if (m_menu)
            connect(m_menu, &QMenu::hovered, this, [this] { update(); });
    }

    QSize sizeHint() const override
    {
        const QString text = m_source ? m_source->text() : QString();
        // 24 px leaves 12 px beside the text on each side; the 7 extra pixels cover the 3 px top
        // inset used when painting.
        return {fontMetrics().horizontalAdvance(text) + 24, fontMetrics().height() + 7};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The menu's active action changes with the keyboard too, so this catches highlights the
        // mouse did not make.
        const bool active = m_menu && m_menu->activeAction() == m_entry;
        drawHomePageEntry(painter, rect(), m_source ? m_source->text() : QString(), underMouse() || active);
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the widget or with another button does nothing, so dragging off the
        // entry cancels it.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        // Closes the first menu found among the ancestors before running the command.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *menu = qobject_cast<QMenu *>(w)) {
                menu->close();
                break;
            }
        }
        // Triggering the entry, not the source, goes through the constructor's connection to the
        // source.
        if (m_entry)
            m_entry->trigger();
    }

private:
    QPointer<QAction> m_entry;
    QPointer<QAction> m_source;
    QPointer<QMenu> m_menu;
};

} // namespace

THomePageMenuEntry::THomePageMenuEntry(QAction *source, QObject *parent)
    : QWidgetAction(parent), m_source(source)
{
    setObjectName(QStringLiteral("mnuGoToLameHomePage"));
    connect(source, &QAction::changed, this, [this] {
        if (m_source)
            setText(m_source->text());
    });
    setText(source->text());
    // Enter on the highlighted entry triggers it like a click does.
    connect(this, &QAction::triggered, this, [this] {
        if (m_source)
            m_source->trigger();
    });
}

QWidget *THomePageMenuEntry::createWidget(QWidget *parent)
{
    return new EntryWidget(this, m_source, parent);
}

} // namespace sonwick
