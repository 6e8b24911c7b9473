#include "jobs_test_support.h"

#include "support/core_application.h"

#include <gtest/gtest.h>

namespace sonwick::test {

namespace {

// The job code needs a Qt event loop; one application object serves every test.
class CoreApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { coreTestApplication(); }
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);

} // namespace

} // namespace sonwick::test
