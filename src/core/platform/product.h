#pragma once

#include <QString>

namespace sonwick {

// The program's name and version as its windows and messages show it.
inline QString productTitle()
{
    return QStringLiteral("Sonwick 1.0");
}

// The product's home address (a reserved name until the project has its own site).
inline QString productAddress()
{
    return QStringLiteral("https://sonwick.example/");
}

} // namespace sonwick
