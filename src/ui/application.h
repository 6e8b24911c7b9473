#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace sonwick {

// The application object of the interactive program. An error that escapes
// an event handler is handed to the handler (the main window logs it and
// opens the error log) instead of ending the program.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    void setUnhandledErrorHandler(std::function<void(const std::exception &)> handler)
    {
        m_handler = std::move(handler);
    }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::function<void(const std::exception &)> m_handler;
};

} // namespace sonwick
