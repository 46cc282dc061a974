#pragma once
#include <QString>

class QLabel;
class QWidget;

// A label's caption, as plain text. A label marked "autoSize" in its design
// grows or shrinks to its text, like the labels of the original windows.
void setCaption(QLabel *label, const QString &text);
void autoSizeLabels(QWidget *form);

// Hint texts are kept with their control and never shown (no tooltips).
void setHint(QWidget *control, const QString &text);
QString hint(const QWidget *control);
