#include "Application.h"
#include "Desktop.h"
#include "ErrorReport.h"
#include "MessageBoxes.h"
#include "Style.h"
#include "Unit2.h"
#include "WindowSet.h"
#include <QApplication>

// The program reads no command line: Qt gets the program name only.
static int WinMain(char *programName)
{
    int argc = 1;
    char *argv[] = {programName, nullptr};
    // On X11 a window this small repaints more cheaply without shared memory:
    // no completion event wakes the program after each second's repaint
    // (a fifth less CPU for a count; see bench/README.md).
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    try {
        // The countdown window alone ends the program.
        QApplication::setQuitOnLastWindowClosed(false);
        declareDesktopEntry();
        loadQtTranslations();
        applyStyle(QStringLiteral("TabletDark"));
        WindowSet windows; // taskbar mode off: the entry is the application's
        Form2->show();
        QApplication::exec();
    } catch (const ErrorReport &report) {
        ErrorBox(report.message());
    } catch (...) {
        ErrorBox(QString());
    }
    return 0;
}

int main(int, char **argv)
{
    return WinMain(argv[0]);
}
