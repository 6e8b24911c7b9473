#pragma once

#include <QTabWidget>

namespace sonwick {

// A tabbed page control whose pages have no frame: the page area spans the
// whole width and reaches down to the bottom edge, and starts a little
// higher than the style would put it, close under the tabs.
class TPageControlEx : public QTabWidget
{
    Q_OBJECT

public:
    explicit TPageControlEx(QWidget *parent = nullptr);

    // The page area for a control of the given size, from the area the style
    // would use: left 0, full width, from 3 pixels above the style's top
    // (never above the control) down to the bottom.
    static QRect pageArea(const QRect &styleArea, const QSize &controlSize);

    // Shows or hides the tab of one page, leaving the page itself alone.
    void setPageTabVisible(QWidget *page, bool visible);
    bool isPageTabVisible(QWidget *page) const;
};

} // namespace sonwick
