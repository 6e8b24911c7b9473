#include "jobs/turn_order.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sonwick;
using namespace Qt::StringLiterals;

namespace {

PlannedFile File(int fileNo, const QString &input, const QString &output)
{
    PlannedFile file;
    file.fileNo = fileNo;
    file.inputPath = input;
    file.outputPath = output;
    return file;
}

struct TurnCase
{
    const char *name;
    int simultaneous;
    PlannedFile next; // the file after the running one
    int expectedNext; // its fileNo when it may start beside it; 0 when it waits
};

} // namespace

// One file runs (/m/a.wav -> /m/a.mp3); may the next one start beside it?
TEST(TurnOrderTest, NextFileStartsOnlyWithRoomAndNoSharedPath)
{
    const PlannedFile running = File(1, u"/m/a.wav"_s, u"/m/a.mp3"_s);
    const TurnCase cases[] = {
        {"independent, room left", 2, File(2, u"/m/b.wav"_s, u"/m/b.mp3"_s), 2},
        {"no room left", 1, File(2, u"/m/b.wav"_s, u"/m/b.mp3"_s), 0},
        {"same output", 2, File(2, u"/m/b.wav"_s, u"/m/a.mp3"_s), 0},
        {"same output, spelled otherwise", 2, File(2, u"/m/b.wav"_s, u"/m/./x/../a.mp3"_s), 0},
        {"reads what the running one writes", 2, File(2, u"/m/a.mp3"_s, u"/m/a.wav.mp3"_s), 0},
        {"writes what the running one reads", 2, File(2, u"/m/b.mp3"_s, u"/m/a.wav"_s), 0},
        {"both read the same input", 2, File(2, u"/m/a.wav"_s, u"/n/a.mp3"_s), 2},
    };
    for (const TurnCase &c : cases) {
        TurnOrder order({running, c.next}, c.simultaneous);
        const PlannedFile &first = order.take();
        const PlannedFile *next = order.nextToStart({&first});
        EXPECT_EQ(next ? next->fileNo : 0, c.expectedNext) << c.name;
    }
}

// A waiting file holds back the files after it, and starts once its blocker is gone.
TEST(TurnOrderTest, TurnsStayInListOrder)
{
    TurnOrder order({File(1, u"/m/a.wav"_s, u"/m/a.mp3"_s), File(2, u"/m/b.wav"_s, u"/m/a.mp3"_s),
                     File(3, u"/m/c.wav"_s, u"/m/c.mp3"_s)},
                    3);
    const PlannedFile &first = order.take();
    EXPECT_EQ(order.nextToStart({&first}), nullptr);
    const PlannedFile *second = order.nextToStart({});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->fileNo, 2);
    EXPECT_EQ(order.take().fileNo, 2);
    EXPECT_EQ(order.take().fileNo, 3);
    EXPECT_EQ(order.nextToStart({}), nullptr);
}
