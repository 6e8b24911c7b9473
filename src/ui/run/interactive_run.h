#pragma once

#include "jobs/job_engine.h"
#include "ui/run/run_context.h"

#include <QObject>

#include <memory>

namespace sonwick {

class ErrorLog;
class JobHost;
class MainWindowLock;
class TFormErrors;
class TFormMain;
class TFormProgress;

// The Encode command: runs the selected rows of the main window's list
// through the job engine (with the settings as they are when it starts) while the progress window shows the
// output, keeps the main window from changing (or closing) meanwhile, and afterwards shows the error log,
// hides the progress window or closes the program as the run's summary says.
class InteractiveRun : public QObject
{
    Q_OBJECT

public:
    InteractiveRun(TFormMain &main, TFormProgress &progress, TFormErrors &errors, ErrorLog &log,
                   JobHost &host, RunWindowsContext context);
    ~InteractiveRun() override;

    void actEncodeExecute();
    bool isActive() const { return m_engine.isEncodingActive(); }

    // The run's settings as the main window shows them now.
    JobOptions currentOptions() const;

    // The tray: hiding the windows, and showing them again during a run.
    void hideProgressWindow();
    void showProgressWindowDuringRun();

    JobEngine &engine() { return m_engine; }

private:
    // Whether the run's names come from tags, which are read before it starts.
    bool m_planning = false;
    void onRunStarted(bool offerAbortAfterCurrent);
    void onStatusTextChanged(const QString &statusText);
    void onRunFinished(const RunSummary &summary);
    void setTrayHint(const QString &hint);

    TFormMain &m_main;
    TFormProgress &m_progress;
    TFormErrors &m_errors;
    RunWindowsContext m_context;
    JobEngine m_engine;
    MainWindowLock *m_lock;
};

} // namespace sonwick
