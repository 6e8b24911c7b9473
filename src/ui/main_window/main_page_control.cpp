/*
 * Keeps the main tab widget in step with the mode and the window's size. showMode shows one of the
 * Expert and Simple tabs and hides the other, setting m_switching around its page moves so
 * currentChanged does not emit pageChanged for them; setCurrentPageQuietly does the same for any
 * page. The switch command is then re-captioned for the mode not shown. The About panels are
 * watched and re-masked with rounded corners on every resize.
 */
#include "ui/main_window/main_page_control.h"

#include "shell/help_lookup.h"
#include "ui/controls/centering_host.h"

#include <QAction>
#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

namespace sonwick {

MainPageControl::MainPageControl(QTabWidget &pages, const MainActions &actions, const ExpertPage &expert,
                                 const SimplePage &simple, const AboutPage &about, QObject *parent)
    : QObject(parent), m_pages(pages), m_actions(actions), m_expert(expert), m_simple(simple), m_about(about)
{
    connect(&m_pages, &QTabWidget::currentChanged, this, [this] {
        if (!m_switching)
            emit pageChanged();
    });
    // The panels get their size from layouts after the window's own resize.
    for (QWidget *panel : {static_cast<QWidget *>(m_about.pnAboutBg), m_about.pnAbout, m_about.pnAboutU})
        panel->installEventFilter(this);
}

bool MainPageControl::isExpertMode() const
{
    // The mode is read from the Expert tab's visibility rather than stored, so it cannot disagree
    // with the tabs.
    return m_pages.isTabVisible(m_pages.indexOf(m_expert.page));
}

void MainPageControl::showMode(bool expert)
{
    QWidget *shown = expert ? m_expert.page : m_simple.page;
    QWidget *hidden = expert ? m_simple.page : m_expert.page;
    // Read before any tab changes: with Simple in front, showMode(true) makes Expert visible,
    // brings it to the front, then hides Simple.
    const bool hiddenWasActive = m_pages.currentWidget() == hidden;
    m_switching = true;
    // The shown tab becomes visible before the current page moves to it, and the old tab is hidden
    // only after that.
    setTabReachable(shown, true);
    if (hiddenWasActive)
        m_pages.setCurrentWidget(shown);
    setTabReachable(hidden, false);
    m_switching = false;
    // Runs after the tabs change, since it reads the mode from them.
    offerOtherMode();
}

void MainPageControl::setTabReachable(QWidget *page, bool reachable)
{
    const int index = m_pages.indexOf(page);
    m_pages.setTabVisible(index, reachable);
    // The tab bar's arrow keys and Ctrl+Tab step over disabled tabs but not
    // over hidden ones. Only the tab is disabled: the page's controls keep
    // their own state for when the mode comes back.
    m_pages.tabBar()->setTabEnabled(index, reachable);
}

void MainPageControl::offerOtherMode()
{
    const QAction *other = isExpertMode() ? m_actions.actSetSimpleMode : m_actions.actSetExpertMode;
    // The switch command takes the other mode command's text, which is already in the current
    // language.
    m_actions.actSwitchMode->setText(other->text());
    m_actions.actSwitchMode->setToolTip(other->text());
}

void MainPageControl::setCurrentPageQuietly(QWidget *page)
{
    m_switching = true;
    m_pages.setCurrentWidget(page);
    m_switching = false;
}

int MainPageControl::helpContext() const
{
    // Needs a current page and a current Expert sub-page, since both object names are read without
    // a null check.
    return helpContextForPage(m_pages.currentWidget()->objectName(),
                              m_expert.pcLame->currentWidget()->objectName());
}

void MainPageControl::centerPanels()
{
    m_simple.page->centerPanel();
    m_about.pnAboutBg->centerPanel();
    for (QScrollArea *area : {m_expert.sboxB, m_expert.sboxA}) {
        // Scrolling back to the top left before centring keeps the centred panel in view.
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        if (auto *host = qobject_cast<TCenteringHost *>(area->widget()))
            host->centerPanel();
    }
}

void MainPageControl::roundPanels()
{
    const auto round = [](QWidget *panel, int ellipse) {
        QPainterPath path;
        // The ellipse size is halved into a corner radius: 8 gives a 4 px radius.
        path.addRoundedRect(QRectF(panel->rect()), ellipse / 2.0, ellipse / 2.0);
        // The mask clips painting and mouse input to the rounded outline.
        panel->setMask(QRegion(path.toFillPolygon().toPolygon()));
    };
    round(m_about.pnAboutBg, 5);
    round(m_about.pnAbout, 2);
    round(m_about.pnAboutU, 8);
}

bool MainPageControl::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of any watched panel recomputes all three masks; the event is still passed on.
    if (event->type() == QEvent::Resize)
        roundPanels();
    return QObject::eventFilter(watched, event);
}

} // namespace sonwick
