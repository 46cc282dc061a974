#include "DisplayOptions.h"
#include "TaskbarMode.h"
#include "Languages.h"
#include "Unit2.h"
#include "Unit3.h"

void applyProgressBarRow()
{
    Form2->showProgressRow(Form3->CheckBox1->isChecked());
}

void applyChosenTimeRow()
{
    Form2->showChosenTimeRow(Form3->CheckBox2->isChecked());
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
    Form2->setBorder(chosenBorder());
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
