#pragma once

#include "localization/lang_menu.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QMenu;

namespace sonwick {

// Shows the Language menu model in the main window's menu "mnuLang": one
// checkable entry per installed language, in list order. A click switches
// the language file and lets every window put its texts on again.
class LanguageMenu : public QObject
{
    Q_OBJECT

public:
    // applyStrings re-applies the texts of every window after a switch.
    LanguageMenu(QMenu &menu, std::function<void()> applyStrings, QObject *parent = nullptr);

    // At start-up: lists the languages of langFolder, opens the locale's
    // language file at the very first start, checks the current language.
    // Returns true at the very first start (the window then switches to
    // Simple mode).
    bool InitLang(const QString &langFolder, bool programSettingsFileExists, int primaryLanguage);
    // Lists the languages again; no entry is checked.
    void PrepareLangIniList(const QString &langFolder);
    // A click on the entry at `index`.
    void LangMenuClick(qsizetype index);
    // The language of the checked entry, or null (stored as LangFile when
    // the program settings are saved).
    const TIniListItem *GetCurrentLangItem() const { return m_model.GetCurrentLangItem(); }

    const LangMenuModel &model() const { return m_model; }

private:
    void rebuildMenu();
    void showCheckMarks();

    QPointer<QMenu> m_menu;
    std::function<void()> m_applyStrings;
    LangMenuModel m_model;
};

} // namespace sonwick
