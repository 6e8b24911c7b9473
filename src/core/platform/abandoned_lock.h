#pragma once

#include <QString>

class QLockFile;

namespace sonwick {

// What stands at a lock file's path when QLockFile could not create it.
enum class LockFileState {
    Gone,              // nothing is left there (removed as abandoned, or gone meanwhile)
    HeldByLiveProcess, // a running process holds it
    BeingCreated,      // a brand-new file that its maker may not have locked yet
    CannotRemove,      // something we may not or cannot remove (a folder with content, no access)
};

// Removes the lock file at path unless a live process holds it, whatever the
// file contains (nothing, garbage, another process's id) and whatever stands
// in its place (an empty folder, a link, a pipe). A live holder is told by the
// lock that QLockFile keeps on its open file, not by what the file says.
LockFileState RemoveAbandonedLockFile(const QString &path);

enum class LockOutcome {
    Locked,
    HeldByLiveProcess,
    Unavailable, // neither lockable nor held: no folder, no rights, something in the way
};

// Locks lock, taking over at once a lock file that no live process holds.
// Waits up to waitMs for a live holder to let go.
LockOutcome LockTakingOverAbandoned(QLockFile &lock, int waitMs);

} // namespace sonwick
