#pragma once

#include <QString>

class QAction;
class QWidget;

namespace sonwick {

// Keeps a distinct keyboard accelerator on every visible entry of a menu or
// menu bar, whatever texts the entries get (a language file, a mode switch):
// entries added, removed, renamed, shown or hidden are marked again at once.
// The texts of the language files and of the window's commands stay as they
// are; only the entries shown in `menuOrBar` carry the markers. An entry's
// own "&" wins. Entries drawn by a widget of their own are left alone.
void KeepMenuAccelerators(QWidget &menuOrBar);

// An entry's text as it was given, before an accelerator was added.
QString MenuEntryPlainText(const QAction &entry);

// Gives an entry a new text, keeping its accelerator while the text stays
// the same.
void SetMenuEntryText(QAction &entry, const QString &text);

} // namespace sonwick
