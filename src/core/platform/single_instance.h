#pragma once

#include "platform/hand_over_channel.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace sonwick {

// The rule that keeps one interactive instance per user and program file,
// and the channel over which a second start hands its files to the first.
//
// Claim and channel are keyed alike, by the executable's canonical path (and
// so by its program folder): every start of one program file finds the same
// claim and the same channel, while an installed and a portable copy each
// keep their own instance and never wait for each other. The claim is a lock
// file in the user's runtime folder, held for the life of the first instance;
// a lock file that no live process holds (left by a crashed instance,
// emptied, corrupt) is taken over. The channel is a local socket beside it.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *LockName = "ZMF6_FIWDW_H0V7Z5B87983";

    explicit SingleInstance(const QString &executablePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the claim; false (with errorString()) when another live instance
    // holds it or it cannot be had at all.
    bool claim();
    bool holdsClaim() const;
    // After a failed claim: whether a live instance holds it, rather than
    // something in the way that nobody holds.
    bool claimHeldByAnother() const { return m_heldByAnother; }
    // Ends the claim and stops listening.
    void release();

    // Opens the channel for hand-overs; false (with errorString()) on failure.
    // Only the holder of the claim may do so; it goes on trying after errors.
    bool listen(const HandOverServer::Limits &limits = {});
    bool isListening() const;
    QString errorString() const { return m_error; }

    // Sends text to the first instance of the executable and waits until it
    // has taken it. Tries to reach it for up to connectTimeoutMs, since the
    // first instance may still be starting or busy with other clients.
    // NotDelivered when no instance took it (nor ever will); Unconfirmed when
    // the instance may have taken it without saying so. An empty text only
    // asks whether one is there.
    static HandOverResult handOver(const QString &executablePath, const QString &text,
                                   int connectTimeoutMs = 3000, int replyTimeoutMs = 10000);

    // Where the lock file and the channel of the executable live.
    static QString lockFilePath(const QString &executablePath);
    static QString serverName(const QString &executablePath);

signals:
    // Text handed over by a second start, as one block.
    void textReceived(const QString &text);

private:
    QString m_executablePath;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<HandOverServer> m_server;
    QString m_error;
    bool m_heldByAnother = false;
};

} // namespace sonwick
