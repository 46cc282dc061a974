#pragma once
#include "ui_Unit5.h"
#include <QWidget>

// Asks before a reset of the count.
class TForm5 : public QWidget, public Ui::TForm5
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    void Button1Click();
    void Button2Click();
};

extern TForm5 *Form5;
