// The program entry: start-up order, the single-instance rule, batch runs.
#include "app/batch_mode.h"
#include "app/convert_mode.h"
#include "app/program_options.h"
#include "app/program_state.h"
#include "app/startup_registry.h"
#include "frame/command_line.h"
#include "frame/folder_layout.h"
#include "frame/program_settings.h"
#include "jobs/error_log.h"
#include "jobs/exit_codes.h"
#include "localization/lang.h"
#include "localization/string_catalogue.h"
#include "platform/registry_store.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "settings/text_rules.h"
#include "ui/application.h"
#include "ui/interactive_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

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
    QObject::connect(&errorLog, &ErrorLog::saveFailed, [](const QString &message) { printError(message); });
    TerminalOverwriteHost host;
    TerminalOutputMirror mirror;
    return RunBatchJob(MakeBatchJobOptions(state), errorLog, host,
                       [&mirror](JobEngine &engine) { mirror.attach(engine); });
}

// A "-convert" run: no window, no hand-over, no display needed. It reads
// the program's settings for the encoder, the language and the error log.
int runConvert(int argc, char *argv[], const QStringList &params)
{
    const ConvertParse parse = ParseConvertOptions(params);
    if (!parse.options) {
        printError(parse.error);
        std::fputs("Try 'sonwick --help' for more information.\n", stderr);
        return UsageErrorExitCode;
    }
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sonwick"));
    const FolderLayout layout = FolderLayout::current();
    layout.createFolders();
    const ProgramSettings settings = LoadInfoFromIni(layout, DefaultLameExe(layout.programFolder));
    if (!settings.LangFile.isEmpty())
        OpenLangFile(settings.LangFile);
    ConvertEnvironment environment;
    environment.encoderPath = settings.LameExe;
    environment.presetsFolder = layout.presetsFolder;
    if (settings.bSaveErrorLog)
        environment.errorLogPath = layout.errorLogFile;
    environment.currentFolder = QDir::currentPath();
    const int exitCode = RunConvert(*parse.options, environment, stdout, stderr);
    CloseLangFile();
    return exitCode;
}

// The names a second start hands over: every file it names, and the lines of
// its ".lst" lists as a first start reads them, each made absolute here,
// since the running instance works in a folder of its own.
QStringList namesToHandOver(const QStringList &params, const FolderLayout &layout)
{
    const QDir current = QDir::current();
    // The running instance keeps its own encoder settings: "-pf" loads nothing here.
    const ParsedCommandLine parsed = ParseParams(params, layout.presetsFolder, {}, current.path());
    for (const QString &refusal : parsed.refusedLists)
        printError(refusal);
    QStringList names;
    for (const QString &entry : parsed.pending) {
        const QString name = trimBlanksAndControls(entry);
        if (name.isEmpty())
            continue;
        // One name per line is all the running instance reads.
        if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'))) {
            printError(QStringLiteral("cannot hand over a name with a line break: %1").arg(name));
            continue;
        }
        names << QDir::cleanPath(current.absoluteFilePath(name));
    }
    return names;
}

