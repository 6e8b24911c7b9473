// The program entry: start-up order, the single-instance rule, batch runs.
#include "app/batch_mode.h"
#include "app/program_state.h"
#include "app/startup_registry.h"
#include "frame/command_line.h"
#include "frame/folder_layout.h"
#include "frame/pending_files.h"
#include "frame/program_settings.h"
#include "jobs/error_log.h"
#include "localization/lang.h"
#include "platform/registry_store.h"
#include "platform/single_instance.h"
#include "settings/encoder_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <memory>

#if __has_include("ui/form_main.h")
#define SONWICK_HAS_MAIN_WINDOW 1
#include "platform/locale_map.h"
#include "ui/form_main.h"
#include "ui/run/interactive_run.h"
#include "ui/run/run_context.h"
#include "ui/run/run_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace sonwick {
namespace {

QStringList commandLineParameters(int argc, char *argv[])
{
    QStringList params;
    for (int i = 1; i < argc; ++i)
        params << QString::fromLocal8Bit(argv[i]);
    return params;
}

// Whether a window can be shown at all: a display to connect to, or a
// platform chosen explicitly (offscreen runs in tests).
bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void printError(const QString &message)
{
    std::fputs((QStringLiteral("sonwick: ") + message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// A batch run without any window: the encoder's output goes to standard
// error as it arrives, the overwrite question to the terminal.
int runHeadlessBatch(const ProgramState &state)
{
    ErrorLog errorLog;
    TerminalOverwriteHost host;
    TerminalOutputMirror mirror;
    return RunBatchJob(MakeBatchJobOptions(state), errorLog, host,
                       [&mirror](JobEngine &engine) { mirror.attach(engine); });
}

// The second start of an interactive instance: hands its first parameter to
// the running one. A relative name is made absolute here, since the running
// instance works in a folder of its own.
void handOverToFirstInstance(const QString &executable, const QStringList &params)
{
    if (params.isEmpty() || params.front().isEmpty())
        return;
    QString text = params.front();
    if (QFileInfo(text).isRelative())
        text = QDir::cleanPath(QDir::current().absoluteFilePath(text));
    // Fire and forget: nobody answering is no error.
    SingleInstance::handOver(executable, text);
}

#ifdef SONWICK_HAS_MAIN_WINDOW

// Ends the interactive program like closing its window when the session
// ends or the user interrupts it (SIGTERM, SIGINT, SIGHUP), so its settings
// are saved as at any other close. The handler only writes to a socket.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(std::function<void()> onSignal) : m_onSignal(std::move(onSignal))
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_sockets) != 0)
            return;
        m_notifier = new QSocketNotifier(s_sockets[1], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            char byte;
            if (::read(s_sockets[1], &byte, 1) == 1 && m_onSignal)
                m_onSignal();
        });
        struct sigaction action = {};
        action.sa_handler = &TerminationSignals::handle;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
            sigaction(signalNumber, &action, nullptr);
    }

private:
    static void handle(int)
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(s_sockets[0], &byte, 1);
    }

    static inline int s_sockets[2] = {-1, -1};
    std::function<void()> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};

RunWindowsContext runWindowsContext(const ProgramState &state)
{
    RunWindowsContext context = RunWindowsContext::fromLayout(state.layout);
    const bool autoClose = state.settings.bAutoCloseProgressWindow;
    const bool saveErrorLog = state.settings.bSaveErrorLog;
    context.autoCloseProgressWindow = [autoClose] { return autoClose; };
    context.saveErrorLog = [saveErrorLog] { return saveErrorLog; };
    return context;
}

// A batch run on a display: the main window is made but never shown; only
// the progress window appears.
int runBatchWithWindows(const ProgramState &state)
{
    TFormMain window;
    window.settings() = state.encoder;
    window.setLameExe(state.settings.LameExe);
    RunWindows &windows = installRunWindows(window, runWindowsContext(state));
    windows.InitLang(state.settings.fileExisted, SystemPrimaryLanguage());
    return windows.runBatch(MakeBatchJobOptions(state));
}

// Asks Qt for the desktop's platform with the offscreen one as a last
// resort, so a display that refuses the connection does not end the
// program; a batch run then goes on without a window.
void allowFallbackPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const QByteArray platforms =
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb;offscreen" : "wayland;xcb;offscreen";
    qputenv("QT_QPA_PLATFORM", platforms);
}

template <typename Widget> Widget *control(TFormMain &window, const char *name)
{
    return window.findChild<Widget *>(QString::fromLatin1(name));
}

