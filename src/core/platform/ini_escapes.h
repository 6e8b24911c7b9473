#pragma once

#include <QString>

namespace sonwick {

// Backslash escapes that keep a value whole on one line of an INI-style
// file. Both kinds write "\\" for a backslash and "\n", "\r" for line breaks.
enum class EscapeRules {
    // This program's own files (settings, stored entries): "\uXXXX" for the
    // other control characters, for halves of a UTF-16 pair without their
    // other half (UTF-8 has no form for them) and for a blank at the end,
    // which readers would trim.
    ProgramFiles,
    // freedesktop Desktop Entry files, read by the desktop: "\t" for a tab
    // and "\s" for a blank at either end.
    DesktopEntry,
};

QString EscapedIniValue(const QString &value, EscapeRules rules);

// Undoes EscapedIniValue(…, EscapeRules::ProgramFiles); a backslash that
// starts no escape stands for itself.
QString UnescapedIniValue(const QString &text);

} // namespace sonwick
