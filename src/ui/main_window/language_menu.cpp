/*
 * Mirrors a LangMenuModel into a QMenu: InitLang and pick change the model, then rebuild clears
 * the menu and adds one checkable action per model entry. Each action reports its index through
 * the picked callback, which calls pick, so the check marks always come from the model rather than
 * from the clicked action.
 */
#include "ui/main_window/language_menu.h"

#include "platform/locale_map.h"

#include <QAction>
#include <QMenu>

namespace sonwick {

TLanguageMenu::TLanguageMenu(QMenu &menu, std::function<void(qsizetype index)> picked)
    : m_menu(menu), m_picked(std::move(picked))
{
}

bool TLanguageMenu::InitLang(const QStringList &langFolders, bool programSettingsFileExists)
{
    const bool firstStart = m_model.InitLang(langFolders, programSettingsFileExists, SystemPrimaryLanguage());
    rebuild();
    return firstStart;
}

bool TLanguageMenu::pick(qsizetype index)
{
    const bool switched = m_model.LangMenuClick(index);
    rebuild();
    return switched;
}

QString TLanguageMenu::currentLanguageFile() const
{
    const TIniListItem *item = m_model.GetCurrentLangItem();
    return item ? item->FileName : QString();
}

void TLanguageMenu::rebuild()
{
    m_menu.clear();
    const QList<LangMenuEntry> &entries = m_model.Entries();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        QAction *entry = m_menu.addAction(entries[index].Text);
        entry->setCheckable(true);
        entry->setChecked(entries[index].Checked);
        // The index is captured by value; since every model change rebuilds the menu, the captured
        // indices match the current entries.
        QObject::connect(entry, &QAction::triggered, &m_menu, [this, index] { m_picked(index); });
    }
}

} // namespace sonwick
