#include "WindowSet.h"
#include "Accessibility.h"
#include "TaskbarProgress.h"
#include "TaskbarMode.h"
#include "Front.h"
#include "Fonts.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "SettingsFile.h"
#include <QApplication>
#include <QIcon>

WindowSet::WindowSet(Fonts fonts)
{
    registerDesignFonts(fonts == Fonts::Design);
    installAccessibility();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    m_windows << (Form2 = new TForm2); // first: the main window
    Settings = new StartupSettings(Form2);
    m_windows << (Form3 = new TForm3);
    m_windows << (Form1 = new TForm1);
    m_windows << (Form4 = new TForm4);
    m_windows << (Form5 = new TForm5);
    m_windows << (Form6 = new TForm6);
    setMainWindow(Form2);
    TaskbarMode::attach(Form2);
    TaskbarProgress::instance().setWindow(Form2);
    trackActiveWindows();
}

WindowSet::~WindowSet()
{
    TaskbarMode::detach();
    while (!m_windows.isEmpty())
        delete m_windows.takeLast();
    Form1 = nullptr;
    Form2 = nullptr;
    Settings = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
}
