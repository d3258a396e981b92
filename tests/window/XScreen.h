// What a window test does and reads on the X display, as a player's hand and eye would: the X
// window under the game's view, real pointer clicks and key presses sent through the XTEST
// extension, and the colour the X screen shows at a point (the in-app browser's page windows over
// the game's included). Points are window pixels, origin top left. Header-only.
#pragma once

#include "engine/platform/linux/CCGLViewImpl.h"

#include <cstdlib>
#include <optional>

// Xlib's macros (Status, None, Bool) must come after the engine's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace xscreen {

struct Rgb {
    int r;
    int g;
    int b;
};

// A colour seen within the tolerance of the one wanted, in each channel.
inline bool near(const std::optional<Rgb>& seen, Rgb want, int tolerance)
{
    return seen && std::abs(seen->r - want.r) < tolerance && std::abs(seen->g - want.g) < tolerance
        && std::abs(seen->b - want.b) < tolerance;
}
// Near white: the close control's disc, a failed page's words.
inline bool light(const std::optional<Rgb>& seen) { return seen && seen->r > 200 && seen->g > 200 && seen->b > 200; }

// The X window SDL made for the view.
inline Window windowOf(engine::GLViewImpl* view)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(static_cast<SDL_Window*>(view->getSDLWindow()), &info);
    return info.info.x11.window;
}

// A point of the window on the root window.
inline void toRoot(Display* display, Window window, int x, int y, int& rx, int& ry)
{
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rx, &ry, &child);
}

// The colour the X screen shows at a point of the window; none when it cannot be read.
inline std::optional<Rgb> colourAt(Display* display, Window window, int x, int y)
{
    int rx = 0;
    int ry = 0;
    toRoot(display, window, x, y, rx, ry);
    XImage* image = XGetImage(display, DefaultRootWindow(display), rx, ry, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return Rgb { static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
        static_cast<int>(pixel & 0xff) };
}

inline void movePointer(Display* display, Window window, int x, int y)
{
    int rx = 0;
    int ry = 0;
    toRoot(display, window, x, y, rx, ry);
    XTestFakeMotionEvent(display, -1, rx, ry, 0);
    XFlush(display);
}
// The pointer's first button pressed and let go where the pointer is.
inline void pressButton(Display* display)
{
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}
inline void click(Display* display, Window window, int x, int y)
{
    movePointer(display, window, x, y);
    pressButton(display);
}
inline void pressEscape(Display* display)
{
    const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, 0);
    XTestFakeKeyEvent(display, escape, False, 0);
    XFlush(display);
}

// What the game drew is painted over on the X screen (a painted parent leaves its child windows
// alone), so only a page's own window shows its colours there and a page that went is seen gone.
inline void paintOver(Display* display, Window window)
{
    XSetWindowBackground(display, window, 0x808080);
    XClearWindow(display, window);
    XFlush(display);
}

} // namespace xscreen
