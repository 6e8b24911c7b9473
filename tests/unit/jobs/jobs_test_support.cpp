#include "jobs_test_support.h"

#include "support/core_application.h"

#include <gtest/gtest.h>

namespace sonwick::test {

namespace {

// The job code needs a Qt event loop; one application object serves every test.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QCoreApplication>);

} // namespace

} // namespace sonwick::test
