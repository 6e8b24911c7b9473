#pragma once

#include <QString>
#include <QTabWidget>

namespace sonwick {

// The tabbed page controls of the main window (pc and pcLame), created here so
// the frameless page control can take their place in one spot.
QTabWidget *createPageControl(QWidget *parent, const QString &name);

} // namespace sonwick
