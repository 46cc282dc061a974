#pragma once
#include <QString>

class QWidget;

// The title of the whole program: the executable's file name without its
// folder, cut before its first full stop, every character after the first in
// lower case ("ABC.Setup.exe" gives "Abc").
QString titleFromExecutable(const QString &executablePath);

// Fixed from the running executable the first time it is asked for.
QString applicationTitle();

// Before the application object: how Qt is to talk to the window system. On
// X11 windows this small repaint more cheaply without shared memory: no
// completion event wakes the program after each second's repaint (a fifth
// less CPU for a count; see bench/README.md).
void prepareWindowSystem();

// Qt's own texts (file chooser, context menus, standard buttons, the system's
// failure descriptions) in the system's language, from Qt's translations.
// The program's own texts come from its language files.
void loadQtTranslations();

// The main window: the one whose closing ends the program, and the one the
// alarm draws the user to.
void setMainWindow(QWidget *window);
QWidget *mainWindow();

// Brings the main window to the front on the user's request from outside the
// program (a click on its notification), with the activation token the
// desktop gave for it, if any.
void activateMainWindow(const QString &activationToken);

// Shows a window modelessly and brings it to the front.
void showInFront(QWidget *window);

// Starts remembering which of the program's windows was active last.
void trackActiveWindows();

// Makes the program's most recently active visible, enabled window the active
// window of the desktop. A minimised window stays minimised.
void bringToFront();

// The taskbar entry. Off (the start state): the entry belongs to the program
// and shows the application title. On: the main window has an entry of its own
// showing its own title. On X11 the entry's text is the window's icon name
// (_NET_WM_ICON_NAME), so that is what the two modes set.
class TaskbarMode
{
public:
    static void attach(QWidget *mainWindow); // mode off
    static void detach();
    static bool isOn();
    static void setOn(bool on);
};
