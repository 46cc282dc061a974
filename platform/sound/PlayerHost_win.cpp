// Windows: Media Foundation follows the audio devices itself; the file plays
// in this process.
#include "PlayerHost.h"

SoundSession *createPlayerSession(SoundEngine &engine, QObject *parent)
{
    return engine.createSession(parent);
}
