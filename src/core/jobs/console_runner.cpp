#include "jobs/console_runner.h"

#include "jobs/progress.h"
#include "platform/process_priority.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace sonwick {

using namespace Qt::StringLiterals;

QString ResolveProgram(const QString &program)
{
    QString found;
    if (program.contains(QLatin1Char('/'))) {
        if (QFileInfo(program).isFile())
            found = program;
    } else if (!program.isEmpty()) {
        found = QStandardPaths::findExecutable(program);
    }
    if (found.isEmpty())
        throw ConsoleRunnerError(u"Could not find file %1"_s.arg(program));

    const QFileInfo info(found);
    if (!info.isExecutable())
        throw ConsoleRunnerError(u"File \"%1\" is not executable"_s.arg(found));
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        throw ConsoleRunnerError(u"Cannot open file \"%1\". %2"_s.arg(found, file.errorString()));
    const QByteArray head = file.read(4);
    if (!head.startsWith("\x7f"
                         "ELF") &&
        !head.startsWith("#!"))
        throw ConsoleRunnerError(u"Executable image \"%1\" is not a supported type"_s.arg(found));
    return found;
}

ConsoleRunner::ConsoleRunner(QObject *parent) : QObject(parent)
{
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_readPause.setSingleShot(true);
    m_lingerTimer.setSingleShot(true);
    m_killTimer.setSingleShot(true);
    m_splitter.setDelivery([this](const QString &text, bool replacesLast) {
        const bool progress = ParseProgressPercent(text).has_value();
        if (m_heldLine && m_heldLine->progress && progress && replacesLast) {
            m_heldLine->text = text;
            return;
        }
        deliverHeldLine();
        m_heldLine = HeldLine{text, replacesLast, progress};
    });
    connect(&m_process, &QProcess::finished, this, &ConsoleRunner::onProcessFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &ConsoleRunner::onProcessError);
    connect(&m_readPause, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
    });
    connect(&m_lingerTimer, &QTimer::timeout, this, [this] { complete(StillRunningExitCode); });
    connect(&m_killTimer, &QTimer::timeout, this, [this] { m_process.kill(); });
}

ConsoleRunner::~ConsoleRunner()
{
    m_process.disconnect(this);
    closeOutput();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(KillGraceMs);
    }
}

void ConsoleRunner::start(const QString &program, const QStringList &arguments)
{
    if (m_started)
        return;
    m_started = true;
    QString resolved;
    try {
        resolved = ResolveProgram(program);
    } catch (const ConsoleRunnerError &error) {
        fail(error.message());
        return;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        fail(u"System Error.  Code: %1.\n%2"_s.arg(errno).arg(QString::fromLocal8Bit(::strerror(errno))));
        return;
    }
    m_readFd = fds[0];
    const int writeFd = fds[1];
    ::fcntl(m_readFd, F_SETFL, ::fcntl(m_readFd, F_GETFL) | O_NONBLOCK);
    // Refused above the system's limit; the default size then does.
    ::fcntl(m_readFd, F_SETPIPE_SZ, PipeBytes);
    // In the child, between fork and exec: both output streams go into the
    // pipe (dup2 clears close-on-exec on the copies only), and the child is
    // killed when we die, however we die, so no encoder lives on writing a
    // file nobody will collect.
    const pid_t parent = ::getpid();
    m_process.setChildProcessModifier([writeFd, parent, niceness = m_niceness] {
        ::dup2(writeFd, STDOUT_FILENO);
        ::dup2(writeFd, STDERR_FILENO);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // we died before that took effect
            ::_exit(exit_codes::SignalBase + SIGKILL);
        if (niceness)
            SetOwnNiceness(*niceness);
    });
    m_notifier = std::make_unique<QSocketNotifier>(m_readFd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        // Level-triggered: what is left of a flood comes at the next turn.
        switch (readOutput(ReadSliceBytes)) {
        case ReadResult::Ended:
            onOutputEnded();
            break;
        case ReadResult::Emptied:
            // A flood goes on being read as it comes; a trickle is read in batches.
            if (m_readSincePause < FloodBytes) {
                m_notifier->setEnabled(false);
                m_readPause.start(ReadPauseMs);
            }
            m_readSincePause = 0;
            break;
        case ReadResult::MoreWaiting:
            break;
        }
    });
    m_process.start(resolved, arguments, QIODevice::ReadOnly);
    // Only the child keeps a write end, so the output ends when it closes it.
    ::close(writeFd);
}

