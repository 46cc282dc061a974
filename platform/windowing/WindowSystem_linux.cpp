#include "WindowSystem.h"
#include <QGuiApplication>
#include <QString>

void prepareWindowSystem()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
}

void useActivationToken(const QString &token)
{
    // Qt's Wayland plugin activates with a token it finds here.
    if (QGuiApplication::platformName() == u"wayland")
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

bool systemHighContrast()
{
    return false; // the desktop's theme reaches Qt through its own platform theme
}

void drawFramesDark() {}

void whenHighContrastChanges(QObject *, std::function<void()>) {}
