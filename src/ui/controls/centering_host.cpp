/*
 * Keeps one panel at the size its layout asks for and centred inside the host. setPanel reparents
 * the panel and makes the host its event filter. Each LayoutRequest from the panel then runs
 * fitPanel, which fixes the panel's size and recentres it. Each resize of the host recentres the
 * panel again.
 */
#include "ui/controls/centering_host.h"

#include <QEvent>
#include <QLayout>

namespace sonwick {

QPoint centeredPanelOrigin(const QSize &container, const QSize &panel)
{
    // When the spare room is odd, the extra pixel goes before the panel: room 101 and size 50 give
    // spare 51 and start 51 - 25 = 26. Negative spare ends at 0.
    const auto origin = [](int room, int size) {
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
    // The previous panel stops resizing through the host but stays its child. The new panel must
    // not be null, since it is dereferenced below.
    if (m_panel)
        m_panel->removeEventFilter(this);
    m_panel = panel;
    m_minimumPanelSize = minimumPanelSize;
    panel->setParent(this);
    panel->installEventFilter(this);
    fitPanel();
    panel->show();
}

void TCenteringHost::fitPanel()
{
    QSize size = m_panel->layout() ? m_panel->layout()->sizeHint() : m_panel->sizeHint();
    size = size.expandedTo(m_minimumPanelSize);
    // This also runs when minimum and maximum differ, so a panel that is not yet fixed gets pinned
    // even if its size already matches.
    if (size != m_panel->size() || m_panel->minimumSize() != m_panel->maximumSize())
        m_panel->setFixedSize(size);
    if (m_claimPanelSize)
        setMinimumSize(size);
    centerPanel();
}

bool TCenteringHost::eventFilter(QObject *watched, QEvent *event)
{
    // The panel's layout asks again when a text or a control inside changed.
    if (watched == m_panel && event->type() == QEvent::LayoutRequest)
        fitPanel();
    return QWidget::eventFilter(watched, event);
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
