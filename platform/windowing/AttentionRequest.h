#pragma once
#include <memory>

class QWidget;

// While it lives, the desktop is asked to draw the user to `window` if the
// program is not the active one, the window system's way (Attention.h). The
// request ends when the program becomes active, and when the object goes,
// nothing of it is left on any of the program's windows.
class AttentionRequest
{
public:
    explicit AttentionRequest(QWidget *window);
    ~AttentionRequest();
    AttentionRequest(const AttentionRequest &) = delete;
    AttentionRequest &operator=(const AttentionRequest &) = delete;

private:
    std::shared_ptr<void> m_request;
};
