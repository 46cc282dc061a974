#pragma once
#include <QMarginsF>
#include <QRect>
#include <QRectF>
#include <optional>

class QWidget;

// Where a window and its frame stand on the screen, as the window system has
// them, for keeping a window's outer rectangle when its frame changes.
// Positions and sizes are in Qt's scaled pixels, as the window's own geometry.
namespace WindowGeometry {
// The frame around the client area, not rounded: a frame of an odd number of
// screen pixels is a half pixel at scale 2. Nothing when it is not known.
std::optional<QMarginsF> frameMargins(QWidget *window);
// The client area on the screen, not rounded; nothing when only Qt's own
// geometry is known.
std::optional<QRectF> clientGeometry(QWidget *window);
// Framed and placed on the screen.
bool isViewable(QWidget *window);
// Whether a new frame is known only some time after the window is shown
// again (X11, where the window manager frames it in its own time).
bool framedLater();
// The geometry in whole Qt pixels that comes closest, once Qt has scaled it
// to screen pixels (each of position and size rounded), to `exact`. At 1.5 a
// whole Qt pixel is one and a half screen pixels: of two roundings, the one
// that lands nearer on the screen.
QRect nearestQtRect(const QRectF &exact, qreal devicePixelRatio);
}
