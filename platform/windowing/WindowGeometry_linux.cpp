// On X11 the window manager owns the frame: its extents and the client
// area's place are read from the X server, not from Qt's rounded idea of them.
#include "WindowGeometry.h"
#include "X11Window.h"

std::optional<QMarginsF> WindowGeometry::frameMargins(QWidget *window)
{
    return X11Window::frameExtents(window);
}

std::optional<QRectF> WindowGeometry::clientGeometry(QWidget *window)
{
    return X11Window::clientGeometry(window);
}

bool WindowGeometry::isViewable(QWidget *window)
{
    return X11Window::isViewable(window);
}

bool WindowGeometry::framedLater()
{
    return X11Window::isX11();
}
