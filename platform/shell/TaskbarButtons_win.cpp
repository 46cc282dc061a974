#include "TaskbarButtons_win.h"
#include "DesktopLog.h"
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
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

bool runsElevated()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size)
                          && elevation.TokenIsElevated;
    CloseHandle(token);
    return elevated;
}

// Explorer runs without elevation: an elevated program hears its message
// only on the windows that let it through, each on its own (the
// process-wide filter is the deprecated way).
class ElevatedWindows : public QObject
{
public:
    static void letThrough(HWND window)
    {
        static const UINT buttonCreated = RegisterWindowMessageW(L"TaskbarButtonCreated");
        if (!ChangeWindowMessageFilterEx(window, buttonCreated, MSGFLT_ALLOW, nullptr))
            qCWarning(lcDesktop) << "An elevated window cannot hear of its taskbar button:"
                                 << qt_error_string(int(GetLastError()));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PlatformSurface && watched->isWindowType()
            && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated) {
            auto *window = static_cast<QWindow *>(watched);
            if (window->isTopLevel())
                letThrough(reinterpret_cast<HWND>(window->winId()));
        }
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
    if (!runsElevated())
        return;
    auto *elevated = new ElevatedWindows;
    elevated->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(elevated);
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle())
            ElevatedWindows::letThrough(reinterpret_cast<HWND>(window->winId()));
    }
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
