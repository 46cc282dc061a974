#include "ErrorSound.h"
#include "Program.h"
#include "SoundEngine.h"

void prepareErrorSound()
{
    soundEngine();
}

void playErrorSound()
{
    if (SoundEngine *engine = soundEngine())
        engine->playErrorSound(applicationTitle());
}
