#include "WorkingTree.h"

QString enterWorkingTree()
{
    return {};
}

QString enterWorkingTreeOf(const QString &)
{
    return {};
}

bool isInstalledCopy(const QString &)
{
    return true;
}

bool runsFromTemporaryFolder(const QString &)
{
    return false;
}
