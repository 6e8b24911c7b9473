#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <memory>

class QAction;

namespace sonwick {

class ErrorReporter;

// Runs the window's commands so that an error escaping one is reported
// instead of ending the program: logged under "Application" with the
// error's type as the function, then the error log is shown.
class CommandGuard
{
public:
    CommandGuard();
    ~CommandGuard();

    // Where errors go; without one they are printed.
    void setErrorReporter(ErrorReporter *reporter);
    ErrorReporter &errors() const { return *m_reporter; }

    void run(const std::function<void()> &command) const;
    void report(const std::exception &error) const;
    // Runs `command` guarded whenever `action` is triggered, for as long as
    // `context` lives.
    void onTriggered(QAction *action, QObject *context, std::function<void()> command) const;

private:
    std::unique_ptr<ErrorReporter> m_printedErrors;
    ErrorReporter *m_reporter = nullptr;
};

} // namespace sonwick
