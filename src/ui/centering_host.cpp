/*
 * Hosts one fixed-size panel and keeps it centred in the host, repositioning it on every resize.
 */
#include "ui/centering_host.h"

#include <QLayout>

namespace sonwick {

QPoint centeredPanelOrigin(const QSize &container, const QSize &panel)
{
    const auto origin = [](int room, int size) {
        // The odd spare pixel goes before the panel: room 11 and size 4 give spare 7 and start 7 -
        // 3 = 4. A panel larger than the host is pinned at 0.
        const int spare = room - size;
        const int start = spare - spare / 2;
        return start < 0 ? 0 : start;
    };
    return {origin(container.width(), panel.width()), origin(container.height(), panel.height())};
}

TCenteringHost::TCenteringHost(bool claimPanelSize, QWidget *parent)
    : QWidget(parent), m_claimPanelSize(claimPanelSize)
{
}

void TCenteringHost::setPanel(QWidget *panel, const QSize &minimumPanelSize)
{
    m_panel = panel;
    panel->setParent(this);
    // The layout's size hint is preferred over the widget's, then raised to the given minimum and
    // fixed.
    QSize size = panel->layout() ? panel->layout()->sizeHint() : panel->sizeHint();
    size = size.expandedTo(minimumPanelSize);
    panel->setFixedSize(size);
    // The host refuses to shrink below the panel only when asked to.
    if (m_claimPanelSize)
        setMinimumSize(size);
    panel->show();
    centerPanel();
}

void TCenteringHost::centerPanel()
{
    if (m_panel)
        m_panel->move(centeredPanelOrigin(size(), m_panel->size()));
}

void TCenteringHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centerPanel();
}

} // namespace sonwick
