#pragma once

#include "localization/ini_list.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sonwick {

// One entry of the Language menu as the window shows it.
struct LangMenuEntry
{
    QString Text;
    bool Checked = false;
};

// The Language menu without its widgets: the language list, one entry per
// language with its check mark, and the switching of the current language
// file. The main window shows Entries() in a menu and calls back here.
class LangMenuModel
{
public:
    // Rebuilds the language list from `langFolders` (scanned in order) and
    // the menu entries from it, one per language in list order, none checked.
    void PrepareLangIniList(const QStringList &langFolders);

    // At start-up: builds the list and entries; at the very first start
    // (no program settings file) opens the locale's language file when it
    // exists; then checks the entry of the current language. Returns true at
    // the very first start, when the window switches to Simple mode.
    bool InitLang(const QStringList &langFolders, bool programSettingsFileExists, int primaryLanguage);

    // Checks the first entry whose text (without "&", trimmed, letter case
    // aside) equals the open language file's INFO/LangName; none otherwise.
    void CheckCurrentLanguage();

    // A click on entry `index`: the check mark moves to it, and when its
    // language is listed and its file still exists, that file becomes the
    // current language file. Returns true when it did, so the windows must
    // apply their strings again. An index outside the menu does nothing.
    bool LangMenuClick(qsizetype index);

    // The list entry of the checked menu entry (the last one when several
    // are checked), or null.
    const TIniListItem *GetCurrentLangItem() const;

    const QList<LangMenuEntry> &Entries() const { return m_entries; }
    // The window reports the text its menu shows (a menu may add "&" marks).
    void SetEntryText(qsizetype index, const QString &text);
    // Null until the list has been built.
    const TIniList *LangList() const { return m_list ? &*m_list : nullptr; }

private:
    std::optional<TIniList> m_list;
    QList<LangMenuEntry> m_entries;
};

// A menu entry's text as language names are compared: every "&" removed, trimmed.
QString LangEntryName(const QString &menuText);

} // namespace sonwick
