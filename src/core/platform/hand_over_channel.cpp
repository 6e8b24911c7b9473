#include "platform/hand_over_channel.h"

#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

#include <limits>
#include <optional>
#include <vector>

namespace sonwick {

namespace {

constexpr qint64 kHeaderSize = 4;
// The receiver has the whole message; the sender commits it; the receiver took it.
constexpr char kReceived = '\x06';
constexpr char kCommit = '\x05';
constexpr char kTaken = '\x04';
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

bool writeAll(QLocalSocket &socket, const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    socket.write(bytes);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return false;
    }
    return true;
}

// The receiver's next answer byte; nothing when it closed or took too long.
std::optional<char> readAnswer(QLocalSocket &socket, const QDeadlineTimer &deadline)
{
    while (socket.bytesAvailable() < 1) {
        if (socket.state() != QLocalSocket::ConnectedState || deadline.hasExpired())
            return std::nullopt;
        socket.waitForReadyRead(remainingMs(deadline));
    }
    return socket.read(1).front();
}

enum class Exchange { Taken, TurnedAway, NoAnswer, Unconfirmed };

Exchange exchange(QLocalSocket &socket, const QByteArray &message, int replyTimeoutMs)
{
    const auto failure = [&socket] {
        return socket.state() == QLocalSocket::ConnectedState ? Exchange::NoAnswer : Exchange::TurnedAway;
    };
    const QDeadlineTimer deadline(replyTimeoutMs);
    if (!writeAll(socket, message, deadline))
        return failure();
    const std::optional<char> received = readAnswer(socket, deadline);
    if (!received)
        return failure();
    if (*received != kReceived)
        return Exchange::TurnedAway;
    // From here on the receiver may take the text: whatever goes wrong now
    // leaves the sender without knowing whether it did.
    const QDeadlineTimer confirmDeadline(replyTimeoutMs);
    if (!writeAll(socket, QByteArray(1, kCommit), confirmDeadline))
        return Exchange::Unconfirmed;
    return readAnswer(socket, confirmDeadline) == kTaken ? Exchange::Taken : Exchange::Unconfirmed;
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
    // A commit that came just before the sender left still counts.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        readFrom(socket);
        drop(socket);
    });
    readFrom(socket);
}

void HandOverServer::readFrom(QLocalSocket *socket)
{
    const auto found = m_clients.find(socket);
    if (found == m_clients.end() || found->second.answered)
        return;
    Client &client = found->second;
    if (client.awaitingCommit) {
        readCommit(socket, client);
        return;
    }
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
    // Kept, still counted against the limits, until the sender commits it;
    // a sender that has given up meanwhile never does.
    client.text = QString::fromUtf8(socket->read(client.expectedBytes));
    client.awaitingCommit = true;
    client.deadline = QDeadlineTimer(m_limits.clientTimeoutMs);
    socket->setReadBufferSize(1);
    socket->write(&kReceived, 1);
    socket->flush();
}

void HandOverServer::readCommit(QLocalSocket *socket, Client &client)
{
    if (socket->bytesAvailable() < 1)
        return;
    if (socket->read(1) != QByteArray(1, kCommit)) {
        drop(socket);
        return;
    }
    const QString text = std::move(client.text);
    release(client);
    client.answered = true;
    socket->write(&kTaken, 1);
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
        // The event loop may have been busy: what has arrived still counts,
        // and a message read only now gives its sender time to commit it.
        readFrom(socket);
        const auto found = m_clients.find(socket);
        if (found != m_clients.end() && found->second.deadline.hasExpired())
            drop(socket);
    }
    if (!m_name.isEmpty())
        listenNow();
}

HandOverResult HandOverServer::send(const QString &name, const QString &text, int connectTimeoutMs,
                                    int replyTimeoutMs)
{
    const QByteArray payload = text.toUtf8();
    const QByteArray message = header(quint32(payload.size())) + payload;
    const QDeadlineTimer connectDeadline(connectTimeoutMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kConnectAttemptMs)) {
            switch (exchange(socket, message, replyTimeoutMs)) {
            case Exchange::Taken:
                return HandOverResult::Delivered;
            case Exchange::NoAnswer:
                return HandOverResult::NotDelivered;
            case Exchange::Unconfirmed:
                return HandOverResult::Unconfirmed;
            case Exchange::TurnedAway:
                break;
            }
        }
        socket.abort();
        if (connectDeadline.hasExpired())
            return HandOverResult::NotDelivered;
        QThread::msleep(kRetryPauseMs);
    }
}

} // namespace sonwick
