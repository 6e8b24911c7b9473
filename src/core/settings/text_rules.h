#pragma once

#include <QString>

#include <optional>

namespace sonwick {

// Removes blanks and control characters (everything up to U+0020) at both
// ends, as the command lines and the settings file trim their texts.
QString trimBlanksAndControls(const QString &text);

// A 32-bit signed whole number: optional leading blanks, an optional sign,
// decimal digits, and nothing after them.
std::optional<int> parseWholeNumber(const QString &text);

} // namespace sonwick
