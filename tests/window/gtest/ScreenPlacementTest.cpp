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

namespace tw {
namespace {

// Two screens side by side, each with a panel that takes 40 pixels off its available area.
const QList<QRect> Areas = {QRect(0, 0, 1280, 984), QRect(1280, 0, 1920, 1040)};

TEST(ScreenPlacement, AWindowIsBroughtWhollyOntoTheScreenItOverlapsMost)
{
    const struct {
        QRect frame;
        QRect placed;
    } cases[] = {
        {QRect(100, 100, 500, 400), QRect(100, 100, 500, 400)},     // inside: stays
        {QRect(889, 100, 520, 700), QRect(760, 100, 520, 700)},     // mostly on the first: pulled back into it
        {QRect(1200, 100, 520, 700), QRect(1280, 100, 520, 700)},   // mostly on the second: pushed into it
        {QRect(100, 900, 500, 400), QRect(100, 584, 500, 400)},     // below the panel
        {QRect(9000, -5000, 500, 400), QRect(2700, 0, 500, 400)},   // a screen that is gone: the nearest
        {QRect(0, 0, 1400, 1100), QRect(0, 0, 1280, 984)},          // larger than the screen: made smaller
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeWhollyOnScreens(c.frame, Areas), c.placed) << c.frame.x() << "," << c.frame.y();
    EXPECT_EQ(placeWhollyOnScreens(QRect(5, 5, 10, 10), {}), QRect(5, 5, 10, 10));
}

TEST(ScreenPlacement, TheListGoesBesideTheMainWindowWhereItFits)
{
    const QRect area(0, 0, 1280, 984);
    const QSize list(520, 723);
    const struct {
        QRect main;
        QRect placed;
    } cases[] = {
        {QRect(100, 50, 508, 396), QRect(608, 50, 520, 723)},  // to the right
        {QRect(700, 50, 508, 396), QRect(180, 50, 520, 723)},  // no room to the right: to the left
        {QRect(300, 400, 508, 396), QRect(760, 261, 520, 723)}, // room on neither side: inside the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeBeside(c.main, list, area), c.placed) << c.main.x();
    // A screen smaller than the list: the list as large as the screen.
    EXPECT_EQ(placeBeside(QRect(0, 0, 300, 200), QSize(760, 843), QRect(0, 0, 640, 480)), QRect(0, 0, 640, 480));
}

} // namespace
} // namespace tw
