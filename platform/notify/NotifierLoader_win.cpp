// Windows: no notification. A Windows program that wants the user's
// attention flashes its taskbar button (AttentionRequest) and comes to the
// front where Windows lets it; a toast would need a Start-menu shortcut and
// a notification icon the program does not otherwise have.
#include "Notifier.h"

std::shared_ptr<Notifier> systemNotifier()
{
    return std::make_shared<NullNotifier>();
}
