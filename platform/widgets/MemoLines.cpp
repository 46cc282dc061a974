#include "MemoLines.h"
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVector>

namespace {
struct Span
{
    int position; // in the document
    int length;   // without the blanks at a soft wrap
};

QVector<Span> spans(const QPlainTextEdit *memo)
{
    const QTextDocument *doc = memo->document();
    const qreal width = qMax<qreal>(1.0, memo->contentsRect().width() - 2 * doc->documentMargin());
    QTextOption option;
    option.setWrapMode(memo->wordWrapMode());
    QVector<Span> result;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout layout(text, memo->font());
        layout.setTextOption(option);
        layout.beginLayout();
        QVector<Span> lines;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            lines.append({block.position() + l.textStart(), l.textLength()});
        }
        layout.endLayout();
        if (lines.isEmpty())
            lines.append({block.position(), 0});
        for (int i = 0; i + 1 < lines.size(); ++i) {
            Span &s = lines[i];
            const int start = s.position - block.position();
            while (s.length > 0 && text.at(start + s.length - 1).isSpace())
                --s.length;
        }
        result += lines;
    }
    return result;
}

QString textOf(const QPlainTextEdit *memo, const Span &s)
{
    QTextCursor c(memo->document());
    c.setPosition(s.position);
    c.setPosition(s.position + s.length, QTextCursor::KeepAnchor);
    return c.selectedText();
}
}

namespace MemoLines {
QString line(const QPlainTextEdit *memo, int index)
{
    const QVector<Span> all = spans(memo);
    if (index < 0 || index >= all.size())
        return QString();
    return textOf(memo, all.at(index));
}

void setLine(QPlainTextEdit *memo, int index, const QString &text)
{
    const QVector<Span> all = spans(memo);
    if (index < 0 || index >= all.size())
        return;
    QTextCursor c(memo->document());
    c.setPosition(all.at(index).position);
    c.setPosition(all.at(index).position + all.at(index).length, QTextCursor::KeepAnchor);
    c.insertText(text);
}
}
