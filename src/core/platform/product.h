#pragma once

#include <QString>

namespace sonwick {

// The program's name and version as its windows and messages show it.
inline QString productTitle()
{
    return QStringLiteral("Sonwick 1.0");
}

// The product's home address. Empty until the project has a real one: then
// the encoder note in tags is the title alone and About shows no link.
inline QString productAddress()
{
    return QString();
}

} // namespace sonwick
