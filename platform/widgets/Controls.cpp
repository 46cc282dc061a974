#include "Controls.h"
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>

// What a line edit keeps between its contents rectangle and its text, on each
// side (Qt's QLineEdit lays its text out 2 pixels in).
static constexpr int LineEditTextMargin = 2;

void setCaption(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (label->property("autoSize").toBool())
        label->adjustSize();
}

void autoSizeLabels(QWidget *form)
{
    for (QLabel *label : form->findChildren<QLabel *>()) {
        label->setTextFormat(Qt::PlainText);
        if (label->property("autoSize").toBool())
            label->adjustSize();
    }
}

QRect lineEditTextRect(const QLineEdit *edit)
{
    // The frame option as the line edit paints itself with it.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    return contents.adjusted(LineEditTextMargin, 0, -LineEditTextMargin, 0);
}
