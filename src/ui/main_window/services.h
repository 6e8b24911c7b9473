#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace sonwick {

// What the main window asks of the run windows around it: the Encode
// command, the error-log window, and the progress window when the main
// window goes to the tray or comes back from it.
class RunCommands
{
public:
    virtual ~RunCommands() = default;
    virtual void encode() = 0;
    virtual void showHideErrors() = 0;
    virtual void showProgressWindow() = 0;
    virtual void hideProgressWindow() = 0;
};

// Where an error that escaped a command goes: into the log, then shown.
class ErrorReporter
{
public:
    virtual ~ErrorReporter() = default;
    virtual void addError(const QString &message, const QString &module, const QString &function) = 0;
    virtual void showErrors() = 0;
};

// The desktop-integration commands of the Options page.
class DesktopCommands
{
public:
    virtual ~DesktopCommands() = default;
    virtual void setAssoc() = 0;
    virtual void unAssoc() = 0;
    virtual void deleteRegKeys() = 0;
    virtual void shortcutChecked(bool desktop, bool checked) = 0;
    virtual void restoreDefaultShortcuts() = 0;
};

// What needs the person or the desktop: a Yes/No question, a warning, the
// help pages and web addresses. Tests answer instead.
class UserDesk
{
public:
    virtual ~UserDesk() = default;
    // True for Yes.
    virtual bool askYesNo(const QString &text) = 0;
    // Something the user must learn of, such as a save that failed.
    virtual void showWarning(const QString &text) = 0;
    virtual void showHelp(int helpContext) = 0;
    virtual void openAddress(const QString &address) = 0;
};

// The window's own services until the program gives others: errors go to
// the standard error stream; questions are asked in a message box over
// `window`, and help and addresses open on the desktop.
std::unique_ptr<ErrorReporter> makePrintedErrors();
std::unique_ptr<UserDesk> makeMessageBoxDesk(QWidget &window, std::function<QString()> helpFile);

} // namespace sonwick
