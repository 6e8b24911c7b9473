#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace sonwick {

namespace {

// A message is a 32-bit big-endian byte count followed by the UTF-8 text; the
// receiver answers with one byte once it has the whole text.
constexpr qsizetype kHeaderSize = 4;
constexpr char kAcknowledge = '\x06';
// Far more than any file name; a peer sending more is not one of ours.
constexpr quint32 kMaxMessageSize = 1 << 20;

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

QByteArray header(quint32 size)
{
    QByteArray bytes(kHeaderSize, '\0');
    for (int i = 0; i < kHeaderSize; ++i)
        bytes[i] = static_cast<char>((size >> (8 * (kHeaderSize - 1 - i))) & 0xFF);
    return bytes;
}

quint32 sizeFromHeader(const QByteArray &bytes)
{
    quint32 size = 0;
    for (int i = 0; i < kHeaderSize; ++i)
        size = (size << 8) | static_cast<quint8>(bytes[i]);
    return size;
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

QString SingleInstance::lockFilePath()
{
    return QDir(runtimeFolder()).filePath(QString::fromLatin1(LockName) + QStringLiteral(".lock"));
}

QString SingleInstance::serverName(const QString &executablePath)
{
    QString canonical = QFileInfo(executablePath).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(executablePath).absoluteFilePath();
    const QByteArray digest =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QDir(runtimeFolder())
        .filePath(QStringLiteral("sonwick-") + QString::fromLatin1(digest) + QStringLiteral(".sock"));
}

bool SingleInstance::claim()
{
    if (holdsClaim())
        return true;
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    // The claim lasts as long as the instance, however long that is; only a
    // lock whose owner has died counts as stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

bool SingleInstance::holdsClaim() const
{
    return m_lock && m_lock->isLocked();
}

void SingleInstance::release()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool SingleInstance::listen()
{
    if (m_server)
        return true;
    const QString name = serverName(m_executablePath);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        // A socket left behind by a crashed instance; whoever holds the claim owns the name.
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            m_error = server->errorString();
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < kHeaderSize)
        return;
    const quint32 size = sizeFromHeader(socket->peek(kHeaderSize));
    if (size > kMaxMessageSize) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderSize + qint64(size))
        return;
    socket->read(kHeaderSize);
    const QString text = QString::fromUtf8(socket->read(size));
    socket->write(&kAcknowledge, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit textReceived(text);
}

bool SingleInstance::handOver(const QString &executablePath, const QString &text, int connectTimeoutMs,
                              int replyTimeoutMs)
{
    const QString name = serverName(executablePath);
    QLocalSocket socket;
    QDeadlineTimer connectDeadline(connectTimeoutMs);
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(200))
            break;
        socket.abort();
        if (connectDeadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    const QByteArray payload = text.toUtf8();
    socket.write(header(quint32(payload.size())) + payload);
    QDeadlineTimer replyDeadline(replyTimeoutMs);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(qMax<qint64>(1, replyDeadline.remainingTime()))))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (socket.state() != QLocalSocket::ConnectedState)
            return false;
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, replyDeadline.remainingTime()))))
            return false;
    }
    return socket.read(1) == QByteArray(1, kAcknowledge);
}

} // namespace sonwick
