#include "ui/desktop_integration.h"

#include "shell/file_associations.h"
#include "shell/registry_cleanup.h"
#include "shell/shortcuts.h"
#include "ui/form_main.h"

#include <QCheckBox>

namespace sonwick {

namespace {

ShellFolder shellFolder(bool desktop)
{
    return desktop ? ShellFolder::Desktop : ShellFolder::StartMenu;
}

QCheckBox *shortcutBox(TFormMain &window, bool desktop)
{
    return window.findChild<QCheckBox *>(desktop ? QStringLiteral("chShortcut_Desktop")
                                                 : QStringLiteral("chShortcut_StartMenu"));
}

} // namespace

void installDesktopIntegration(TFormMain &window, const QString &executablePath)
{
    MainWindowHooks &hooks = window.hooks();
    hooks.setAssoc = [&window, executablePath] { addOpenWithEntry(window.openWithCaption(), executablePath); };
    hooks.unAssoc = [] { removeOpenWithEntry(); };
    hooks.deleteRegKeys = [executablePath] { deleteRegistryKeysAndExit(executablePath); };
    hooks.shortcutChecked = [executablePath](bool desktop, bool checked) {
        applyShortcutCheckBox(shellFolder(desktop), checked, executablePath);
    };
    hooks.restoreDefaultShortcuts = [] {
        for (const bool desktop : {true, false})
            DeleteShortcut(shellFolder(desktop), shortcutFileName());
    };
    for (const bool desktop : {true, false}) {
        if (QCheckBox *box = shortcutBox(window, desktop))
            box->setChecked(ShortcutExists(shellFolder(desktop), shortcutFileName()));
    }
}

} // namespace sonwick
