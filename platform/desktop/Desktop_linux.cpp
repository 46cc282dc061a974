#include "Desktop.h"
#include "X11Window.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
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

void prepareWindowSystem()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
}

// Linux has no portable copies: the launcher runs every copy as installed.
void declareDesktopEntry(const QString &)
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryName));
    static QPointer<EntryNamer> namer;
    if (!namer && X11Window::isX11()) {
        namer = new EntryNamer;
        namer->setParent(qApp);
        qApp->installEventFilter(namer);
    }
}

void useActivationToken(const QString &token)
{
    // Qt's Wayland plugin activates with a token it finds here.
    if (QGuiApplication::platformName() == u"wayland")
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

// Ends the X11 urgency once the window manager has made the program active.
class AttentionRequest::Watch : public QTimer
{
public:
    explicit Watch(QWidget *window) : m_window(window)
    {
        setInterval(250);
        connect(this, &QTimer::timeout, this, [this] {
            if (m_window && X11Window::programIsActive()) {
                X11Window::setUrgent(m_window, false);
                stop();
            }
        });
        start();
    }

private:
    QPointer<QWidget> m_window;
};

AttentionRequest::AttentionRequest(QWidget *window)
{
    if (!window)
        return;
    if (X11Window::isX11()) {
        if (X11Window::programIsActive())
            return;
        X11Window::setUrgent(window, true);
        m_watch = new Watch(window);
    } else if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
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

bool systemHighContrast()
{
    return false; // the desktop's theme reaches Qt through its own platform theme
}

void drawFramesDark() {}

void whenHighContrastChanges(QObject *, std::function<void()>) {}
