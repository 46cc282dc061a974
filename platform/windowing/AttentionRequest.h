#pragma once

class QWidget;

// While it lives, the desktop is asked to draw the user to `window` if the
// program is not the active one: the urgency hint on X11, Qt's alert
// elsewhere. The request ends when the program becomes active, and when the
// object goes, nothing of it (nor what a window manager added by itself) is
// left on any of the program's windows.
class AttentionRequest
{
public:
    explicit AttentionRequest(QWidget *window);
    ~AttentionRequest();
    AttentionRequest(const AttentionRequest &) = delete;
    AttentionRequest &operator=(const AttentionRequest &) = delete;

private:
    class Watch;
    Watch *m_watch = nullptr;
};
