#include "ErrorSound.h"
#include "Application.h"
#include <canberra.h>

namespace {
struct CanberraContext
{
    ca_context *context = nullptr;
    CanberraContext()
    {
        if (ca_context_create(&context) != CA_SUCCESS)
            context = nullptr;
    }
    ~CanberraContext()
    {
        if (context)
            ca_context_destroy(context);
    }
};
}

void playErrorSound()
{
    static CanberraContext canberra;
    if (!canberra.context)
        return;
    const QByteArray name = applicationTitle().toUtf8();
    // Asynchronous: the sound service plays it while the box waits for the user.
    ca_context_play(canberra.context, 0, CA_PROP_EVENT_ID, "dialog-error",
                    CA_PROP_APPLICATION_NAME, name.constData(),
                    CA_PROP_EVENT_DESCRIPTION, "Alarm", nullptr);
}
