#include "Unit5.h"
#include "Accessibility.h"
#include "Guard.h"
#include "Unit2.h"
#include "WindowFrame.h"
#include <QTimer>

TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFrame(this, Frame::SizeableTool);
    Button1->setFocus(); // "Cancelar" has the focus when the window first shows
    // Screen readers read the question out when the window opens, as they do a message box's.
    setAccessibleRole(this, QAccessible::AlertMessage);
    connect(Button1, &QPushButton::clicked, this, guard([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guard([this] { Button2Click(); }));
}

void TForm5::Button1Click()
{
    close();
}

void TForm5::Button2Click()
{
    Form2->resetCount();
    close();
}
