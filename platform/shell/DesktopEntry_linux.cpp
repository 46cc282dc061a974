#include "DesktopEntry.h"
#include "AppFilter.h"
#include "DesktopId.h"
#include "X11Window.h"
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
// Names the entry on each window as it is shown: its native window exists by
// then (also after a change of frame made a new one) and is not yet mapped.
class EntryNamer : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow()) {
                X11Window::setText(w, "_GTK_APPLICATION_ID", DesktopEntryName);
                X11Window::setText(w, "_KDE_NET_WM_DESKTOP_FILE", DesktopEntryName);
            }
        }
        return false;
    }
};
}

// Linux has no portable copies: the launcher runs every copy as installed.
void declareDesktopEntry(const QString &)
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryName));
    if (X11Window::isX11())
        installAppFilterOnce<EntryNamer>([] { return new EntryNamer; });
}
