/*
 * Works out what niceness a child process can get, writes it as a shell prefix and sets it for the
 * calling process.
 */
#include "platform/process_priority.h"

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace sonwick {

namespace {

bool maySetNiceness(int niceness)
{
    errno = 0;
    const int own = ::getpriority(PRIO_PROCESS, 0);
    // getpriority may legally return -1, so errno, cleared before the call, tells a failure apart.
    if (errno == 0 && niceness >= own)
        return true;
    if (::geteuid() == 0)
        return true;
    // RLIMIT_NICE allows a niceness down to 20 - limit.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NICE, &limit) != 0)
        return false;
    // For example, a limit of 25 allows a niceness down to -5.
    return limit.rlim_cur == RLIM_INFINITY || 20 - static_cast<long>(limit.rlim_cur) <= niceness;
}

} // namespace

std::optional<int> RunnableNiceness(std::optional<int> wanted)
{
    if (!wanted)
        return std::nullopt;
    if (maySetNiceness(*wanted))
        return wanted;
    // Out of reach, the wanted value gives way to 0.
    if (maySetNiceness(0))
        return 0;
    return std::nullopt;
}

QString NicePrefix(std::optional<int> niceness)
{
    return niceness && *niceness != 0 ? QStringLiteral("nice -n %1 ").arg(*niceness) : QString();
}

void SetOwnNiceness(int niceness)
{
    ::setpriority(PRIO_PROCESS, 0, niceness);
}

} // namespace sonwick
