#include "platform/parent_death.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace sonwick {

void EndWithParent(pid_t parent)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent died before the rule took effect.
    if (::getppid() != parent)
        ::_exit(128 + SIGKILL);
}

} // namespace sonwick
