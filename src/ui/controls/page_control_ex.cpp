/*
 * Gives a tab widget frameless pages by installing a proxy style on it. The style swaps the tab
 * contents and pane rectangles for pageArea's wider, higher rectangle and skips the tab-widget
 * frame primitive, leaving every other element to the application's style. The tab helpers find
 * pages by widget rather than by index.
 */
#include "ui/controls/page_control_ex.h"

#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>

namespace sonwick {

namespace {

// Moves the pages of a tab widget to the frameless page area and draws no
// frame around them; everything else is the application's style.
class FramelessPagesStyle : public QProxyStyle
{
public:
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        const QRect standard = QProxyStyle::subElementRect(element, option, widget);
        // option is required because the page area is sized from option->rect, the whole control.
        if ((element == SE_TabWidgetTabContents || element == SE_TabWidgetTabPane) && option)
            return TPageControlEx::pageArea(standard, option->rect.size());
        return standard;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameTabWidget)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

TPageControlEx::TPageControlEx(QWidget *parent) : QTabWidget(parent)
{
    // Parented to this so the style is deleted with the control; setStyle does not take ownership
    // of it.
    auto *style = new FramelessPagesStyle;
    style->setParent(this);
    setStyle(style);
}

QRect TPageControlEx::pageArea(const QRect &styleArea, const QSize &controlSize)
{
    // A style top of 25 gives a page from y 22 to the bottom; a style top of 1 is clamped to 0.
    const int top = std::max(0, styleArea.top() - 3);
    return QRect(0, top, controlSize.width(), std::max(0, controlSize.height() - top));
}

void TPageControlEx::setPageTabVisible(QWidget *page, bool visible)
{
    const int index = indexOf(page);
    // A widget that is not a page here gives index -1 and is ignored.
    if (index >= 0)
        setTabVisible(index, visible);
}

bool TPageControlEx::isPageTabVisible(QWidget *page) const
{
    const int index = indexOf(page);
    return index >= 0 && isTabVisible(index);
}

} // namespace sonwick
