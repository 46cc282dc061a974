// Windows: the program's taskbar group is its AppUserModelID, and a window
// that Windows does not let come to the front flashes its taskbar button.
#include "Desktop.h"
#include "DesktopLog.h"
#include "PropertyStore_win.h"
#include <QDir>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <qt_windows.h>
#include <dwmapi.h>
#include <shobjidl.h>

void prepareWindowSystem() {}

namespace {
// On each of a portable copy's windows while it exists: the copy's own id
// and the command a pinned button starts this very copy with.
class RelaunchProperties : public QObject
{
public:
    RelaunchProperties(const QString &appId, const QString &program) : m_appId(appId), m_program(program) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::PlatformSurface || !watched->isWindowType())
            return false;
        auto *window = static_cast<QWindow *>(watched);
        const Qt::WindowType kind = window->type();
        if (!window->isTopLevel() || (kind != Qt::Window && kind != Qt::Dialog))
            return false;
        const HWND handle = reinterpret_cast<HWND>(window->winId());
        if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
            const QString program = QDir::toNativeSeparators(m_program);
            WindowProperties::setRelaunch(handle, m_appId, u'"' + program + u'"', QStringLiteral("Quarzel"),
                                          program + QStringLiteral(",0"));
        } else {
            WindowProperties::clear(handle);
        }
        return false;
    }

private:
    QString m_appId;
    QString m_program;
};
}

void declareDesktopEntry(const QString &portableProgram)
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryName));
    // Before any window exists: the taskbar groups the program's windows,
    // and shortcuts carrying the same ID, under this one ID.
    const QString id = desktopIdFor(portableProgram);
    const HRESULT result = SetCurrentProcessExplicitAppUserModelID(reinterpret_cast<PCWSTR>(id.utf16()));
    if (FAILED(result))
        qCWarning(lcDesktop) << "Cannot set the program's AppUserModelID:" << Qt::hex << ulong(result);
    // No installer made a shortcut for a portable copy: what a pin needs
    // comes from its windows.
    static QPointer<RelaunchProperties> relaunch;
    if (!portableProgram.isEmpty() && !relaunch) {
        relaunch = new RelaunchProperties(id, portableProgram);
        relaunch->setParent(qApp);
        qApp->installEventFilter(relaunch);
    }
}

void useActivationToken(const QString &) {}

namespace {
void flash(QWidget *window, DWORD flags)
{
    FLASHWINFO info{};
    info.cbSize = sizeof(info);
    info.hwnd = reinterpret_cast<HWND>(window->winId());
    info.dwFlags = flags;
    FlashWindowEx(&info);
}
}

AttentionRequest::AttentionRequest(QWidget *window)
{
    // Until the window comes to the front (FLASHW_TIMERNOFG), not a fixed
    // number of times: the user may be away from the screen.
    if (!window)
        return;
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        qCDebug(lcDesktop) << "The program is active: its taskbar button does not flash";
        return;
    }
    qCDebug(lcDesktop) << "Flashing the taskbar button until the program comes to the front";
    flash(window, FLASHW_TRAY | FLASHW_TIMERNOFG);
}

AttentionRequest::~AttentionRequest()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->internalWinId())
            flash(w, FLASHW_STOP);
    }
}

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
    static QPointer<DarkFrames> frames;
    // High contrast: the frames in the colours the user chose.
    if (frames || systemHighContrast())
        return;
    frames = new DarkFrames;
    frames->setParent(qApp);
    qApp->installEventFilter(frames);
}
