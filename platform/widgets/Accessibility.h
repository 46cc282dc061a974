#pragma once
#include <QAccessible>
#include <functional>

class QObject;
class QWidget;

// What the program tells screen readers beyond what Qt's widgets say. Call
// once, before the first window is made.
// - The program's own line edits (the classes derived from QLineEdit) report
//   their text as one run of attributes: Qt 6.4 reports an empty run, and a
//   screen reader that reads a field up to the end of the run reads "1" for "19".
// - A field that gets the focus is announced before what its focus-in did to
//   its cursor or selection: a screen reader that hears of the cursor first
//   takes the focus for old news and says nothing.
void installAccessibility();

// The object's changes go to screen readers only when `letThrough` says so at
// the moment of the change; what a screen reader reads when it asks (focus,
// "where am I") is always the object's state then. For a count, whose text and
// value change each second.
void limitAccessibleChanges(QObject *object, std::function<bool()> letThrough);

// The role screen readers are given for a window, in place of a plain window:
// an alert (read out with its description when it opens) or a dialog.
void setAccessibleRole(QWidget *window, QAccessible::Role role);
