// quarzel: starts Quarzel in the user's own tree, so that each user keeps
// their own settings and edited language however the program was installed.
#include "UserTree.h"
#include "Version.h"
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
const char usage[] =
    "Usage: quarzel [--help | --version]\n"
    "Starts the Quarzel countdown timer. Your settings and your edited language\n"
    "live in $XDG_DATA_HOME/quarzel (by default ~/.local/share/quarzel).\n"
    "At the first start the interface language follows your locale (LANGUAGE,\n"
    "LC_ALL, LC_MESSAGES, LANG): Portuguese, or English for any other language;\n"
    "after that it is your choice in Configurar.\n";

// On stderr, and in a box when there is a desktop to show it on.
int fail(int argc, char **argv, const QString &message)
{
    std::fprintf(stderr, "quarzel: %s\n", qPrintable(message));
    if (qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        QApplication application(argc, argv);
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quarzel"), message, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    return 1;
}
}

int main(int argc, char **argv)
{
    // Parsed without an application object: --help and --version print
    // before anything of a desktop is touched.
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (parser.isSet(version)) {
        std::printf("Quarzel %s\n", QuarzelVersion);
        return 0;
    }
    if (parser.isSet(help)) {
        std::fputs(usage, stdout);
        return 0;
    }

    // Where the launcher lies, the install lies around it.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QDir bin = QFileInfo(self).absoluteDir();
    const QString program = QDir::cleanPath(bin.filePath(QStringLiteral(QUARZEL_PROGRAM_FROM_BIN)));
    const QString shipped = QDir::cleanPath(bin.filePath(QStringLiteral(QUARZEL_SHARE_FROM_BIN)));
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return fail(argc, argv, QStringLiteral("Cannot find the folder for your data (no home folder)"));

    const UserTree tree(dataHome + QStringLiteral("/quarzel"), shipped,
                        UserTree::languageFor(QProcessEnvironment::systemEnvironment()));
    if (const QString failure = tree.prepare(); !failure.isEmpty())
        return fail(argc, argv, failure);
    if (::chdir(QFile::encodeName(tree.binFolder()).constData()) != 0)
        return fail(argc, argv, QStringLiteral("Cannot enter \"%1\": %2").arg(tree.binFolder(), qt_error_string(errno)));

    // On a Wayland session the program runs on Xwayland, where the window
    // system lets it come to the front and ask for attention at the alarm;
    // native Wayland when there is no Xwayland. A choice of the user's stands.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");

    // The desktop's own file chooser: GNOME's comes through Qt's GTK theme,
    // which Qt picks by itself there; Plasma's through the desktop portal.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME")
        && qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QStringLiteral("KDE")))
        qputenv("QT_QPA_PLATFORMTHEME", "xdgdesktopportal");

    const QByteArray path = QFile::encodeName(program);
    char name[] = "Quarzel";
    char *const programArgv[] = {name, nullptr};
    ::execv(path.constData(), programArgv);
    return fail(argc, argv, QStringLiteral("Cannot start \"%1\": %2").arg(program, qt_error_string(errno)));
}
