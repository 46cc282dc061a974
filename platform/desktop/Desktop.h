#pragma once

#include <QString>
#include <functional>
class QObject;
class QWidget;

// The name of the installed desktop entry (the AppUserModelID on Windows), from
// the build. Taskbars, notifications and the window system's activation
// relate the program's windows to the entry by it.
inline constexpr char DesktopEntryName[] = QUARZEL_APP_ID;

// Before the application object: how Qt is to talk to the window system. On
// X11 windows this small repaint more cheaply without shared memory: no
// completion event wakes the program after each second's repaint (a fifth
// less CPU for a count; see bench/README.md).
void prepareWindowSystem();

// The id the desktop knows this copy of the program by. An installed program
// is the desktop entry; a portable copy (on Windows, a copy that no
// installer registered, as the zip's) at `portableProgram` is a program of
// its own, named after the place it runs from, so that its taskbar button
// and its pins are not the installed program's. An empty `portableProgram`:
// the installed program.
QString desktopIdFor(const QString &portableProgram);

// Declares the entry (on Wayland it becomes the app_id) and, on X11, where
// Qt names it nowhere, writes it on every window before the window is mapped.
// On Windows, before any window: the program's AppUserModelID,
// desktopIdFor(portableProgram); a portable copy's windows also carry the
// command and the name a button pinned from them starts it again with.
void declareDesktopEntry(const QString &portableProgram = QString());

// The token a desktop gave for bringing the program to the front (a click on
// its notification), made ready for the next activation; where the window
// system has no such tokens, nothing.
void useActivationToken(const QString &token);

// While it lives, the desktop is asked to draw the user to `window` if the
// program is not the active one: the urgency hint on X11, Qt's alert
// elsewhere. The request ends when the program becomes active, and when the
// object goes, nothing of it (nor what a window manager added by itself) is
// left on any of the program's windows.
class AttentionRequest
{
public:
    explicit AttentionRequest(QWidget *window);
    ~AttentionRequest();
    AttentionRequest(const AttentionRequest &) = delete;
    AttentionRequest &operator=(const AttentionRequest &) = delete;

private:
    class Watch;
    Watch *m_watch = nullptr;
};

// Whether the user asked the system for its high-contrast colours; a program
// then draws with the system's colours, not its own.
bool systemHighContrast();

// Every window of the program, from now on, has its frame drawn dark like
// its contents where the window system lets a program ask (Windows 10 and
// 11 draw the title bar), kept so when the system changes its own colours,
// and the system's frames while high contrast is on; elsewhere the window
// manager draws frames its own way.
void drawFramesDark();

// Calls `changed`, while `context` lives, each time the user may have turned
// the system's high contrast on or off (Windows tells every window;
// elsewhere nothing calls it). Called once the window system's own handling
// of the change is done.
void whenHighContrastChanges(QObject *context, std::function<void()> changed);
