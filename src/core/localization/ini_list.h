#pragma once

#include <QList>
#include <QString>

namespace sonwick {

// One language file found by a scan.
struct TIniListItem
{
    QString FileName; // full path of the file
    QString LangName; // its INFO/LangName value
};

// The installed language files: every file of one folder whose Section/Key
// value is not empty, in the order the folder listing gives them (by name).
// Duplicated names are kept; FindByName returns the first.
class TIniList
{
public:
    TIniList(QString section = QStringLiteral("INFO"), QString key = QStringLiteral("LangName"));

    const QString &Section() const { return m_section; }
    const QString &Key() const { return m_key; }

    // Adds an entry for every file of `folder` (not its sub-folders) named
    // "*.<extension>" whose Section/Key value is not empty. A missing folder
    // leaves the list as it is. One leading "." of the extension is ignored.
    void ScanFolder(const QString &folder, const QString &extension);

    // The first entry whose LangName equals `name`, both trimmed, letter case
    // aside; null when there is none.
    const TIniListItem *FindByName(const QString &name) const;

    qsizetype Count() const { return m_items.size(); }
    const TIniListItem &Item(qsizetype index) const { return m_items.at(index); }
    TIniListItem &Item(qsizetype index) { return m_items[index]; }
    // Appends an empty entry and returns it.
    TIniListItem &Add();

private:
    QString m_section;
    QString m_key;
    QList<TIniListItem> m_items;
};

} // namespace sonwick
