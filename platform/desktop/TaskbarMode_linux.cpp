/*
 * Keeps the icon text of one attached window in step with the mode: the window's own title while
 * on, the application title while off. An event filter follows title changes.
 */
#include "TaskbarMode.h"
#include "Program.h"
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
class TaskbarEntry : public QObject
{
public:
    QPointer<QWidget> window;
    bool on = false;

    void refresh()
    {
        if (window)
            window->setWindowIconText(on ? window->windowTitle() : applicationTitle());
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // While off, the text doesn't depend on the window title, so a change needs no refresh.
        if (watched == window && event->type() == QEvent::WindowTitleChange && on)
            refresh();
        return false;
    }
};
TaskbarEntry *entry = nullptr;
}

void TaskbarMode::attach(QWidget *mainWindow)
{
    // Deleting the former entry also takes its event filter off the earlier window.
    detach();
    entry = new TaskbarEntry;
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
    return entry && entry->window ? entry->window->windowIconText() : QString();
}
