#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace sonwick {

// Home pages named on the About page and in the LAME menu.
QString lameHomePage();
QString id3libHomePage();

// The About page tsAbout: the background panel pnAboutBg with the centred
// panel pnAbout (name, version, links). Each link calls `open` with its address.
QWidget *createAboutPage(const std::function<void(const QString &)> &open);

} // namespace sonwick
