// Placing a window in the middle of its screen, as every window of the program opens.
#pragma once

#include <QScreen>
#include <QWidget>

// Centres a window of its final size on the screen it will show on (its parent's, if any).
// A dialog moved this way keeps the place instead of centring itself over its parent.
inline void CentreOnScreen(QWidget &window)
{
    if (const QScreen *display = window.screen())
        window.move(display->availableGeometry().center() - window.rect().center());
}
