/*
 * Builds the text of a desktop entry. Each setter stores its value already escaped, replacing an
 * earlier value of the same key in place, and toText writes the pairs in insertion order under one
 * group header. save creates the target folder first and hands the UTF-8 bytes to the checked
 * writer. An Exec value passes two layers: command-line quoting of the program, then the string
 * escaping every value gets.
 */
#include "shell/desktop_entry.h"

#include "platform/ini_escapes.h"

#include <QDir>
#include <QFileInfo>

namespace sonwick {

void DesktopEntry::setString(const QString &key, const QString &value)
{
    const QString stored = escapeValue(value);
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            entry.second = stored;
            return;
        }
    }
    m_entries.append({key, stored});
}

void DesktopEntry::setBool(const QString &key, bool value)
{
    setString(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void DesktopEntry::setList(const QString &key, const QStringList &items)
{
    QStringList escapedItems;
    for (const QString &item : items) {
        QString text = escapeValue(item);
        // This runs after escapeValue so the backslash added here is not escaped again;
        // {"a;b","c"} is stored as "a\;b;c;".
        text.replace(QLatin1Char(';'), QLatin1String("\\;"));
        escapedItems.append(text);
    }
    const QString stored = escapedItems.join(QLatin1Char(';')) + QLatin1Char(';');
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            entry.second = stored;
            return;
        }
    }
    m_entries.append({key, stored});
}

void DesktopEntry::setExec(const QString &program, const QStringList &fieldCodes)
{
    // Only the program is quoted; field codes such as %F must stay bare for the desktop to expand
    // them, so "/opt/My App/swk" with {"%F"} becomes the double-quoted path followed by %F.
    QStringList parts{quoteExecArgument(program)};
    parts.append(fieldCodes);
    setString(QStringLiteral("Exec"), parts.join(QLatin1Char(' ')));
}

QString DesktopEntry::value(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return {};
}

QString DesktopEntry::toText() const
{
    QString text = QStringLiteral("[Desktop Entry]\n");
    for (const auto &[key, stored] : m_entries)
        text += key + QLatin1Char('=') + stored + QLatin1Char('\n');
    return text;
}

SaveResult DesktopEntry::save(const QString &path, bool executable) const
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return {false, path,
                QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder))};
    return saveFileChecked(path, toText().toUtf8(), executable);
}

QString DesktopEntry::escapeValue(const QString &text)
{
    return EscapedIniValue(text, EscapeRules::DesktopEntry);
}

QString DesktopEntry::quoteExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument must still count as one argument, so it becomes a pair of double quotes.
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument) {
        if (reserved.contains(c) || c.isSpace()) {
            needsQuotes = true;
            break;
        }
    }
    QString result;
    result.reserve(argument.size() + 8);
    for (const QChar c : argument) {
        // A lone % would be read as a field code, so it is doubled in quoted and bare arguments
        // alike.
        if (c == QLatin1Char('%')) {
            result += QLatin1String("%%");
        } else if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                                   c == QLatin1Char('\\'))) {
            result += QLatin1Char('\\');
            result += c;
        } else {
            result += c;
        }
    }
    return needsQuotes ? QLatin1Char('"') + result + QLatin1Char('"') : result;
}

} // namespace sonwick
