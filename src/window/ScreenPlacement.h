#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace tw {

// Where a window whose title bar would lie at `titleBar` goes: where it is when the title bar meets
// a screen at all, so that it can still be grabbed and moved; otherwise onto the nearest screen,
// as far as it fits, its size unchanged. A monitor since unplugged or a changed scale factor can
// leave a stored position off every screen. Gives the title bar's new top left corner.
QPoint placeTitleBarOnScreens(const QRect& titleBar, const QList<QRect>& screens);

} // namespace tw