void setChecked(TFormMain &window, const char *name, bool checked)
{
    if (auto *button = control<QAbstractButton>(window, name)) {
        // Radio buttons of one group are exclusive only while one is checked;
        // clearing both needs the exclusivity off for a moment.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(checked);
        button->setAutoExclusive(exclusive);
    }
}

bool isChecked(TFormMain &window, const char *name, bool fallback)
{
    const auto *button = control<QAbstractButton>(window, name);
    return button ? button->isChecked() : fallback;
}

// The interactive program around the main window: its settings going in at
// start and out at close, the files of the command line and of later
// second starts.
class InteractiveSession : public QObject
{
public:
    InteractiveSession(ProgramState state, SingleInstance *instance)
        : m_state(std::move(state)), m_runWindows(installRunWindows(m_window, runWindowsContext(m_state)))
    {
        applyToWindow();
        m_pending.append(m_state.commandLine.pending);
        connect(&m_pending, &PendingFileList::filesReady, this,
                [this](const QStringList &names) { m_window.addFiles(names); });
        if (instance) {
            connect(instance, &SingleInstance::textReceived, this, [this](const QString &text) {
                m_window.show();
                m_window.raise();
                m_window.activateWindow();
                m_pending.WMCopyData(text);
            });
        }
        // The list must not change while a run walks it; names wait until it ends.
        JobEngine &engine = m_runWindows.run().engine();
        connect(&engine, &JobEngine::runStarted, &m_pending, [this] { m_pending.setHeld(true); });
        connect(&engine, &JobEngine::runFinished, &m_pending, [this] { m_pending.setHeld(false); });
        m_window.installEventFilter(this);
        m_pending.start();
    }

    // Closes the window as the user would; a window that refuses (a run in
    // progress) still has the settings saved, as the program ends anyway.
    void closeAndQuit()
    {
        m_window.close();
        saveAtClose();
        QCoreApplication::quit();
    }

    void show()
    {
        if (m_placement.maximized)
            m_window.showMaximized();
        else
            m_window.show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Close)
            saveAtClose();
        return QObject::eventFilter(watched, event);
    }

private:
    void applyToWindow()
    {
        const FolderLayout &layout = m_state.layout;
        const ProgramSettings &settings = m_state.settings;
        m_window.setProgramFolder(layout.programFolder);
        m_window.setPresetsFolder(layout.presetsFolder);
        m_window.settings() = m_state.encoder;
        m_window.settingsChangedElsewhere();

        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                              : QRect(0, 0, 1024, 768);
        m_placement = PlaceMainWindow(settings, m_window.geometry(), screen.size());
        if (!m_placement.maximized)
            m_window.setGeometry(m_placement.geometry);
        m_window.setMinimumSize(MainWindowMinimumSize);

        setChecked(m_window, "rbOutIn", settings.rbOutIn);
        setChecked(m_window, "rbUseBelow", settings.rbUseBelow);
        if (auto *outDir = control<QLineEdit>(m_window, "edOutDir"))
            outDir->setText(settings.OutDir);
        setChecked(m_window, "chDeleteInput", settings.chDeleteInput);
        setChecked(m_window, "chRemoveFromList", settings.chRemoveFromList);
        setChecked(m_window, "chOverwrite", settings.chOverwrite);
        setChecked(m_window, "chClose", settings.chClose);
        m_window.setLameExe(settings.LameExe);
        if (auto *lameExe = control<QLineEdit>(m_window, "edLameExe"))
            lameExe->setText(LameExeBoxText(settings.LameExe));

        m_runWindows.InitLang(settings.fileExisted, SystemPrimaryLanguage());
    }

    void saveAtClose()
    {
        if (m_saved)
            return;
        m_saved = true;
        SaveLameSettings(m_window.settings(), m_state.layout.lastLameSettingsFile);

        ProgramSettings settings = m_state.settings;
        settings.Mode = m_window.isExpertMode() ? QStringLiteral("Expert") : QStringLiteral("Simple");
        settings.Maximized = m_window.isMaximized();
        const QRect geometry = m_window.geometry();
        settings.Left = geometry.left();
        settings.Top = geometry.top();
        settings.Width = geometry.width();
        settings.Height = geometry.height();
        settings.rbOutIn = isChecked(m_window, "rbOutIn", settings.rbOutIn);
        settings.rbUseBelow = isChecked(m_window, "rbUseBelow", settings.rbUseBelow);
        if (auto *outDir = control<QLineEdit>(m_window, "edOutDir"))
            settings.OutDir = outDir->text();
        settings.chDeleteInput = isChecked(m_window, "chDeleteInput", settings.chDeleteInput);
        settings.chRemoveFromList = isChecked(m_window, "chRemoveFromList", settings.chRemoveFromList);
        settings.chOverwrite = isChecked(m_window, "chOverwrite", settings.chOverwrite);
        settings.chClose = isChecked(m_window, "chClose", settings.chClose);
        settings.LameExe = m_window.lameExe();
        settings.LangFile = m_window.currentLanguageFile();
        try {
            SaveInfoToIni(m_state.layout.settingsFile, settings);
        } catch (const SettingsWriteError &error) {
            printError(error.message());
        }
    }

    ProgramState m_state;
    TFormMain m_window;
    RunWindows &m_runWindows;
    PendingFileList m_pending;
    WindowPlacement m_placement;
    bool m_saved = false;
};

