#include "platform/staged_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

constexpr int NameMaxBytes = 255;
constexpr int RandomPartLength = 8;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString randomPart()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < RandomPartLength; ++i)
        part += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]);
    return part;
}

// The target's name as its hidden files begin with: ".<name>.", the name
// shortened where the whole hidden name would pass the file system's limit
// on a name.
QString hiddenPrefix(QString name)
{
    const qsizetype tailBytes = RandomPartLength + StagedOutput::Suffix.size();
    while (!name.isEmpty() && QFile::encodeName(u"."_s + name + u"."_s).size() + tailBytes > NameMaxBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return u"."_s + name + u"."_s;
}

// ".<name>.<random>.sonwick-part"
QString hiddenName(const QString &name)
{
    return hiddenPrefix(name) + randomPart() + StagedOutput::Suffix;
}

bool isRandomPart(const char *text)
{
    for (int i = 0; i < RandomPartLength; ++i) {
        const char c = text[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool sameInode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open file is the one the path names now.
bool isAt(int fd, const QByteArray &path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && sameInode(opened, named);
}

QByteArray suffixBytes()
{
    return QByteArray(StagedOutput::Suffix.data(), StagedOutput::Suffix.size());
}

// The names in a folder that may be hidden files of this program.
QList<QByteArray> stagingNamesIn(const QString &folder)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const QByteArray suffix = suffixBytes();
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.') && name.endsWith(suffix) &&
            name.size() > 2 + RandomPartLength + suffix.size())
            names << name;
    }
    ::closedir(dir);
    return names;
}

// Removes a hidden file whose in-use mark is free.
void removeIfUnused(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info = {};
    // Unlinked only while the mark is held here and the name still leads to it.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        isAt(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}

// A link whose file does not exist.
bool isDanglingLink(const QByteArray &path)
{
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode) &&
           ::stat(path.constData(), &info) != 0;
}

// Moves from onto to unless something is at to: false with errno EEXIST then.
bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system without it: a second name that cannot replace anything,
    // then the hidden one goes.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // Nor links (FAT): the best left is to look just before the move.
    struct stat info = {};
    if (::lstat(to.constData(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Not every file system syncs a folder; the move itself has happened.
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString ResolvedLocation(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

StagedOutput::StagedOutput(const QString &target) : m_target(target)
{
    // Written through a link, as writing in place would have done.
    const QFileInfo info(target);
    if (info.isSymLink() && info.exists())
        m_target = info.canonicalFilePath();
}

StagedOutput::~StagedOutput()
{
    discard();
}

void StagingLeftovers::removeFor(const QString &target)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    auto names = m_namesByFolder.find(folder);
    if (names == m_namesByFolder.end())
        names = m_namesByFolder.insert(folder, stagingNamesIn(folder));
    const QByteArray prefix = QFile::encodeName(hiddenPrefix(info.fileName()));
    const qsizetype length = prefix.size() + RandomPartLength + StagedOutput::Suffix.size();
    const QByteArray folderPath = QFile::encodeName(folder) + '/';
    names->removeIf([&](const QByteArray &name) {
        if (name.size() != length || !name.startsWith(prefix) ||
            !isRandomPart(name.constData() + prefix.size()))
            return false;
        removeIfUnused(folderPath + name);
        return true;
    });
}

bool StagedOutput::create(Failure *failure, StagingLeftovers *leftovers)
{
    const QFileInfo target(m_target);
    if (isDanglingLink(QFile::encodeName(m_target))) {
        *failure = {Failure::Kind::DanglingLink, m_target, QString()};
        return false;
    }
    if (target.exists() && !target.isWritable()) {
        *failure = {Failure::Kind::CannotWrite, m_target, QString::fromLocal8Bit(std::strerror(EACCES))};
        return false;
    }
    const QDir folder = target.absoluteDir();
    if (leftovers) {
        leftovers->removeFor(m_target);
    } else {
        StagingLeftovers found;
        found.removeFor(m_target);
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString candidate = folder.filePath(hiddenName(target.fileName()));
        const QByteArray encoded = QFile::encodeName(candidate);
        // 0666 before the umask: the permissions any new file would get.
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                break;
            continue;
        }
        // Marked at once; should another run have taken it for a leftover
        // before that, it is gone, and another name is tried.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !isAt(fd, encoded)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_path = candidate;
        return true;
    }
    *failure = {Failure::Kind::CannotCreateTemporary, folder.path(), systemError()};
    return false;
}

bool StagedOutput::keepMarkOnCurrentFile()
{
    // A tag writer may have put a new file in the hidden file's place: the
    // mark moves to the file that is there now.
    const QByteArray staged = QFile::encodeName(m_path);
    if (m_fd >= 0 && isAt(m_fd, staged))
        return true;
    const int fd = ::open(staged.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        errno = EBUSY;
        return false;
    }
    releaseMark();
    m_fd = fd;
    return true;
}

void StagedOutput::releaseMark()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool StagedOutput::commit(Failure *failure, Flush flush, Existing existing)
{
    if (m_path.isEmpty()) {
        *failure = {Failure::Kind::NothingWritten, m_target, QString()};
        return false;
    }
    const QByteArray staged = QFile::encodeName(m_path);
    const QByteArray target = QFile::encodeName(m_target);
    if (isDanglingLink(target)) {
        *failure = {Failure::Kind::DanglingLink, m_target, QString()};
        return false;
    }
    struct stat old = {};
    if (existing == Existing::Keep && ::lstat(target.constData(), &old) == 0) {
        *failure = {Failure::Kind::TargetExists, m_target, QString::fromLocal8Bit(std::strerror(EEXIST))};
        return false;
    }
    const bool replacing = ::stat(target.constData(), &old) == 0;
    const bool flushed = replacing || flush == Flush::Always;
    if (!keepMarkOnCurrentFile() || (flushed && ::fsync(m_fd) != 0)) {
        *failure = {Failure::Kind::CannotWrite, m_target, systemError()};
        return false;
    }
    if (replacing) {
        ::fchmod(m_fd, old.st_mode & 0777);
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int owned = ::fchown(m_fd, old.st_uid, old.st_gid);
        }
    }
    const bool moved = existing == Existing::Keep ? renameWithoutReplacing(staged, target)
                                                  : ::rename(staged.constData(), target.constData()) == 0;
    if (!moved) {
        const Failure::Kind kind =
            errno == EEXIST ? Failure::Kind::TargetExists : Failure::Kind::CannotReplace;
        *failure = {kind, m_target, systemError()};
        return false;
    }
    if (flushed)
        syncFolder(QFileInfo(m_target).absolutePath());
    releaseMark();
    m_committed = true;
    return true;
}

void StagedOutput::discard()
{
    if (m_committed || m_path.isEmpty())
        return;
    // Removed while still marked, so that nobody takes it for a leftover meanwhile.
    QFile::remove(m_path);
    releaseMark();
    m_path.clear();
}

bool IsSameFile(const QString &first, const QString &second)
{
    if (ResolvedLocation(first) == ResolvedLocation(second))
        return true;
    struct stat a = {};
    struct stat b = {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool IsFileSystemFull(const QString &path)
{
    // Less than the few buffers of output a failed write leaves unwritten.
    constexpr unsigned long long NearlyNothing = 16 * 1024;
    struct statvfs info = {};
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // The blocks kept for the administrator count only for the administrator.
    const unsigned long long blocks = ::geteuid() == 0 ? info.f_bfree : info.f_bavail;
    return blocks * info.f_frsize < NearlyNothing;
}

} // namespace sonwick
