// On Windows a taskbar button shows its window's title; what the two modes
// tell apart is the button's tooltip: the application title while the button
// is the application's, the window's own title when it has its own.
#include "TaskbarMode.h"
#include "DesktopLog.h"
#include "Program.h"
#include "TaskbarButtons_win.h"
#include <QPointer>
#include <QWidget>
#include <utility>

namespace {
// What the button was told last. The tooltip does not follow the title (the
// button shows the title itself): only a new button or a new mode needs
// telling the taskbar.
struct Told
{
    QPointer<QWidget> window;
    WId button = 0;
    bool on = false;
    bool valid = false;
} told;
}

void TaskbarMode::show(QWidget *window, bool on)
{
    static bool listening = false;
    if (!std::exchange(listening, true)) {
        TaskbarButtons::onButtonCreated([](HWND) {
            told.valid = false; // a new button has no tooltip
            setOn(isOn());
        });
    }
    const auto button = reinterpret_cast<HWND>(window->internalWinId());
    if (!button || !TaskbarButtons::hasButton(button))
        return; // told when Windows has made the button
    if (told.valid && told.window == window && told.button == window->internalWinId() && told.on == on)
        return;
    ITaskbarList3 *list = TaskbarButtons::list();
    if (!list)
        return;
    told = {window, window->internalWinId(), on, true};
    const QString tip = applicationTitle();
    const HRESULT result = list->SetThumbnailTooltip(button, on ? nullptr : reinterpret_cast<LPCWSTR>(tip.utf16()));
    if (FAILED(result))
        qCDebug(lcDesktop) << "The taskbar refused the button's tooltip:" << Qt::hex << ulong(result);
}

QString TaskbarMode::shown(QWidget *window, bool on)
{
    return on ? window->windowTitle() : applicationTitle();
}
