#pragma once
#include "SoundEngine.h"

class QObject;

// Where the user's sound file is played, owned by parent.
// - Linux: in a player process of the program's own (sound/quarzel-player
//   beside the module), which loads the sound module there. The sound server
//   may end or restart at any moment (an update, a headset, a change of
//   output), and what Qt's media backend then does is beyond the program:
//   Qt 6.8's FFmpeg backend writes to the closed sink and dies. Only that
//   process dies with it; the program hears of its end as of a file that
//   stopped playing. A new process for each file also meets the sound server
//   of the moment: Qt's backends connect to one once per process and never
//   again.
// - Windows: in this process, through the engine itself.
SoundSession *createPlayerSession(SoundEngine &engine, QObject *parent);
