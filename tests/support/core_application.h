#pragma once

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cerrno>

namespace sonwick::test {

// The one application object of a test program, named after the test
// executable: made on first use as an App (QCoreApplication, QApplication or
// the program's own) unless one exists; a test program uses one kind.
template <typename App> App &testApplicationOf()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char *argv[] = {program_invocation_name, nullptr};
        new App(argc, argv);
    }
    auto *application = qobject_cast<App *>(QCoreApplication::instance());
    if (!application)
        qFatal("the test program already has another kind of application object");
    return *application;
}

// Makes the application object before a test program's first test and deletes
// it after the last, so that what Qt holds until then (such as fontconfig's
// configuration) is freed before the leak check at exit. Registered once per
// test program: ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<App>).
template <typename App> class ApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { testApplicationOf<App>(); }
    void TearDown() override { delete QCoreApplication::instance(); }
};

// The application object of a test without windows (event loop, timers).
inline QCoreApplication &coreTestApplication()
{
    return testApplicationOf<QCoreApplication>();
}

} // namespace sonwick::test
