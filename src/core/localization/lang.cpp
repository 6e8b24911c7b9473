/*
 * Keeps one process-wide language file and answers text lookups from it. Each lookup falls back to
 * the caller's built-in text when no file is open or the value is empty. The string variants also
 * turn "\n" into line breaks and fill in "%s" or numbered placeholders.
 */
#include "localization/lang.h"

#include "platform/profile_file.h"

#include <optional>

namespace sonwick {

namespace {

std::optional<ProfileFile> &currentLangFile()
{
    // This function-local static is the one optional that every lookup in this file reads; it
    // stays empty until OpenLangFile.
    static std::optional<ProfileFile> file;
    return file;
}

QString templateText(const QString &section, const QString &key, const QString &builtIn)
{
    const auto &file = currentLangFile();
    if (!file)
        return builtIn;
    const QString text = file->readString(section, key);
    return text.isEmpty() ? builtIn : text;
}

// A single LF: Qt's widgets and message boxes break lines there, while a CR
// would show up as a stray glyph.
QString withLineBreaks(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

} // namespace

void OpenLangFile(const QString &path)
{
    // emplace replaces a file that is already open, so opening without closing first also switches
    // languages.
    currentLangFile().emplace(path);
}

void CloseLangFile()
{
    currentLangFile().reset();
}

bool IsLangFileOpen()
{
    return currentLangFile().has_value();
}

QString CurrentLangFileName()
{
    const auto &file = currentLangFile();
    return file ? file->path() : QString();
}

QString GetLangValue(const QString &section, const QString &key, const QString &builtIn)
{
    return templateText(section, key, builtIn);
}

bool LangKeyExists(const QString &section, const QString &key)
{
    const auto &file = currentLangFile();
    return file && file->hasKey(section, key);
}

QString GetLangString(const QString &section, const QString &key, const QString &builtIn)
{
    return withLineBreaks(templateText(section, key, builtIn));
}

QString GetLangFormat(const QString &section, const QString &key, const QString &builtIn,
                      const QString &value)
{
    QString text = withLineBreaks(templateText(section, key, builtIn));
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

QString GetLangFormatArgs(const QString &section, const QString &key, const QString &builtIn,
                          const QStringList &values)
{
    const QString text = GetLangString(section, key, builtIn);
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A digit after "%" selects a value. With "%2 of %1" and {"a", "b"} the result is "b of
        // a". "%0", or "%3" with only two values, is copied as it stands. Only one digit is read,
        // so "%12" gives value 1 followed by "2".
        const int number =
            i + 1 < text.size() && text.at(i) == QLatin1Char('%') ? text.at(i + 1).digitValue() : -1;
        if (number >= 1 && number <= values.size()) {
            result += values.at(number - 1);
            ++i;
        } else {
            result += text.at(i);
        }
    }
    return result;
}

} // namespace sonwick
