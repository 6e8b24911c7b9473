/*
 * Checks CenteredPosition: the expected top-left is the owner's corner offset by half the size
 * difference from the 564 x 402 window, pushed back inside the screen.
 */
#include "ui/run/window_placement.h"

#include <gtest/gtest.h>

using sonwick::CenteredPosition;

TEST(CenteredPosition, CentresOverTheOwnerButStaysOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    struct Case
    {
        const char *what;
        QRect owner;
        QPoint expected;
    };
    const QSize progress(564, 402);
    // Middle: 200 + (600-564)/2 = 218, 100 + (500-402)/2 = 149. Right edge: 580 becomes 1024-564 =
    // 460. Bottom: 483 becomes 768-402 = 366.
    const Case cases[] = {
        {"owner in the middle", QRect(200, 100, 600, 500), QPoint(218, 149)},
        {"owner at the left edge, narrower than the window", QRect(0, 0, 474, 474), QPoint(0, 36)},
        {"owner at the right edge", QRect(700, 300, 324, 468), QPoint(460, 333)},
        {"owner near the bottom", QRect(100, 600, 474, 168), QPoint(55, 366)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CenteredPosition(progress, c.owner, screen), c.expected) << c.what;
    // Without a screen to keep to, the centre is all that counts.
    EXPECT_EQ(CenteredPosition(progress, QRect(0, 0, 474, 474), QRect()), QPoint(-45, 36));
}
