#pragma once

#include <QString>

namespace sonwick {

// The icon that launchers and the "Open with" entry show: the picture shipped
// in the program folder ("icons/sonwick.png" beside the executable) when it is
// there, otherwise the program's desktop ID as icon name, under which the
// install rules put the icon into the hicolor theme.
QString programIconFor(const QString &executablePath);

} // namespace sonwick
