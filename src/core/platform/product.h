#pragma once

#include <QString>

namespace sonwick {

// The program's name, as the About page shows it in large letters.
inline QString productName()
{
    return QStringLiteral("Sonwick");
}

// The program's name and version as its windows and messages show it.
inline QString productTitle()
{
    return productName() + QStringLiteral(" 1.0");
}

// The most files encoded at once, whatever the setting or the number of
// processor cores (the Options page offers 1 to this many).
inline constexpr int MaxSimultaneousFiles = 16;

// The product's home address. Empty until the project has a real one: then
// the encoder note in tags is the title alone and About shows no link.
inline QString productAddress()
{
    return QString();
}

// Home pages of the encoder and the tag library, named on the About page and
// in the LAME menu.
inline QString lameHomePage()
{
    return QStringLiteral("https://lame.sourceforge.io/");
}

inline QString id3libHomePage()
{
    return QStringLiteral("https://id3lib.sourceforge.net/");
}

} // namespace sonwick
