#pragma once
#include <QString>
#include <functional>
#include <memory>

// The error text as the error box shows it: a full stop is added when the text
// is not empty and its last character's code is above that of the full stop.
QString withFullStop(const QString &message);

// An alarm box is a box that must reach a user who is busy in another
// program: it stays over the main window (or on its own when that is
// minimised or hidden) and ignores typing until the keyboard has been quiet
// for AlarmKeyQuietMs after it appeared. A click on OK closes it at once.
enum class BoxRole { Ordinary, Alarm };
inline constexpr int AlarmKeyQuietMs = 500;

// What a box holds while it is open, made from the text it shows just before
// it shows and let go as soon as it is answered; the box knows nothing of it.
using BoxCompanion = std::function<std::shared_ptr<void>(const QString &shownText)>;

// Modal to the whole program; critical icon, one OK button, the application
// title as caption, plain text; makes the desktop's error sound.
void errorBox(const QString &message, BoxRole role = BoxRole::Ordinary, const BoxCompanion &companion = {});

// Modal to the whole program; no icon, one OK button, the text unchanged.
void noticeBox(const QString &text, BoxRole role = BoxRole::Ordinary, const BoxCompanion &companion = {});
