#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sonwick {

// The language file picked for a primary-language number (the low 10 bits of
// a Windows language identifier; a whole identifier such as 0x407 is accepted
// too). Every number without a file of its own, English (9) included, gives
// "English.ini".
QString LocaleLangFileName(int primaryLanguage);

// The language file to open at start-up by the locale rule: only at the very
// first start (no program settings file yet), and only when the locale's file
// exists in one of `langFolders` (the first one holding it wins). There is
// no fall-back to English.ini.
std::optional<QString> FirstStartLangFile(bool programSettingsFileExists, int primaryLanguage,
                                          const QStringList &langFolders);

} // namespace sonwick
