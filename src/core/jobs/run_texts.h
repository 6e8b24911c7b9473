#pragma once

#include "jobs/run_plan.h"
#include "jobs/run_summary.h"
#include "platform/checked_save.h"
#include "platform/staged_output.h"

#include <QString>
#include <QStringList>

namespace sonwick {

// The texts a run shows and logs about its files.

QString IrregularInputMessage(const QString &path);
// Why a file's output could not be written or put in place.
QString StagingFailureMessage(const StagedOutput::Failure &failure);
// Why a file the run keeps for the user (last_operation.txt) could not be saved.
QString SaveFailureMessage(const SaveResult &saved);
QString SameFileMessage(const QString &inputPath, const QString &outputPath);
// A file whose output an earlier file of the run already wrote.
QString OutputTwiceMessage(const QString &outputPath, const QString &earlierInputPath,
                           const QString &inputPath);
// An input that "Delete input files" could not delete, and why.
QString InputNotDeletedMessage(const QString &inputPath, const QString &reason);

// Keeps the encoder's latest line among a failed file's last lines.
void KeepRecentLine(QStringList &recentLines, const QString &text, bool replacesLast);
// The error entry of a file whose encoder failed: which file, the exit code
// and the encoder's own last words (without its progress lines and blanks).
QStringList EncoderFailureMessage(const QString &exitCodeText, const QString &inputPath,
                                  const QStringList &recentLines);

// The caption and tray hint while one file runs: its place in the run, or
// no count when the run does not count its files.
QString FileStatusText(const PlannedFile &file, bool countsFiles, int fileTotal);
// "Encoding... (2 / 5)": with several files at once the count is of the finished files.
QString CountedStatusText(bool decoding, int count, int fileTotal);

// The lines after the last file: the counts (when the run counts files), then
// how it ended; only a completed run gives its elapsed time.
QStringList RunEndLines(const RunCounts &counts, RunEnding ending, quint64 elapsedMs, bool countsFiles);

} // namespace sonwick
