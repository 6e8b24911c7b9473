#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace sonwick {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, the user
// interrupting) into a call from the event loop, so the program can close
// its window properly. The signal handler itself only writes to a socket.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject *parent = nullptr);

private:
    static void handle(int);

    static inline int s_sockets[2] = {-1, -1};
    std::function<void()> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace sonwick
