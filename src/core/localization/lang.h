#pragma once

#include <QString>
#include <QStringList>

namespace sonwick {

// The language file every text lookup reads. At most one is open at a time;
// with none open every lookup gives the built-in English text.
void OpenLangFile(const QString &path);
void CloseLangFile();
bool IsLangFileOpen();
QString CurrentLangFileName();

// The value of section/key as it stands in the open language file, or builtIn
// when there is none or the value is empty. Controls whose captions are set
// directly show a "\n" as the two characters.
QString GetLangValue(const QString &section, const QString &key, const QString &builtIn);

// Whether the open language file has section/key, even with an empty value.
bool LangKeyExists(const QString &section, const QString &key);

// Text of section/key from the open language file, or builtIn when there is
// none or the value is empty. The two characters "\n" become a line break.
QString GetLangString(const QString &section, const QString &key, const QString &builtIn);

// As GetLangString, then the first "%s" of the text, and only the first, is
// replaced by value as it stands (a "\n" inside value stays as it is).
QString GetLangFormat(const QString &section, const QString &key, const QString &builtIn,
                      const QString &value);

// As GetLangString, then every "%1" to "%9" of the text is replaced by the
// value of that number, as it stands, in one pass: a translation may put the
// values in any order, and a "%2" inside a value stays as it is. A number
// without a value stays in the text.
QString GetLangFormatArgs(const QString &section, const QString &key, const QString &builtIn,
                          const QStringList &values);

} // namespace sonwick
