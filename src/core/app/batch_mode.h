#pragma once

#include "app/program_state.h"
#include "jobs/job_engine.h"
#include "jobs/job_host.h"

#include <QObject>
#include <QSocketNotifier>

#include <cstdio>
#include <functional>
#include <memory>

namespace sonwick {

class ErrorLog;

// The batch job described by the command line, with the encoder, the
// settings file's switches and the error-log switch of the program state.
BatchJobOptions MakeBatchJobOptions(const ProgramState &state);

// Runs one batch job to its end and returns the exit code the process ends
// with. attachView lets a view follow the engine (the progress window, or the
// terminal mirror below) before the job starts. Needs an application object;
// runs its own event loop until the job has finished. SIGTERM, SIGINT and
// SIGHUP abort the job meanwhile; it then ends with 128 + the signal number.
int RunBatchJob(const BatchJobOptions &options, ErrorLog &errorLog, JobHost &host,
                const std::function<void(JobEngine &)> &attachView = {});

// Where no window can be shown: the overwrite question is asked on the
// terminal when standard input is one; otherwise it is written out with the
// answer No, which it then gets.
//
// The answer is read from the event loop as it is typed, so the program
// still hears its signals meanwhile: Ctrl-C at the question ends the run at
// once, and the question is withdrawn.
class TerminalOverwriteHost : public JobHost
{
public:
    // in and out default to standard input and standard error.
    explicit TerminalOverwriteHost(std::FILE *in = stdin, std::FILE *out = stderr);
    ~TerminalOverwriteHost() override;
    void askOverwrite(const QString &questionText, const QString &outputPath,
                      std::function<void(OverwriteAnswer)> reply) override;
    void withdrawQuestion() override;

    // Reads one answer line: "y" or "yes" (any case) is Yes, "a" or "all" Yes
    // to all; anything else, or the end of input, is No.
    static OverwriteAnswer parseAnswer(const QString &line);

private:
    void readTyped();
    void stopReading();

    std::FILE *m_in;
    std::FILE *m_out;
    bool m_interactive;
    std::unique_ptr<QSocketNotifier> m_typed;
    QByteArray m_line;
    std::function<void(OverwriteAnswer)> m_reply;
};

// Copies the encoder's output to a stream as it arrives. On a terminal the
// line being rewritten (the progress line) is redrawn in place; elsewhere
// only finished lines are written, so logs stay clean.
class TerminalOutputMirror : public QObject
{
    Q_OBJECT

public:
    explicit TerminalOutputMirror(std::FILE *out = stderr, QObject *parent = nullptr);
    // Set when the stream is a terminal; tests set it themselves.
    void setRedrawInPlace(bool redraw) { m_redraw = redraw; }

    void attach(JobEngine &engine);
    // One change of the output text; finished lines are written once.
    void apply(const OutputEdit &edit);
    // Writes the last line too, as the job has ended.
    void finish();

private:
    void write(const QString &text);
    void showOpenLine();
    void closeOpenLine();

    std::FILE *m_out;
    bool m_redraw = false;
    QString m_open; // the last line, which may still be rewritten
    bool m_hasOpen = false;
    bool m_lastShown = false; // the open line is on the terminal
};

} // namespace sonwick
