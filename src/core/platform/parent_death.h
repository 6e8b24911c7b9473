#pragma once

#include <sys/types.h>

namespace sonwick {

// Called in a child process between fork and exec (a QProcess child-process
// modifier): the child is killed when the process that started it dies,
// however that dies, so no helper program outlives a killed program. parent
// is that process's id, taken before the child was started; a child whose
// parent is already gone ends at once with 128 + SIGKILL. Async-signal-safe.
void EndWithParent(pid_t parent);

} // namespace sonwick