#endif

int run(int argc, char *argv[])
{
    const QStringList params = commandLineParameters(argc, argv);
    // 1. Batch mode is known before anything else.
    const bool batch = IsBatchCommandLine(params);

    // An interactive start needs a display; a batch run uses one when it
    // can be had and otherwise runs without any window.
    std::unique_ptr<QCoreApplication> application;
    [[maybe_unused]] bool windowsAvailable = false;
#ifdef SONWICK_HAS_MAIN_WINDOW
    if (!batch) {
        if (!displayAvailable()) {
            printError(
                QStringLiteral("no display to show the window on; use -b to encode a file without one"));
            return 1;
        }
        application = std::make_unique<QApplication>(argc, argv);
        windowsAvailable = true;
    } else if (displayAvailable()) {
        const bool offscreenAsked = qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
        allowFallbackPlatform();
        application = std::make_unique<QApplication>(argc, argv);
        windowsAvailable = offscreenAsked || QGuiApplication::platformName() != QLatin1String("offscreen");
    }
#endif
    if (!application)
        application = std::make_unique<QCoreApplication>(argc, argv);
    // The configuration folder (and with it the registry store) is named after the program.
    QCoreApplication::setApplicationName(QStringLiteral("sonwick"));

    // 2. Paths beside the executable.
    const FolderLayout layout = FolderLayout::current();

    // 3. Registry entries of every start; the program runs on without them.
    const QString registryStore = RegistryStore::defaultPath();
    QString registryError;
    if (!WriteStartupRegistryEntries(registryStore, layout.executable, &registryError))
        printError(registryError);

    // 4. The one setting read before any window exists.
    const bool multipleInstances = ReadMultipleInstances(layout.settingsFile);

    // 5. One interactive instance, unless allowed otherwise.
    std::unique_ptr<SingleInstance> instance;
    if (!batch) {
        instance = std::make_unique<SingleInstance>(layout.executable);
        if (instance->claim()) {
            if (!instance->listen())
                printError(instance->errorString());
        } else if (!multipleInstances) {
            handOverToFirstInstance(layout.executable, params);
            return 0;
        }
    }

#ifdef SONWICK_HAS_MAIN_WINDOW
    // From here on the end of the session closes the window properly; a
    // signal is handled once the event loop runs, when the window exists.
    std::unique_ptr<InteractiveSession> session;
    std::unique_ptr<TerminationSignals> termination;
    if (!batch) {
        termination = std::make_unique<TerminationSignals>([&session] {
            if (session)
                session->closeAndQuit();
            else
                QCoreApplication::quit();
        });
    }
#endif

    // 6. A start that got this far counts.
    IncreaseRunCounter(registryStore);

    // 7. Settings, language and command line, as the main window is created.
    ProgramState state = LoadProgramState(layout, params);
    if (batch) {
#ifdef SONWICK_HAS_MAIN_WINDOW
        if (windowsAvailable)
            return runBatchWithWindows(state);
#endif
        return runHeadlessBatch(state);
    }

#ifdef SONWICK_HAS_MAIN_WINDOW
    // 8. The window and the event loop.
    session = std::make_unique<InteractiveSession>(std::move(state), instance.get());
    session->show();
    const int exitCode = QCoreApplication::exec();
    session.reset();
    CloseLangFile();
    if (instance)
        instance->release();
    return exitCode;
#else
    printError(QStringLiteral("this build has no window; use -b to encode a file"));
    return 1;
#endif
}

} // namespace
} // namespace sonwick

int main(int argc, char *argv[])
{
    return sonwick::run(argc, argv);
}
