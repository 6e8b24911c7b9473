#pragma once

#include "localization/lang_menu.h"

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace sonwick {

// The Language menu's entries: one checkable entry per language file of the
// language folders, rebuilt whenever the check mark moves.
class TLanguageMenu
{
public:
    // `picked` runs when the user picks entry `index`; it calls pick().
    TLanguageMenu(QMenu &menu, std::function<void(qsizetype index)> picked);

    // Lists the languages; at the very first start opens the locale's
    // language file. True at the very first start (Simple mode follows).
    bool InitLang(const QStringList &langFolders, bool programSettingsFileExists);
    // Moves the check mark; true when another language file is open now.
    bool pick(qsizetype index);
    // The language file of the checked entry, or empty.
    QString currentLanguageFile() const;

private:
    void rebuild();

    QMenu &m_menu;
    std::function<void(qsizetype)> m_picked;
    LangMenuModel m_model;
};

} // namespace sonwick
