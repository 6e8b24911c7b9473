#pragma once

#include <QString>

#include <optional>

namespace sonwick {

// The file percentage in an encoder progress line: the text between the
// first "(" and the next "%", trimmed, read as a decimal integer
// ("   100/767   (13%)| ..." gives 13). No value when any part is missing.
std::optional<int> ParseProgressPercent(const QString &line);

// The whole run's percentage while file fileNo of fileCount is at percent:
// (n - 1) * 100 / N + (100 / N) * (p & 0xFF) / 100 in truncating integer
// arithmetic. No value when fileCount is 0 (a batch run has no total).
std::optional<int> TotalProgress(int percent, int fileNo, int fileCount);

// Milliseconds as "hh:mm:ss.t"; the short form drops a leading "00:".
QString FormatElapsedTime(quint64 milliseconds, bool shortForm = true);

} // namespace sonwick
