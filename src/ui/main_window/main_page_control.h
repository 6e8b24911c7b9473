#pragma once

#include "ui/main_window/main_actions.h"
#include "ui/pages/about_page.h"
#include "ui/pages/expert_page.h"
#include "ui/pages/simple_page.h"

#include <QObject>

class QTabWidget;

namespace sonwick {

// The main window's page control: which of the Expert and Simple pages is
// shown, page changes the program makes without them counting as the
// user's, the panels kept centred as the window resizes, and the About
// page's rounded corners.
class MainPageControl : public QObject
{
    Q_OBJECT

public:
    MainPageControl(QTabWidget &pages, const MainActions &actions, const ExpertPage &expert,
                    const SimplePage &simple, const AboutPage &about, QObject *parent);

    bool isExpertMode() const;
    // Shows the page of that mode and hides the other; if the hidden one
    // was in front, the shown one takes its place.
    void showMode(bool expert);
    // The switch command offers the other mode, in the current language.
    void offerOtherMode();
    void setCurrentPageQuietly(QWidget *page);
    // Help context of the page in front (300 or 400 on the Expert page).
    int helpContext() const;

    // Puts the panels in the middle of their pages (and the Expert page's
    // scrolling panels back to their top left).
    void centerPanels();
    // Rounds the About page's panels over their current size.
    void roundPanels();

signals:
    // The user brought another page to the front.
    void pageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows or hides the tab of page, and lets the keyboard reach it or not.
    void setTabReachable(QWidget *page, bool reachable);

    QTabWidget &m_pages;
    MainActions m_actions;
    ExpertPage m_expert;
    SimplePage m_simple;
    AboutPage m_about;
    bool m_switching = false;
};

} // namespace sonwick
