#pragma once

#include <QList>
#include <QString>

class QTabWidget;

namespace sonwick {

class ControlIndex;

// Puts the current language's texts of the main window's catalogue rows on
// the controls they name: captions, action texts and hints, page captions
// (on whichever of `pageControls` holds the page) and list items. Returns
// the stored "Open with" caption.
QString applyMainWindowTexts(const ControlIndex &controls, const QList<QTabWidget *> &pageControls);

} // namespace sonwick
