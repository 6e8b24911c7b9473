#pragma once

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>

class QLocalSocket;

namespace sonwick {

// What became of a hand-over, as the sender knows it.
enum class HandOverResult {
    Delivered,    // the receiver took the text
    NotDelivered, // nobody took it, nor ever will: the sender keeps it
    Unconfirmed,  // the sender committed it but heard nothing back: it may have been taken
};

// The local socket over which a second start hands its file names to the
// running instance. A message is a 32-bit big-endian byte count and that many
// bytes of UTF-8 text. The receiver answers one byte once it has it all; only
// then does the sender commit it with one byte of its own, which the receiver
// answers once more as it takes the text. A sender that gave up waiting never
// commits, so its text is dropped however late the receiver reads it: a
// hand-over lands once, or the sender knows it did not (or cannot know).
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

    // Sends text to the server at name and waits for its answers. Keeps
    // trying to connect, and again when the server turned the client away,
    // for up to connectTimeoutMs; waits up to replyTimeoutMs for each answer.
    // An empty text only asks whether anybody is there.
    static HandOverResult send(const QString &name, const QString &text, int connectTimeoutMs,
                               int replyTimeoutMs);

signals:
    // The text of one message; an empty message only asks whether the
    // server is there and is not reported.
    void textReceived(const QString &text);

private:
    class Server;
    struct Client
    {
        // For the whole message, then again for the commit.
        QDeadlineTimer deadline;
        qint64 expectedBytes = -1; // -1 until the byte count has arrived
        bool awaitingCommit = false;
        QString text; // the message, kept until it is committed
        bool answered = false;
    };

    void acceptDescriptor(quintptr descriptor);
    void readFrom(QLocalSocket *socket);
    void readCommit(QLocalSocket *socket, Client &client);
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
