#pragma once

#include "jobs/job_host.h"

#include <QObject>
#include <QString>

#include <functional>

namespace sonwick {

// The question "the output file exists, overwrite it?" over one run: the
// answers given to all files, and the one question open at a time, whose
// answer comes back from the event loop whether the host answers at once or
// later. Without a host every question is answered Cancel.
class OverwriteQuestion : public QObject
{
    Q_OBJECT

public:
    enum class Decision { Overwrite, Skip, Ask };

    void setHost(JobHost *host) { m_host = host; }

    // A new run: no answer to all yet.
    void reset();
    // What becomes of an output that exists, before anyone is asked.
    Decision decide() const;
    // Asks about outputPath; onAnswer (true: overwrite it) follows from the
    // event loop unless the question was withdrawn first.
    void ask(const QString &outputPath, std::function<void(bool overwrite)> onAnswer);
    // Takes the open question back; an answer that still comes is ignored.
    void withdraw();

private:
    // Notes an answer to all; true when the file is to be overwritten.
    bool record(OverwriteAnswer answer);

    JobHost *m_host = nullptr;
    bool m_yesToAll = false;
    bool m_noToAll = false;
    quint64 m_answerToken = 0;
};

} // namespace sonwick
