/*
 * Both report success without moving, since the launcher's chdir() outlasts its execv().
 */
#include "WorkingTree.h"

QString enterWorkingTree()
{
    return {};
}

QString enterWorkingTreeOf(const QString &)
{
    return {};
}
