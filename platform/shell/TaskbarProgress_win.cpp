// On Windows the progress is on the window's taskbar button (ITaskbarList3): the
// part done as a green bar while counting, a red full bar at the alarm.
#include "TaskbarProgress.h"
#include "DesktopLog.h"
#include "TaskbarButtons_win.h"
#include <utility>

namespace {
void report(const char *call, HRESULT result)
{
    // At every step of the count: debug, not warning.
    if (FAILED(result))
        qCDebug(lcDesktop) << "The taskbar refused" << call << Qt::hex << ulong(result);
}
}

void TaskbarProgress::setWindow(QWidget *window)
{
    m_window = window;
    static bool listening = false;
    if (std::exchange(listening, true))
        return;
    // A new button knows nothing: it is told everything the icon shows.
    TaskbarButtons::onButtonCreated([this](HWND button) {
        if (m_window && reinterpret_cast<HWND>(m_window->internalWinId()) == button)
            resend();
    });
}

void TaskbarProgress::deliver()
{
    if (!m_window || !m_window->internalWinId())
        return; // no button yet
    const auto button = reinterpret_cast<HWND>(m_window->internalWinId());
    if (!TaskbarButtons::hasButton(button))
        return; // told when Windows has made it
    ITaskbarList3 *list = TaskbarButtons::list();
    if (!list)
        return;
    constexpr ULONGLONG total = 1000;
    if (m_urgent) {
        report("the error state", list->SetProgressState(button, TBPF_ERROR));
        report("the progress", list->SetProgressValue(button, total, total));
    } else if (m_progressVisible) {
        const auto done = ULONGLONG(m_progress * total + 0.5);
        report("the normal state", list->SetProgressState(button, TBPF_NORMAL));
        report("the progress", list->SetProgressValue(button, done, total));
    } else {
        report("clearing the progress", list->SetProgressState(button, TBPF_NOPROGRESS));
    }
}
