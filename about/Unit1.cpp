/*
 * Fills in the window's captions, fixes its starting size and ties two actions to click methods,
 * each handing one constant address to the desktop to open.
 */
#include "Unit1.h"
#include "Accessibility.h"
#include "Controls.h"
#include "Guard.h"
#include "Version.h"
#include "WindowFrame.h"
#include <QDesktopServices>
#include <QMenuBar>
#include <QUrl>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setupUi(this);
    setAccessibleRole(this, QAccessible::Dialog); // announced with its texts when it opens
    setCaption(Label6, RightsNotice);
    setCaption(Label8, QStringLiteral("V ") + QLatin1String(QuarzelVersion));
    autoSizeLabels(this);
    // The menu bar takes its height out of the window's, so it is added: a hint of 22 makes the
    // window 134 high.
    resize(508, 112 + MainMenu1->sizeHint().height());
    setFrame(this, Frame::Single);
    connect(SiteLumarek1, &QAction::triggered, this, guard([this] { SiteLumarek1Click(); }));
    connect(Docwiki1, &QAction::triggered, this, guard([this] { Docwiki1Click(); }));
}

// The answer is not looked at: without a browser nothing happens.
void TForm1::SiteLumarek1Click()
{
    QDesktopServices::openUrl(QUrl(SiteAddress));
}

void TForm1::Docwiki1Click()
{
    QDesktopServices::openUrl(QUrl(DocwikiAddress));
}
