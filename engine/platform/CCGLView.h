// engine::GLView: maps the game's design resolution onto the surface and turns the platform's
// touches (view pixels, origin top left) into engine touch events. The platform views under
// engine/platform/linux/ own the GL context and present the frames.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/math/CCGeometry.h"
#include "engine/math/CCVec2.h"
#include "engine/platform/CCGLContextAttrs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Event;
class GLView;
class Renderer;
class Scene;
class Touch;

enum class ResolutionPolicy {
    // Both axes scaled independently to fill the screen.
    STRETCH = 0,
    // One scale, the larger: the design area covers the screen and the overflow is cut off.
    FILL_CROP = 1,
    // One scale, the smaller; the design size grows along the longer side to fill the screen.
    FIT_EXPAND = 2,
    MATCH_HEIGHT = 3,
    MATCH_WIDTH = 4,
    MATCH_WIDTH_KEEP = 5,
    TALL_SCREEN_SWITCH = 6,
    UNSET = 7,
};

// An object that renders scenes in place of the view (nothing in the game installs one).
class GLViewRenderHook {
public:
    virtual ~GLViewRenderHook() = default;
    virtual void setup(GLView* view) = 0;
    virtual void cleanup() = 0;
    virtual void render(Scene* scene, Renderer* renderer) = 0;
};

// What the views and the application loop hand to the loop above them: design-size and viewport
// changes, touch events, drawing a scene, and the frame itself. The director registers itself at
// start-up; without it these go nowhere.
class GLViewDelegate {
public:
    virtual void onDesignResolutionChanged(const Size& designSize) = 0;
    // The default viewport in pixels, which cameras apply when they draw.
    virtual void onViewportChanged(const Rect& viewport) = 0;
    virtual void handleViewEvent(Event* event) = 0;
    // Draws the scene when no render hook takes over.
    virtual void renderScene(Scene* scene, Renderer* renderer) = 0;
    // The view frames are drawn into (null: none), one frame of the main loop, and ending it.
    virtual GLView* getOpenGLView() = 0;
    virtual void mainLoop() = 0;
    virtual void end() = 0;

protected:
    ~GLViewDelegate() = default;
};

class GLView : public Ref {
public:
    static GLViewDelegate* getDelegate() { return s_delegate; }
    static void setDelegate(GLViewDelegate* delegate) { s_delegate = delegate; }

    // Most simultaneous touches; further ones are ignored for their whole life.
    static constexpr int MAX_TOUCHES = 15;

    GLView() = default;
    ~GLView() override;

    // Stops the main-loop driver, closes the surface and releases the view.
    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;
    virtual bool windowShouldClose() { return false; }
    virtual void pollInputEvents() { pollEvents(); }
    virtual void pollEvents() {}
    // Makes the view's GL context current; the main-loop driver calls it before every frame.
    virtual bool makeContextCurrent() { return true; }

    virtual const Size& getFrameSize() const { return _screenSize; }
    virtual void setFrameSize(float width, float height);
    // The surface changed size after the design resolution was set (a desktop window resized):
    // the design area keeps its size and aspect, scaled by the smaller ratio and centred, with bars
    // where it does not reach; touches map through the same viewport. A zero side (a minimised
    // window) changes nothing.
    void resizeFrame(float width, float height);
    virtual void setFrameZoomFactor(float zoomFactor) {}
    virtual float getFrameZoomFactor() const { return 1.0f; }
    virtual void setCursorVisible(bool visible) {}
    virtual int getRetinaFactor() const { return 1; }
    virtual bool setContentScaleFactor(float scaleFactor) { return false; }
    virtual float getContentScaleFactor() const { return 1.0f; }
    virtual bool isRetinaDisplay() const { return false; }

    virtual Size getVisibleSize() const;
    virtual Vec2 getVisibleOrigin() const;
    virtual Rect getVisibleRect() const;
    virtual Rect getSafeAreaRect() const;

    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    virtual const Size& getDesignResolutionSize() const { return _designResolutionSize; }

    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    // Scroll views and widget containers switch the scissor test around their children.
    void setScissorEnabled(bool enabled);
    virtual Rect getScissorRect() const;

    virtual void setViewName(const std::string& name) { _viewName = name; }
    const std::string& getViewName() const { return _viewName; }

    // Touches in surface pixels, origin top left; ids are the platform's own touch ids.
    virtual void handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[]);
    virtual void handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[]);
    virtual void handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[],
        const float forces[], const float maxForces[]);
    virtual void handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[]);
    virtual void handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[]);

    // Renders through the hook when one is installed, else lets the scene render itself.
    void renderScene(Scene* scene, Renderer* renderer);
    // Takes ownership; the old hook is cleaned up and deleted.
    void setRenderHook(GLViewRenderHook* hook);

    // The touches that are down, in slot order.
    std::vector<Touch*> getAllTouches() const;

    const Rect& getViewPortRect() const { return _viewPortRect; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }

    static void setGLContextAttrs(const GLContextAttrs& attrs) { _glContextAttrs = attrs; }
    static GLContextAttrs getGLContextAttrs() { return _glContextAttrs; }

protected:
    void updateDesignResolutionSize();
    // The safe area for insets in surface pixels, in GL coordinates of the design area.
    Rect safeAreaRectForInsets(float top, float left, float bottom, float right) const;
    void handleTouchesOfEndOrCancel(int eventCode, int num, const intptr_t ids[], const float xs[], const float ys[]);
    // A point of the surface (pixels, origin top left) in design points, origin still top left:
    // where touches and the wheel's pointer are placed.
    Vec2 surfacePointToDesign(float x, float y) const;

    Size _screenSize;
    Size _designResolutionSize;
    Rect _viewPortRect;
    std::string _viewName;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNSET;
    GLViewRenderHook* _renderHook = nullptr;
    static inline GLViewDelegate* s_delegate = nullptr;

    static GLContextAttrs _glContextAttrs;
};

} // namespace engine
