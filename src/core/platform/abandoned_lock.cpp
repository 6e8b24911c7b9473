#include "platform/abandoned_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sonwick {

namespace {

// QLockFile creates its file and locks it a moment later; an unlocked file
// younger than this may be on its way to being held.
constexpr qint64 kCreationGraceMs = 1000;
// QLockFile::unlock closes its file (dropping the lock) before it removes it.
// An unlocked file naming a live process may be in that gap, so it is only
// taken over when it is still there this much later.
constexpr int kReleaseGraceMs = 1000;
constexpr int kPollMs = 20;

qint64 ageMs(const struct stat &info)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (qint64(now.tv_sec) - qint64(info.st_mtim.tv_sec)) * 1000 +
           (qint64(now.tv_nsec) - qint64(info.st_mtim.tv_nsec)) / 1000000;
}

// The process id QLockFile writes on the file's first line, when that
// process is running.
bool namesLiveProcess(int fd)
{
    char buffer[32] = {};
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (got <= 0)
        return false;
    bool ok = false;
    const qint64 pid = QByteArray(buffer, int(got)).split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

bool samePathStillThere(const QByteArray &path, const struct stat &opened)
{
    struct stat current;
    return ::lstat(path.constData(), &current) == 0 && current.st_ino == opened.st_ino &&
           current.st_dev == opened.st_dev;
}

// Holding the file's lock, waits for a releasing holder to remove the file.
bool outlivesRelease(const QByteArray &path, const struct stat &opened)
{
    const QDeadlineTimer deadline(kReleaseGraceMs);
    while (!deadline.hasExpired()) {
        if (!samePathStillThere(path, opened))
            return false;
        QThread::msleep(kPollMs / 2);
    }
    return samePathStillThere(path, opened);
}

LockFileState removeRegularLockFile(const QByteArray &path, const struct stat &seen)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? LockFileState::Gone : LockFileState::CannotRemove;
    LockFileState state = LockFileState::CannotRemove;
    struct stat opened;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        state = errno == EWOULDBLOCK ? LockFileState::HeldByLiveProcess : LockFileState::CannotRemove;
    } else if (::fstat(fd, &opened) != 0) {
        state = LockFileState::CannotRemove;
    } else if (!samePathStillThere(path, opened)) {
        // Replaced meanwhile by someone else's new lock: look again.
        state = LockFileState::BeingCreated;
    } else if (opened.st_size == 0 && qAbs(ageMs(seen)) < kCreationGraceMs) {
        state = LockFileState::BeingCreated;
    } else if (namesLiveProcess(fd) && !outlivesRelease(path, opened)) {
        // Its holder has just let go and removed it: look again.
        state = LockFileState::BeingCreated;
    } else {
        // Still holding the file's lock, so nobody else removes or takes it now.
        state = ::unlink(path.constData()) == 0 || errno == ENOENT ? LockFileState::Gone
                                                                   : LockFileState::CannotRemove;
    }
    ::close(fd);
    return state;
}

bool isRegularFileOrMissing(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode);
}

} // namespace

LockFileState RemoveAbandonedLockFile(const QString &path)
{
    // QLockFile removes a stale lock of its own under this guard; taking it
    // too keeps the two removals from crossing.
    QLockFile guard(path + QStringLiteral(".rmlock"));
    guard.setStaleLockTime(int(kCreationGraceMs));
    if (!guard.tryLock(int(2 * kCreationGraceMs)))
        return LockFileState::CannotRemove;

    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    if (::lstat(native.constData(), &info) != 0)
        return errno == ENOENT ? LockFileState::Gone : LockFileState::CannotRemove;
    if (S_ISREG(info.st_mode))
        return removeRegularLockFile(native, info);
    if (S_ISDIR(info.st_mode))
        return ::rmdir(native.constData()) == 0 ? LockFileState::Gone : LockFileState::CannotRemove;
    // A link, a pipe, a socket: QLockFile never makes one, so nobody holds it.
    return ::unlink(native.constData()) == 0 || errno == ENOENT ? LockFileState::Gone
                                                                : LockFileState::CannotRemove;
}

LockOutcome LockTakingOverAbandoned(QLockFile &lock, int waitMs)
{
    const QDeadlineTimer liveHolderDeadline(waitMs);
    // Bounds the looking again at files that keep changing under us.
    const QDeadlineTimer overallDeadline(qMax(0, waitMs) + 4 * kCreationGraceMs);
    for (;;) {
        // QLockFile reads what stands at its path to judge it, and would wait
        // forever on a pipe: anything but a regular file is dealt with here.
        if (isRegularFileOrMissing(lock.fileName())) {
            if (lock.tryLock(0))
                return LockOutcome::Locked;
            if (lock.error() != QLockFile::LockFailedError)
                return LockOutcome::Unavailable;
        }
        const LockFileState state = RemoveAbandonedLockFile(lock.fileName());
        if (state == LockFileState::CannotRemove)
            return LockOutcome::Unavailable;
        if ((state == LockFileState::HeldByLiveProcess && liveHolderDeadline.hasExpired()) ||
            overallDeadline.hasExpired())
            return LockOutcome::HeldByLiveProcess;
        if (state != LockFileState::Gone)
            QThread::msleep(kPollMs);
    }
}

} // namespace sonwick
