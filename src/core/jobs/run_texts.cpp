/*
 * Builds the run's messages from catalogue entries: per-file failure texts with the system's
 * reason appended, status captions and end-of-run lines. KeepRecentLine keeps a short buffer of
 * the encoder's latest lines as it prints. When a file fails, EncoderFailureMessage turns the tail
 * of that buffer into the error entry.
 */
#include "jobs/run_texts.h"

#include "jobs/progress.h"
#include "localization/string_catalogue.h"

#include <algorithm>

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

// How many of the encoder's last lines a failed file keeps for its error entry.
constexpr qsizetype kKeptEncoderLines = 3;

// The encoder's own last words, without its progress lines and blanks.
QStringList EncoderLastWords(const QStringList &recentLines)
{
    QStringList words;
    for (const QString &line : recentLines) {
        // Lines that ParseProgressPercent recognises and blank lines are dropped; kept lines are
        // trimmed.
        if (!line.trimmed().isEmpty() && !ParseProgressPercent(line))
            words << line.trimmed();
    }
    // Keeps the last three: 5 words give mid(2), and 2 words give mid(0), so all of them.
    return words.mid(std::max<qsizetype>(0, words.size() - kKeptEncoderLines));
}

// A failure's text with the system's reason after it, where there is one.
QString withReason(const QString &text, const QString &reason)
{
    return reason.isEmpty() ? text : text + u' ' + reason;
}

} // namespace

QString IrregularInputMessage(const QString &path)
{
    return RunMessageFormat(RunMessage::FileNotRegular, path);
}

QString StagingFailureMessage(const StagedOutput::Failure &failure)
{
    using Kind = StagedOutput::Failure::Kind;
    // CannotWrite keeps this default.
    RunMessage message = RunMessage::FileNotWritable;
    switch (failure.kind) {
    case Kind::CannotWrite:
        break;
    case Kind::CannotCreateTemporary:
        message = RunMessage::TempFileNotCreated;
        break;
    case Kind::NothingWritten:
        message = RunMessage::NothingWritten;
        break;
    case Kind::CannotReplace:
    // Both kinds report that the target was not replaced.
    case Kind::TargetExists:
        message = RunMessage::FileNotReplaced;
        break;
    case Kind::DanglingLink:
        message = RunMessage::DanglingLink;
        break;
    }
    return withReason(RunMessageFormat(message, failure.path), failure.reason);
}

QString SaveFailureMessage(const SaveResult &saved)
{
    return withReason(RunMessageFormat(RunMessage::FileNotWritable, saved.path), saved.reason);
}

QString SameFileMessage(const QString &inputPath, const QString &outputPath)
{
    // The output comes first and the input second; the catalogue text decides where each appears.
    return RunMessageFormatArgs(RunMessage::SameFile, {outputPath, inputPath});
}

QString OutputTwiceMessage(const QString &outputPath, const QString &earlierInputPath,
                           const QString &inputPath)
{
    return RunMessageFormatArgs(RunMessage::OutputTwice, {outputPath, earlierInputPath, inputPath});
}

QString InputNotDeletedMessage(const QString &inputPath, const QString &reason)
{
    return withReason(RunMessageFormat(RunMessage::InputNotDeleted, inputPath), reason);
}

void KeepRecentLine(QStringList &recentLines, const QString &text, bool replacesLast)
{
    // replacesLast overwrites the newest kept line instead of adding one; with an empty buffer the
    // line is added.
    if (replacesLast && !recentLines.isEmpty())
        recentLines.last() = text;
    else
        recentLines << text;
    // A few more than an entry keeps: progress lines are left out later.
    if (recentLines.size() > 4 * kKeptEncoderLines)
        recentLines.removeFirst();
}

QStringList EncoderFailureMessage(const QString &exitCodeText, const QString &inputPath,
                                  const QStringList &recentLines)
{
    QStringList message{RunMessageText(RunMessage::EncoderFailed),
                        RunMessageText(RunMessage::ReturnedValue) + exitCodeText,
                        RunMessageFormat(RunMessage::InputFile, inputPath)};
    // The encoder-output heading appears only when there are words left after filtering.
    if (const QStringList words = EncoderLastWords(recentLines); !words.isEmpty())
        message << RunMessageText(RunMessage::EncoderOutput) << words;
    return message;
}

QString FileStatusText(const PlannedFile &file, bool countsFiles, int fileTotal)
{
    if (!countsFiles)
        return file.decoding ? RunMessageText(RunMessage::Decoding) : RunMessageText(RunMessage::Encoding);
    return CountedStatusText(file.decoding, file.fileNo, fileTotal);
}

QString CountedStatusText(bool decoding, int count, int fileTotal)
{
    // For example, encoding with count 2 and total 5 gives the Encoding text followed by " (2 /
    // 5)".
    return (decoding ? RunMessageText(RunMessage::Decoding) : RunMessageText(RunMessage::Encoding)) +
           u" ("_s + QString::number(count) + u" / "_s + QString::number(fileTotal) + u")"_s;
}

QStringList RunEndLines(const RunCounts &counts, RunEnding ending, quint64 elapsedMs, bool countsFiles)
{
    // The end lines open with a separator of 56 slashes.
    QStringList lines{QString(56, u'/')};
    if (countsFiles)
        lines << RunCountsText(counts);
    // The elapsed time appears only for Completed or Failed endings, not for aborted or stopped
    // ones.
    if (ending == RunEnding::Completed || ending == RunEnding::Failed)
        lines << RunMessageText(RunMessage::ElapsedTime) + u' ' + FormatElapsedTime(elapsedMs);
    lines << RunEndingText(ending);
    return lines;
}

} // namespace sonwick
