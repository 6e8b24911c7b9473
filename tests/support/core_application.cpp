/*
 * Makes a QCoreApplication named after the running executable on first call, then returns
 * whichever application object exists.
 */
#include "core_application.h"

#include <cerrno>

namespace sonwick::test {

QCoreApplication &coreTestApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char *argv[] = {program_invocation_name, nullptr};
        new QCoreApplication(argc, argv);
    }
    return *QCoreApplication::instance();
}

} // namespace sonwick::test
