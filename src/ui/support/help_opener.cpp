/*
 * Finds the help page for a context and hands its local file address to the opener. The message
 * callback is told when no page is found or no handler accepts the page, so every failure reaches
 * the user.
 */
#include "ui/support/help_opener.h"

#include "localization/string_catalogue.h"
#include "shell/help_lookup.h"

#include <QDesktopServices>
#include <QDir>

namespace sonwick {

THelpOpener::THelpOpener(std::function<void(const QString &)> tell, UrlOpener open)
    : m_tell(std::move(tell)), m_open(open ? std::move(open) : UrlOpener(&QDesktopServices::openUrl))
{
}

bool THelpOpener::showHelp(const QString &helpFilePath, int context) const
{
    const QString page = resolveHelpFile(helpFilePath, context);
    if (page.isEmpty()) {
        // The message names the page path that was expected, or the help file itself when even
        // that path is empty.
        const QString missing = helpPagePath(helpFilePath, context);
        m_tell(CatalogueFormat(QStringLiteral("MAIN"), QStringLiteral("HelpMissing"),
                               QDir::toNativeSeparators(missing.isEmpty() ? helpFilePath : missing)));
        return false;
    }
    if (m_open(QUrl::fromLocalFile(page)))
        return true;
    m_tell(CatalogueFormat(QStringLiteral("MAIN"), QStringLiteral("HelpNotOpened"),
                           QDir::toNativeSeparators(page)));
    return false;
}

} // namespace sonwick
