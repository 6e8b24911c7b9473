#include "platform/checked_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace sonwick {

namespace {

SaveResult failed(const QString &path, QString reason)
{
    if (reason.isEmpty())
        reason = QStringLiteral("Unknown error");
    return {false, path, reason};
}

// Writes every byte without a buffer in between, so that the result of each
// write is the system's own, then forces the data to the disk. A short write
// is continued, so that the failure that stopped it gives its reason.
QString writeAndSync(QFileDevice &file, const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return file.errorString();
        done += written;
    }
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (!file.flush())
        return file.errorString();
    if (::fsync(file.handle()) != 0)
        return qt_error_string(errno);
    return {};
}

} // namespace

QString SaveResult::message() const
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

SaveResult saveFileChecked(const QString &path, const QByteArray &bytes, bool executable)
{
    // QSaveFile alone is not enough: after a failed buffered write it still
    // renames the short temporary file over the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(path, file.errorString());
    if (executable) {
        const auto permissions =
            file.permissions() | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
        if (!file.setPermissions(permissions))
            return failed(path, file.errorString());
    }
    if (const QString reason = writeAndSync(file, bytes); !reason.isEmpty())
        return failed(path, reason); // the temporary file goes with `file`
    if (!file.commit())
        return failed(path, file.errorString());
    return {true, path, {}};
}

SaveResult appendToFileChecked(const QString &path, const QByteArray &bytes)
{
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return failed(path, file.errorString());
    const qint64 oldSize = file.size();
    const QString reason = writeAndSync(file, bytes);
    if (reason.isEmpty())
        return {true, path, {}};
    if (existed)
        file.resize(oldSize);
    file.close();
    if (!existed)
        QFile::remove(path);
    return failed(path, reason);
}

} // namespace sonwick
