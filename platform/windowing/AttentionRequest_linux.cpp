#include "AttentionRequest.h"
#include "X11Window.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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
