// SDL2 window view: context creation, presentation and event translation.
#include "engine/platform/linux/CCGLViewImpl.h"

#include "engine/core/CCIMEDispatcher.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCMainLoopServices.h"
#include "engine/platform/CCApplication.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/platform/linux/CCDriverMemory.h"
#include "engine/platform/linux/CCInputLinux.h"
#include "engine/platform/linux/CCUIEditBoxImplLinux.h"
#include "engine/platform/linux/CCWebViewLinux.h"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {

// The pointer's place in the window's points, from the display; unchanged when it cannot be
// asked or lies outside the window.
void pointerInWindow(SDL_Window* window, int& x, int& y)
{
    int globalX = 0;
    int globalY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window, &left, &top);
    SDL_GetWindowSize(window, &width, &height);
    const int inX = globalX - left;
    const int inY = globalY - top;
    if (inX < 0 || inY < 0 || inX >= width || inY >= height)
        return;
    x = inX;
    y = inY;
}

} // namespace

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect)
{
    auto* view = new GLViewImpl();
    if (!view->initWithRect(viewName, rect)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool GLViewImpl::initWithRect(const std::string& viewName, const Rect& rect)
{
    // EGL rather than GLX, as the headless view uses, so both take the same driver path.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // NOTE: SDL drops a press that comes just after the window took the focus; the click that
    // brings a window forward must act on what it hits, as on any desktop.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GLViewImpl: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    // SDL falls back to drivers that show nothing; a window nobody can see would play forever.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        log("GLViewImpl: no display to open a window on (SDL video driver \"%s\")", driver.c_str());
        return false;
    }

    const GLContextAttrs attrs = getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    SDL_Window* window = SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        static_cast<int>(rect.size.width), static_cast<int>(rect.size.height),
        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        log("GLViewImpl: cannot open a window: %s", SDL_GetError());
        return false;
    }
    _window = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log("GLViewImpl: OpenGL ES 2 is required: %s", SDL_GetError());
        return false;
    }
    _glContext = context;
    keepDriverBlocksForReuse();
    SDL_GL_MakeCurrent(window, context);
    // The display refresh paces the frames where the driver allows it.
    SDL_GL_SetSwapInterval(1);

    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    setViewName(viewName);
    return true;
}

