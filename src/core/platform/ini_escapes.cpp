#include "platform/ini_escapes.h"

#include <optional>

namespace sonwick {

namespace {

// Whether the character at i is half of a valid UTF-16 pair.
bool isPairedSurrogate(const QString &text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    // A low half counts as paired only when a high half directly precedes it, so a high half
    // followed by a low one are both paired, while a lone half at either end of the string is not.
    return c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate();
}

// What the rules write for a character other than a backslash or a line
// break, or nothing when it stays as it is.
std::optional<QString> otherEscape(const QString &value, qsizetype i, EscapeRules rules)
{
    const QChar c = value[i];
    const bool atEdge = i == 0 || i + 1 == value.size();
    switch (rules) {
    case EscapeRules::ProgramFiles:
        if (c.isSurrogate()
                ? !isPairedSurrogate(value, i)
                : c.unicode() < 0x20 || c.unicode() == 0x7f || (i + 1 == value.size() && c.isSpace()))
            return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        break;
    case EscapeRules::DesktopEntry:
        if (c == QLatin1Char('\t'))
            return QStringLiteral("\\t");
        // Only a plain space at the first or last index gets "\s"; inner spaces stay, and a
        // one-character value " " is at both edges.
        if (c == QLatin1Char(' ') && atEdge)
            return QStringLiteral("\\s");
        break;
    }
    return std::nullopt;
}

// The character of a "\uXXXX" escape starting at i, if there is one.
std::optional<QChar> escapedCode(const QString &text, qsizetype i)
{
    if (i + 5 >= text.size() || text[i + 1] != QLatin1Char('u'))
        return std::nullopt;
    bool ok = false;
    const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
    return ok ? std::optional<QChar>(QChar(code)) : std::nullopt;
}

} // namespace

QString EscapedIniValue(const QString &value, EscapeRules rules)
{
    QString result;
    result.reserve(value.size() + 16);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            result += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            result += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            result += QLatin1String("\\r");
        else if (const auto escape = otherEscape(value, i, rules))
            result += *escape;
        else
            result += c;
    }
    return result;
}

QString UnescapedIniValue(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c != QLatin1Char('\\')) {
            result += c;
        } else if (next == QLatin1Char('\\')) {
            result += QLatin1Char('\\');
            ++i;
        } else if (next == QLatin1Char('n') || next == QLatin1Char('r')) {
            result += next == QLatin1Char('n') ? QLatin1Char('\n') : QLatin1Char('\r');
            ++i;
        } else if (const auto code = escapedCode(text, i)) {
            result += *code;
            // Leaves i on the last hex digit; the loop's own increment then steps past the
            // six-character escape.
            i += 5;
        } else {
            // Any other backslash, such as the "\t" of the DesktopEntry rules, is kept, and the
            // character after it is read normally on the next pass.
            result += c;
        }
    }
    return result;
}

} // namespace sonwick
