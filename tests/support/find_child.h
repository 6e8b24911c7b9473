#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace sonwick::test {

// The child of root with this object name and type; fails the test (and
// returns null) when there is none.
template <typename T = QObject> T *childOf(const QObject &root, const char *name)
{
    auto *child = root.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

} // namespace sonwick::test
