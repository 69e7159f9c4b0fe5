#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace tw {

// Where a window whose title bar would lie at `titleBar` goes: where it is when the title bar meets
// a screen at all, so that it can still be grabbed and moved; otherwise onto the nearest screen,
// as far as it fits, its size unchanged. A monitor since unplugged or a changed scale factor can
// leave a stored position off every screen. Gives the title bar's new top left corner.
QPoint placeTitleBarOnScreens(const QRect& titleBar, const QList<QRect>& screens);

} // namespace tw

namespace tw {

// Where a window whose frame is `frame` goes so that it lies wholly inside the available area of
// a screen: that of the screen it overlaps most, or the nearest when it overlaps none; moved as
// little as it must be, and made smaller only where it is larger than the area.
QRect placeWhollyOnScreens(const QRect& frame, const QList<QRect>& areas);

// Where a window of this frame size first goes: beside the main window's frame `beside`, to its
// right where it fits inside `area`, else to its left, else as near as it can; wholly inside
// `area`, made smaller only where it is larger.
QRect placeBeside(const QRect& beside, const QSize& frame, const QRect& area);

// Moves a window so that its frame's top left corner is at `topLeft`, also when its native window
// was made before it was first shown (a box with it as its parent makes it): QWidget::move would
// then place the inside of the frame there, and the frame a title bar higher.
void moveFrameTo(QWidget& window, const QPoint& topLeft);

} // namespace tw
