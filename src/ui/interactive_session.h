#pragma once

#include "app/program_state.h"
#include "frame/pending_files.h"
#include "frame/program_settings.h"
#include "ui/main_window/form_main.h"

#include <QObject>

namespace sonwick {

class RunWindows;
class SingleInstance;

// The interactive program around the main window: its settings going in at
// start and out at close, the files of the command line and of later
// second starts, and the windows of a run.
class InteractiveSession : public QObject
{
public:
    InteractiveSession(ProgramState state, SingleInstance *instance);

    void show();
    TFormMain &mainWindow() { return m_window; }
    // Closes the window as the user would, for the end of the session. A run
    // in progress is aborted first (its partial output deleted), then the
    // program closes with its settings saved.
    void closeAndQuit();
    // An error that escaped an event handler: logged, and the error log shown.
    void reportUnhandledError(const std::exception &error) { m_window.ApplicationEvents1Exception(error); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyToWindow();
    void saveAtClose();
    // Every failed save of the close on stderr and, while the user is there
    // to read it, in a message naming the file and the reason.
    void reportSaveFailures(const QStringList &failures);

    ProgramState m_state;
    TFormMain m_window;
    RunWindows &m_runWindows;
    PendingFileList m_pending;
    WindowPlacement m_placement;
    bool m_saved = false;
    bool m_endingSession = false;
};

// A batch run on a display: only the progress window is made and shown.
// Returns the process exit code.
int runBatchWithProgressWindow(const ProgramState &state);

} // namespace sonwick
