/*
 * Keeps a run's answers to all and routes each question to the host. ask() takes a new token and
 * gives the host a reply that reposts the answer through the event loop; there it is recorded and
 * passed on only while the object lives and the token still matches. withdraw() moves the token
 * on, so a late answer is dropped.
 */
#include "jobs/overwrite_question.h"

#include "localization/string_catalogue.h"

#include <QPointer>

namespace sonwick {

void OverwriteQuestion::reset()
{
    m_yesToAll = false;
    m_noToAll = false;
}

OverwriteQuestion::Decision OverwriteQuestion::decide() const
{
    // No to all is checked first, so it wins when both flags are set.
    if (m_noToAll)
        return Decision::Skip;
    return m_yesToAll ? Decision::Overwrite : Decision::Ask;
}

void OverwriteQuestion::ask(const QString &outputPath, std::function<void(bool overwrite)> onAnswer)
{
    const quint64 token = ++m_answerToken;
    QPointer<OverwriteQuestion> self(this);
    auto reply = [self, token, onAnswer](OverwriteAnswer answer) {
        if (!self)
            return;
        // Continue from the event loop, whether the host answered at once or later.
        QMetaObject::invokeMethod(
            self.data(),
            [self, token, answer, onAnswer] {
                if (self && self->m_answerToken == token)
                    onAnswer(self->record(answer));
            },
            Qt::QueuedConnection);
    };
    if (m_host)
        m_host->askOverwrite(RunMessageFormat(RunMessage::OverwritePrompt, outputPath), outputPath, reply);
    else
        reply(OverwriteAnswer::Cancel);
}

void OverwriteQuestion::withdraw()
{
    ++m_answerToken;
    if (m_host)
        m_host->withdrawQuestion();
}

bool OverwriteQuestion::record(OverwriteAnswer answer)
{
    switch (answer) {
    case OverwriteAnswer::YesToAll:
        m_yesToAll = true;
        return true;
    case OverwriteAnswer::Yes:
        return true;
    case OverwriteAnswer::NoToAll:
        m_noToAll = true;
        return false;
    case OverwriteAnswer::No:
    case OverwriteAnswer::Cancel:
        return false;
    }
    return false;
}

} // namespace sonwick