void ConsoleRunner::abort()
{
    if (!isRunning() || m_aborted)
        return;
    m_aborted = true;
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    m_killTimer.start(KillGraceMs);
}

ConsoleRunner::ReadResult ConsoleRunner::readOutput(qsizetype limit)
{
    if (m_readFd < 0)
        return ReadResult::Ended;
    char buffer[16 * 1024];
    qsizetype taken = 0;
    while (taken < limit) {
        const ssize_t n = ::read(m_readFd, buffer, std::min<size_t>(sizeof buffer, size_t(limit - taken)));
        if (n > 0) {
            taken += n;
            m_readSincePause += n;
            // After Abort the pipe is still drained, so that the program is
            // not held up writing, but its last words are not worth a slow
            // end: a flood of short lines would delay the finish.
            if (!m_done && !m_aborted)
                feedOutput(m_rename.feed(QByteArrayView(buffer, n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return ReadResult::Emptied;
        // End of the stream, or a read error: either way nothing more comes.
        closeOutput();
        return ReadResult::Ended;
    }
    return ReadResult::MoreWaiting;
}

void ConsoleRunner::feedOutput(QByteArrayView bytes)
{
    m_splitter.feed(bytes);
    deliverHeldLine();
}

void ConsoleRunner::deliverHeldLine()
{
    if (!m_heldLine)
        return;
    const HeldLine line = std::move(*m_heldLine);
    m_heldLine.reset();
    emit lineDelivered(line.text, line.replacesLast);
}

void ConsoleRunner::closeOutput()
{
    m_readPause.stop();
    m_notifier.reset();
    if (m_readFd >= 0) {
        ::close(m_readFd);
        m_readFd = -1;
    }
    m_outputEnded = true;
}

void ConsoleRunner::onOutputEnded()
{
    if (m_done || m_process.state() == QProcess::NotRunning)
        return;
    m_lingerTimer.start(LingerMs);
}

void ConsoleRunner::onProcessFinished(int exitCode, QProcess::ExitStatus status)
{
    if (m_done)
        return;
    // Whatever the child wrote is in the pipe now; take it before finishing.
    readOutput(DrainBytes);
    if (m_aborted)
        complete(AbortedExitCode);
    else if (status == QProcess::CrashExit)
        complete(exit_codes::SignalBase + exitCode); // Qt reports the signal number here
    else
        complete(exitCode);
}

void ConsoleRunner::onProcessError(QProcess::ProcessError error)
{
    if (error == QProcess::FailedToStart && !m_done) {
        closeOutput();
        fail(m_process.errorString());
    }
}

void ConsoleRunner::complete(int exitCode)
{
    m_done = true;
    m_lingerTimer.stop();
    m_killTimer.stop();
    closeOutput();
    feedOutput(m_rename.finish());
    m_splitter.finish();
    deliverHeldLine();
    if (m_process.state() != QProcess::NotRunning) {
        // It closed its output yet lingers: nobody will read it any more.
        m_process.disconnect(this);
        m_process.kill();
    }
    emit finished(exitCode);
}

void ConsoleRunner::fail(const QString &message)
{
    m_done = true;
    QMetaObject::invokeMethod(
        this, [this, message] { emit failed(message); }, Qt::QueuedConnection);
}

} // namespace sonwick
