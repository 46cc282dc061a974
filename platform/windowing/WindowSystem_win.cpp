#include "WindowSystem.h"
#include "AppFilter.h"
#include "DesktopLog.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <qt_windows.h>
#include <dwmapi.h>

void prepareWindowSystem() {}

void useActivationToken(const QString &) {}

bool systemHighContrast()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)
           && (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

namespace {
// DWMWA_USE_IMMERSIVE_DARK_MODE: 20 from Windows 10 20H1 on, 19 before it
// (builds 17763 to 18363); older Windows takes neither and keeps its frame.
constexpr DWORD DarkModeAttribute = 20;
constexpr DWORD DarkModeAttributeBefore20H1 = 19;

// Asks for the dark title bar on each window as Qt makes or remakes it, before it shows.
class DarkFrames : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->internalWinId())
                darken(reinterpret_cast<HWND>(widget->internalWinId()));
        }
        return false;
    }

    static void darken(HWND window)
    {
        const BOOL dark = TRUE;
        if (SUCCEEDED(DwmSetWindowAttribute(window, DarkModeAttribute, &dark, sizeof(dark))))
            return;
        const HRESULT result = DwmSetWindowAttribute(window, DarkModeAttributeBefore20H1, &dark, sizeof(dark));
        if (FAILED(result))
            qCDebug(lcDesktop) << "Windows draws no dark title bar here:" << Qt::hex << ulong(result);
    }
};
}

void drawFramesDark()
{
    // High contrast: the frames in the colours the user chose.
    if (!systemHighContrast())
        installAppFilterOnce<DarkFrames>([] { return new DarkFrames; });
}
