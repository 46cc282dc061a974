#include "TaskbarMode.h"
#include <QEvent>
#include <QPointer>
#include <QWidget>

// The mode and the window it is about; the platform's file shows it.
class TaskbarMode::Watch : public QObject
{
public:
    QPointer<QWidget> window;
    bool on = false;

    void refresh()
    {
        if (window)
            show(window, on);
    }
    // Again when the window's title changes, and when it gets a new native
    // window (a change of frame makes one).
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window
            && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Show
                || event->type() == QEvent::WinIdChange))
            refresh();
        return false;
    }
};

TaskbarMode::Watch *TaskbarMode::watch = nullptr;

void TaskbarMode::attach(QWidget *mainWindow)
{
    detach();
    watch = new Watch;
    watch->window = mainWindow;
    mainWindow->installEventFilter(watch);
    watch->refresh();
}

void TaskbarMode::detach()
{
    delete watch;
    watch = nullptr;
}

bool TaskbarMode::isOn()
{
    return watch && watch->on;
}

void TaskbarMode::setOn(bool on)
{
    if (!watch)
        return;
    watch->on = on;
    watch->refresh();
}

QString TaskbarMode::buttonText()
{
    return watch && watch->window ? shown(watch->window, watch->on) : QString();
}
