#include "WindowPlacementAdapter.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace qrl {

WindowPlacement captureWindowPlacement(const QWidget* window)
{
    WindowPlacement p;
    const QRect normal =
        window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
    const QRect r = normal.isValid() ? normal : window->geometry();
    p.left = r.x();
    p.top = r.y();
    p.right = r.x() + r.width();
    p.bottom = r.y() + r.height();
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMaximized) {
        p.showCommand = WindowPlacement::kShowMaximized;
        if (state & Qt::WindowMinimized)
            p.flags |= WindowPlacement::kRestoreToMaximized;
    }
    return p;
}

namespace {

// The frame's margins as the window system gave them; none for a frameless window; nothing while
// the window system has not framed the window yet.
std::optional<QMargins> knownFrame(const QWidget* window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return QMargins();
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    return std::nullopt;
}

} // namespace

QMargins frameRoom(const QWidget* window)
{
    return knownFrame(window).value_or(kFrameRoomEstimate);
}

QRect fitIntoArea(const QRect& client, const QMargins& frame, const QRect& area)
{
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QRect outer = client.marginsAdded(frame);
    // Some client is left however small the area: a window of no size cannot be found again.
    outer.setSize(outer.size().boundedTo(area.size()).expandedTo(frameSize + QSize(1, 1)));
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return outer.marginsRemoved(frame);
}

void applyWindowPlacement(QWidget* window, const WindowPlacement& placement)
{
    const QRect r(placement.left, placement.top, placement.right - placement.left,
                  placement.bottom - placement.top);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const std::optional<QMargins> known = knownFrame(window);
    const QMargins frame = known.value_or(kFrameRoomEstimate);
    const QRect outer = r.marginsAdded(frame);
    const QScreen* home = QGuiApplication::primaryScreen();
    qint64 most = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect shared = s->availableGeometry().intersected(outer);
        const qint64 size = qint64(shared.width()) * shared.height();
        if (size > most) {
            most = size;
            home = s;
        }
    }
    // Before the window system has framed the window its frame is only estimated. A stored client
    // that lies inside the area had its frame on the screen when it was stored: fitting it again
    // with the estimate would move it at every start, and store a new placement at every end.
    if (home && (known || !home->availableGeometry().contains(r)))
        window->setGeometry(fitIntoArea(r, frame, home->availableGeometry()));
    else
        window->setGeometry(r);
    if (placement.showCommand == WindowPlacement::kShowMaximized)
        window->setWindowState(Qt::WindowMaximized);
    else
        window->setWindowState(Qt::WindowNoState);
}

} // namespace qrl
