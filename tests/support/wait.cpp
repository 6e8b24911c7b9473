/*
 * Forwards to QTest::qWaitFor, which processes events between checks of the condition.
 */
#include "wait.h"

#include <QtCore/qtestsupport_core.h>

namespace sonwick::test {

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace sonwick::test
