/*
 * Default error reporter and user desk, kept in an anonymous namespace and handed out only as
 * unique_ptr by the two factory functions. PrintedErrors writes each error as one warning line and
 * keeps nothing, so showErrors has nothing to show. MessageBoxDesk keeps a reference to the window
 * its modal boxes appear over, which must outlive it.
 */
#include "ui/main_window/services.h"

#include "platform/product.h"
#include "ui/support/help_opener.h"

#include <QDebug>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace sonwick {

namespace {

// Until the program gives a log: the error goes to the standard error stream.
class PrintedErrors : public ErrorReporter
{
public:
    void addError(const QString &message, const QString &module, const QString &function) override
    {
        qWarning().noquote() << module << function << message;
    }
    void showErrors() override {}
};

// The window's own way to ask and to open: a message box and the desktop.
class MessageBoxDesk : public UserDesk
{
public:
    MessageBoxDesk(QWidget &window, std::function<QString()> helpFile)
        : m_window(window), m_helpFile(std::move(helpFile))
    {
    }

    bool askYesNo(const QString &text) override
    {
        // No is the default button; any answer other than Yes, a closed box included, returns
        // false.
        return QMessageBox::question(&m_window, productTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }
    void showWarning(const QString &text) override { QMessageBox::warning(&m_window, productTitle(), text); }
    void showHelp(int helpContext) override
    {
        // Failures to open help are reported through this desk as warnings; the help file is asked
        // for on each request, so a changed file is picked up.
        const THelpOpener opener([this](const QString &message) { showWarning(message); });
        opener.showHelp(m_helpFile(), helpContext);
    }
    void openAddress(const QString &address) override { QDesktopServices::openUrl(QUrl(address)); }

private:
    QWidget &m_window;
    std::function<QString()> m_helpFile;
};

} // namespace

std::unique_ptr<ErrorReporter> makePrintedErrors()
{
    return std::make_unique<PrintedErrors>();
}

std::unique_ptr<UserDesk> makeMessageBoxDesk(QWidget &window, std::function<QString()> helpFile)
{
    return std::make_unique<MessageBoxDesk>(window, std::move(helpFile));
}

} // namespace sonwick
