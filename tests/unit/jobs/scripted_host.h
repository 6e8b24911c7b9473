#pragma once

#include "jobs/job_host.h"

#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

namespace sonwick::test {

// Answers the overwrite question from a script, at once or a little later.
class ScriptedHost : public JobHost
{
public:
    void askOverwrite(const QString &questionText, const QString &outputPath,
                      std::function<void(OverwriteAnswer)> reply) override
    {
        questions << questionText;
        paths << outputPath;
        if (onAsk)
            onAsk();
        if (holdAnswer) {
            heldReply = std::move(reply);
            return;
        }
        const OverwriteAnswer answer = answers.empty() ? OverwriteAnswer::Cancel : answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (answerLater)
            QTimer::singleShot(20, [reply, answer] { reply(answer); });
        else
            reply(answer);
    }

    void withdrawQuestion() override { ++withdrawn; }

    std::deque<OverwriteAnswer> answers;
    bool answerLater = false;
    bool holdAnswer = false; // keep the reply until the test gives it
    std::function<void(OverwriteAnswer)> heldReply;
    std::function<void()> onAsk; // called as each question is asked
    int withdrawn = 0;
    QStringList questions;
    QStringList paths;
};

} // namespace sonwick::test
