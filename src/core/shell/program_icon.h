#pragma once

#include <QString>

namespace sonwick {

// The icon that launchers and the "Open with" entry show: the picture shipped
// in the program folder ("icons/sonwick.png" beside the executable) when it is
// there, otherwise the icon name "sonwick", which a desktop finds once the
// icon is installed into the user's icon theme.
QString programIconFor(const QString &executablePath);

} // namespace sonwick
