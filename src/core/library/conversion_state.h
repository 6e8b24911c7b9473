#pragma once

#include <QString>

namespace sonwick {

// Whether an input needs no new conversion: its output exists as a file and
// is not older than the input. Times are compared to the second, since many
// file systems keep no finer times; a missing input is never converted.
bool IsAlreadyConverted(const QString &inputPath, const QString &outputPath);

} // namespace sonwick
