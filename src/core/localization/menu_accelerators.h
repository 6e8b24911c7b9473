#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

// The texts of one menu (or menu bar), each with a keyboard accelerator: the
// letter after a single "&". An entry that marks its own letter keeps it, and
// no other entry takes that letter; every other entry gets the first letter
// or digit not taken yet, preferring the first letters of its words. "&&" is
// a literal ampersand, never a marker. A shortcut after a tab is left as it
// is. Empty texts, and texts without a free letter, stay unchanged.
QStringList WithAccelerators(const QStringList &texts);

// The text as the user reads it: markers dropped, "&&" turned into "&".
QString WithoutAccelerator(const QString &text);

// The letter `text` marks as its accelerator (lower case), or a null QChar.
QChar AcceleratorOf(const QString &text);

} // namespace sonwick
