#include "localization/lang.h"

#include "platform/profile_file.h"

#include <optional>

namespace sonwick {

namespace {

std::optional<ProfileFile> &currentLangFile()
{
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

QString withLineBreaks(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

} // namespace

void OpenLangFile(const QString &path)
{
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

QString GetLangString(const QString &section, const QString &key, const QString &builtIn)
{
    return withLineBreaks(templateText(section, key, builtIn));
}

QString GetLangFormat(const QString &section, const QString &key, const QString &builtIn, const QString &value)
{
    QString text = withLineBreaks(templateText(section, key, builtIn));
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

} // namespace sonwick
