#pragma once
#include <QString>

class QLabel;
class QWidget;

// A label's caption, as plain text. A label marked "autoSize" in its design
// grows or shrinks to its text, like the labels of the original windows.
void setCaption(QLabel *label, const QString &text);
void autoSizeLabels(QWidget *form);

