/*
 * Connects the main window's desktop commands to the shell helpers, passing each one the
 * executable path it needs. A DesktopIntegration object has the window as its QObject parent and
 * forwards each command to one shell function. installDesktopIntegration installs that object on
 * the window and then ticks the two launcher boxes wherever a shortcut already exists.
 */
#include "ui/desktop_integration.h"

#include "shell/file_associations.h"
#include "shell/registry_cleanup.h"
#include "shell/shortcuts.h"
#include "ui/form_main.h"

#include <QCheckBox>

namespace sonwick {

namespace {

// true selects the desktop and false the Start menu; the loops below visit both, in that order.
ShellFolder shellFolder(bool desktop)
{
    return desktop ? ShellFolder::Desktop : ShellFolder::StartMenu;
}

} // namespace

DesktopIntegration::DesktopIntegration(TFormMain &window, const QString &executablePath)
    : QObject(&window), m_window(window), m_executablePath(executablePath)
{
}

void DesktopIntegration::setAssoc()
{
    addOpenWithEntry(m_window.openWithCaption(), m_executablePath);
}

void DesktopIntegration::unAssoc()
{
    removeOpenWithEntry();
}

void DesktopIntegration::deleteRegKeys()
{
    deleteRegistryKeysAndExit(m_executablePath);
}

void DesktopIntegration::shortcutChecked(bool desktop, bool checked)
{
    applyShortcutCheckBox(shellFolder(desktop), checked, m_executablePath);
}

void DesktopIntegration::restoreDefaultShortcuts()
{
    for (const bool desktop : {true, false})
        DeleteShortcut(shellFolder(desktop), shortcutFileName());
}

void installDesktopIntegration(TFormMain &window, const QString &executablePath)
{
    window.setDesktopCommands(new DesktopIntegration(window, executablePath));
    // The boxes are set only after the commands object is installed, so they reflect the shortcuts
    // found in each shell folder.
    for (const bool desktop : {true, false})
        window.optionsPage().shortcutBox(desktop)->setChecked(
            ShortcutExists(shellFolder(desktop), shortcutFileName()));
}

} // namespace sonwick
