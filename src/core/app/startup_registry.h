#pragma once

#include <QString>

namespace sonwick {

// The registry entries written at every start: the application-path key of
// the executable (its path and folder) and, below the per-user key,
// RunCounter created as 0 and ExePath, both only when missing.
// Returns false (with the reason in *error) when the store cannot be written;
// the program carries on without them.
bool WriteStartupRegistryEntries(const QString &storePath, const QString &executablePath,
                                 QString *error = nullptr);

// Counts a start that got past the single-instance check: a missing counter
// is first written as 1; one that does not read as an integer counts as 0.
// Returns the new value, or 0 when the store cannot be written.
int IncreaseRunCounter(const QString &storePath);

} // namespace sonwick
