// The windowed GL view: an SDL2 window with an OpenGL ES 2 context over EGL. The mouse is one
// finger and SDL touch events are fingers, all in surface pixels with the origin top left.
#pragma once

#include "engine/platform/CCGLView.h"

#include <string>

namespace engine {

class Application;

class GLViewImpl : public GLView {
public:
    // The native touch id the mouse reports (fingers use their own SDL ids, offset past it).
    static constexpr intptr_t MOUSE_TOUCH_ID = 0;

    // An autoreleased window of rect's size in pixels, titled viewName, with the attributes of
    // GLView::getGLContextAttrs; screen and design size are the drawable's. Null (with one log
    // line) when there is no display or no OpenGL ES 2.
    static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect);

    ~GLViewImpl() override;

    void end() override;
    bool isOpenGLReady() override { return _glContext != nullptr; }
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;
    bool makeContextCurrent() override;
    // A desktop window has no insets: the visible area in GL coordinates.
    Rect getSafeAreaRect() const override { return safeAreaRectForInsets(0, 0, 0, 0); }

    // Drains the window's events: focus, minimise and close go to the application's lifecycle, a
    // new window size to the frame (the picture letterboxed in it), mouse and touch events become
    // touches, typing goes to the text field being edited.
    void pumpEvents(Application& application);

    // The SDL_Window, for what is placed over it (the web view).
    void* getSDLWindow() const { return _window; }

private:
    GLViewImpl() = default;
    [[nodiscard]] bool initWithRect(const std::string& viewName, const Rect& rect);
    // A press at a point of the surface, in pixels.
    void endEditingOutside(float x, float y);

    // SDL handles, kept untyped so that SDL stays out of the header.
    void* _window = nullptr;
    void* _glContext = nullptr;
    bool _mouseDown = false;
    bool _sdlStarted = false;
};

} // namespace engine
