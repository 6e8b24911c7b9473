#include "platform/hand_over_channel.h"

#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

#include <limits>
#include <vector>

namespace sonwick {

namespace {

constexpr qint64 kHeaderSize = 4;
constexpr char kAcknowledge = '\x06';
constexpr int kConnectAttemptMs = 200;
constexpr int kRetryPauseMs = 50;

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

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(qBound(qint64(1), deadline.remainingTime(), qint64(std::numeric_limits<int>::max())));
}

enum class Exchange { Answered, TurnedAway, NoAnswer };

Exchange exchange(QLocalSocket &socket, const QByteArray &message, int replyTimeoutMs)
{
    const auto failure = [&socket] {
        return socket.state() == QLocalSocket::ConnectedState ? Exchange::NoAnswer : Exchange::TurnedAway;
    };
    const QDeadlineTimer deadline(replyTimeoutMs);
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return failure();
    }
    while (socket.bytesAvailable() < 1) {
        if (socket.state() != QLocalSocket::ConnectedState)
            return Exchange::TurnedAway;
        if (!socket.waitForReadyRead(remainingMs(deadline)))
            return failure();
    }
    return socket.read(1) == QByteArray(1, kAcknowledge) ? Exchange::Answered : Exchange::TurnedAway;
}

} // namespace

// Hands each accepted connection to the owner at once, so none waits in a
// queue of Qt's with its data read in without bounds.
class HandOverServer::Server : public QLocalServer
{
public:
    explicit Server(HandOverServer *owner) : QLocalServer(owner), m_owner(owner)
    {
        setSocketOptions(QLocalServer::UserAccessOption);
    }

protected:
    void incomingConnection(quintptr descriptor) override { m_owner->acceptDescriptor(descriptor); }

private:
    HandOverServer *m_owner;
};

HandOverServer::HandOverServer(Limits limits, QObject *parent) : QObject(parent), m_limits(limits)
{
    m_watch.setInterval(m_limits.watchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, &HandOverServer::watch);
}

HandOverServer::~HandOverServer()
{
    close();
}

bool HandOverServer::listen(const QString &name, bool replaceLeftover)
{
    m_name = name;
    m_replaceLeftover = replaceLeftover;
    m_watch.start();
    return listenNow();
}

void HandOverServer::close()
{
    m_name.clear();
    m_watch.stop();
    delete m_server;
    m_server = nullptr;
    while (!m_clients.empty())
        drop(m_clients.begin()->first);
}

bool HandOverServer::isListening() const
{
    return m_server && m_server->isListening();
}

bool HandOverServer::listenNow()
{
    if (isListening())
        return true;
    // A server that stopped after an error (Qt closes it when accepting
    // fails, for example when the process is out of file descriptors)
    // starts over as a new one.
    delete m_server;
    m_server = new Server(this);
    if (m_server->listen(m_name))
        return true;
    if (m_replaceLeftover) {
        QLocalServer::removeServer(m_name);
        if (m_server->listen(m_name))
            return true;
    }
    m_error = m_server->errorString();
    return false;
}

void HandOverServer::acceptDescriptor(quintptr descriptor)
{
    if (clientCount() >= m_limits.maxClients) {
        // Turned away: the sender tries again a little later.
        ::close(int(descriptor));
        return;
    }
    auto *socket = new QLocalSocket(this);
    // Nothing is read in beyond the byte count until the count is known.
    socket->setReadBufferSize(kHeaderSize);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        delete socket;
        return;
    }
    m_clients[socket].deadline = QDeadlineTimer(m_limits.clientTimeoutMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket); });
    readFrom(socket);
}

void HandOverServer::readFrom(QLocalSocket *socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end() || found->second.answered)
        return;
    Client &client = found->second;
    if (client.expectedBytes < 0) {
        if (socket->bytesAvailable() < kHeaderSize)
            return;
        const qint64 size = sizeFromHeader(socket->read(kHeaderSize));
        if (size > m_limits.maxMessageBytes || m_bufferedBytes + size > m_limits.maxBufferedBytes) {
            drop(socket);
            return;
        }
        client.expectedBytes = size;
        m_bufferedBytes += size;
        socket->setReadBufferSize(qMax<qint64>(size, 1));
    }
    if (socket->bytesAvailable() < client.expectedBytes)
        return;
    const QString text = QString::fromUtf8(socket->read(client.expectedBytes));
    release(client);
    client.answered = true;
    socket->write(&kAcknowledge, 1);
    socket->flush();
    // May end the client at once; it is not looked at again here.
    socket->disconnectFromServer();
    if (!text.isEmpty())
        emit textReceived(text);
}

void HandOverServer::release(Client &client)
{
    if (client.expectedBytes > 0 && !client.answered)
        m_bufferedBytes -= client.expectedBytes;
    client.expectedBytes = 0;
}

void HandOverServer::drop(QLocalSocket *socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end())
        return;
    release(found->second);
    m_clients.erase(found);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void HandOverServer::watch()
{
    std::vector<QLocalSocket *> late;
    for (const auto &[socket, client] : m_clients) {
        if (client.deadline.hasExpired())
            late.push_back(socket);
    }
    for (QLocalSocket *socket : late) {
        // The event loop may have been busy: what has arrived still counts.
        readFrom(socket);
        drop(socket);
    }
    if (!m_name.isEmpty())
        listenNow();
}

bool HandOverServer::send(const QString &name, const QString &text, int connectTimeoutMs, int replyTimeoutMs)
{
    const QByteArray payload = text.toUtf8();
    const QByteArray message = header(quint32(payload.size())) + payload;
    const QDeadlineTimer connectDeadline(connectTimeoutMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kConnectAttemptMs)) {
            switch (exchange(socket, message, replyTimeoutMs)) {
            case Exchange::Answered:
                return true;
            case Exchange::NoAnswer:
                return false;
            case Exchange::TurnedAway:
                break;
            }
        }
        socket.abort();
        if (connectDeadline.hasExpired())
            return false;
        QThread::msleep(kRetryPauseMs);
    }
}

} // namespace sonwick
