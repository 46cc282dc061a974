#pragma once
#include <QByteArray>
#include <QMargins>
#include <optional>

class QWidget;

// The few X11 window properties that Qt's xcb plugin does not manage and the
// desktop around the program reads. Every call does nothing (or gives
// nothing) when the program does not run on X11 or the window has no native
// window yet.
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
// _NET_FRAME_EXTENTS as the window manager last reported it.
std::optional<QMargins> frameExtents(QWidget *window);
// Mapped on the screen: a window manager maps a window once it has framed
// and placed it.
bool isViewable(QWidget *window);
}
