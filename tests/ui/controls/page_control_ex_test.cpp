/*
 * Tests TPageControlEx, a tab control whose pages cover the full width and reach the bottom edge
 * with no frame. The static pageArea mapping is checked with numbers. The live layout is compared
 * with a plain QTabWidget holding the same pages. Page colour at the edges is read from a grabbed
 * image. Hiding a page's tab is checked to keep the page itself.
 */
#include "ui/controls/page_control_ex.h"
#include "widget_test_support.h"

#include <QLabel>
#include <QTabBar>
#include <gtest/gtest.h>

namespace sonwick {
namespace {

TEST(PageControlEx, PageAreaSpansTheWholeControlBelowTheTabs)
{
    // The left and right edges go to 0 and 299, and the bottom to 199. The top rises by 3 (27 to
    // 24) but never above 0, as the second case shows with 1 becoming 0.
    EXPECT_EQ(TPageControlEx::pageArea(QRect(2, 27, 296, 170), QSize(300, 200)), QRect(0, 24, 300, 176));
    EXPECT_EQ(TPageControlEx::pageArea(QRect(2, 1, 296, 196), QSize(300, 200)), QRect(0, 0, 300, 200));
}

// Works for both control types through addTab, which gives the page to the control. Auto-filled
// labels paint their whole page in the palette's Window colour.
template <typename Control> QWidget *addPages(Control &control)
{
    QWidget *second = nullptr;
    for (const char *name : {"first", "second", "third"}) {
        auto *page = new QLabel(QString::fromLatin1(name));
        page->setAutoFillBackground(true);
        control.addTab(page, QString::fromLatin1(name));
        if (QLatin1String(name) == QLatin1String("second"))
            second = page;
    }
    return second;
}

TEST(PageControlEx, PagesFillTheControlWithoutFrame)
{
    QTabWidget standard;
    addPages(standard);
    standard.resize(300, 200);
    standard.show();
    TPageControlEx control;
    addPages(control);
    control.resize(300, 200);
    control.show();

    // The page rect is mapped into the control's coordinates so its edges can be compared with 0,
    // 300 and 199.
    const QWidget *page = control.currentWidget();
    const QRect area(page->mapTo(&control, QPoint(0, 0)), page->size());
    const QRect standardArea(standard.currentWidget()->mapTo(&standard, QPoint(0, 0)),
                             standard.currentWidget()->size());
    EXPECT_EQ(area.left(), 0);
    EXPECT_EQ(area.width(), 300);
    EXPECT_EQ(area.bottom(), 199);
    EXPECT_LT(area.top(), standardArea.top());
    // The page may overlap the tab bar by at most 3 pixels, as pageArea's shift of 3 allows.
    EXPECT_GE(area.top(), control.tabBar()->geometry().bottom() - 3);

    // The current page is painted red, so any frame or margin left around it would show up at the
    // sampled points.
    QPalette colors = control.currentWidget()->palette();
    colors.setColor(QPalette::Window, QColor(200, 10, 10));
    control.currentWidget()->setPalette(colors);
    const QImage image = test::grabImage(control);
    test::saveShot(image, QStringLiteral("page-control"));
    // Points on the bottom corners and the middle of both side edges.
    for (const QPoint corner : {QPoint(0, 199), QPoint(299, 199), QPoint(0, 100), QPoint(299, 100)})
        EXPECT_EQ(test::pixelAt(image, corner.x(), corner.y()).name(), QColor(200, 10, 10).name())
            << corner.x() << "," << corner.y();
}

TEST(PageControlEx, TabsOfPagesCanBeHiddenAndShownAgain)
{
    TPageControlEx control;
    QWidget *second = addPages(control);
    control.resize(300, 200);
    control.show();

    // Hiding the current index's neighbour leaves the current page at index 0.
    control.setPageTabVisible(second, false);
    EXPECT_FALSE(control.isPageTabVisible(second));
    EXPECT_EQ(control.count(), 3) << "the page stays, only its tab goes";
    EXPECT_EQ(control.currentIndex(), 0);
    control.setPageTabVisible(second, true);
    EXPECT_TRUE(control.isPageTabVisible(second));

    QLabel stranger;
    // A widget that is not one of its pages is ignored: it has no visible tab and the count is
    // unchanged.
    control.setPageTabVisible(&stranger, false); // not one of its pages: ignored
    EXPECT_FALSE(control.isPageTabVisible(&stranger));
    EXPECT_EQ(control.count(), 3);
}

} // namespace
} // namespace sonwick
