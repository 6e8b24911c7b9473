#pragma once

#include <QCoreApplication>

namespace sonwick::test {

// The one application object of a test program (event loop, application
// name = the test executable's name); made on first use unless one exists.
QCoreApplication &coreTestApplication();

} // namespace sonwick::test
