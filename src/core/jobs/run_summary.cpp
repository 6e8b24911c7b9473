/*
 * Turns a run's ending and its counts into the end texts, each taken from the string catalogue in
 * the current language.
 */
#include "jobs/run_summary.h"

#include "localization/string_catalogue.h"

#include <QStringList>

namespace sonwick {

using namespace Qt::StringLiterals;

QString RunEndingText(RunEnding ending)
{
    switch (ending) {
    case RunEnding::Aborted:
        return RunMessageText(RunMessage::OperationAborted);
    case RunEnding::Stopped:
        return RunMessageText(RunMessage::OperationStopped);
    case RunEnding::Failed:
        return RunMessageText(RunMessage::OperationFailed);
    case RunEnding::Completed:
        // Completed leaves the switch and shares the final Done text.
        break;
    }
    return RunMessageText(RunMessage::Done);
}

QString RunCountsText(const RunCounts &counts)
{
    const auto count = [](RunMessage message, int value) {
        return RunMessageFormat(message, QString::number(value));
    };
    // Encoded, failed, skipped and not run always appear, in this order; decoded and aborted
    // appear only above zero. For example, {3,0,1,1,0,2} gives four parts.
    QStringList parts{count(RunMessage::CountEncoded, counts.encoded)};
    if (counts.decoded > 0)
        parts << count(RunMessage::CountDecoded, counts.decoded);
    parts << count(RunMessage::CountFailed, counts.failed) << count(RunMessage::CountSkipped, counts.skipped);
    if (counts.aborted > 0)
        parts << count(RunMessage::CountAborted, counts.aborted);
    parts << count(RunMessage::CountNotRun, counts.notRun);
    return parts.join(u", "_s);
}

} // namespace sonwick
