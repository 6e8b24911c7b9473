#pragma once

#include <QString>

#include <optional>

namespace sonwick {

// The niceness a child process started now will really run at when asked for
// `wanted`: wanted itself when this process may set it (a higher niceness
// always; a lower one than its own only with the right to raise priority),
// otherwise 0 when that is allowed, otherwise nullopt (the child keeps this
// process's niceness). nullopt stays nullopt.
std::optional<int> RunnableNiceness(std::optional<int> wanted);

// "nice -n N " for a niceness other than 0: how a shell runs a command at it.
QString NicePrefix(std::optional<int> niceness);

// Sets the calling process's niceness, ignoring a refusal. Safe between fork
// and exec.
void SetOwnNiceness(int niceness);

} // namespace sonwick
