#include "Controls.h"
#include <QLabel>
#include <QVariant>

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
