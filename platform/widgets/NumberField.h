#pragma once
#include <QLineEdit>

// The read-only line edit that shows the count. A class of the program's own,
// so that a screen reader is told about it as about the program's other line
// edits (one attribute run over its text); it paints as a line edit does.
class NumberField : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};
