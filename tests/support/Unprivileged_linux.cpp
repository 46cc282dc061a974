#include "Workspace.h"
#include <unistd.h>

Unprivileged::Unprivileged()
{
    if (getuid() != 0)
        return;
    // Real and effective user become "nobody"; the saved one stays root, so
    // the destructor can come back.
    m_ok = setresgid(65534, 65534, 0) == 0 && setresuid(65534, 65534, 0) == 0;
    m_dropped = m_ok;
}

Unprivileged::~Unprivileged()
{
    if (m_dropped) {
        [[maybe_unused]] int a = setresuid(0, 0, 0);
        [[maybe_unused]] int b = setresgid(0, 0, 0);
    }
}
