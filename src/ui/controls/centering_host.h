#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace sonwick {

// Where a fixed-size panel goes inside its container: the container's spare
// room minus half of it (truncated), or 0 where the container is too small.
QPoint centeredPanelOrigin(const QSize &container, const QSize &panel);

// A container that keeps one fixed-size panel centred in itself. In a scroll
// area it asks for at least the panel's size, so a narrow view scrolls.
class TCenteringHost : public QWidget
{
    Q_OBJECT

public:
    // claimPanelSize: ask the layout for the panel's size (for hosts inside a
    // scroll area); otherwise a small host clips the panel at its right and bottom.
    explicit TCenteringHost(bool claimPanelSize, QWidget *parent = nullptr);

    // Takes the panel, fixes its size to what its layout needs and centres it.
    // The size follows the panel's contents from then on: longer texts (another
    // language) make it larger, shorter ones smaller, never below the minimum.
    void setPanel(QWidget *panel, const QSize &minimumPanelSize = {});
    QWidget *panel() const { return m_panel; }
    void centerPanel();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitPanel();

    QPointer<QWidget> m_panel;
    QSize m_minimumPanelSize;
    bool m_claimPanelSize;
};

} // namespace sonwick
