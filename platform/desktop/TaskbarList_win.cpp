/*
 * Makes the shell's taskbar object on the first call and hands the same pointer to later callers.
 */
#include "TaskbarList_win.h"
#include "DesktopLog.h"

ITaskbarList3 *taskbarList()
{
    // A failure is kept too: the static then stays null, so creation isn't tried again.
    static ITaskbarList3 *list = [] {
        ITaskbarList3 *made = nullptr;
        // COM is set up on the GUI thread by Qt's Windows platform.
        HRESULT result = CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                          reinterpret_cast<void **>(&made));
        if (SUCCEEDED(result))
            result = made->HrInit();
        if (FAILED(result)) {
            qCWarning(lcDesktop) << "Cannot reach the taskbar (ITaskbarList3):" << Qt::hex << ulong(result);
            // Set here when creation worked but HrInit failed.
            if (made)
                made->Release();
            made = nullptr;
        }
        return made;
    }();
    return list;
}
