/*
 * Maps the main window's active page to a numeric help context, and that context to an HTML page
 * in an "html" folder beside the help file. Each step builds on the one before: helpPagePath only
 * forms the path, resolveHelpFile also requires the file to exist, and resolveHelpUrl turns that
 * file into a local-file URL.
 */
#include "shell/help_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace sonwick {

int helpContextForPage(const QString &activePage, const QString &activeLamePage)
{
    if (activePage == QLatin1String("tsInOut"))
        return HelpContext::InOut;
    if (activePage == QLatin1String("tsSimple"))
        return HelpContext::Simple;
    // Any inner page other than "tsLameBasic", the empty default included, counts as the advanced
    // one.
    if (activePage == QLatin1String("tsExpert"))
        return activeLamePage == QLatin1String("tsLameBasic") ? HelpContext::ExpertBasic
                                                              : HelpContext::ExpertAdvanced;
    if (activePage == QLatin1String("tsTag"))
        return HelpContext::Tag;
    if (activePage == QLatin1String("tsOptions"))
        return HelpContext::Options;
    return HelpContext::Window;
}

QString helpPageForContext(int context)
{
    switch (context) {
    case HelpContext::InOut:
        return QStringLiteral("inout.html");
    case HelpContext::Simple:
        return QStringLiteral("simple.html");
    case HelpContext::ExpertBasic:
        return QStringLiteral("expert_basic.html");
    case HelpContext::ExpertAdvanced:
        return QStringLiteral("expert_advanced.html");
    case HelpContext::Tag:
        return QStringLiteral("tag.html");
    case HelpContext::Options:
        return QStringLiteral("options.html");
    default:
        return QStringLiteral("index.html");
    }
}

QString helpFolderOf(const QString &helpFilePath)
{
    if (helpFilePath.isEmpty())
        return {};
    const QFileInfo info(helpFilePath);
    // A path that does not exist is not a folder, so its parent is used: a missing "/opt/swk/help"
    // yields "/opt/swk". Relative paths are made absolute against the current directory.
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString helpPagePath(const QString &helpFilePath, int context)
{
    const QString folder = helpFolderOf(helpFilePath);
    if (folder.isEmpty())
        return {};
    // For context 200 and folder "/opt/swk/help" this gives "/opt/swk/help/html/simple.html".
    return QFileInfo(QDir(folder).filePath(QStringLiteral("html/") + helpPageForContext(context)))
        .absoluteFilePath();
}

QString resolveHelpFile(const QString &helpFilePath, int context)
{
    const QString page = helpPagePath(helpFilePath, context);
    return !page.isEmpty() && QFileInfo(page).isFile() ? page : QString();
}

QUrl resolveHelpUrl(const QString &helpFilePath, int context)
{
    const QString file = resolveHelpFile(helpFilePath, context);
    return file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file);
}

} // namespace sonwick
