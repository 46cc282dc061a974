// Windows draws the frame itself and says its size at once: Qt's own frame
// geometry is exact, and nothing has to be waited for.
#include "WindowGeometry.h"
#include <QWidget>
#include <QWindow>

std::optional<QMarginsF> WindowGeometry::frameMargins(QWidget *window)
{
    if (!window || !window->windowHandle())
        return std::nullopt;
    return QMarginsF(window->windowHandle()->frameMargins());
}

std::optional<QRectF> WindowGeometry::clientGeometry(QWidget *)
{
    return std::nullopt;
}

bool WindowGeometry::isViewable(QWidget *window)
{
    return window && window->isVisible();
}

bool WindowGeometry::framedLater()
{
    return false;
}
