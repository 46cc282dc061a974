#include "Desktop.h"
#include "X11Window.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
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

void declareDesktopEntry()
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryName));
    static QPointer<EntryNamer> namer;
    if (!namer && X11Window::isX11()) {
        namer = new EntryNamer;
        namer->setParent(qApp);
        qApp->installEventFilter(namer);
    }
}

// Ends the X11 urgency once the program is active.
class AttentionRequest::Watch : public QObject
{
public:
    QPointer<QWidget> window;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationStateChange
            && QGuiApplication::applicationState() == Qt::ApplicationActive && window)
            X11Window::setUrgent(window, false);
        return false;
    }
};

AttentionRequest::AttentionRequest(QWidget *window)
{
    if (!window || QGuiApplication::applicationState() == Qt::ApplicationActive)
        return;
    if (X11Window::isX11()) {
        m_watch = new Watch;
        m_watch->window = window;
        qApp->installEventFilter(m_watch);
        X11Window::setUrgent(window, true);
    } else {
        QApplication::alert(window, 0);
    }
}

AttentionRequest::~AttentionRequest()
{
    delete m_watch;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        X11Window::setUrgent(w, false);
        if (w->isVisible())
            X11Window::clearDemandsAttention(w);
    }
}
