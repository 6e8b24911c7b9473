#include "localization/ini_list.h"

#include "platform/profile_file.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace sonwick {

TIniList::TIniList(QString section, QString key) : m_section(std::move(section)), m_key(std::move(key)) {}

void TIniList::ScanFolder(const QString &folder, const QString &extension)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    QString suffix = extension;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    // Sorted by name so the menu order does not depend on the file system.
    // The pattern matches without regard to case, as users of the other
    // desktop systems expect ("German.INI" is a language file too).
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.") + suffix}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &info : files) {
        const QString path = dir.filePath(info.fileName());
        const QString name = ProfileFile(path).readString(m_section, m_key);
        if (name.isEmpty())
            continue;
        TIniListItem &item = Add();
        item.FileName = path;
        item.LangName = name;
    }
}

const TIniListItem *TIniList::FindByName(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (const TIniListItem &item : m_items) {
        if (item.LangName.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

TIniListItem &TIniList::Add()
{
    m_items.append(TIniListItem{});
    return m_items.last();
}

} // namespace sonwick
