#pragma once

#include <QWidget>

#include <exception>
#include <functional>

class QAction;
class QFileDialog;
class QPlainTextEdit;

namespace sonwick {

class ErrorLog;

// The error-log window: every entry of the program's error log, with
// buttons to end the program, save the text elsewhere, clear it (appending
// it to Errors.log first when the user keeps a log) and close the window.
class TFormErrors : public QWidget
{
    Q_OBJECT

public:
    TFormErrors(ErrorLog &log, QWidget *owner = nullptr);

    // Caption, button captions and the entry labels of the log.
    void LoadStrings();

    // Errors.log lives in the program folder unless set otherwise.
    void setProgramFolder(const QString &folder);
    void setErrorLogFile(const QString &path) { m_errorLogFile = path; }
    // Whether the text is appended to Errors.log before it is cleared or
    // the program is terminated (the bSaveErrorLog setting).
    void setSaveErrorLogSetting(std::function<bool()> saveErrorLog)
    {
        m_saveErrorLog = std::move(saveErrorLog);
    }
    // How "Terminate application" ends the process (tests replace it).
    void setTerminator(std::function<void(int exitCode)> terminate) { m_terminate = std::move(terminate); }
    // How the save dialog is asked; returns the chosen path or "" (tests
    // replace it). The dialog opens in the folder of the last save, else in
    // the home folder.
    void setSavePathChooser(std::function<QString()> choose) { m_chooseSavePath = std::move(choose); }

    // Appends the text to Errors.log; a blank text writes nothing and
    // failures are ignored.
    void SaveErrorLog();
    // An error that escaped a command: an entry under "Application" with the
    // error's type as the function, and the window opens.
    void reportApplicationError(const std::exception &error);
    // F12: shows the window when hidden, hides it when shown.
    void showHide();
    // Shows the window in front.
    void showInFront();

    void actClearErrorsExecute();
    void btnTerminateClick();
    void btnSaveClick();

    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshText();
    QString askSavePath();
    bool saveErrorLogSetting() const { return !m_saveErrorLog || m_saveErrorLog(); }

    ErrorLog &m_log;
    QWidget *m_owner;
    QPlainTextEdit *m_entries = nullptr; // me: the log's entries
    QWidget *m_buttonBar = nullptr;      // pnButtons
    QAction *m_actClearErrors = nullptr;
    QAction *m_actEsc = nullptr;
    QFileDialog *m_dlgSave = nullptr;
    QString m_lastSaveFolder; // where the save dialog opens next
    QString m_errorLogFile;
    std::function<bool()> m_saveErrorLog;
    std::function<void(int)> m_terminate;
    std::function<QString()> m_chooseSavePath;
    bool m_placed = false;
};

} // namespace sonwick
