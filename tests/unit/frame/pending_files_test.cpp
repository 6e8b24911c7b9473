/*
 * Checks PendingFileList, which gathers file names and hands them over in a single filesReady
 * signal. Names from append and from WMCopyData, which is split into lines, collect in names()
 * until the delay of DelayMs has passed; they then arrive sorted and the list is emptied. While
 * the list is held nothing is delivered, and setHeld(false) delivers at once.
 */
#include "frame/pending_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "support/core_application.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sonwick {
namespace {

// Waits for the next delivery (or a generous timeout) and says what came.
std::optional<QStringList> nextDelivery(PendingFileList &pending, int timeoutMs = 20000)
{
    std::optional<QStringList> delivered;
    QEventLoop loop;
    const auto connection =
        QObject::connect(&pending, &PendingFileList::filesReady, &loop, [&](const QStringList &names) {
            delivered = names;
            loop.quit();
        });
    // The timer's context is the loop, so a timeout cannot reach a loop that has already been
    // destroyed.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Disconnecting stops the lambda, which refers to locals, from running after this function
    // returns.
    QObject::disconnect(connection);
    return delivered;
}

TEST(PendingFileListTest, HandOverLinesArriveSortedAfterTheDelay)
{
    sonwick::test::coreTestApplication();
    PendingFileList pending;
    pending.append({u"/cmd/Zed.wav"_s});
    pending.start();
    QElapsedTimer clock;
    clock.start();
    // CRLF and LF both end a line, and the empty line between them is kept as an empty name.
    pending.WMCopyData(u"b.wav\r\nA.mp3\n\nc.aif\r\n"_s);
    EXPECT_EQ(pending.names(), (QStringList{u"/cmd/Zed.wav"_s, u"b.wav"_s, u"A.mp3"_s, u""_s, u"c.aif"_s}));

    const auto delivered = nextDelivery(pending);
    ASSERT_TRUE(delivered.has_value());
    EXPECT_GE(clock.elapsed(), PendingFileList::DelayMs - 50);
    // Delivery is sorted with the empty name first and A.mp3 before b.wav, so case does not decide
    // the order.
    EXPECT_EQ(*delivered, (QStringList{u""_s, u"/cmd/Zed.wav"_s, u"A.mp3"_s, u"b.wav"_s, u"c.aif"_s}));
    EXPECT_TRUE(pending.names().isEmpty());
    EXPECT_FALSE(pending.isTimerActive()) << "fires once";
}

TEST(PendingFileListTest, NamesArrivingDuringARunWaitUntilItEnds)
{
    sonwick::test::coreTestApplication();
    PendingFileList pending;
    pending.setHeld(true);
    pending.WMCopyData(u"x.wav"_s);
    // While held, nothing is delivered within three seconds and the name stays in the list.
    EXPECT_FALSE(nextDelivery(pending, 3000).has_value());
    EXPECT_EQ(pending.names(), QStringList{u"x.wav"_s});

    QStringList delivered;
    QObject::connect(&pending, &PendingFileList::filesReady,
                     [&](const QStringList &names) { delivered = names; });
    // Releasing the hold delivers inside setHeld itself, since the check follows without running
    // an event loop.
    pending.setHeld(false);
    EXPECT_EQ(delivered, QStringList{u"x.wav"_s});
}

} // namespace
} // namespace sonwick
