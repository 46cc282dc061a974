/*
 * Supplies the program's title, its command-line help and Qt's own translated texts. The title is
 * worked out once from the path of the running executable and then kept, while the help is a fixed
 * text. The title and the translations both need the application object to exist first.
 */
#include "Program.h"
#include "CoreLog.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString titleFromExecutable(const QString &executablePath)
{
    // baseName(): the file name without its folder, cut before its first full stop.
    QString name = QFileInfo(executablePath).baseName();
    // "QUARZEL" becomes "Quarzel"; the first character keeps its case, so "abc" stays "abc".
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString applicationTitle()
{
    static const QString title = titleFromExecutable(QCoreApplication::applicationFilePath());
    return title;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: quarzel [--help | --version] [Qt's options]\n"
        "Starts the Quarzel countdown timer. Your settings and your edited language\n"
        "live in $XDG_DATA_HOME/quarzel (by default ~/.local/share/quarzel).\n"
        "At the first start the interface language follows your locale (LANGUAGE,\n"
        "LC_ALL, LC_MESSAGES, LANG): Portuguese, or English for any other language;\n"
        "after that it is your choice in Configurar.\n"
        "Qt's own options (-platform, -display, -reverse, -qwindowgeometry, ...) go\n"
        "to Qt, as for every Qt program. The windows always keep Quarzel's own look:\n"
        "-style and -stylesheet change nothing.\n");
}

void loadQtTranslations()
{
    // Owned by the application, since installTranslator() takes no ownership and the translator
    // must outlive this call.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else {
        qCDebug(lcCore) << "No Qt translations for" << QLocale::system().name() << "in"
                        << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // It was never installed, so it would otherwise sit unused until the application ends.
        delete translator;
    }
}
