#include "Workspace.h"

// Windows keeps no permission bits: Qt maps them to the read-only attribute,
// which a folder ignores. The tests of permission bits are not for it.
Unprivileged::Unprivileged()
{
    m_ok = false;
}

Unprivileged::~Unprivileged() = default;