GLViewImpl::~GLViewImpl()
{
    if (_glContext)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
    if (_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    if (_sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLViewImpl::end()
{
    DirectorCaller::destroy();
    release();
}

void GLViewImpl::swapBuffers()
{
    if (_window)
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

void GLViewImpl::setIMEKeyboardState(bool open)
{
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool GLViewImpl::makeContextCurrent()
{
    if (!_glContext)
        return false;
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_glContext)) == 0;
}

void GLViewImpl::endEditingOutside(float x, float y)
{
    // A press elsewhere on the window ends the edit, as a native text field resigns; the press
    // still goes on to what it hits.
    const float scale = getContentScaleFactor() > 0.0f ? getContentScaleFactor() : 1.0f;
    ui::UIEditBoxImplLinux::pressedAt(Vec2(x / scale, y / scale));
}

void GLViewImpl::pumpEvents(Application& application)
{
    auto* window = static_cast<SDL_Window*>(_window);
    // Mouse positions are in window points; touches want surface pixels. A resize among the
    // events changes both sides of the ratio.
    float toPixelsX = 1.0f;
    float toPixelsY = 1.0f;
    const auto measure = [&] {
        int windowW = 1;
        int windowH = 1;
        SDL_GetWindowSize(window, &windowW, &windowH);
        toPixelsX = _screenSize.width / static_cast<float>(windowW > 0 ? windowW : 1);
        toPixelsY = _screenSize.height / static_cast<float>(windowH > 0 ? windowH : 1);
    };
    measure();

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            application.handleWindowEvent(Application::WindowEvent::CLOSE_REQUESTED);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int width = 0;
                int height = 0;
                SDL_GL_GetDrawableSize(window, &width, &height);
                resizeFrame(static_cast<float>(width), static_cast<float>(height));
                measure();
                break;
            }
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                application.handleWindowEvent(Application::WindowEvent::FOCUS_GAINED);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                application.handleWindowEvent(Application::WindowEvent::FOCUS_LOST);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                application.handleWindowEvent(Application::WindowEvent::MINIMIZED);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                application.handleWindowEvent(Application::WindowEvent::RESTORED);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                application.handleWindowEvent(Application::WindowEvent::CLOSE_REQUESTED);
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touch screens also report a mouse; their fingers arrive on their own below.
            if (event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                              : event.button.which == SDL_TOUCH_MOUSEID)
                break;
            const intptr_t id = MOUSE_TOUCH_ID;
            if (event.type == SDL_MOUSEMOTION) {
                if (!_mouseDown)
                    break;
                const float x = static_cast<float>(event.motion.x) * toPixelsX;
                const float y = static_cast<float>(event.motion.y) * toPixelsY;
                handleTouchesMove(1, &id, &x, &y);
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT)
                break;
            // NOTE: SDL places a button where it last saw the pointer move; a pointer that left
            // a page window placed over the game (a child window) comes back unseen, so the
            // place is asked of the display.
            // Asked only while a page is open: otherwise the display's pointer may already
            // have moved on from the press that SDL saw.
            int pointX = event.button.x;
            int pointY = event.button.y;
            if (WebViewLinux::anyOpen())
                pointerInWindow(window, pointX, pointY);
            const float x = static_cast<float>(pointX) * toPixelsX;
            const float y = static_cast<float>(pointY) * toPixelsY;
            if (event.type == SDL_MOUSEBUTTONDOWN && !_mouseDown) {
                _mouseDown = true;
                endEditingOutside(x, y);
                handleTouchesBegin(1, &id, &x, &y);
            } else if (event.type == SDL_MOUSEBUTTONUP && _mouseDown) {
                _mouseDown = false;
                handleTouchesEnd(1, &id, &x, &y);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come normalised to the window.
            const intptr_t id = static_cast<intptr_t>(event.tfinger.fingerId) + 1;
            const float x = event.tfinger.x * _screenSize.width;
            const float y = event.tfinger.y * _screenSize.height;
            if (event.type == SDL_FINGERDOWN) {
                endEditingOutside(x, y);
                handleTouchesBegin(1, &id, &x, &y);
            }
            else if (event.type == SDL_FINGERMOTION)
                handleTouchesMove(1, &id, &x, &y);
            else
                handleTouchesEnd(1, &id, &x, &y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // The scene's mouse listeners take the wheel (a scroll view under the pointer moves
            // by it); the pointer is placed in design points as a touch is.
            EventSink* sink = MainLoopServices::eventSink();
            if (sink == nullptr)
                break;
            int pointX = 0;
            int pointY = 0;
            SDL_GetMouseState(&pointX, &pointY);
            EventMouse mouse(EventMouse::MouseEventType::MOUSE_SCROLL);
            const Vec2 at = surfacePointToDesign(static_cast<float>(pointX) * toPixelsX, static_cast<float>(pointY) * toPixelsY);
            mouse.setCursorPosition(at.x, at.y);
            // A flipped ("natural") wheel reports its turn reversed; positive y shows what lies below.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            mouse.setScrollData(sign * static_cast<float>(event.wheel.x), -sign * static_cast<float>(event.wheel.y));
            sink->dispatchEvent(&mouse);
            break;
        }
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The text field being edited takes typing and its editing keys first.
            if (ui::UIEditBoxImplLinux::handleSDLEvent(&event))
                break;
            if (event.type == SDL_TEXTINPUT) {
                IMEDispatcher::sharedDispatcher()->dispatchInsertText(event.text.text, std::strlen(event.text.text));
            } else if (event.type == SDL_TEXTEDITING) {
                break;
            } else if (event.type == SDL_KEYDOWN && SDL_IsTextInputActive() && event.key.keysym.sym == SDLK_BACKSPACE) {
                IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
            } else if (event.key.keysym.sym == SDLK_ESCAPE) {
                // The one key the game answers: it closes a page shown over the game.
                if (EventSink* sink = MainLoopServices::eventSink()) {
                    EventKeyboard key(EventKeyboard::KeyCode::KEY_ESCAPE, event.type == SDL_KEYDOWN);
                    sink->dispatchEvent(&key);
                }
            }
            break;
        default:
            break;
        }
    }
}

} // namespace engine
