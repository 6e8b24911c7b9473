#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace sonwick {

class TCenteringHost;

// The About page and the panels whose corners the window rounds.
struct AboutPage
{
    QWidget *page = nullptr;             // tsAbout
    TCenteringHost *pnAboutBg = nullptr; // the background, centring pnAbout
    QWidget *pnAbout = nullptr;
    QWidget *pnAboutU = nullptr; // the "uses" panel
};

// The About page tsAbout: the background panel pnAboutBg with the centred
// panel pnAbout (name, version, links). Each link calls `open` with its address.
AboutPage createAboutPage(const std::function<void(const QString &)> &open);

} // namespace sonwick
