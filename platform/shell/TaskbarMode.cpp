#include "TaskbarMode.h"
#include <QEvent>
#include <QPointer>
#include <QWidget>

// The mode and the window it is about; the platform's file shows it.
class TaskbarMode::Entry : public QObject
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

TaskbarMode::Entry *TaskbarMode::entry = nullptr;

void TaskbarMode::attach(QWidget *mainWindow)
{
    detach();
    entry = new Entry;
    entry->window = mainWindow;
    mainWindow->installEventFilter(entry);
    entry->refresh();
}

void TaskbarMode::detach()
{
    delete entry;
    entry = nullptr;
}

bool TaskbarMode::isOn()
{
    return entry && entry->on;
}

void TaskbarMode::setOn(bool on)
{
    if (!entry)
        return;
    entry->on = on;
    entry->refresh();
}

QString TaskbarMode::entryText()
{
    return entry && entry->window ? shown(entry->window, entry->on) : QString();
}
