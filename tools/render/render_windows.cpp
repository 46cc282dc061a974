// Renders each of the six windows in the "TabletDark" style to a PNG, with
// the Portuguese design texts or, given "en", after the English language file;
// given "scale2", the countdown window alone as "countdown-scale2.png", for a
// run with QT_SCALE_FACTOR=2 (the PNG in the screen's pixels).
// Usage: render_windows OUTPUT_DIR [en | scale2]   (run from an installed bin/ folder)
#include "Guard.h"
#include "Languages.h"
#include "Style.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "WindowSet.h"
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        qFatal("usage: render_windows OUTPUT_DIR [en]");
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool english = argc > 2 && QByteArray(argv[2]) == "en";
    const bool scaled = argc > 2 && QByteArray(argv[2]) == "scale2";
    QDir().mkpath(out);
    applyStyle("TabletDark");
    WindowSet windows;
    Form2->Timer3->stop();
    if (english) {
        Form3->Memo1.loadFromFile(EnglishFile);
        ApplyLanguage(FirstCaptionLine);
    }
    Form2->Edit2->setText("90");
    Form2->Edit1->setText("42");
    Form2->ProgressBar1->setMaximum(90);
    Form2->ProgressBar1->setValue(42);
    const struct { QWidget *window; const char *name; } all[] = {
        {Form2, "countdown"}, {Form3, "settings"}, {Form1, "about"},
        {Form4, "message"},   {Form5, "reset"},    {Form6, "editor"},
    };
    for (const auto &w : all) {
        if (scaled && w.window != Form2)
            continue;
        w.window->show();
        if (!QTest::qWaitForWindowExposed(w.window))
            qFatal("window not shown");
        QTest::qWait(50);
        const QString file = out + '/' + w.name + (english ? "-en" : scaled ? "-scale2" : "") + ".png";
        if (!w.window->grab().save(file))
            qFatal("cannot write %s", qPrintable(file));
        w.window->hide();
    }
    return 0;
}
