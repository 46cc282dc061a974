// Renders each of the six windows in the "TabletDark" style to a PNG, with
// the Portuguese design texts or, given "en", after the English language file;
// given "scale2", the countdown window alone as "countdown-scale2.png", for a
// run with QT_SCALE_FACTOR=2 (the PNG in the screen's pixels); given
// "counts", the countdown window as it stands on the screen after each step of
// a count, one PNG a value: from 100 down to 0, then from 100003 down to 99997
// (six digits to five). Each picture is what the window system was last given,
// so two builds whose pictures match byte for byte show the count alike.
// Usage: render_windows OUTPUT_DIR [en | scale2 | counts]   (run from an installed bin/ folder)
#include "SettingsFile.h"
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
#include <QScreen>
#include <QTest>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        qFatal("usage: render_windows OUTPUT_DIR [en | scale2 | counts]");
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool english = argc > 2 && QByteArray(argv[2]) == "en";
    const bool scaled = argc > 2 && QByteArray(argv[2]) == "scale2";
    const bool counts = argc > 2 && QByteArray(argv[2]) == "counts";
    QDir().mkpath(out);
    applyStyle("TabletDark");
    WindowSet windows;
    Settings->Timer3->stop();
    if (english) {
        Form3->Memo1.loadFromFile(EnglishFile);
        ApplyLanguage(FirstCaptionLine);
    }
    Form2->Edit2->setText("90");
    Form2->Edit1->setText("42");
    Form2->ProgressBar1->setMaximum(90);
    Form2->ProgressBar1->setValue(42);
    if (counts) {
        Form2->show();
        if (!QTest::qWaitForWindowExposed(Form2))
            qFatal("window not shown");
        QList<int> values;
        for (int v = 100; v >= 0; --v)
            values << v;
        for (int v = 100003; v >= 99997; --v)
            values << v;
        for (int v : values) {
            Form2->Edit1->setText(QString::number(v));
            QCoreApplication::sendPostedEvents(); // the update reaches the backing store
            QTest::qWait(1);
            const QString file = out + QStringLiteral("/count-%1.png").arg(v);
            if (!Form2->screen()->grabWindow(Form2->winId()).save(file))
                qFatal("cannot write %s", qPrintable(file));
        }
        return 0;
    }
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
