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

bool isInstalledCopy(const QString &binFolder)
{
    // Either installer (for one user under %LOCALAPPDATA%\Programs, for
    // everyone under Program Files) leaves its Uninstall.exe beside bin\.
    const QString top = QDir::cleanPath(QDir(binFolder).filePath(QStringLiteral("..")));
    return QFileInfo::exists(top + QStringLiteral("/Uninstall.exe")) || !canWriteIn(top + QStringLiteral("/config"));
}

bool runsFromTemporaryFolder(const QString &binFolder)
{
    // Explorer's "Temp1_<name>.zip\", 7-Zip's and WinRAR's folders alike:
    // all of them lie in the temporary folder, which Windows empties.
    if (isInstalledCopy(binFolder))
        return false;
    const QString temporary = QFileInfo(QDir::tempPath()).canonicalFilePath();
    const QString here = QFileInfo(binFolder).canonicalFilePath();
    return !temporary.isEmpty() && here.startsWith(temporary + u'/', Qt::CaseInsensitive);
}

QString enterWorkingTree()
{
    return enterWorkingTreeOf(QCoreApplication::applicationDirPath());
}

QString enterWorkingTreeOf(const QString &binFolder)
{
    const QDir bin(binFolder);
    const QString top = QDir::cleanPath(bin.filePath(QStringLiteral("..")));
    if (!isInstalledCopy(binFolder)) {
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
