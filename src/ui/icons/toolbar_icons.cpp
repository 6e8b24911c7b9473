/*
 * Supplies the toolbar and program icons. Each icon first tries the desktop theme's icon of a
 * standard freedesktop name and falls back to a picture drawn with QPainter. The drawing helpers
 * work on a 16-unit grid. drawnIcon scales that grid to the requested side, and DrawnIconEngine
 * calls it for every requested size so the fallback stays sharp. Disabled icons are passed through
 * the style's generated-pixmap step.
 */
#include "ui/icons/toolbar_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace sonwick {

namespace {

// These are the shape colours. paper also serves for strokes drawn on coloured fills.
const QColor ink(0, 0, 0);
const QColor paper(255, 255, 255);
const QColor folder(232, 192, 88);
const QColor accept(40, 150, 60);
const QColor reject(200, 40, 40);
const QColor disk(70, 100, 170);

void page(QPainter &p)
{
    QPainterPath sheet;
    // The .5 offsets put 1-pixel pens on pixel centres at 16 pixels so edges stay crisp. The
    // top-right corner is cut from (10.5,1.5) to (13.5,4.5) to form the fold.
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(10.5, 1.5);
    sheet.lineTo(13.5, 4.5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    p.drawPath(sheet);
    // These two lines draw the fold's crease.
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
}

void badge(QPainter &p, const QColor &color, bool plus)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The circle spans 7..16 on both axes and covers the page's lower right. A horizontal bar
    // makes a minus, and the vertical bar turns it into a plus.
    p.drawEllipse(QRectF(7, 7, 9, 9));
    p.setPen(QPen(paper, 2));
    p.drawLine(QPointF(9, 11.5), QPointF(14, 11.5));
    if (plus)
        p.drawLine(QPointF(11.5, 9), QPointF(11.5, 14));
}

void lines(QPainter &p)
{
    p.setPen(QPen(ink, 1));
    // Draws four text lines, at y 6.5, 8.5, 10.5 and 12.5.
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(QPointF(5.5, y + 0.5), QPointF(11.5, y + 0.5));
}

void openFolder(QPainter &p)
{
    p.setPen(QPen(ink, 1));
    // The folder's back is drawn darker and first, so the slanted front drawn next covers it.
    p.setBrush(folder.darker(115));
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(4.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(12.5, 13.5);
    front.closeSubpath();
    p.setBrush(folder);
    p.drawPath(front);
}

void floppy(QPainter &p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(disk);
    // A disk's body has one corner cut off.
    QPainterPath body;
    body.moveTo(1.5, 1.5);
    body.lineTo(12.5, 1.5);
    body.lineTo(14.5, 3.5);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(paper);
    // Two paper-white windows are placed on the body, one at the top edge and one at the bottom.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void gear(QPainter &p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(150, 150, 150));
    // A grey disc with a white hub sits in the lower-right corner, drawn over the folder or disk
    // beneath it.
    p.drawEllipse(QRectF(9.5, 9.5, 6, 6));
    p.setBrush(paper);
    p.drawEllipse(QRectF(11.5, 11.5, 2, 2));
}

void tray(QPainter &p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(1.5, 11.5, 13, 3));
    // A light rim keeps the dark arrow visible on a dark theme's buttons.
    p.setPen(QPen(paper, 1.2));
    p.setBrush(ink);
    QPainterPath arrow;
    arrow.moveTo(6, 2);
    arrow.lineTo(10, 2);
    arrow.lineTo(10, 6);
    arrow.lineTo(13, 6);
    arrow.lineTo(8, 10.5);
    arrow.lineTo(3, 6);
    arrow.lineTo(6, 6);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void note(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 140));
    p.drawRoundedRect(QRectF(0, 0, 16, 16), 3, 3);
    p.setBrush(paper);
    p.drawEllipse(QRectF(3, 10, 4, 3.5));
    p.drawEllipse(QRectF(9, 9, 4, 3.5));
    p.setPen(QPen(paper, 1.5));
    p.drawLine(QPointF(6.5, 11.5), QPointF(6.5, 3.5));
    p.drawLine(QPointF(12.5, 10.5), QPointF(12.5, 2.5));
    p.drawLine(QPointF(6.5, 3.5), QPointF(12.5, 2.5));
}

const char *themeName(ToolbarIcon icon)
{
    switch (icon) {
    case ToolbarIcon::AddFiles:
        return "list-add";
    case ToolbarIcon::RemoveSelected:
        return "list-remove";
    case ToolbarIcon::LoadFileList:
        return "document-open";
    case ToolbarIcon::SaveFileList:
        return "document-save";
    case ToolbarIcon::LoadPreset:
        return "document-properties";
    case ToolbarIcon::SavePreset:
        return "document-save-as";
    case ToolbarIcon::MinimizeToTray:
        return "go-down";
    case ToolbarIcon::Program:
        return "audio-x-generic";
    }
    return "";
}

void drawShapes(QPainter &p, ToolbarIcon icon)
{
    switch (icon) {
    case ToolbarIcon::AddFiles:
        page(p);
        badge(p, accept, true);
        break;
    case ToolbarIcon::RemoveSelected:
        page(p);
        badge(p, reject, false);
        break;
    case ToolbarIcon::LoadFileList:
        page(p);
        lines(p);
        break;
    case ToolbarIcon::SaveFileList:
        floppy(p);
        break;
    case ToolbarIcon::LoadPreset:
        openFolder(p);
        gear(p);
        break;
    case ToolbarIcon::SavePreset:
        floppy(p);
        gear(p);
        break;
    case ToolbarIcon::MinimizeToTray:
        tray(p);
        break;
    case ToolbarIcon::Program:
        note(p);
        break;
    }
}

// Draws the picture afresh for every size it is asked for, so that it stays
// sharp at any scale of the screen instead of being blown up from 16 pixels.
class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(ToolbarIcon icon) : m_icon(icon) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // On a high-density device the pixmap is requested at device pixels: 16x16 at ratio 2
        // becomes 32x32. It is then tagged with the ratio so it fills rect's 16 logical units.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // A non-square request uses the smaller side so the square picture fits; actualSize
        // reports the same side.
        const int side = std::min(size.width(), size.height());
        QPixmap picture = QPixmap::fromImage(drawnIcon(m_icon, side));
        // Only the Disabled mode is restyled; the other modes share the plain drawn picture.
        // Without an application style, the plain picture is returned.
        if (mode == QIcon::Disabled && QApplication::style()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // These sizes are offered to callers that list them. Any other size still works, because
        // pixmap draws whatever side it is asked for.
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    }

    QString key() const override { return QStringLiteral("SonwickDrawnIcon"); }
    // The clone draws the same icon, since the engine holds no other state.
    QIconEngine *clone() const override { return new DrawnIconEngine(m_icon); }

private:
    ToolbarIcon m_icon;
};

} // namespace

QImage drawnIcon(ToolbarIcon icon, int side)
{
    // A premultiplied ARGB image filled with transparency leaves every area no shape covers
    // see-through.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes use 16-unit coordinates. At side 32 the scale is 2, so the page's left edge at
    // 3.5 lands at 7.
    p.scale(side / 16.0, side / 16.0);
    drawShapes(p, icon);
    return image;
}

QIcon toolbarIcon(ToolbarIcon icon)
{
    // fromTheme returns the drawn icon when the current theme has no icon of that name.
    return QIcon::fromTheme(QString::fromLatin1(themeName(icon)), QIcon(new DrawnIconEngine(icon)));
}

} // namespace sonwick
