#pragma once

#include <QLocale>

namespace sonwick {

// The Windows primary-language number (LANG_GERMAN = 7, ...) of a Qt
// language, as language files and the first-start rule know them. Languages
// without a number here, and the C locale, count as English (9).
int PrimaryLanguageOf(QLocale::Language language);

// The primary-language number of the user's locale.
int SystemPrimaryLanguage();

} // namespace sonwick
