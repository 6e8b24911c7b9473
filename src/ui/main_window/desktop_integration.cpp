/*
 * Carries out the Options page's desktop commands with the shell functions, using the executable
 * path given at construction, and reports association results on the page's state line. The object
 * is a child of the window, which deletes it. installDesktopIntegration creates it, hands it to
 * the window and ticks each launcher box where a launcher already exists.
 */
#include "ui/main_window/desktop_integration.h"

#include "localization/string_catalogue.h"
#include "shell/file_associations.h"
#include "shell/registry_cleanup.h"
#include "shell/shortcuts.h"
#include "ui/main_window/form_main.h"

#include <QCheckBox>
#include <QLabel>

namespace sonwick {

namespace {

ShellFolder shellFolder(bool desktop)
{
    // true means the desktop and false means the start menu, for every caller here.
    return desktop ? ShellFolder::Desktop : ShellFolder::StartMenu;
}

} // namespace

DesktopIntegration::DesktopIntegration(TFormMain &window, const QString &executablePath)
    : QObject(&window), m_window(window), m_executablePath(executablePath)
{
}

void DesktopIntegration::setAssoc()
{
    // A failure is reported as an error; the line then no longer claims success.
    showAssocState(QString());
    addOpenWithEntry(m_window.openWithCaption(), m_executablePath);
    showAssocState(QStringLiteral("AssocAdded"));
}

void DesktopIntegration::unAssoc()
{
    // What removeOpenWithEntry returns picks the message: "removed" when there was an entry, "not
    // present" otherwise.
    showAssocState(removeOpenWithEntry() ? QStringLiteral("AssocRemoved")
                                         : QStringLiteral("AssocNotPresent"));
}

void DesktopIntegration::showAssocState(const QString &messageKey)
{
    showOptionsState(m_window.optionsPage().lblAssocState,
                     messageKey.isEmpty() ? QString()
                                          : CatalogueString(QStringLiteral("OPTIONS"), messageKey));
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
    // Both folders are handled, desktop first, then start menu.
    for (const bool desktop : {true, false})
        DeleteShortcut(shellFolder(desktop), shortcutFileName());
}

void installDesktopIntegration(TFormMain &window, const QString &executablePath)
{
    window.setDesktopCommands(new DesktopIntegration(window, executablePath));
    // Each box is set from whether its launcher already exists when the program starts.
    for (const bool desktop : {true, false})
        window.optionsPage().shortcutBox(desktop)->setChecked(
            ShortcutExists(shellFolder(desktop), shortcutFileName()));
}

} // namespace sonwick
