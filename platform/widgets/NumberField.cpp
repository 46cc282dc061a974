#include "NumberField.h"
#include "Controls.h"
#include "WidgetsLog.h"
#include <QFontMetricsF>

// Room around the changed glyphs for what a glyph may draw beyond its
// advance (bearings, antialiasing) and for kerning against the glyph before.
static constexpr int GlyphSlack = 3;

NumberField::NumberField(QWidget *parent) : QLineEdit(parent)
{
    // A line edit repaints the whole field whenever its shown text changes,
    // through the line control it keeps as a child. With that repaint off, the
    // field repaints what changed itself, below. If a Qt keeps its line edit
    // differently the connection is not found, and the whole field is painted
    // as before.
    for (QObject *child : children()) {
        if (child->inherits("QWidgetLineControl"))
            m_partial = disconnect(child, SIGNAL(displayTextChanged(QString)), this, SLOT(update()));
    }
    if (!m_partial)
        qCDebug(lcWidgets) << "NumberField: the line edit repaints the whole field on each change";
    m_shown = text();
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) {
        if (m_partial)
            repaint(changedArea(m_shown, now));
        m_shown = now;
    });
}

QRect NumberField::changedArea(const QString &before, const QString &after) const
{
    if ((alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft || echoMode() != Normal
        || layoutDirection() != Qt::LeftToRight || before.isRightToLeft() || after.isRightToLeft())
        return rect();
    // Not scrolled while the text fits.
    const QRect textRect = lineEditTextRect(this);
    const qreal room = textRect.width();
    const QFontMetricsF metrics(font());
    const qreal widthBefore = metrics.horizontalAdvance(before);
    const qreal widthAfter = metrics.horizontalAdvance(after);
    if (widthBefore >= room || widthAfter >= room)
        return rect(); // scrolled: every glyph may have moved
    qsizetype same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same])
        ++same;
    if (same == before.size() && same == after.size())
        return {};
    const qreal textLeft = textRect.left();
    const qreal left = textLeft + metrics.horizontalAdvance(before.left(same)) - GlyphSlack;
    const qreal right = textLeft + qMax(widthBefore, widthAfter) + GlyphSlack;
    return QRect(QPoint(qFloor(left), textRect.top()), QPoint(qCeil(right), textRect.bottom()))
        .intersected(rect());
}
