/*
 * Runs the interactive program around the main window, from applying the stored state at start to
 * saving it at close. The constructor builds the run windows and the desktop commands, applies the
 * stored settings to the window, then feeds names from the command line and from second starts
 * through the pending list. The pending list and folder adding are held while the job engine runs.
 * Closing reaches saveAtClose either from the event filter on a real Close or from closeAndQuit,
 * and the m_saved flag lets it work only once. runBatchWithProgressWindow is the separate batch
 * path and builds only the progress and query windows.
 */
#include "ui/interactive_session.h"
#include "ui/main_window/program_options_view.h"

#include "app/batch_mode.h"
#include "filelist/file_list_model.h"
#include "jobs/error_log.h"
#include "jobs/job_engine.h"
#include "localization/lang.h"
#include "localization/locale_table.h"
#include "localization/string_catalogue.h"
#include "platform/locale_map.h"
#include "platform/single_instance.h"
#include "settings/encoder_settings.h"
#include "ui/main_window/desktop_integration.h"
#include "ui/main_window/folder_adding.h"
#include "ui/run/form_errors.h"
#include "ui/run/form_progress.h"
#include "ui/run/form_query.h"
#include "ui/run/interactive_run.h"
#include "ui/run/run_context.h"
#include "ui/run/run_windows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QScreen>

#include <cstdio>

