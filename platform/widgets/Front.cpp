#include "Front.h"
#include "AppFilter.h"
#include "WindowSystem.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> lastActive;
QPointer<QWidget> theMainWindow;

// Remembers the most recently active window without asking the window system.
class ActivationTracker : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow())
                lastActive = w;
        }
        return false;
    }
};
}

void setMainWindow(QWidget *window)
{
    theMainWindow = window;
}

QWidget *mainWindow()
{
    return theMainWindow;
}

void activateMainWindow(const QString &activationToken)
{
    if (!theMainWindow || !theMainWindow->isVisible())
        return;
    if (!activationToken.isEmpty())
        useActivationToken(activationToken);
    if (theMainWindow->isMinimized())
        theMainWindow->showNormal();
    showInFront(theMainWindow);
}

void showInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void trackActiveWindows()
{
    installAppFilterOnce<ActivationTracker>([] { return new ActivationTracker; });
}

void bringToFront()
{
    QWidget *target = QApplication::activeWindow();
    if (!target)
        target = lastActive;
    if (!target || !target->isVisible() || !target->isEnabled()) {
        target = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isEnabled() && !w->isMinimized()) {
                target = w;
                break;
            }
        }
    }
    if (!target || target->isMinimized())
        return;
    target->raise();
    target->activateWindow();
}
