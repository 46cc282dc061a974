// On Windows the entry is the window's taskbar button (ITaskbarList3): the
// part done as a green bar while counting, a red full bar at the alarm.
#include "LauncherEntry.h"
#include "BootClock.h"
#include "DesktopLog.h"
#include "TaskbarList_win.h"

namespace {
void report(const char *call, HRESULT result)
{
    // At every step of the count: debug, not warning.
    if (FAILED(result))
        qCDebug(lcDesktop) << "The taskbar refused" << call << Qt::hex << ulong(result);
}
}

void LauncherEntry::send()
{
    m_sentAt = bootClockMs();
    m_sentProgress = m_progress;
    emit Update(appUri(), Query());
    if (!m_window || !m_window->internalWinId())
        return; // no button yet
    ITaskbarList3 *list = taskbarList();
    if (!list)
        return;
    const auto button = reinterpret_cast<HWND>(m_window->internalWinId());
    constexpr ULONGLONG total = 1000;
    if (m_urgent) {
        report("the error state", list->SetProgressState(button, TBPF_ERROR));
        report("the progress", list->SetProgressValue(button, total, total));
        qCDebug(lcDesktop) << "Taskbar button: error state";
    } else if (m_progressVisible) {
        const auto done = ULONGLONG(m_progress * total + 0.5);
        report("the normal state", list->SetProgressState(button, TBPF_NORMAL));
        report("the progress", list->SetProgressValue(button, done, total));
        qCDebug(lcDesktop) << "Taskbar button: progress" << done << "of" << total;
    } else {
        report("clearing the progress", list->SetProgressState(button, TBPF_NOPROGRESS));
        qCDebug(lcDesktop) << "Taskbar button: no progress";
    }
}
