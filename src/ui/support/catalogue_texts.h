#pragma once

#include "localization/string_catalogue.h"

#include <QList>
#include <QString>

class QTabWidget;
class QWidget;

namespace sonwick {

class ControlIndex;

// Puts the current language's texts of the main window's catalogue rows on
// the controls they name: captions, action texts and hints, page captions
// (on whichever of `pageControls` holds the page) and list items. Returns
// the stored "Open with" caption.
QString applyMainWindowTexts(const ControlIndex &controls, const QList<QTabWidget *> &pageControls);

// The same for another window: its title and the captions, actions and
// hints of the controls under it that the rows of `rows` name.
void applyWindowTexts(QWidget &window, CatalogueWindow rows);

} // namespace sonwick
