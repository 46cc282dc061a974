#pragma once
#include <QString>

class QWidget;

// The taskbar button. Off (the start state): the button belongs to the program
// and shows the application title. On: the main window has a button of its own
// showing its own title. On X11 the button's text is the window's icon name
// (_NET_WM_ICON_NAME), so that is what the two modes set; on Windows, where a
// button always shows its window's title, the button's tooltip.
class TaskbarMode
{
public:
    static void attach(QWidget *mainWindow); // mode off
    static void detach();
    static bool isOn();
    static void setOn(bool on);
    // The name the button shows now: the application title (off), the main
    // window's title (on).
    static QString buttonText();

private:
    class Watch;
    static Watch *watch;
    // The platform's own: shows the mode on the window's button, and says
    // what the button shows.
    static void show(QWidget *window, bool on);
    static QString shown(QWidget *window, bool on);
};
