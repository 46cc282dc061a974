#include "WorkingTree.h"
#include "UserTree.h"
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
// Whether a file can be made in `folder`. The folder's permission bits say
// nothing on Windows (Qt does not read its access lists by default): try.
bool canWriteIn(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.quarzel-probe-XXXXXX"));
    return probe.open();
}
}

QString enterWorkingTree()
{
    return enterWorkingTreeOf(QCoreApplication::applicationDirPath());
}

QString enterWorkingTreeOf(const QString &binFolder)
{
    const QDir bin(binFolder);
    const QString top = QDir::cleanPath(bin.filePath(QStringLiteral("..")));
    const bool installed = QFileInfo::exists(top + QStringLiteral("/Uninstall.exe"));
    if (!installed && canWriteIn(top + QStringLiteral("/config"))) {
        if (!QDir::setCurrent(bin.path()))
            return QStringLiteral("Cannot enter \"%1\"").arg(QDir::toNativeSeparators(bin.path()));
        return {};
    }
    // %LOCALAPPDATA%: the user's own, not roaming (a timer's settings belong
    // to the machine it rings on).
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return QStringLiteral("Cannot find the folder for your data (no %LOCALAPPDATA%)");
    const QStringList languages = QLocale::system().uiLanguages();
    const UserTree tree(dataHome + QStringLiteral("/Quarzel"), top,
                        UserTree::languageForName(languages.value(0)));
    if (const QString failure = tree.prepare(); !failure.isEmpty())
        return failure;
    if (!QDir::setCurrent(tree.binFolder()))
        return QStringLiteral("Cannot enter \"%1\"").arg(QDir::toNativeSeparators(tree.binFolder()));
    return {};
}
