#pragma once
#include <QLineEdit>

// A read-only line edit for a number that changes often (a count). When its
// text changes, only the part of the field where the glyphs changed is
// painted again and sent to the window system: from one second to the next of
// a count that is one or two digits, not the whole field. Anything the field
// cannot place exactly (text wider than the field, another alignment) repaints
// the whole field, as a line edit does.
class NumberField : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

private:
    // The part of the field that a change from one text to the other paints
    // again, in the field's coordinates; the whole field when the text cannot
    // be placed exactly.
    QRect changedArea(const QString &before, const QString &after) const;

    QString m_shown; // the text as last painted
    bool m_partial = false; // the line edit's own whole-field repaint is off
};
