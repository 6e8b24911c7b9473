#include "ui/run/run_windows.h"

#include "app/batch_mode.h"
#include "jobs/error_log.h"
#include "localization/lang.h"
#include "localization/locale_table.h"
#include "ui/main_window/form_main.h"
#include "ui/run/form_errors.h"
#include "ui/run/form_progress.h"
#include "ui/run/form_query.h"
#include "ui/run/interactive_run.h"
#include "ui/run/window_placement.h"

#include <QAction>
#include <QWindow>

namespace sonwick {

RunWindows::RunWindows(TFormMain &main, RunWindowsContext context)
    : QObject(&main), m_main(main), m_context(std::move(context)), m_errorLog(std::make_unique<ErrorLog>())
{
    // Created in this order, after the main window: progress, error log, question.
    m_progress = std::make_unique<TFormProgress>(&main);
    m_progress->bindMinimizeToTray(main.commands().actMinimizeToTray);
    KeepAboveOwner(*m_progress, &main);

    m_errors = std::make_unique<TFormErrors>(*m_errorLog, &main);
    m_errors->setProgramFolder(m_context.programFolder);
    if (!m_context.errorLogFile.isEmpty())
        m_errors->setErrorLogFile(m_context.errorLogFile);
    m_errors->setSaveErrorLogSetting(m_context.saveErrorLog);
    KeepAboveOwner(*m_errors, &main);

    // The question belongs to the progress window, the window the user
    // watches during a run.
    m_query = new TFormQuery(m_progress.get());
    m_queryHost = std::make_unique<TFormQueryHost>(*m_query);

    // F12 shows or hides the error log from every window of the program.
    for (QWidget *window : {static_cast<QWidget *>(m_progress.get()), static_cast<QWidget *>(m_errors.get()),
                            static_cast<QWidget *>(m_query)})
        window->addAction(main.commands().actShowHideErrors);
    // The finished run's window stays in front of the main window, where the
    // keyboard often still is: Escape closes it from there too.
    if (auto *closeProgress = m_progress->findChild<QAction *>(QStringLiteral("actEsc")))
        main.addAction(closeProgress);

    m_run =
        std::make_unique<InteractiveRun>(main, *m_progress, *m_errors, *m_errorLog, *m_queryHost, m_context);

    // A language picked in the main window's menu reaches the other windows.
    connect(&main, &TFormMain::languageChanged, this, &RunWindows::LoadRunWindowStrings);
    main.setRunCommands(this);
    main.setErrorReporter(this);
}

RunWindows::~RunWindows()
{
    // The run goes first: it refers to the windows.
    m_run.reset();
    m_queryHost.reset();
    m_errors.reset();
    m_progress.reset(); // takes the question with it
}

void RunWindows::encode()
{
    m_run->actEncodeExecute();
}

void RunWindows::showHideErrors()
{
    m_errors->showHide();
}

void RunWindows::showProgressWindow()
{
    m_run->showProgressWindowDuringRun();
    // A window that waits for the user stays in front of the progress window.
    for (QWidget *window : {static_cast<QWidget *>(m_errors.get()), static_cast<QWidget *>(m_query)}) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    }
}

void RunWindows::hideProgressWindow()
{
    m_run->hideProgressWindow();
}

void RunWindows::addError(const QString &message, const QString &module, const QString &function)
{
    m_errorLog->AddError(message, module, function);
}

void RunWindows::showErrors()
{
    m_errors->showInFront();
}

void RunWindows::InitLang(bool programSettingsFileExists, int primaryLanguage)
{
    // The first-start rule is applied here so that the locale is the one
    // given; the main window then only lists and checks.
    if (!programSettingsFileExists) {
        if (const auto file = FirstStartLangFile(false, primaryLanguage, m_context.langFolders))
            OpenLangFile(*file);
    }
    m_main.InitLang(m_context.langFolders, true);
    if (!programSettingsFileExists)
        m_main.actSetSimpleModeExecute();
    LoadAllStrings();
}

void RunWindows::LoadAllStrings()
{
    m_main.LoadStrings();
    LoadRunWindowStrings();
}

void RunWindows::LoadRunWindowStrings()
{
    m_progress->LoadStrings();
    m_errors->LoadStrings();
    m_query->LoadStrings();
}

int RunWindows::runBatch(const BatchJobOptions &options)
{
    return RunBatchInProgressWindow(*m_progress, *m_errorLog, *m_queryHost, options);
}

int RunBatchInProgressWindow(TFormProgress &progress, ErrorLog &errorLog, JobHost &host,
                             const BatchJobOptions &options)
{
    // No main window is shown in a batch run; the progress window must not
    // depend on it for being mapped.
    if (QWindow *handle = progress.windowHandle())
        handle->setTransientParent(nullptr);
    const auto attach = [&progress](JobEngine &engine) {
        progress.setBatchLayout(true);
        QObject::connect(&engine, &JobEngine::runStarted, &progress, [&progress, &engine] {
            progress.show();
            progress.raise();
            progress.BeginEncoding(false, engine.isDecodingActive());
            progress.setEncodingActive(true);
        });
        QObject::connect(&engine, &JobEngine::fileStarted, &progress,
                         [&progress](int, const QString &statusText, bool decoding, const QString &) {
                             progress.setDecoding(decoding);
                             progress.setWindowTitle(statusText);
                             progress.raise();
                         });
        QObject::connect(&engine, &JobEngine::displayEdited, &progress, &TFormProgress::editOutput);
        QObject::connect(&engine, &JobEngine::fileProgressChanged, &progress,
                         &TFormProgress::SetFileProgress);
        QObject::connect(&engine, &JobEngine::timeLeftChanged, &progress, &TFormProgress::setTimeLeft);
        QObject::connect(&engine, &JobEngine::runFinished, &progress, [&progress] {
            progress.setTimeLeft(-1);
            progress.SetAbortCaptionToClose();
        });
        // Abort ends the encoder at once; the run then ends with exit code 1.
        QObject::connect(&progress, &TFormProgress::abortClicked, &engine, [&engine] { engine.abort(); });
    };
    return RunBatchJob(options, errorLog, host, attach);
}

RunWindows &installRunWindows(TFormMain &main, const RunWindowsContext &context)
{
    return *new RunWindows(main, context);
}

} // namespace sonwick
