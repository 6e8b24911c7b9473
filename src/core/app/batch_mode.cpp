#include "app/batch_mode.h"

#include "jobs/encoder_version_probe.h"
#include "jobs/error_log.h"
#include "jobs/exit_codes.h"
#include "platform/process_priority.h"
#include "platform/termination_signals.h"

#include <QEventLoop>

#include <cerrno>
#include <unistd.h>

namespace sonwick {

BatchJobOptions MakeBatchJobOptions(const ProgramState &state)
{
    const TCmdLineRec &cmd = state.commandLine.cmdLine;
    BatchJobOptions options;
    options.encoderPath = state.settings.LameExe;
    options.fileIn = cmd.FileIn;
    options.fileOut = cmd.FileOut;
    options.overwrite = cmd.bOverwrite;
    options.presetFile = cmd.bPresetFile;
    options.presetFileName = cmd.PresetFileName;
    options.presetsFolder = state.layout.presetsFolder;
    // The encoder's version decides which switches it gets: asked before the
    // command line is built.
    EncoderVersionProbe probe;
    const EncoderCapabilities capabilities =
        CapabilitiesOfLameVersion(probe.versionNow(state.settings.LameExe));
    options.encodingSwitches = EncodingSwitches(state.encoder, capabilities).arguments();
    if (cmd.bPresetFile)
        options.settingsNote =
            MissingSwitchesMessage(RequestedMissingSwitches(state.encoder, capabilities), capabilities);
    options.niceness = RunnableNiceness(EncoderNiceness(state.encoder));
    options.decodingSwitches = DecodingSwitches(state.encoder).arguments();
    options.preset = cmd.bPreset;
    options.presetName = cmd.PresetName;
    options.lameParams = cmd.bLameParams;
    options.lameParamsText = cmd.LameParams;
    options.trackGain = cmd.bTrackGain;
    options.saveErrorLog = state.settings.bSaveErrorLog;
    options.errorLogPath = state.layout.errorLogFile;
    return options;
}

int RunBatchJob(const BatchJobOptions &options, ErrorLog &errorLog, JobHost &host,
                const std::function<void(JobEngine &)> &attachView)
{
    JobEngine engine(&errorLog);
    engine.setHost(&host);
    if (attachView)
        attachView(engine);
    // Ending the program stops the encoder and removes its unfinished file,
    // as Abort does; the exit code then tells which signal ended it.
    const TerminationSignals termination([&engine] { engine.abort(); });
    int exitCode = 0;
    QEventLoop loop;
    QObject::connect(&engine, &JobEngine::runFinished, &loop, [&](const RunSummary &summary) {
        exitCode = summary.exitCode;
        loop.quit();
    });
    if (!engine.startBatch(options))
        return 0;
    loop.exec();
    if (termination.lastSignal() != 0)
        return exit_codes::SignalBase + termination.lastSignal();
    return exitCode;
}

TerminalOverwriteHost::TerminalOverwriteHost(std::FILE *in, std::FILE *out)
    : m_in(in), m_out(out), m_interactive(in && isatty(fileno(in)))
{
}

TerminalOverwriteHost::~TerminalOverwriteHost() = default;

OverwriteAnswer TerminalOverwriteHost::parseAnswer(const QString &line)
{
    const QString answer = line.trimmed().toLower();
    if (answer == QLatin1String("y") || answer == QLatin1String("yes"))
        return OverwriteAnswer::Yes;
    if (answer == QLatin1String("a") || answer == QLatin1String("all"))
        return OverwriteAnswer::YesToAll;
    return OverwriteAnswer::No;
}

void TerminalOverwriteHost::askOverwrite(const QString &questionText, const QString &,
                                         std::function<void(OverwriteAnswer)> reply)
{
    // Without a person to ask, an existing file is never overwritten; the
    // question is still shown, with the answer given for nobody.
    if (!m_interactive) {
        std::fputs((questionText + QStringLiteral(" [y/N] n\n")).toLocal8Bit().constData(), m_out);
        std::fflush(m_out);
        reply(OverwriteAnswer::No);
        return;
    }
    std::fputs((questionText + QStringLiteral(" [y/N] ")).toLocal8Bit().constData(), m_out);
    std::fflush(m_out);
    m_line.clear();
    m_reply = std::move(reply);
    if (!m_typed) {
        m_typed = std::make_unique<QSocketNotifier>(fileno(m_in), QSocketNotifier::Read);
        QObject::connect(m_typed.get(), &QSocketNotifier::activated, [this] { readTyped(); });
    }
    m_typed->setEnabled(true);
}

void TerminalOverwriteHost::readTyped()
{
    // A terminal hands over what was typed a line at a time.
    char buffer[256];
    const ssize_t count = ::read(fileno(m_in), buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (count > 0) {
        m_line.append(buffer, count);
        if (!m_line.contains('\n'))
            return;
    }
    // A line, the end of input or an error: the answer is complete.
    const QByteArray line = m_line.left(m_line.indexOf('\n'));
    std::function<void(OverwriteAnswer)> reply = std::move(m_reply);
    stopReading();
    if (reply)
        reply(parseAnswer(QString::fromLocal8Bit(line)));
}

void TerminalOverwriteHost::withdrawQuestion()
{
    if (!m_reply)
        return;
    stopReading();
    // What follows starts on a line of its own, not behind the question.
    std::fputs("\n", m_out);
    std::fflush(m_out);
}

void TerminalOverwriteHost::stopReading()
{
    m_reply = nullptr;
    m_line.clear();
    if (m_typed)
        m_typed->setEnabled(false);
}

TerminalOutputMirror::TerminalOutputMirror(std::FILE *out, QObject *parent)
    : QObject(parent), m_out(out), m_redraw(out && isatty(fileno(out)))
{
}

void TerminalOutputMirror::attach(JobEngine &engine)
{
    connect(&engine, &JobEngine::displayEdited, this, &TerminalOutputMirror::apply);
    connect(&engine, &JobEngine::runFinished, this, &TerminalOutputMirror::finish);
}

void TerminalOutputMirror::write(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), m_out);
}

void TerminalOutputMirror::apply(const OutputEdit &edit)
{
    // Only the open last line can still change; everything above it is
    // written once and forgotten, so a long output costs no memory here.
    switch (edit.kind) {
    case OutputEdit::Clear:
        // A new file's output begins; what is on the terminal stays.
        closeOpenLine();
        break;
    case OutputEdit::ReplaceLast:
        if (m_hasOpen) {
            m_open = edit.line;
            showOpenLine();
            break;
        }
        [[fallthrough]];
    case OutputEdit::Append:
        closeOpenLine();
        m_open = edit.line;
        m_hasOpen = true;
        showOpenLine();
        break;
    }
    std::fflush(m_out);
}

void TerminalOutputMirror::finish()
{
    closeOpenLine();
    std::fflush(m_out);
}

void TerminalOutputMirror::showOpenLine()
{
    if (!m_redraw)
        return;
    write(QStringLiteral("\r\x1b[K") + m_open);
    m_lastShown = true;
}

void TerminalOutputMirror::closeOpenLine()
{
    if (!m_hasOpen)
        return;
    write((m_lastShown ? QStringLiteral("\r\x1b[K") : QString()) + m_open + QLatin1Char('\n'));
    m_hasOpen = false;
    m_lastShown = false;
}

} // namespace sonwick
