#pragma once

#include "platform/message_error.h"

#include "jobs/exit_codes.h"
#include "jobs/output_line_splitter.h"
#include "jobs/output_rename.h"

#include <QObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

#include <stdexcept>

namespace sonwick {

// The encoder program cannot be used; what() is the UTF-8 message.
class ConsoleRunnerError : public MessageError
{
public:
    using MessageError::MessageError;
};

// Finds the program to start: a name with a "/" is taken as a path, a bare
// name is looked up on PATH. Throws ConsoleRunnerError with
// "Could not find file %s", "File "%s" is not executable" or
// "Executable image "%s" is not a supported type" (neither ELF nor "#!"),
// each naming the program.
QString ResolveProgram(const QString &program);

// Runs one console program with an argument list (never through a shell),
// merges its standard output and error, cuts them into lines and reports the
// exit code. It never blocks: everything arrives as signals.
//
// Exit codes: the program's own; 1 after abort(); 128 + n when a signal n
// ended it; StillRunningExitCode when it closed its output but had not ended
// LingerMs later (it is then killed). A shell sees only 8 bits of a status,
// so every code of ours fits in them.
class ConsoleRunner : public QObject
{
    Q_OBJECT

public:
    static constexpr int AbortedExitCode = exit_codes::Failed;
    static constexpr int StillRunningExitCode = exit_codes::EncoderStillRunning;
    static constexpr int LingerMs = 5000;
    static constexpr int KillGraceMs = 2000;

    explicit ConsoleRunner(QObject *parent = nullptr);
    ~ConsoleRunner() override;

    // The niceness the program runs at (set in the child before it starts);
    // nullopt keeps this process's own. A refusal is ignored.
    void setNiceness(std::optional<int> niceness) { m_niceness = niceness; }
    // A name in the output that is shown as another (the bytes as passed to
    // the program); set before start().
    void setOutputRename(const QByteArray &from, const QByteArray &to) { m_rename = OutputRename(from, to); }
    // What the program's standard input reads (opened when it starts);
    // nothing by default. Set before start().
    void setStandardInputFile(const QString &path) { m_process.setStandardInputFile(path); }

    // Starts the program. Failures (unusable program, refused start) are
    // reported through failed(), queued, never by an exception.
    void start(const QString &program, const QStringList &arguments);
    // Ends the program at once: terminate, then kill after a short grace.
    // Output that arrives afterwards is read but no longer delivered.
    void abort();

    bool isRunning() const { return m_started && !m_done; }

signals:
    // One delivered text: a new last line of the output, or (replacesLast)
    // the new text of the last line. Of several progress lines (with a
    // percentage) that replace one another in what one read took from the
    // pipe, only the last is delivered (with the first one's replacesLast):
    // the output reads the same, and a flood of them costs one delivery per
    // read instead of one per line.
    void lineDelivered(const QString &text, bool replacesLast);
    void finished(int exitCode);
    void failed(const QString &message);

private:
    // Output is read at most this much per turn of the event loop, so that a
    // program flooding its output cannot keep the loop (repaints, Abort,
    // signals) from running.
    static constexpr qsizetype ReadSliceBytes = 16 * 1024;
    // What is still taken from the pipe once the program has ended: a full
    // pipe holds at most this much, unless something it started writes on.
    static constexpr qsizetype DrainBytes = 1024 * 1024;
    // After emptying the pipe the runner looks again only this much later.
    // A program may write a line for every frame (LAME decoding writes tens
    // of thousands a second); being woken for each costs both programs more
    // than the work itself, while the pipe easily holds a pause's worth. A
    // program writing faster finds the pipe not emptied and is read on at
    // once; its end is read as soon as it ends.
    static constexpr int ReadPauseMs = 10;
    // The pipe's size when the system grants it (64 KiB otherwise): a
    // pause's worth of a program writing 100 MB a second.
    static constexpr int PipeBytes = 1024 * 1024;
    // A pause that ended with the pipe this full is not taken again until
    // the pipe was emptied with less in it: a program that fills it within
    // a pause would otherwise wait for the reader most of the time.
    static constexpr qsizetype FloodBytes = 32 * 1024;

    enum class ReadResult {
        Emptied,     // the pipe held no more for now
        MoreWaiting, // the limit was reached first
        Ended,       // the output has ended
    };
    // Reads up to limit bytes of what the pipe holds now.
    ReadResult readOutput(qsizetype limit);
    void feedOutput(QByteArrayView bytes);
    // Delivers the text held back by the splitter's delivery, if any.
    void deliverHeldLine();
    void closeOutput();
    void onProcessFinished(int exitCode, QProcess::ExitStatus status);
    void onOutputEnded();
    void onProcessError(QProcess::ProcessError error);
    void complete(int exitCode);
    void fail(const QString &message);

    QProcess m_process;
    // Our own pipe for the merged output: QProcess tells when the child
    // ends, not when its output ends, and the two differ for a child that
    // closes its output and lingers.
    int m_readFd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_outputEnded = false;
    OutputRename m_rename;
    OutputLineSplitter m_splitter;
    // The last text the splitter delivered, until the read that brought it
    // is done or another text comes that does not replace it.
    struct HeldLine
    {
        QString text;
        bool replacesLast = false;
        bool progress = false; // it says a percentage
    };
    std::optional<HeldLine> m_heldLine;
    qsizetype m_readSincePause = 0; // bytes taken since the notifier last woke after a pause
    QTimer m_readPause;
    QTimer m_lingerTimer;
    QTimer m_killTimer;
    bool m_started = false;
    bool m_done = false;
    bool m_aborted = false;
    std::optional<int> m_niceness;
};

} // namespace sonwick
