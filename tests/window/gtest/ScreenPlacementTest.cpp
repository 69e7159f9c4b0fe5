#include "window/ScreenPlacement.h"

#include <gtest/gtest.h>

using tw::placeTitleBarOnScreens;

TEST(ScreenPlacement, ATitleBarThatMeetsAScreenStaysWhereItIs)
{
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QRect cases[] = {
        QRect(100, 100, 500, 23),    // inside the first screen
        QRect(-400, -10, 500, 23),   // mostly off, a corner on it
        QRect(3000, 1000, 500, 23),  // on the second screen, running past its edge
    };
    for (const QRect& titleBar : cases)
        EXPECT_EQ(placeTitleBarOnScreens(titleBar, screens), titleBar.topLeft()) << titleBar.x() << "," << titleBar.y();
}

TEST(ScreenPlacement, ATitleBarOffEveryScreenMovesOntoTheNearestAsFarAsItFits)
{
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        QRect titleBar;
        QPoint placed;
    };
    const Case cases[] = {
        {QRect(4000, 300, 500, 23), QPoint(2700, 300)},    // a third monitor, unplugged, to the right
        {QRect(-3000, 200, 500, 23), QPoint(0, 200)},      // one to the left
        {QRect(2500, 1500, 500, 23), QPoint(2500, 1001)},  // below the second screen, nearer than the first
        {QRect(100, -900, 500, 23), QPoint(100, 0)},       // above
        {QRect(5000, 5000, 2000, 23), QPoint(1920, 1001)}, // wider than the screen: its left edge shows
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeTitleBarOnScreens(c.titleBar, screens), c.placed) << c.titleBar.x() << "," << c.titleBar.y();
}

TEST(ScreenPlacement, WithNoScreenKnownNothingMoves)
{
    EXPECT_EQ(placeTitleBarOnScreens(QRect(-5000, 9000, 500, 23), {}), QPoint(-5000, 9000));
}
