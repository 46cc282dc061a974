// Linux: the urgency hint on X11; elsewhere (Wayland) Qt's alert.
#include "Attention.h"
#include "X11Window.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// Ends the urgency once the window manager has made the program active; when
// it goes, neither the hint nor the window manager's own demand for
// attention is left on any window.
class Urgency : public QTimer
{
public:
    explicit Urgency(QWidget *window) : m_window(window)
    {
        setInterval(250);
        connect(this, &QTimer::timeout, this, [this] {
            if (m_window && X11Window::programIsActive()) {
                X11Window::setUrgent(m_window, false);
                stop();
            }
        });
    }
    ~Urgency() override
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            X11Window::setUrgent(w, false);
            if (w->isVisible())
                X11Window::clearDemandsAttention(w);
        }
    }

private:
    QPointer<QWidget> m_window;
};

class X11UrgencyAttention : public Attention
{
public:
    std::shared_ptr<void> request(QWidget *window) override
    {
        auto urgency = std::make_shared<Urgency>(window);
        if (!X11Window::programIsActive()) {
            X11Window::setUrgent(window, true);
            urgency->start();
        }
        return urgency;
    }
};
}

std::shared_ptr<Attention> systemAttention()
{
    if (X11Window::isX11())
        return std::make_shared<X11UrgencyAttention>();
    return std::make_shared<QtAlertAttention>();
}
