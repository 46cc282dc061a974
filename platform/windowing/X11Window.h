#pragma once
#include <QByteArray>
#include <QMargins>
#include <QMarginsF>
#include <QRectF>
#include <optional>

class QWidget;

// The few X11 window properties that Qt's xcb plugin does not manage and the
// desktop around the program reads. Every call does nothing (or gives
// nothing) when the program does not run on X11 or the window has no native
// window yet. Positions and sizes are in Qt's scaled pixels, as the window's
// own geometry is; the X server's screen pixels stay inside.
namespace X11Window {
bool isX11();
// A UTF8_STRING property on the window.
void setText(QWidget *window, const char *property, const QByteArray &value);
// The urgency hint of WM_HINTS: taskbars flash the window's entry.
void setUrgent(QWidget *window, bool urgent);
// Asks the window manager to drop _NET_WM_STATE_DEMANDS_ATTENTION, which
// some set by themselves when they refuse to activate a window.
void clearDemandsAttention(QWidget *window);
// Whether the window manager's active window (_NET_ACTIVE_WINDOW) is one of
// the program's. Qt's own idea of it can lag behind on some window managers.
bool programIsActive();
// _NET_FRAME_EXTENTS as the window manager last reported it. Not rounded: a
// frame of an odd number of screen pixels is a half pixel at scale 2, and
// rounding each side before adding it to a window's geometry would count
// the half twice.
std::optional<QMarginsF> frameExtents(QWidget *window);
// Where the window's client area is on the screen, as the X server has it,
// not rounded: a window manager may place a window at a position that is
// no whole number of Qt's pixels on a scaled screen.
std::optional<QRectF> clientGeometry(QWidget *window);
// Screen pixels in Qt's scaled pixels, for a window of that device pixel ratio.
QMarginsF toQtPixels(const QMargins &screen, qreal devicePixelRatio);
// Mapped on the screen: a window manager maps a window once it has framed
// and placed it.
bool isViewable(QWidget *window);
}
