// On Windows a taskbar button shows its window's title; what the two modes
// tell apart is the button's tooltip: the application title while the entry
// is the application's, the window's own title when it has its own.
#include "TaskbarMode.h"
#include "DesktopLog.h"
#include "Program.h"
#include "TaskbarList_win.h"
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
class TaskbarEntry : public QObject
{
public:
    QPointer<QWidget> window;
    bool on = false;

    void refresh()
    {
        if (!window || !window->internalWinId())
            return; // set when the window gets its button
        ITaskbarList3 *list = taskbarList();
        if (!list)
            return;
        const QString tip = on ? QString() : applicationTitle();
        const HRESULT result = list->SetThumbnailTooltip(
            reinterpret_cast<HWND>(window->internalWinId()),
            on ? nullptr : reinterpret_cast<LPCWSTR>(tip.utf16()));
        if (FAILED(result))
            qCDebug(lcDesktop) << "The taskbar refused the button's tooltip:" << Qt::hex << ulong(result);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
            refresh();
        return false;
    }
};
TaskbarEntry *entry = nullptr;
}

void TaskbarMode::attach(QWidget *mainWindow)
{
    detach();
    entry = new TaskbarEntry;
    entry->window = mainWindow;
    mainWindow->installEventFilter(entry);
    entry->refresh();
}

void TaskbarMode::detach()
{
    delete entry;
    entry = nullptr;
}

bool TaskbarMode::isOn()
{
    return entry && entry->on;
}

void TaskbarMode::setOn(bool on)
{
    if (!entry)
        return;
    entry->on = on;
    entry->refresh();
}

QString TaskbarMode::entryText()
{
    if (!entry || !entry->window)
        return {};
    return entry->on ? entry->window->windowTitle() : applicationTitle();
}
