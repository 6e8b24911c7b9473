#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace sonwick {

// Shows a help page in the desktop's browser. Where no browser opens it, or
// the page is missing, the user is told so with the page's path, so that
// help never silently does nothing.
class THelpOpener
{
public:
    // Asks the desktop to open an address; false when nothing could.
    using UrlOpener = std::function<bool(const QUrl &)>;

    // `tell` shows a message to the user. Without `open`, the desktop's
    // handler for web pages opens them.
    explicit THelpOpener(std::function<void(const QString &)> tell, UrlOpener open = {});

    // Opens the page of `context` from the help beside `helpFilePath`; true
    // when a browser took it.
    bool showHelp(const QString &helpFilePath, int context) const;

private:
    std::function<void(const QString &)> m_tell;
    UrlOpener m_open;
};

} // namespace sonwick
