// Windows: a window that Windows does not let come to the front flashes its
// taskbar button, until the window comes to the front (FLASHW_TIMERNOFG),
// not a fixed number of times: the user may be away from the screen.
#include "Attention.h"
#include "DesktopLog.h"
#include <QApplication>
#include <QWidget>
#include <qt_windows.h>

namespace {
void flash(QWidget *window, DWORD flags)
{
    FLASHWINFO info{};
    info.cbSize = sizeof(info);
    info.hwnd = reinterpret_cast<HWND>(window->winId());
    info.dwFlags = flags;
    FlashWindowEx(&info);
}

struct Flashing
{
    ~Flashing()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->internalWinId())
                flash(w, FLASHW_STOP);
        }
    }
};

class FlashAttention : public Attention
{
public:
    std::shared_ptr<void> request(QWidget *window) override
    {
        if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
            qCDebug(lcDesktop) << "The program is active: its taskbar button does not flash";
        } else {
            qCDebug(lcDesktop) << "Flashing the taskbar button until the program comes to the front";
            flash(window, FLASHW_TRAY | FLASHW_TIMERNOFG);
        }
        return std::make_shared<Flashing>();
    }
};
}

std::shared_ptr<Attention> systemAttention()
{
    return std::make_shared<FlashAttention>();
}
