#pragma once
#include <memory>

class QWidget;

// One way of drawing the user to a window of a program that is not the
// active one: the X11 urgency hint, Qt's alert, a flashing taskbar button.
class Attention
{
public:
    virtual ~Attention() = default;
    // Asks for it now; when what is returned goes, nothing of it (nor what a
    // window manager added by itself) is left on any of the program's windows.
    virtual std::shared_ptr<void> request(QWidget *window) = 0;
};

// The way of this window system (the platform's loader).
std::shared_ptr<Attention> systemAttention();

// Qt's own alert: where the window system offers nothing more of its own.
class QtAlertAttention : public Attention
{
public:
    std::shared_ptr<void> request(QWidget *window) override;
};
