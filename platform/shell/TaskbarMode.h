#pragma once
#include <QString>

class QWidget;

// The taskbar entry. Off (the start state): the entry belongs to the program
// and shows the application title. On: the main window has an entry of its own
// showing its own title. On X11 the entry's text is the window's icon name
// (_NET_WM_ICON_NAME), so that is what the two modes set; on Windows, where a
// button always shows its window's title, the button's tooltip.
class TaskbarMode
{
public:
    static void attach(QWidget *mainWindow); // mode off
    static void detach();
    static bool isOn();
    static void setOn(bool on);
    // The name the entry shows now: the application title (off), the main
    // window's title (on).
    static QString entryText();

private:
    class Entry;
    static Entry *entry;
    // The platform's own: shows the mode on the window's entry, and says
    // what the entry shows.
    static void show(QWidget *window, bool on);
    static QString shown(QWidget *window, bool on);
};
