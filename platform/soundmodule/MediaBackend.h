#pragma once
#include <QString>

class QMediaPlayer;

// Qt Multimedia's backend (Media Foundation on Windows; on Linux FFmpeg's
// from Qt 6.5 on, GStreamer's on Qt 6.4), inside the sound module.

// Whether Qt Multimedia can make its backend here. When it cannot, Qt ends
// the whole program at the first player, without a word: this asks first,
// by loading the backend as Qt would, and the answer is kept. Returns why
// not and what to do, or an empty text.
QString mediaBackendProblem();

// The platform's own: what the user reads when no backend is found
// (`backend` empty) or the one Qt picks, by that name, cannot be loaded
// (`reason`).
QString mediaBackendAdvice(const QString &backend, const QString &reason);

// Hands the file at `absolutePath` to `player` in a form its backend reads
// as that very file, whatever characters its name holds. Returns why it
// cannot, or an empty text.
QString setPlayerSource(QMediaPlayer *player, const QString &absolutePath);

// The player to play now instead of `opened` (loaded by setPlayerSource()
// maybe long before), or null to play `opened`. Where the platform's player
// keeps the output device of its load, a new one (a sibling of `opened`)
// loaded from the same file for the output device of this moment, the
// headphones plugged in since Start; `opened` stays as it is. It loads from
// the event loop: its failures are its errors.
QMediaPlayer *playerForNow(QMediaPlayer *opened);
