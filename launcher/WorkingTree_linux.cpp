#include "WorkingTree.h"

QString enterWorkingTree()
{
    return {};
}
