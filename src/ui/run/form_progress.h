#pragma once

#include "jobs/output_log.h"
#include "jobs/run_summary.h"

#include <QWidget>

#include <optional>

class QAction;
class QAbstractButton;
class QFrame;
class QLabel;
class QPlainTextEdit;

namespace sonwick {

class OutputMemoFeed;
class TButtonEx;
class TGauge;
class TTaskRows;

// The window that accompanies every encoding run: the encoder's output as it
// arrives, a gauge for the current file and one for the whole run, Abort and
// "Abort after current file", and the time left. When several files are
// encoded at once, a row for each running file (its name and gauge) takes
// the place of the file gauge, above the total. It only shows what it is
// told and reports the two buttons; the run itself belongs to the job engine.
class TFormProgress : public QWidget
{
    Q_OBJECT

public:
    explicit TFormProgress(QWidget *owner = nullptr);

    // Captions of the actions and the gauge labels from the current language,
    // and the window's caption (and the close caption after a run) again;
    // then "Abort after current file" is fitted to its caption.
    void LoadStrings();

    // A run begins: empty output, gauges at 0, "Abort after current file"
    // offered only for more than one file, its caption back in the normal
    // colour, "Abort" captioned again.
    void BeginEncoding(bool offerAbortAfterCurrent, bool decoding);
    // The run ended: "Abort after current file" gone, the caption says how
    // (done, aborted by the user, stopped by an error); the gauges stay as
    // the run left them.
    void EndEncoding(RunEnding ending);
    // After a run the abort button closes the window, and says so.
    void SetAbortCaptionToClose();

    void SetFileProgress(int percent);
    void SetTotalProgress(int percent);
    // One change of the output text (the current file's output and the
    // result lines after it); the text area shows it at its next refresh.
    void editOutput(const OutputEdit &edit);
    // The gauges are hidden while a file is decoded.
    void setDecoding(bool decoding);

    // While a run is active the window cannot be closed, Esc does nothing
    // and Abort aborts; afterwards Abort (captioned "Close") closes it.
    void setEncodingActive(bool active) { m_encodingActive = active; }
    bool encodingActive() const { return m_encodingActive; }

    // A batch run shows only the file gauge and the Abort button.
    void setBatchLayout(bool batch);
    // For a run of several files at once: the running files' rows above the
    // total gauge instead of the file gauge, which the total keeps while a
    // file is decoded. Set before BeginEncoding; off, the window is as for
    // one file at a time.
    void setParallelLayout(bool parallel);
    bool parallelLayout() const { return m_parallel; }

    // The running files in the parallel layout (ignored otherwise): fileNo
    // is the file's place in the run, fileName its name without folder.
    void taskStarted(int fileNo, const QString &fileName);
    void taskProgressChanged(int fileNo, int percent);
    void taskFinished(int fileNo);
    // The run's time left in seconds; -1 hides it.
    void setTimeLeft(int seconds);

    // The small tray button runs the main window's command.
    void bindMinimizeToTray(QAction *minimizeToTray);

    QAction *actAbort() const { return m_actAbort; }
    QAction *actAbortA() const { return m_actAbortA; }
    // The output text with every change so far, lines joined by "\n".
    QString outputText() const;

signals:
    void abortClicked();
    void abortAfterCurrentClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void actAbortExecute();
    void actAbortAExecute();
    void actEscExecute();
    void setAbortACaptionColor(const QColor &color);
    void placeButtons();
    void showTimeLeft();
    void showCloseCaption();

    QWidget *m_owner;
    QPlainTextEdit *m_output = nullptr; // me: the encoder's output
    OutputMemoFeed *m_outputFeed = nullptr;
    QFrame *m_buttonBar = nullptr;  // Panel1
    QFrame *m_gaugePanel = nullptr; // Panel2
    QLabel *m_lblFile = nullptr;
    QLabel *m_lblTotal = nullptr;
    TGauge *m_pbFile = nullptr;
    TGauge *m_pbTotal = nullptr;
    TTaskRows *m_tasks = nullptr;
    QLabel *m_lblTimeLeft = nullptr;
    int m_timeLeft = -1;
    TButtonEx *m_btnMinimizeToTray = nullptr;
    TButtonEx *m_btnAbortA = nullptr;
    TButtonEx *m_btnAbort = nullptr;
    QAction *m_actAbort = nullptr;
    QAction *m_actAbortA = nullptr;
    QAction *m_actEsc = nullptr;
    int m_abortATextWidth = 0;
    bool m_encodingActive = false;
    // How the last run ended; none while one runs or before the first.
    std::optional<RunEnding> m_ending;
    // After a run the abort button closes the window and says so.
    bool m_abortCloses = false;
    bool m_batch = false;
    bool m_parallel = false;
    bool m_placed = false;
};

} // namespace sonwick
