/*
 * Keeps one instance per executable. Names for a lock file and a local socket are derived from a
 * hash of the executable's canonical path, inside the runtime folder. claim() takes the lock, and
 * listen() opens the hand-over server, which only the claim holder may do. The static handOver()
 * connects to that server as a client using the same names. release() and the destructor drop the
 * server before unlocking.
 */
#include "platform/single_instance.h"

#include "platform/abandoned_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sonwick {

namespace {

QString runtimeFolder()
{
    // When the platform has no runtime location, the temp folder is used instead.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

// The part of the claim's and the channel's names that tells program files
// apart: a digest of the executable's canonical path.
QString instanceKey(const QString &executablePath)
{
    // canonicalFilePath resolves links and is empty for a file that does not exist; the absolute
    // path then keeps the key defined.
    QString canonical = QFileInfo(executablePath).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(executablePath).absoluteFilePath();
    // Keeps 24 hex characters, the first 12 bytes of the SHA-256 digest; the same path always
    // gives the same lock and socket names.
    return QString::fromLatin1(
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

} // namespace

SingleInstance::SingleInstance(const QString &executablePath, QObject *parent)
    : QObject(parent), m_executablePath(executablePath)
{
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::lockFilePath(const QString &executablePath)
{
    return QDir(runtimeFolder())
        .filePath(QString::fromLatin1(LockName) + u'-' + instanceKey(executablePath) +
                  QStringLiteral(".lock"));
}

QString SingleInstance::serverName(const QString &executablePath)
{
    return QDir(runtimeFolder())
        .filePath(QStringLiteral("sonwick-") + instanceKey(executablePath) + QStringLiteral(".sock"));
}

bool SingleInstance::claim()
{
    // Calling again while the claim is held returns true without touching the lock.
    if (holdsClaim())
        return true;
    auto lock = std::make_unique<QLockFile>(lockFilePath(m_executablePath));
    // The claim lasts as long as the instance, however long that is; only a
    // lock that no live process holds is taken over.
    lock->setStaleLockTime(0);
    const LockOutcome outcome = LockTakingOverAbandoned(*lock, 0);
    // Set on every attempt, so it describes the most recent one.
    m_heldByAnother = outcome == LockOutcome::HeldByLiveProcess;
    if (outcome != LockOutcome::Locked) {
        m_error = m_heldByAnother ? QStringLiteral("another instance holds %1").arg(lock->fileName())
                                  : QStringLiteral("cannot take the claim %1").arg(lock->fileName());
        return false;
    }
    // The lock is stored only on success, so holdsClaim stays false after a failed claim.
    m_lock = std::move(lock);
    return true;
}

bool SingleInstance::holdsClaim() const
{
    return m_lock && m_lock->isLocked();
}

void SingleInstance::release()
{
    // The server goes first, so the channel is closed before another instance can take the claim
    // and listen on the same name.
    m_server.reset();
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool SingleInstance::listen(const HandOverServer::Limits &limits)
{
    // A repeated call reuses the server from the first call and reports whether it listens.
    if (m_server)
        return m_server->isListening();
    if (!holdsClaim()) {
        m_error = QStringLiteral("the hand-over channel belongs to the instance holding the claim");
        return false;
    }
    m_server = std::make_unique<HandOverServer>(limits);
    connect(m_server.get(), &HandOverServer::textReceived, this, &SingleInstance::textReceived);
    // A socket left behind by a crashed instance; whoever holds the claim owns the name.
    if (!m_server->listen(serverName(m_executablePath), true)) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

HandOverResult SingleInstance::handOver(const QString &executablePath, const QString &text,
                                        int connectTimeoutMs, int replyTimeoutMs)
{
    // Needs no claim. The name is built from executablePath exactly as the first instance built
    // its own, so both ends meet.
    return HandOverServer::send(serverName(executablePath), text, connectTimeoutMs, replyTimeoutMs);
}

} // namespace sonwick
