#include "Unit4.h"
#include "MemoLines.h"
#include "WindowFrame.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFrame(this, Frame::Sizeable);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setAccessibleName(windowTitle());
}

void TForm4::changeEvent(QEvent *event)
{
    // The message box has no label: a screen reader names it after the window.
    if (event->type() == QEvent::WindowTitleChange)
        Memo1->setAccessibleName(windowTitle());
    QWidget::changeEvent(event);
}

void TForm4::anchorMemo()
{
    Memo1->setGeometry(8, 8, width() - 16, height() - 17);
}

void TForm4::resizeEvent(QResizeEvent *event)
{
    anchorMemo();
    QWidget::resizeEvent(event);
}

QString TForm4::messageLine(int index)
{
    anchorMemo(); // a hidden window gets its resize event only when shown
    return MemoLines::line(Memo1, index);
}

void TForm4::setMessageLine(int index, const QString &text)
{
    anchorMemo();
    MemoLines::setLine(Memo1, index, text);
}
