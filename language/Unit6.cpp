#include "Unit6.h"
#include "Guard.h"
#include "Languages.h"
#include "WindowFrame.h"
#include <QMenuBar>

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent) : QMainWindow(parent)
{
    setupUi(this);
    setFrame(this, Frame::SizeableFull);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    resize(768, 498 + MainMenu1->sizeHint().height());
    connect(Salvar1, &QAction::triggered, this, guard([this] { Salvar1Click(); }));
    connect(Fechar1, &QAction::triggered, this, guard([this] { Fechar1Click(); }));
}

void TForm6::openEditFile()
{
    LineList file;
    file.loadFromFile(EditedFile);
    m_file = file;
    Memo1->setPlainText(m_file.text());
}

void TForm6::Salvar1Click()
{
    // Raw text keeps no-break spaces as they are. Blocks end in U+2029 and a
    // Shift+Enter break inside a block is U+2028: the editor shows both as
    // line breaks, so both are line breaks in the file.
    QString text = Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    LineList file = m_file;
    file.setText(text);
    file.saveToFile(EditedFile);
}

void TForm6::Fechar1Click()
{
    close();
}
