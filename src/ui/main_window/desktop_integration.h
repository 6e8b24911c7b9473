#pragma once

#include "ui/main_window/services.h"

#include <QObject>
#include <QString>

namespace sonwick {

class TFormMain;

// The Options page's desktop commands (the "Open with" entry, the launchers,
// removing what the program registered), carried out by the shell subsystem.
class DesktopIntegration : public QObject, public DesktopCommands
{
public:
    DesktopIntegration(TFormMain &window, const QString &executablePath);

    void setAssoc() override;
    void unAssoc() override;
    void deleteRegKeys() override;
    void shortcutChecked(bool desktop, bool checked) override;
    void restoreDefaultShortcuts() override;

private:
    // The Options page's line under the "Open with" buttons: the message of
    // that key, or nothing.
    void showAssocState(const QString &messageKey);

    TFormMain &m_window;
    QString m_executablePath;
};

// Gives the window its desktop commands (owned by the window) and ticks the
// launcher boxes where launchers exist.
void installDesktopIntegration(TFormMain &window, const QString &executablePath);

} // namespace sonwick
