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
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString applicationTitle()
{
    static const QString title = titleFromExecutable(QCoreApplication::applicationFilePath());
    return title;
}

void loadQtTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else {
        qCDebug(lcCore) << "No Qt translations for" << QLocale::system().name() << "in"
                        << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        delete translator;
    }
}
