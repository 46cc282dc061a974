#include "TaskbarButtons_win.h"
#include "DesktopLog.h"
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QList>
#include <QSet>

namespace {
struct Taskbar
{
    ITaskbarList3 *list = nullptr;
    bool made = false; // since the last new button
    QSet<HWND> buttons;
    QList<std::function<void(HWND)>> listeners;
    std::function<ITaskbarList3 *()> factory;
};

Taskbar &taskbar()
{
    static Taskbar state;
    return state;
}

ITaskbarList3 *makeList()
{
    if (taskbar().factory)
        return taskbar().factory();
    ITaskbarList3 *made = nullptr;
    // COM is set up on the GUI thread by Qt's Windows platform.
    HRESULT result = CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                      reinterpret_cast<void **>(&made));
    if (SUCCEEDED(result))
        result = made->HrInit();
    if (FAILED(result)) {
        qCWarning(lcDesktop) << "Cannot reach the taskbar (ITaskbarList3):" << Qt::hex << ulong(result);
        if (made)
            made->Release();
        made = nullptr;
    }
    return made;
}

class ButtonFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "windows_generic_MSG")
            return false;
        static const UINT buttonCreated = RegisterWindowMessageW(L"TaskbarButtonCreated");
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_NCDESTROY) { // the handle may be another window's next
            taskbar().buttons.remove(msg->hwnd);
            return false;
        }
        if (buttonCreated == 0 || msg->message != buttonCreated)
            return false;
        Taskbar &state = taskbar();
        state.buttons.insert(msg->hwnd);
        // After a restart of Explorer the old object reaches no taskbar.
        if (state.list)
            state.list->Release();
        state.list = nullptr;
        state.made = false;
        qCDebug(lcDesktop) << "Windows made a taskbar button for" << msg->hwnd;
        for (const auto &listener : std::as_const(state.listeners))
            listener(msg->hwnd);
        return false;
    }
};
}

// Listens for new buttons from the first listener on.
static void watch()
{
    static ButtonFilter *filter = nullptr;
    if (filter)
        return;
    filter = new ButtonFilter;
    QCoreApplication::instance()->installNativeEventFilter(filter);
    // Explorer runs without elevation: an elevated program hears its message
    // only when it lets it through.
    ChangeWindowMessageFilter(RegisterWindowMessageW(L"TaskbarButtonCreated"), MSGFLT_ADD);
}

ITaskbarList3 *TaskbarButtons::list()
{
    Taskbar &state = taskbar();
    if (!state.made) {
        state.made = true;
        state.list = makeList();
    }
    return state.list;
}

bool TaskbarButtons::hasButton(HWND window)
{
    return taskbar().buttons.contains(window);
}

void TaskbarButtons::onButtonCreated(std::function<void(HWND)> listener)
{
    watch();
    taskbar().listeners.append(std::move(listener));
}

void TaskbarButtons::useTaskbarList(std::function<ITaskbarList3 *()> factory)
{
    Taskbar &state = taskbar();
    if (state.list)
        state.list->Release();
    state.list = nullptr;
    state.made = false;
    state.factory = std::move(factory);
}
