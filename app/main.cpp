#include "Program.h"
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
    prepareWindowSystem();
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
        errorBox(report.message());
    } catch (...) {
        errorBox(QString());
    }
    return 0;
}

int main(int, char **argv)
{
    return WinMain(argv[0]);
}
