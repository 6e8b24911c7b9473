#pragma once

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>

class QLocalSocket;

namespace sonwick {

// The local socket over which a second start hands its file names to the
// running instance. A message is a 32-bit big-endian byte count and that many
// bytes of UTF-8 text; the receiver answers one byte once it has it all.
//
// Any local process of the user may connect, so the server bounds what a
// client can cost: how many are served at once, how many bytes each may send
// and all of them together hold, and how long each may take. It listens again
// after any error that made it stop.
class HandOverServer : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        int maxClients = 8;
        qint64 maxMessageBytes = 8 << 20;
        // The messages of all clients being served, together.
        qint64 maxBufferedBytes = 16 << 20;
        // From connecting to the last byte of the message.
        int clientTimeoutMs = 5000;
        // How often dropped listening and late clients are looked for.
        int watchIntervalMs = 500;
    };

    explicit HandOverServer(Limits limits, QObject *parent = nullptr);
    explicit HandOverServer(QObject *parent = nullptr) : HandOverServer(Limits(), parent) {}
    ~HandOverServer() override;

    // Listens on name. With replaceLeftover, a socket file left at that name
    // (by a crashed instance) is removed first; only whoever holds the
    // single-instance claim may do that.
    bool listen(const QString &name, bool replaceLeftover);
    void close();
    bool isListening() const;
    QString errorString() const { return m_error; }
    int clientCount() const { return int(m_clients.size()); }

    // Sends text to the server at name and waits for its answer. Keeps
    // trying to connect, and again when the server turned the client away,
    // for up to connectTimeoutMs; waits up to replyTimeoutMs for the answer.
    // An empty text only asks whether anybody is there.
    static bool send(const QString &name, const QString &text, int connectTimeoutMs, int replyTimeoutMs);

signals:
    // The text of one message; an empty message only asks whether the
    // server is there and is not reported.
    void textReceived(const QString &text);

private:
    class Server;
    struct Client
    {
        QDeadlineTimer deadline;
        qint64 expectedBytes = -1; // -1 until the byte count has arrived
        bool answered = false;
    };

    void acceptDescriptor(quintptr descriptor);
    void readFrom(QLocalSocket *socket);
    void drop(QLocalSocket *socket);
    void release(Client &client);
    void watch();
    bool listenNow();

    Limits m_limits;
    Server *m_server = nullptr;
    QString m_name;
    bool m_replaceLeftover = false;
    QString m_error;
    std::map<QLocalSocket *, Client> m_clients;
    qint64 m_bufferedBytes = 0;
    QTimer m_watch;
};

} // namespace sonwick
