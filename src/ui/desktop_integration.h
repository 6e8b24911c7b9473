#pragma once

#include <QString>

namespace sonwick {

class TFormMain;

// Connects the Options page's desktop commands (the "Open with" entry, the
// launchers, removing what the program registered) to the shell subsystem,
// and ticks the launcher boxes where launchers exist.
void installDesktopIntegration(TFormMain &window, const QString &executablePath);

} // namespace sonwick
