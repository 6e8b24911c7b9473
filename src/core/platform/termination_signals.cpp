/*
 * Installs handlers for SIGTERM, SIGINT and SIGHUP that store the signal number and write one byte
 * into a socket pair. A notifier on the other end reads that byte in the event loop and runs the
 * callback there. Handler and object share the static sockets and last signal. The destructor puts
 * back the earlier handlers and closes both sockets.
 */
#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace sonwick {

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject *parent)
    : QObject(parent), m_onSignal(std::move(onSignal))
{
    s_lastSignal = 0;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, s_sockets) != 0)
        return;
    m_notifier = new QSocketNotifier(s_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        if (::read(s_sockets[1], &byte, 1) == 1 && m_onSignal)
            m_onSignal();
    });
    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Handled); ++i)
        sigaction(Handled[i], &action, &m_previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (s_sockets[0] < 0)
        return;
    for (std::size_t i = 0; i < std::size(Handled); ++i)
        sigaction(Handled[i], &m_previous[i], nullptr);
    delete m_notifier;
    for (int &socket : s_sockets) {
        ::close(socket);
        socket = -1;
    }
}

void TerminationSignals::handle(int signalNumber)
{
    s_lastSignal = signalNumber;
    const char byte = 1;
    // The socket is nonblocking, so a write to a full socket fails instead of stalling the
    // handler; a byte still waiting there wakes the notifier anyway.
    [[maybe_unused]] const auto written = ::write(s_sockets[0], &byte, 1);
}

} // namespace sonwick
