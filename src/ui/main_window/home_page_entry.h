#pragma once

#include <QPointer>
#include <QWidget>
#include <QWidgetAction>

namespace sonwick {

// The LAME menu's last entry, drawn by the window: the encoder's home-page
// address in blue, centred, on the button face, or on the hover colours of
// the toolbar buttons while highlighted by the mouse or the keyboard.
// Clicking it, or Enter while it is highlighted, runs `source`.
class THomePageMenuEntry : public QWidgetAction
{
    Q_OBJECT

public:
    THomePageMenuEntry(QAction *source, QObject *parent);

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QPointer<QAction> m_source;
};

// Paints the entry (mnuGoToLameHomePageDrawItem).
void drawHomePageEntry(QPainter &painter, const QRect &rect, const QString &text, bool highlighted);

} // namespace sonwick
