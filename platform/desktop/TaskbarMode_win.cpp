// On Windows a taskbar button shows its window's title; what the two modes
// tell apart is the button's tooltip: the application title while the entry
// is the application's, the window's own title when it has its own.
#include "TaskbarMode.h"
#include "DesktopLog.h"
#include "Program.h"
#include "TaskbarList_win.h"
#include <QPointer>
#include <QWidget>

void TaskbarMode::show(QWidget *window, bool on)
{
    if (!window->internalWinId())
        return; // set again when the window gets its button
    // The tooltip does not follow the title (the button shows the title
    // itself): only a new button or a new mode needs telling the taskbar.
    static QPointer<QWidget> toldWindow;
    static WId toldButton = 0;
    static bool toldOn = false;
    if (toldWindow == window && toldButton == window->internalWinId() && toldOn == on)
        return;
    toldWindow = window;
    toldButton = window->internalWinId();
    toldOn = on;
    ITaskbarList3 *list = taskbarList();
    if (!list)
        return;
    const QString tip = applicationTitle();
    const HRESULT result = list->SetThumbnailTooltip(reinterpret_cast<HWND>(window->internalWinId()),
                                                     on ? nullptr : reinterpret_cast<LPCWSTR>(tip.utf16()));
    if (FAILED(result))
        qCDebug(lcDesktop) << "The taskbar refused the button's tooltip:" << Qt::hex << ulong(result);
}

QString TaskbarMode::shown(QWidget *window, bool on)
{
    return on ? window->windowTitle() : applicationTitle();
}
