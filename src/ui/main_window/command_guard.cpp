/*
 * Runs commands inside a try block that sends any std::exception to the current reporter as an
 * "Application" error, then shows the error list. The reporter defaults to an owned printing one,
 * and setErrorReporter with null goes back to it, so m_reporter is never null.
 */
#include "ui/main_window/command_guard.h"

#include "ui/main_window/services.h"
#include "ui/support/error_type_name.h"

#include <QAction>

namespace sonwick {

// m_printedErrors is declared before m_reporter, so it already exists when m_reporter is pointed
// at it.
CommandGuard::CommandGuard() : m_printedErrors(makePrintedErrors()), m_reporter(m_printedErrors.get()) {}

CommandGuard::~CommandGuard() = default;

void CommandGuard::setErrorReporter(ErrorReporter *reporter)
{
    m_reporter = reporter ? reporter : m_printedErrors.get();
}

void CommandGuard::run(const std::function<void()> &command) const
{
    try {
        command();
    } catch (const std::exception &error) {
        report(error);
    }
}

void CommandGuard::report(const std::exception &error) const
{
    m_reporter->addError(QString::fromUtf8(error.what()), QStringLiteral("Application"),
                         errorTypeName(error));
    m_reporter->showErrors();
}

void CommandGuard::onTriggered(QAction *action, QObject *context, std::function<void()> command) const
{
    // The command is moved into the lambda; with context as receiver, the connection ends when
    // context is destroyed.
    QObject::connect(action, &QAction::triggered, context,
                     [this, command = std::move(command)] { run(command); });
}

} // namespace sonwick
