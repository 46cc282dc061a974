#include "Program.h"
#include "Desktop.h"
#include "ErrorReport.h"
#include "MessageBoxes.h"
#include "Style.h"
#include "SystemFiles.h"
#include "Unit2.h"
#include "WindowSet.h"
#include "WorkingTree.h"
#include <QApplication>
#include <cstdio>

// The program takes no options of its own: Qt takes its own out of the
// command line, and anything left is refused.
static int WinMain(int argc, char **argv)
{
    restrictLibrarySearch();
    prepareWindowSystem();
    QApplication application(argc, argv);
    if (argc > 1) {
        std::fprintf(stderr, "quarzel: unknown argument \"%s\"\n%s", argv[1], qPrintable(usageText()));
        return 2;
    }
    // Where the program keeps its files (Windows; on Linux the launcher saw to it).
    if (const QString failure = enterWorkingTree(); !failure.isEmpty()) {
        errorBox(failure);
        return 1;
    }
    try {
        // The design's look, whatever -stylesheet asked for; the style is set below.
        application.setStyleSheet(QString());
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

int main(int argc, char **argv)
{
    return WinMain(argc, argv);
}
