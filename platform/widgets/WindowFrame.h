#pragma once

class QWidget;

// The frames the program's windows use.
enum class Frame {
    ToolWindow,     // small title bar, close box only, fixed size
    None,           // no title bar, no frame, fixed size
    Single,         // ordinary title bar with a minimize box, fixed size
    Sizeable,       // resizable, minimize box, no maximize box
    SizeableFull,   // resizable, minimize and maximize boxes
    SizeableTool,   // resizable tool window, close box only
};

// Sets the frame of a window that is not shown yet.
void setFrame(QWidget *window, Frame frame);

// The border of a fixed-size window that may already be on screen: keeps its
// outer position and outer size, so the client area takes up the difference
// between the frames.
Frame borderStyle(const QWidget *window);
void setBorderStyle(QWidget *window, Frame frame);

// Grows (or with a negative amount shrinks) a fixed-size window at its bottom edge.
void growFixedHeight(QWidget *window, int pixels);
