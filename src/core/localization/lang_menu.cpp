/*
 * Keeps the Language menu's state apart from its widgets. It scans the language folders into a
 * TIniList, mirrors that list as checkable entries, marks the entry of the open language file, and
 * switches files when an entry is clicked. Entries are matched to list items by name, so any text
 * a window adds through SetEntryText must still reduce to the same name through LangEntryName.
 */
#include "localization/lang_menu.h"

#include "localization/lang.h"
#include "localization/locale_table.h"

#include <QFileInfo>

namespace sonwick {

QString LangEntryName(const QString &menuText)
{
    QString name = menuText;
    name.remove(QLatin1Char('&'));
    return name.trimmed();
}

void LangMenuModel::PrepareLangIniList(const QStringList &langFolders)
{
    // emplace discards any earlier list, so a second call rebuilds the list rather than appending
    // to it.
    m_list.emplace(QStringLiteral("INFO"), QStringLiteral("LangName"));
    for (const QString &folder : langFolders)
        m_list->ScanFolder(folder, QStringLiteral("ini"));
    m_entries.clear();
    for (qsizetype i = 0; i < m_list->Count(); ++i)
        m_entries.append({m_list->Item(i).LangName, false});
}

bool LangMenuModel::InitLang(const QStringList &langFolders, bool programSettingsFileExists,
                             int primaryLanguage)
{
    PrepareLangIniList(langFolders);
    const bool firstStart = !programSettingsFileExists;
    if (firstStart) {
        // Only a file that exists in one of the folders is opened; otherwise nothing is opened
        // here.
        if (const auto file = FirstStartLangFile(programSettingsFileExists, primaryLanguage, langFolders))
            OpenLangFile(*file);
    }
    CheckCurrentLanguage();
    return firstStart;
}

void LangMenuModel::CheckCurrentLanguage()
{
    if (!IsLangFileOpen())
        return;
    const QString current = GetLangValue(QStringLiteral("INFO"), QStringLiteral("LangName"), QString());
    for (LangMenuEntry &entry : m_entries) {
        if (LangEntryName(entry.Text).compare(current, Qt::CaseInsensitive) == 0) {
            entry.Checked = true;
            return;
        }
    }
}

bool LangMenuModel::LangMenuClick(qsizetype index)
{
    if (index < 0 || index >= m_entries.size())
        return false;
    for (LangMenuEntry &entry : m_entries)
        entry.Checked = false;
    // The check mark moves before the file is checked, so it stays on this entry even when false
    // is returned.
    m_entries[index].Checked = true;

    // The entry's text is reduced by LangEntryName first, so "&French" finds the item named
    // "French".
    const TIniListItem *item = m_list ? m_list->FindByName(LangEntryName(m_entries[index].Text)) : nullptr;
    if (!item || !QFileInfo(item->FileName).isFile())
        return false;
    // Copied first: closing the old file must not depend on the list entry.
    const QString fileName = item->FileName;
    CloseLangFile();
    OpenLangFile(fileName);
    return true;
}

const TIniListItem *LangMenuModel::GetCurrentLangItem() const
{
    if (!m_list)
        return nullptr;
    const TIniListItem *result = nullptr;
    for (const LangMenuEntry &entry : m_entries) {
        if (entry.Checked)
            result = m_list->FindByName(LangEntryName(entry.Text));
    }
    return result;
}

void LangMenuModel::SetEntryText(qsizetype index, const QString &text)
{
    if (index >= 0 && index < m_entries.size())
        m_entries[index].Text = text;
}

} // namespace sonwick
