#pragma once

#include "WindowPlacement.h"

#include <QMargins>
#include <QRect>

class QWidget;

namespace qrl {

// Room for a title bar and the borders, where a window's frame is not known yet (before it is
// first shown).
inline constexpr QMargins kFrameRoomEstimate(8, 40, 8, 8);

// Takes a window's placement: the normal geometry, and the show command normal or maximised.
// A minimised window is stored as normal, or as maximised when it was maximised before.
WindowPlacement captureWindowPlacement(const QWidget* window);

// Applies a stored placement to a window that is not shown yet. Show commands other than
// maximised restore a normal window. The rectangle, stored perhaps at another scale or on another
// screen, is fitted with its frame into the available area of the screen it lies on most (the
// primary screen when it lies on none): moved, and shrunk where it is larger.
void applyWindowPlacement(QWidget* window, const WindowPlacement& placement);

// The room a window's frame takes around its client area: the frame's own margins once the window
// system has given it one, none for a frameless window, kFrameRoomEstimate before that.
QMargins frameRoom(const QWidget* window);

// A client rectangle whose frame (`client` plus `frame`) lies in `area`: moved as little as it
// takes, and shrunk to the area where it is larger.
QRect fitIntoArea(const QRect& client, const QMargins& frame, const QRect& area);

} // namespace qrl
