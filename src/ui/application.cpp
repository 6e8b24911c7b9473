/*
 * Catches standard exceptions thrown while an event is delivered and passes them to the installed
 * handler.
 */
#include "ui/application.h"

namespace sonwick {

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        if (!m_handler)
            throw;
        m_handler(error);
        // Reported events count as unhandled.
        return false;
    }
}

} // namespace sonwick
