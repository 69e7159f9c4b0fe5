#include "window/ScreenPlacement.h"

#include <algorithm>
#include <limits>

namespace tw {
namespace {

// The square of the distance between two rectangles, 0 when they meet.
qint64 distanceSquared(const QRect& a, const QRect& b)
{
    const qint64 dx = std::max({qint64(0), qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy = std::max({qint64(0), qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

// The nearest position to `wanted` at which `length` fits between `first` and `first + room`;
// the start when it does not fit at all.
int clampInto(int wanted, int length, int first, int room)
{
    return std::max(first, std::min(wanted, first + room - length));
}

} // namespace

QPoint placeTitleBarOnScreens(const QRect& titleBar, const QList<QRect>& screens)
{
    const QRect* nearest = nullptr;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        if (screen.intersects(titleBar))
            return titleBar.topLeft();
        const qint64 distance = distanceSquared(titleBar, screen);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &screen;
        }
    }
    if (!nearest)
        return titleBar.topLeft();
    return {clampInto(titleBar.left(), titleBar.width(), nearest->left(), nearest->width()),
            clampInto(titleBar.top(), titleBar.height(), nearest->top(), nearest->height())};
}

} // namespace tw
