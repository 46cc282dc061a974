#pragma once
#include "LineList.h"
#include "ui_Unit6.h"
#include <QMainWindow>

// The language editor: "../idiomas/edit.idioma" as plain text, saved back in
// the encoding it was read in. It never applies what it saves.
class TForm6 : public QMainWindow, public Ui::TForm6
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);

    // Reads the file into the editor, replacing unsaved changes. On failure
    // (an ErrorReport) the editor keeps its text.
    void openEditFile();

    void Salvar1Click();
    void Fechar1Click();

private:
    LineList m_file; // remembers the encoding of the last read
};

extern TForm6 *Form6;
