/*
 * Mirrors LangMenuModel's entries as checkable actions in a menu and sends clicks back to the
 * model. InitLang and PrepareLangIniList refresh the model and rebuild all the actions. A click
 * asks the model to switch, copies its check marks onto the actions and, on a switch, calls
 * applyStrings. The menu is held by QPointer, so once it is gone these methods leave it alone.
 */
#include "ui/run/language_menu.h"

#include <QAction>
#include <QMenu>

namespace sonwick {

LanguageMenu::LanguageMenu(QMenu &menu, std::function<void()> applyStrings, QObject *parent)
    : QObject(parent)
    , m_menu(&menu)
    , m_applyStrings(std::move(applyStrings))
{
}

bool LanguageMenu::InitLang(const QString &langFolder, bool programSettingsFileExists, int primaryLanguage)
{
    const bool firstStart = m_model.InitLang(langFolder, programSettingsFileExists, primaryLanguage);
    rebuildMenu();
    return firstStart;
}

void LanguageMenu::PrepareLangIniList(const QString &langFolder)
{
    m_model.PrepareLangIniList(langFolder);
    rebuildMenu();
}

void LanguageMenu::rebuildMenu()
{
    if (!m_menu)
        return;
    const QList<QAction *> old = m_menu->actions();
    // Removed back to front; only actions owned by the menu are deleted, and deleteLater keeps a
    // triggered action alive until its click has finished.
    for (auto it = old.crbegin(); it != old.crend(); ++it) {
        m_menu->removeAction(*it);
        if ((*it)->parent() == m_menu)
            (*it)->deleteLater();
    }
    const QList<LangMenuEntry> &entries = m_model.Entries();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        auto *entry = new QAction(entries[index].Text, m_menu);
        entry->setObjectName(QStringLiteral("mnuLang%1").arg(index));
        entry->setCheckable(true);
        entry->setChecked(entries[index].Checked);
        // The captured index is the entry's place in the model's list, which the actions follow
        // until the next rebuild.
        connect(entry, &QAction::triggered, this, [this, index] { LangMenuClick(index); });
        m_menu->addAction(entry);
        m_model.SetEntryText(index, entry->text());
    }
}

void LanguageMenu::showCheckMarks()
{
    if (!m_menu)
        return;
    const QList<QAction *> shown = m_menu->actions();
    const QList<LangMenuEntry> &entries = m_model.Entries();
    // Stops at the shorter of the two lists.
    for (qsizetype index = 0; index < shown.size() && index < entries.size(); ++index)
        shown[index]->setChecked(entries[index].Checked);
}

void LanguageMenu::LangMenuClick(qsizetype index)
{
    const bool switched = m_model.LangMenuClick(index);
    // The check mark moves even when the file has gone since start-up.
    showCheckMarks();
    if (switched && m_applyStrings)
        m_applyStrings();
}

} // namespace sonwick
