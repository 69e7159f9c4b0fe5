#include "window/ScreenPlacement.h"

#include <QWidget>
#include <QWindow>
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

// The rectangle moved into `area` as little as it must be, made smaller where it is larger.
QRect fitInto(const QRect& frame, const QRect& area)
{
    const QSize size = frame.size().boundedTo(area.size());
    return {QPoint(clampInto(frame.left(), size.width(), area.left(), area.width()),
                   clampInto(frame.top(), size.height(), area.top(), area.height())),
            size};
}

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

} // namespace

QRect placeWhollyOnScreens(const QRect& frame, const QList<QRect>& areas)
{
    const QRect* best = nullptr;
    qint64 bestOverlap = 0;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& area : areas) {
        const qint64 common = overlap(frame, area);
        const qint64 distance = distanceSquared(frame, area);
        if (common > bestOverlap || (bestOverlap == 0 && distance < nearestDistance)) {
            best = &area;
            bestOverlap = common;
            nearestDistance = distance;
        }
    }
    return best ? fitInto(frame, *best) : frame;
}

QRect placeBeside(const QRect& beside, const QSize& frame, const QRect& area)
{
    const QRect right = fitInto(QRect(QPoint(beside.right() + 1, beside.top()), frame), area);
    if (right.left() > beside.right())
        return right;
    const QRect left = fitInto(QRect(QPoint(beside.left() - frame.width(), beside.top()), frame), area);
    if (left.right() < beside.left())
        return left;
    return right;
}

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

namespace tw {

void moveFrameTo(QWidget& window, const QPoint& topLeft)
{
    // Before the window is shown its frame is not known: the move must say that it means the frame.
    if (window.testAttribute(Qt::WA_WState_Created) && window.windowHandle())
        window.windowHandle()->setFramePosition(topLeft);
    else
        window.move(topLeft);
}

} // namespace tw
