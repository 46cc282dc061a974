// Windows: the program's taskbar group is its AppUserModelID; a portable
// copy's windows say how a pinned button starts that copy.
#include "DesktopEntry.h"
#include "AppFilter.h"
#include "DesktopId.h"
#include "DesktopLog.h"
#include "WindowProperties_win.h"
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <qt_windows.h>
#include <shobjidl.h>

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
    if (!portableProgram.isEmpty())
        installAppFilterOnce<RelaunchProperties>([&] { return new RelaunchProperties(id, portableProgram); });
}
