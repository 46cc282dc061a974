#include "Unit4.h"
#include "Accessibility.h"
#include "MemoLines.h"
#include "WindowFrame.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFrame(this, Frame::Sizeable);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setAccessibleName(windowTitle());
    setAccessibleRole(this, QAccessible::Dialog); // announced by its title when it opens
}

void TForm4::changeEvent(QEvent *event)
{
    // The message box has no label: a screen reader names it after the window.
    if (event->type() == QEvent::WindowTitleChange)
        Memo1->setAccessibleName(windowTitle());
    QWidget::changeEvent(event);
}

void TForm4::layOutWhileHidden()
{
    // A hidden window gets its resize event, and so its layout pass, only when
    // it is shown; the lines are read as the box displays them at this size.
    if (!isVisible())
        Anchors->setGeometry(rect());
}

QString TForm4::messageLine(int index)
{
    layOutWhileHidden();
    return MemoLines::line(Memo1, index);
}

void TForm4::setMessageLine(int index, const QString &text)
{
    layOutWhileHidden();
    MemoLines::setLine(Memo1, index, text);
}
