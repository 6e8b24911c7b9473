/*
 * Picks the language file for the system locale at the very first start. A fixed table maps
 * primary-language numbers to file names, and the first of the given folders that holds that name
 * supplies the path.
 */
#include "localization/locale_table.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

namespace sonwick {

namespace {

constexpr std::array<std::pair<int, const char *>, 35> localeFiles = {{
    {0x01, "Arabic.ini"},    {0x02, "Bulgarian.ini"},  {0x04, "Chinese.ini"},    {0x05, "Czech.ini"},
    {0x06, "Danish.ini"},    {0x07, "German.ini"},     {0x08, "Greek.ini"},      {0x0A, "Spanish.ini"},
    {0x0B, "Finnish.ini"},   {0x0C, "French.ini"},     {0x0D, "Hebrew.ini"},     {0x0E, "Hungarian.ini"},
    {0x0F, "Icelandic.ini"}, {0x10, "Italian.ini"},    {0x11, "Japanese.ini"},   {0x12, "Korean.ini"},
    {0x13, "Dutch.ini"},     {0x14, "Norwegian.ini"},  {0x15, "Polish.ini"},     {0x16, "Portuguese.ini"},
    {0x18, "Romanian.ini"},  {0x19, "Russian.ini"},    {0x1A, "Croatian.ini"},   {0x1B, "Slovak.ini"},
    {0x1C, "Albanian.ini"},  {0x1D, "Swedish.ini"},    {0x1E, "Thai.ini"},       {0x1F, "Turkish.ini"},
    {0x22, "Ukrainian.ini"}, {0x23, "Belarusian.ini"}, {0x24, "Slovenian.ini"},  {0x25, "Estonian.ini"},
    {0x26, "Latvian.ini"},   {0x27, "Lithuanian.ini"}, {0x2A, "Vietnamese.ini"},
}};

} // namespace

QString LocaleLangFileName(int primaryLanguage)
{
    // The mask keeps the low 10 bits, so 0x407 becomes 0x07, which the table pairs with
    // "German.ini".
    const int primary = primaryLanguage & 0x3FF;
    for (const auto &[number, file] : localeFiles) {
        if (number == primary)
            return QString::fromLatin1(file);
    }
    // A number missing from the table, such as 0x09 from 0x409, gives this name.
    return QStringLiteral("English.ini");
}

std::optional<QString> FirstStartLangFile(bool programSettingsFileExists, int primaryLanguage,
                                          const QStringList &langFolders)
{
    if (programSettingsFileExists)
        return std::nullopt;
    for (const QString &folder : langFolders) {
        // The same file name is tried in each folder. isFile rejects a missing path and a folder
        // of that name alike.
        const QString path = QDir(folder).filePath(LocaleLangFileName(primaryLanguage));
        if (QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

} // namespace sonwick
