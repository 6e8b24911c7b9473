#pragma once

#include <QString>
#include <QUrl>

namespace sonwick {

// Help contexts of the main window's pages; every page has one.
namespace HelpContext {
constexpr int Window = 1; // also the About page
constexpr int InOut = 100;
constexpr int Simple = 200;
constexpr int ExpertBasic = 300;
constexpr int ExpertAdvanced = 400;
constexpr int Tag = 500;
constexpr int Options = 600;
} // namespace HelpContext

// The context of the page in front, given the object names of the main
// window's active page and of the Expert page's active inner page
// ("tsLameBasic" or "tsLameAdvanced"). An unknown page gets the window's context.
int helpContextForPage(const QString &activePage, const QString &activeLamePage = {});

// The help page of a context: "inout.html" for 100 and so on; any context
// without a page of its own gets "index.html".
QString helpPageForContext(int context);

// The folder that holds the help: the folder of the help-file path, or the
// path itself when it names a folder.
QString helpFolderOf(const QString &helpFilePath);

// Where the page of a context is: "html/<page>" in the help folder, whether
// it is there or not. Empty without a help-file path.
QString helpPagePath(const QString &helpFilePath, int context);

// The file to open for a context: "html/<page>" in the help folder. Empty when
// the folder or the page is missing, so that help then simply shows nothing.
QString resolveHelpFile(const QString &helpFilePath, int context);
// The same as a file address for the desktop's browser; invalid when missing.
QUrl resolveHelpUrl(const QString &helpFilePath, int context);

} // namespace sonwick
