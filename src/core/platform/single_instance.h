#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace sonwick {

// The rule that keeps one interactive instance per user, and the channel over
// which a second start hands its file to the first.
//
// The claim is a lock file in the user's runtime folder, held for the life of
// the first instance; a lock left by a crashed instance is taken over. The
// channel is a local socket whose name comes from the executable's canonical
// path, so only an instance of the same program file is reached.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *LockName = "ZMF6_FIWDW_H0V7Z5B87983";

    explicit SingleInstance(const QString &executablePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the claim; false when another live instance holds it.
    bool claim();
    bool holdsClaim() const;
    // Ends the claim and stops listening.
    void release();

    // Opens the channel for hand-overs; false (with errorString()) on failure.
    bool listen();
    bool isListening() const;
    QString errorString() const { return m_error; }

    // Sends text to the first instance of the executable and waits until it
    // has been read. Tries to reach it for up to connectTimeoutMs, since the
    // first instance may still be starting. False when no instance answered.
    static bool handOver(const QString &executablePath, const QString &text, int connectTimeoutMs = 3000,
                         int replyTimeoutMs = 10000);

    // Where the lock file and the channel live.
    static QString lockFilePath();
    static QString serverName(const QString &executablePath);

signals:
    // Text handed over by a second start, as one block.
    void textReceived(const QString &text);

private:
    void acceptConnection();
    void readFrom(QLocalSocket *socket);

    QString m_executablePath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QString m_error;
};

} // namespace sonwick
