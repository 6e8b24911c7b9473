#pragma once

#include <QObject>

#include <csignal>
#include <functional>
#include <iterator>

class QSocketNotifier;

namespace sonwick {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, the user
// interrupting) into a call from the event loop, so the program can close
// its window or stop its encoder properly. The signal handler itself only
// writes to a socket. One object at a time; destroying it restores the
// handlers it replaced.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The last of the signals received, 0 while none was.
    int lastSignal() const { return s_lastSignal; }

private:
    static void handle(int signalNumber);

    static constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};
    static inline int s_sockets[2] = {-1, -1};
    static inline volatile std::sig_atomic_t s_lastSignal = 0;
    struct sigaction m_previous[std::size(Handled)] = {};
    std::function<void()> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace sonwick