namespace sonwick {

namespace {

void printError(const QString &message)
{
    // Each message gets the program's prefix and a newline, and is converted to the local 8-bit
    // encoding before it goes to stderr.
    std::fputs((QStringLiteral("sonwick: ") + message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// Where windows may go on each screen (without panels and docks), the primary screen first.
QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    }
    // When no screen is reported, one 1024 x 768 area still gives the placement something to fit
    // the window into.
    if (areas.isEmpty())
        areas << QRect(0, 0, 1024, 768);
    return areas;
}

RunWindowsContext runWindowsContext(const ProgramState &state)
{
    RunWindowsContext context = RunWindowsContext::fromLayout(state.layout);
    // The two switches are copied into the lambdas here, so the run windows keep seeing the values
    // the program started with.
    const bool autoClose = state.settings.bAutoCloseProgressWindow;
    const bool saveErrorLog = state.settings.bSaveErrorLog;
    context.autoCloseProgressWindow = [autoClose] { return autoClose; };
    context.saveErrorLog = [saveErrorLog] { return saveErrorLog; };
    return context;
}

} // namespace

// m_runWindows is bound in the initialiser list using m_window and m_state, so it relies on both
// members being declared, and so built, before it.
InteractiveSession::InteractiveSession(ProgramState state, SingleInstance *instance)
    : m_state(std::move(state)), m_runWindows(installRunWindows(m_window, runWindowsContext(m_state)))
{
    installDesktopIntegration(m_window, m_state.layout.executable);
    applyToWindow();
    m_pending.append(m_state.commandLine.pending);
    // Each refused file list is reported through the same path as an escaped error, which logs it
    // and shows the error log.
    for (const QString &refusal : std::as_const(m_state.commandLine.refusedLists))
        reportUnhandledError(FileListRefusedError(refusal));
    connect(&m_pending, &PendingFileList::filesReady, this, [this](const QStringList &names) {
        // A folder named on the command line or by a second start brings everything below it.
        QStringList files = names;
        // names is copied first so that the folders can be taken out of the copy; the plain files
        // are added at once and each folder is expanded.
        const QStringList folders = FolderAdding::takeFolders(files);
        m_window.fileList()->AddFiles(files);
        if (!folders.isEmpty())
            m_window.folderAdding().addFolders(folders);
    });
    if (instance) {
        // A second start, with files or without, brings this window back.
        connect(instance, &SingleInstance::textReceived, this, [this](const QString &text) {
            // The window is brought to the front even when the second start sends no text.
            m_window.bringToFront();
            if (!text.isEmpty())
                m_pending.WMCopyData(text);
        });
    }
    // The list must not change while a run walks it; names wait until it ends.
    JobEngine &engine = m_runWindows.run().engine();
    // m_pending is the context object, so these connections end when the pending list is
    // destroyed.
    connect(&engine, &JobEngine::runStarted, &m_pending, [this] {
        m_pending.setHeld(true);
        m_window.folderAdding().setHeld(true);
    });
    connect(&engine, &JobEngine::runFinished, &m_pending, [this] {
        m_pending.setHeld(false);
        m_window.folderAdding().setHeld(false);
    });
    // The filter is what lets a close started by the user, and not only closeAndQuit, save the
    // settings.
    m_window.installEventFilter(this);
    // Started only after every connection above exists, so the first names have a receiver.
    m_pending.start();
}

void InteractiveSession::closeAndQuit()
{
    InteractiveRun &run = m_runWindows.run();
    // While a run is active, the method reconnects itself to runFinished once and aborts the run.
    // When the run ends it is called again, finds no active run and goes on to close.
    if (run.isActive()) {
        connect(&run.engine(), &JobEngine::runFinished, this, &InteractiveSession::closeAndQuit,
                Qt::SingleShotConnection);
        run.engine().abort();
        return;
    }
    // Nobody may be there to answer a message now; failures go to stderr.
    m_endingSession = true;
    m_window.close();
    // The window's Close event normally saves already through the filter; m_saved then makes this
    // call return at once.
    saveAtClose();
    QCoreApplication::quit();
}

void InteractiveSession::show()
{
    // m_placement comes from applyToWindow, which the constructor runs, so show depends on the
    // constructor having finished.
    if (m_placement.maximized)
        m_window.showMaximized();
    else
        m_window.show();
}

bool InteractiveSession::eventFilter(QObject *watched, QEvent *event)
{
    // While a run is active the window refuses to close; its settings are
    // saved at the close that really happens.
    if (watched == &m_window && event->type() == QEvent::Close && !m_runWindows.run().isActive())
        saveAtClose();
    return QObject::eventFilter(watched, event);
}

void InteractiveSession::applyToWindow()
{
    const FolderLayout &layout = m_state.layout;
    const ProgramSettings &settings = m_state.settings;
    m_window.setFolderLayout(layout);
    m_window.settings() = m_state.encoder;
    m_window.settingsChangedElsewhere();

    // A maximized placement leaves the window's geometry as it is; only a normal one is applied.
    m_placement = PlaceMainWindow(settings, m_window.geometry(), availableScreenAreas());
    if (!m_placement.maximized)
        m_window.setGeometry(m_placement.geometry);
    m_window.setMinimumSize(MainWindowMinimumSize);

    m_window.setOutputOptions(settings.output());
    m_window.setLameExe(settings.LameExe);
    m_window.programOptions().showLameExe(LameExeBoxText(settings.LameExe));
    m_window.programOptions().setSimultaneousEncodings(settings.cbSimultaneousEncodings);
    m_window.setReplayGain(settings.cbReplayGain);

    // fileExisted tells InitLang whether a settings file was found; the system's primary language
    // is passed along with it.
    m_runWindows.InitLang(settings.fileExisted, SystemPrimaryLanguage());
}

void InteractiveSession::saveAtClose()
{
    if (m_saved)
        return;
    m_saved = true;
    // The error log is written before the settings, and its result is not part of the failures
    // collected here.
    if (m_state.settings.bSaveErrorLog)
        m_runWindows.errors().SaveErrorLog();
    QStringList failures;
    QString lameSettingsError;
    // Failures are collected instead of shown one by one, so all of them appear in a single
    // report.
    if (!SaveLameSettings(m_window.settings(), m_state.layout.lastLameSettingsFile, &lameSettingsError))
        failures << lameSettingsError;

    // A copy of the start settings with the window's state laid over it; any field not set below
    // keeps its start value.
    ProgramSettings settings = m_state.settings;
    settings.Mode = m_window.isExpertMode() ? QStringLiteral("Expert") : QStringLiteral("Simple");
    settings.Maximized = m_window.isMaximized();
    const QRect geometry = m_window.geometry();
    settings.Left = geometry.left();
    settings.Top = geometry.top();
    settings.Width = geometry.width();
    settings.Height = geometry.height();
    settings.output() = m_window.programOptions().output();
    settings.LameExe = m_window.lameExe();
    settings.cbSimultaneousEncodings = m_window.programOptions().simultaneousEncodings();
    settings.cbReplayGain = m_window.replayGain();
    settings.LangFile = m_window.currentLanguageFile();
    // Only SettingsWriteError is turned into a failure message; any other exception leaves this
    // method.
    try {
        SaveInfoToIni(m_state.layout, settings);
    } catch (const SettingsWriteError &error) {
        failures << error.message();
    }
    reportSaveFailures(failures);
}

void InteractiveSession::reportSaveFailures(const QStringList &failures)
{
    if (failures.isEmpty())
        return;
    for (const QString &failure : failures)
        printError(failure);
    // The window is still open here: the close waits for the answer.
    if (!m_endingSession)
        m_window.showWarning(CatalogueString(QStringLiteral("MAIN"), QStringLiteral("SettingsNotSaved")) +
                             QStringLiteral("\n\n") + failures.join(QStringLiteral("\n\n")));
}

int runBatchWithProgressWindow(const ProgramState &state)
{
    // The language of a first start, as the interactive start would open it.
    if (!state.settings.fileExisted) {
        if (const auto file = FirstStartLangFile(false, SystemPrimaryLanguage(), state.layout.langFolders))
            OpenLangFile(*file);
    }
    ErrorLog errorLog;
    TFormProgress progress(nullptr);
    // The query dialog has the progress window as its parent, which deletes it; host only refers
    // to it.
    auto *query = new TFormQuery(&progress); // a dialog of the progress window, which owns it
    TFormQueryHost host(*query);
    // The strings are loaded after any language file has been opened, so both windows use its
    // texts.
    progress.LoadStrings();
    query->LoadStrings();
    return RunBatchInProgressWindow(progress, errorLog, host, MakeBatchJobOptions(state));
}

} // namespace sonwick
