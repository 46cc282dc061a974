/*
 * Gives the program its title and Qt's translated texts, chooses which window comes to the front,
 * and words the taskbar entry. The main window and the last activated one are held in QPointers,
 * so a destroyed window reads as null. The filter set by trackActiveWindows() records activations,
 * and bringToFront() falls back on that record when no window of the program is active.
 */
#include "Application.h"
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QPointer>
#include <QWidget>

QString titleFromExecutable(const QString &executablePath)
{
    // baseName(): the file name without its folder, cut before its first full stop.
    QString name = QFileInfo(executablePath).baseName();
    // A name of one character, or none, stays as it is.
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString applicationTitle()
{
    // The first call must come after the application object is made, as applicationFilePath()
    // needs it.
    static const QString title = titleFromExecutable(QCoreApplication::applicationFilePath());
    return title;
}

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
        // False lets the event go on to its receiver; this filter only watches.
        return false;
    }
};
}

void prepareWindowSystem()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
}

void loadQtTranslations()
{
    // installTranslator() takes no ownership, so qApp as parent keeps the translator alive while
    // it is in use.
    auto *translator = new QTranslator(qApp);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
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
    // Qt's Wayland plugin activates with a token it finds here.
    if (!activationToken.isEmpty() && QGuiApplication::platformName() == u"wayland")
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    // Raising alone would leave a minimised window minimised.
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
    // Becomes null when qApp deletes its child, so a later application object would get a new
    // tracker.
    static QPointer<ActivationTracker> tracker;
    if (!tracker) {
        tracker = new ActivationTracker;
        tracker->setParent(qApp);
        qApp->installEventFilter(tracker);
    }
}

void bringToFront()
{
    QWidget *target = QApplication::activeWindow();
    if (!target)
        target = lastActive;
    // A minimised window still counts as visible to Qt, so it passes here and ends the call below
    // instead of giving way to another window.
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
        // Qt sends this event after the title has changed, so refresh() copies the new one.
        if (watched == window && event->type() == QEvent::WindowTitleChange && on)
            refresh();
        return false;
    }
};
TaskbarEntry *entry = nullptr;
}

void TaskbarMode::attach(QWidget *mainWindow)
{
    // Deleting the old entry also removes its event filter, so attaching twice leaves just one at
    // work.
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
