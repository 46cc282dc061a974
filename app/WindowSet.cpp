#include "WindowSet.h"
#include "Application.h"
#include "Fonts.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include <QApplication>
#include <QIcon>

WindowSet::WindowSet()
{
    registerDesignFonts();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/br.com.lumarek.Quarzel.svg")));
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form1 = new TForm1;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    TaskbarMode::attach(Form2);
    trackActiveWindows();
}

WindowSet::~WindowSet()
{
    TaskbarMode::detach();
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form1;
    delete Form3;
    delete Form2;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
}
