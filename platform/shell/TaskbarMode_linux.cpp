// On X11 the button's text is the window's icon name (_NET_WM_ICON_NAME).
#include "TaskbarMode.h"
#include "Program.h"
#include <QWidget>

void TaskbarMode::show(QWidget *window, bool on)
{
    window->setWindowIconText(on ? window->windowTitle() : applicationTitle());
}

QString TaskbarMode::shown(QWidget *window, bool)
{
    return window->windowIconText();
}
