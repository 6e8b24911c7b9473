#include "platform/staged_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

constexpr int NameMaxBytes = 255;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString randomPart()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 8; ++i)
        part += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]);
    return part;
}

// ".<name>.<random>.sonwick-part", with the name shortened where the whole
// would pass the file system's limit on a name.
QString hiddenName(QString name)
{
    const QString tail = u"."_s + randomPart() + StagedOutput::Suffix;
    while (!name.isEmpty() && QFile::encodeName(u"."_s + name + tail).size() > NameMaxBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return u"."_s + name + tail;
}

// Where a path is once links are resolved; for a path that does not exist,
// its folder is resolved and its name kept.
QString resolvedLocation(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

} // namespace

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

bool StagedOutput::create(Failure *failure)
{
    const QFileInfo target(m_target);
    if (target.exists() && !target.isWritable()) {
        *failure = {Failure::Kind::CannotWrite, m_target, QString::fromLocal8Bit(std::strerror(EACCES))};
        return false;
    }
    const QDir folder = target.absoluteDir();
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString candidate = folder.filePath(hiddenName(target.fileName()));
        // 0666 before the umask: the permissions any new file would get.
        const int fd =
            ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            m_path = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    *failure = {Failure::Kind::CannotCreateTemporary, folder.path(), systemError()};
    return false;
}

bool StagedOutput::commit(Failure *failure, Flush flush)
{
    if (m_path.isEmpty()) {
        *failure = {Failure::Kind::NothingWritten, m_target, QString()};
        return false;
    }
    const QByteArray staged = QFile::encodeName(m_path);
    const QByteArray target = QFile::encodeName(m_target);
    struct stat old = {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    const int fd = ::open(staged.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ((replacing || flush == Flush::Always) && ::fsync(fd) != 0)) {
        *failure = {Failure::Kind::CannotWrite, m_target, systemError()};
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    if (replacing) {
        ::fchmod(fd, old.st_mode & 0777);
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        }
    }
    ::close(fd);
    if (::rename(staged.constData(), target.constData()) != 0) {
        *failure = {Failure::Kind::CannotReplace, m_target, systemError()};
        return false;
    }
    m_committed = true;
    return true;
}

void StagedOutput::discard()
{
    if (m_committed || m_path.isEmpty())
        return;
    QFile::remove(m_path);
    m_path.clear();
}

bool IsSameFile(const QString &first, const QString &second)
{
    if (resolvedLocation(first) == resolvedLocation(second))
        return true;
    struct stat a = {};
    struct stat b = {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace sonwick
