#pragma once
#include <QString>

class QPlainTextEdit;

// The lines of a word-wrapping text box as it displays them: a hard line break
// starts a line, and so does every soft wrap of Qt's text layout at the box's
// present width. The blank at which a line wraps belongs to neither line.
namespace MemoLines {
// Empty past the last displayed line.
QString line(const QPlainTextEdit *memo, int index);
// Replaces the text of displayed line `index` in place; an empty box takes a
// write to line 0; nothing happens past the last line.
void setLine(QPlainTextEdit *memo, int index, const QString &text);
}
