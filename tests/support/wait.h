#pragma once

#include <functional>

namespace sonwick::test {

// Processes events until the condition holds or the time is up; returns
// whether it holds. Timeouts are generous: the machine may be loaded.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 60000);

} // namespace sonwick::test
