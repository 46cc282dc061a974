#include "Program.h"
#include "DesktopEntry.h"
#include "DesktopId.h"
#include "WindowSystem.h"
#include "ErrorReport.h"
#include "Languages.h"
#include "MessageBoxes.h"
#include "Style.h"
#include "SystemFiles.h"
#include "Unit2.h"
#include "WindowSet.h"
#include "WorkingTree.h"
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

// Opened from inside a zip, the program runs from a folder Windows empties:
// said once the windows are up, in the program's language.
static void warnOfTemporaryFolder(const QString &binFolder)
{
    const QString top = QDir::toNativeSeparators(QDir::cleanPath(binFolder + QStringLiteral("/..")));
    noticeBox(englishOnScreen()
                  ? QStringLiteral("Quarzel is running from a temporary folder:\n%1\n\nThe settings you save there "
                                   "will not be kept. Extract the zip file to a folder of your own (\"Extract all\") "
                                   "and start Quarzel from there.")
                        .arg(top)
                  : QStringLiteral("O Quarzel está sendo executado de uma pasta temporária:\n%1\n\nAs configurações "
                                   "que você salvar nela não serão mantidas. Extraia o arquivo zip para uma pasta sua "
                                   "(\"Extrair tudo\") e abra o Quarzel de lá.")
                        .arg(top));
}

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
        // A portable copy is a program of its own to the taskbar and to installers.
        const QString binFolder = QCoreApplication::applicationDirPath();
        const QString portableProgram =
            isInstalledCopy(binFolder) ? QString() : QCoreApplication::applicationFilePath();
        declareDesktopEntry(portableProgram);
        // Installers look for the copy of the folder they would change.
        markRunning(QDir::cleanPath(binFolder + QStringLiteral("/..")));
        loadQtTranslations();
        applyStyle(QStringLiteral("TabletDark"));
        WindowSet windows; // taskbar mode off: the entry is the application's
        Form2->show();
        if (runsFromTemporaryFolder(binFolder))
            QTimer::singleShot(0, [binFolder] { warnOfTemporaryFolder(binFolder); });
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
