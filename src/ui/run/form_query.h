#pragma once

#include "jobs/job_host.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace sonwick {

// The overwrite question: the output file exists, overwrite it, skip it, or
// answer the same for every file still to come. Esc answers No; closing the
// window by its title bar answers Cancel.
class TFormQuery : public QDialog
{
    Q_OBJECT

public:
    explicit TFormQuery(QWidget *owner = nullptr);

    // The four button captions; the window's own caption is the product's.
    void LoadStrings();

    // Shows the question without waiting for it: reply receives the answer
    // once the user gives it. The main window is held still by the run, and
    // the progress window stays usable so that Abort can end the run while
    // the question is open. A question asked while another is open is
    // answered Cancel at once.
    void ask(const QString &questionText, std::function<void(OverwriteAnswer)> reply);

    // Closes an open question without an answer; its reply is dropped.
    void withdraw();

    OverwriteAnswer lastAnswer() const { return m_answer; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void answerWith(OverwriteAnswer answer);

    QLabel *m_lblText = nullptr;
    QPushButton *m_btnYes = nullptr;
    QPushButton *m_btnNo = nullptr;
    QPushButton *m_btnYesToAll = nullptr;
    QPushButton *m_btnNoToAll = nullptr;
    OverwriteAnswer m_answer = OverwriteAnswer::Cancel;
    std::function<void(OverwriteAnswer)> m_reply;
};

// The job engine asks its overwrite question through this window.
class TFormQueryHost : public JobHost
{
public:
    explicit TFormQueryHost(TFormQuery &form) : m_form(form) {}
    void askOverwrite(const QString &questionText, const QString &outputPath,
                      std::function<void(OverwriteAnswer)> reply) override;
    void withdrawQuestion() override { m_form.withdraw(); }

private:
    TFormQuery &m_form;
};

} // namespace sonwick
