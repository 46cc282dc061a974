// quarzel: starts Quarzel in the user's own tree, so that each user keeps
// their own settings and edited language however the program was installed.
#include "Program.h"
#include "UserTree.h"
#include "Version.h"
#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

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

// Qt's portal theme asks the desktop portal a question while the program's
// window is being made, and waits for the answer as long as D-Bus lets it
// (25 s): a portal that is stopped or hung would hold the window back that
// long. So it is asked here first, briefly; one that does not answer at once
// gets no such wait, and the file chooser is Qt's own for that start.
bool portalAnswers(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    return QDBusConnection::sessionBus().call(ping, QDBus::Block, 500).type() == QDBusMessage::ReplyMessage;
}
}

int main(int argc, char **argv)
{
    // Parsed without an application object: --help and --version print
    // before anything of a desktop is touched. Everything else goes to the
    // program, which gives it to Qt as every Qt program does ("-style",
    // one word with one dash, is an option of its own, not -s -t -y -l -e).
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    (void)parser.parse(arguments); // what it does not know is the program's to judge
    if (parser.isSet(version)) {
        std::printf("Quarzel %s\n", QuarzelVersion);
        return 0;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(usageText()), stdout);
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
        && qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QStringLiteral("KDE")) && portalAnswers(argc, argv))
        qputenv("QT_QPA_PLATFORMTHEME", "xdgdesktopportal");

    const QByteArray path = QFile::encodeName(program);
    char name[] = "Quarzel";
    std::vector<char *> programArgv{name};
    programArgv.insert(programArgv.end(), argv + 1, argv + argc);
    programArgv.push_back(nullptr);
    ::execv(path.constData(), programArgv.data());
    return fail(argc, argv, QStringLiteral("Cannot start \"%1\": %2").arg(program, qt_error_string(errno)));
}
