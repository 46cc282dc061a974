#include "DisplayOptions.h"
#include "TaskbarMode.h"
#include "Languages.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WindowFrame.h"

static void moveBy(std::initializer_list<QWidget *> controls, int dy)
{
    for (QWidget *control : controls)
        control->move(control->x(), control->y() + dy);
}

void applyProgressBarRow()
{
    const bool wanted = Form3->CheckBox1->isChecked();
    const bool shown = !Form2->ProgressBar1->isHidden();
    if (wanted == shown)
        return;
    const int dy = wanted ? ProgressBarRowHeight : -ProgressBarRowHeight;
    Form2->ProgressBar1->setVisible(wanted);
    Form2->Label1->setVisible(wanted);
    growFixedHeight(Form2, dy);
    moveBy({Form2->Button1, Form2->Button2, Form2->Button3}, dy);
}

void applyChosenTimeRow()
{
    if (Form3->CheckBox2->isChecked() && Form2->Edit2->isHidden() && Form2->Label3->isHidden()) {
        Form2->Edit2->show();
        Form2->Label3->show();
        growFixedHeight(Form2, ChosenTimeRowHeight);
        moveBy({Form2->Button1, Form2->Button2, Form2->Button3, Form2->Label2, Form2->Label1,
                Form2->Edit1, Form2->ProgressBar1},
               ChosenTimeRowHeight);
    } else if (!Form3->CheckBox2->isChecked() && !Form2->Edit2->isHidden()) {
        Form2->Edit2->hide();
        Form2->Label3->hide();
        moveBy({Form2->Label2, Form2->Label1}, -ChosenTimeRowHeight);
        growFixedHeight(Form2, -ChosenTimeRowHeight);
        moveBy({Form2->Button1, Form2->Button2, Form2->Button3, Form2->Edit1, Form2->ProgressBar1},
               -ChosenTimeRowHeight);
    }
}

static Frame chosenBorder()
{
    if (Form3->RadioButton2->isChecked())
        return Frame::None;
    if (Form3->RadioButton3->isChecked())
        return Frame::Single;
    return Frame::ToolWindow;
}

// Both callers' forms of the rule: setting the border the window already has
// changes nothing, so the Save form's comparison and the start-up form's
// plain mapping come to the same.
void applyBorderStyle()
{
    setBorderStyle(Form2, chosenBorder());
}

void applyTaskbarRule()
{
    const bool ticked = Form3->CheckBox3->isChecked();
    if (!ticked && !TaskbarMode::isOn())
        TaskbarMode::setOn(true);
    else if (ticked && TaskbarMode::isOn())
        TaskbarMode::setOn(false);
}

void ApplyStartupOptions()
{
    applyProgressBarRow();
    applyChosenTimeRow();
    applyTaskbarRule();
    applyBorderStyle();
    startupLanguageStep();
}
