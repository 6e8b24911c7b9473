#pragma once

#include "jobs/job_engine.h"
#include "ui/main_window/services.h"
#include "ui/run/run_context.h"

#include <QObject>

#include <memory>

namespace sonwick {

class ErrorLog;
class InteractiveRun;
class JobHost;
class TFormErrors;
class TFormMain;
class TFormProgress;
class TFormQuery;
class TFormQueryHost;

// The windows around the main window: progress, error log and the overwrite
// question, created once and kept until the program ends, with the error
// log they show and the Encode command. They follow the main window's
// Language menu. The main window's run commands and errors come here.
class RunWindows : public QObject, public RunCommands, public ErrorReporter
{
    Q_OBJECT

public:
    RunWindows(TFormMain &main, RunWindowsContext context);
    ~RunWindows() override;

    // RunCommands
    void encode() override;
    void showHideErrors() override;
    void showProgressWindow() override;
    void hideProgressWindow() override;
    // ErrorReporter
    void addError(const QString &message, const QString &module, const QString &function) override;
    void showErrors() override;

    TFormProgress &progress() { return *m_progress; }
    TFormErrors &errors() { return *m_errors; }
    TFormQuery &query() { return *m_query; }
    ErrorLog &errorLog() { return *m_errorLog; }
    InteractiveRun &run() { return *m_run; }

    // Start-up, after the program settings were read (which opened the
    // stored language file): at the very first start opens the language
    // file of `primaryLanguage` when it is installed and sets Simple mode;
    // then the main window lists the languages and checks the current one,
    // and all four windows take the texts of the current language.
    void InitLang(bool programSettingsFileExists, int primaryLanguage);
    // Puts the texts of the current language on all four windows.
    void LoadAllStrings();
    // Puts them on the progress, error-log and question windows only (the
    // main window has applied its own).
    void LoadRunWindowStrings();

    // A batch run with a display: only the progress window is shown (file
    // gauge and Abort). Returns the exit code the process ends with.
    int runBatch(const BatchJobOptions &options);

private:
    TFormMain &m_main;
    RunWindowsContext m_context;
    std::unique_ptr<ErrorLog> m_errorLog;
    std::unique_ptr<TFormProgress> m_progress;
    std::unique_ptr<TFormErrors> m_errors;
    TFormQuery *m_query = nullptr; // a dialog of the progress window
    std::unique_ptr<TFormQueryHost> m_queryHost;
    std::unique_ptr<InteractiveRun> m_run;
};

// Creates the three windows and the run and language controllers for the
// main window and gives it its run commands and error log (Encode, F12, the
// error handler, the tray). The result lives as long as the main window.
RunWindows &installRunWindows(TFormMain &main, const RunWindowsContext &context);

// Runs a batch job while `progress` shows it in its batch layout (file gauge
// and Abort); the overwrite question goes to `host`. Returns the exit code
// the process ends with.
int RunBatchInProgressWindow(TFormProgress &progress, ErrorLog &errorLog, JobHost &host,
                             const BatchJobOptions &options);

} // namespace sonwick
