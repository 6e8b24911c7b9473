/*
 * Gives a test a folder whose writes fail. As root, that folder is a 64 KiB tmpfs filled to the
 * last byte; otherwise the save runs under a zero file size limit. runWhileFull fills the disk in
 * this process, then applies the limit only in a forked child, so the test process keeps writing
 * normally.
 */
#include "full_disk.h"

#include <QDir>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sonwick::test {

FullDisk::FullDisk() : m_folder(m_dir.filePath(QStringLiteral("disk")))
{
    QDir().mkpath(m_folder);
    const QByteArray folder = QFile::encodeName(m_folder);
    // Mounting needs root. When the mount fails, m_mounted stays false and the folder is an
    // ordinary one.
    m_mounted = ::geteuid() == 0 && ::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                                            "size=64k,mode=0755") == 0;
}

FullDisk::~FullDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

QString FullDisk::filePath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

void FullDisk::fill()
{
    const QByteArray path = QFile::encodeName(filePath(QStringLiteral(".filler")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'f');
    // Writes whole 4096-byte blocks first and then single bytes, so the space smaller than a block
    // is used up too.
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
}

QString FullDisk::runWhileFull(const std::function<QString()> &save)
{
    if (m_mounted)
        fill();
    const bool mounted = m_mounted;
    return runInChildProcess([&] {
        if (!mounted) {
            // Ignoring SIGXFSZ makes an over-limit write fail with EFBIG instead of killing the
            // child.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        return save();
    });
}

QString runInChildProcess(const std::function<QString()> &work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("<no pipe>");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The child sends its result through the pipe and leaves with _exit, which skips atexit
        // handlers and static destructors it shares with the parent.
        const QByteArray result = work().toUtf8();
        qsizetype done = 0;
        while (done < result.size()) {
            const ssize_t written = ::write(channel[1], result.constData() + done, result.size() - done);
            if (written <= 0)
                break;
            done += written;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray result;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only a normal exit counts; a child killed by a signal gives this marker text.
    if (!WIFEXITED(status))
        return QStringLiteral("<the child process crashed>");
    return QString::fromUtf8(result);
}

} // namespace sonwick::test
