#pragma once

class QString;
class QWidget;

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
