#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QRect;
class QWidget;

// A label's caption, as plain text. A label marked "autoSize" in its design
// grows or shrinks to its text, like the labels of the original windows.
void setCaption(QLabel *label, const QString &text);
void autoSizeLabels(QWidget *form);


// Where a line edit lays out its text while the text fits: the style's
// contents rectangle less the text margins and the line edit's own margin.
// Its left edge is where the first glyph starts (left to right, left aligned).
QRect lineEditTextRect(const QLineEdit *edit);