// The second start of an interactive instance: hands its names to the running
// one (without names it only makes sure one is there).
HandOverResult handOverToFirstInstance(const FolderLayout &layout, const QStringList &params)
{
    return SingleInstance::handOver(layout.executable,
                                    namesToHandOver(params, layout).join(QLatin1Char('\n')));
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

// --help, --version and unknown --options, answered before anything starts.
// Returns the exit code when the command line ends the program here.
std::optional<int> answerProgramOptions(const ProgramOptions &options)
{
    switch (options.action) {
    case ProgramOptions::Action::ShowHelp:
        std::fputs(UsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case ProgramOptions::Action::ShowVersion:
        std::fputs(VersionText().toLocal8Bit().constData(), stdout);
        return 0;
    case ProgramOptions::Action::UsageError:
        printError(QStringLiteral("unknown option %1").arg(options.unknownOption));
        std::fputs(UsageText().toLocal8Bit().constData(), stderr);
        return UsageErrorExitCode;
    case ProgramOptions::Action::Run:
        break;
    }
    return std::nullopt;
}

int run(int argc, char *argv[])
{
    const ProgramOptions options = ParseProgramOptions(commandLineParameters(argc, argv));
    if (const auto exitCode = answerProgramOptions(options))
        return *exitCode;
    const QStringList &params = options.params;
    // 0. A conversion from the terminal needs nothing of what follows.
    if (IsConvertCommandLine(params))
        return runConvert(argc, argv, params);
    // 1. Batch mode is known before anything else.
    const bool batch = IsBatchCommandLine(params);
    if (const QString error = batch ? BatchUsageError(params) : QString(); !error.isEmpty()) {
        printError(error);
        std::fputs("Try 'sonwick --help' for more information.\n", stderr);
        return UsageErrorExitCode;
    }

    // An interactive start needs a display; a batch run uses one when it
    // can be had and otherwise runs without any window.
    std::unique_ptr<QCoreApplication> application;
    TApplication *interactiveApplication = nullptr;
    bool windowsAvailable = false;
    if (!batch) {
        if (!displayAvailable()) {
            printError(
                QStringLiteral("no display to show the window on; use -b to encode a file without one"));
            return 1;
        }
        auto app = std::make_unique<TApplication>(argc, argv);
        interactiveApplication = app.get();
        application = std::move(app);
        windowsAvailable = true;
    } else if (displayAvailable()) {
        const bool offscreenAsked = qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
        allowFallbackPlatform();
        application = std::make_unique<QApplication>(argc, argv);
        windowsAvailable = offscreenAsked || QGuiApplication::platformName() != QLatin1String("offscreen");
    }
    if (!application)
        application = std::make_unique<QCoreApplication>(argc, argv);
    // The configuration folder (and with it the registry store) is named after the program.
    QCoreApplication::setApplicationName(QStringLiteral("sonwick"));
    if (windowsAvailable)
        QGuiApplication::setDesktopFileName(QStringLiteral(SONWICK_APP_ID));

    // 2. Paths beside the executable.
    const FolderLayout layout = FolderLayout::current();

    // 3. Registry entries of every start; the program runs on without them.
    // The store lies where the layout keeps the user's files.
    const QString registryStore = layout.registryFile;
    RegistryStore::setDefaultPath(registryStore);
    QString registryError;
    if (!WriteStartupRegistryEntries(registryStore, layout.executable, &registryError))
        printError(registryError);

    // 4. The one setting read before any window exists.
    const bool multipleInstances = ReadMultipleInstances(layout.settingsFile);

    // 5. One interactive instance, unless allowed otherwise.
    // A start that can neither take the claim nor reach the instance
    // holding it runs on its own rather than lose its files.
    std::unique_ptr<SingleInstance> instance;
    if (!batch) {
        instance = std::make_unique<SingleInstance>(layout.executable);
        if (instance->claim()) {
            if (!instance->listen())
                printError(instance->errorString());
        } else if (!instance->claimHeldByAnother()) {
            printError(instance->errorString() + QStringLiteral("; starting without it"));
        } else if (!multipleInstances) {
            switch (handOverToFirstInstance(layout, params)) {
            case HandOverResult::Delivered:
                return 0;
            case HandOverResult::Unconfirmed:
                // The running instance may have the files: opening them here
                // too could run them twice.
                OpenLangFile(LoadInfoFromIni(layout, DefaultLameExe(layout.programFolder)).LangFile);
                printError(CatalogueString(QStringLiteral("MAIN"), QStringLiteral("HandOverUnconfirmed")));
                return exit_codes::Failed;
            case HandOverResult::NotDelivered:
                printError(instance->errorString() +
                           QStringLiteral(", which does not answer; starting anyway"));
                break;
            }
        }
    }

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

    // 6. A start that got this far counts.
    IncreaseRunCounter(registryStore);

    // 7. Settings, language and command line, as the main window is created.
    ProgramState state = LoadProgramState(layout, params);
    if (batch) {
        // Encoding with other settings than the ones asked for is no answer.
        if (!state.presetFileRefusal.isEmpty()) {
            printError(state.presetFileRefusal);
            return exit_codes::Failed;
        }
        return windowsAvailable ? runBatchWithProgressWindow(state) : runHeadlessBatch(state);
    }

    // 8. The window and the event loop. An error escaping any event handler
    // goes to the error log instead of ending the program.
    session = std::make_unique<InteractiveSession>(std::move(state), instance.get());
    interactiveApplication->setUnhandledErrorHandler(
        [&session](const std::exception &error) { session->reportUnhandledError(error); });
    session->show();
    const int exitCode = QCoreApplication::exec();
    session.reset();
    CloseLangFile();
    if (instance)
        instance->release();
    return exitCode;
}

} // namespace
} // namespace sonwick

int main(int argc, char *argv[])
{
    return sonwick::run(argc, argv);
}
