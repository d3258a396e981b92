// engine::Director: the process-wide owner of the per-process services, the GL view, the scene
// stack, the projection and the matrix stacks; one call of its main loop draws one frame.
//
// One frame (DisplayLinkDirector::mainLoop -> drawScene):
//   delta time from the clock seam
//   unless paused: "director_before_update" -> Scheduler::update -> "director_after_update"
//   Renderer::clear, FrameBuffer::clearAllFBOs
//   switch to the pending next scene
//   push model-view
//     running scene: physics step, draw counters reset, GLView::renderScene, "director_after_visit"
//     notification node, statistics labels
//     Renderer::render, "director_after_draw"
//   pop model-view, total frames + 1, GLView::swapBuffers
//   then the main loop clears the autorelease pool
//
// Thread note: main thread only; other threads reach it through
// Scheduler::performFunctionInMainThread.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/math/CCGeometry.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCVec2.h"
#include "engine/renderer/CCRenderHost.h"

#include <cstdint>
#include <thread>
#include <vector>

namespace engine {

class ActionManager;
class Console;
class EventCustom;
class EventDispatcher;
class GLView;
class LabelAtlas;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
struct Color4F;
namespace experimental {
class FrameBuffer;
}

class Director : public Ref {
public:
    static const char* EVENT_PROJECTION_CHANGED;
    static const char* EVENT_AFTER_DRAW;
    static const char* EVENT_AFTER_VISIT;
    static const char* EVENT_BEFORE_UPDATE;
    static const char* EVENT_AFTER_UPDATE;
    static const char* EVENT_RESET;

    enum class Projection {
        _2D = 0,
        _3D = 1,
        CUSTOM = 2,
        DEFAULT = _3D,
    };

    // The singleton; the first call makes a DisplayLinkDirector and initialises it.
    static Director* getInstance();

    ~Director() override;
    virtual bool init();

    // Services.
    Scheduler* getScheduler() const { return _scheduler; }
    void setScheduler(Scheduler* scheduler);
    ActionManager* getActionManager() const { return _actionManager; }
    void setActionManager(ActionManager* actionManager);
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    void setEventDispatcher(EventDispatcher* dispatcher);
    Renderer* getRenderer() const { return _renderer; }
    TextureCache* getTextureCache() const { return _textureCache; }
    Console* getConsole() const { return _console; }
    GLView* getOpenGLView() const { return _openGLView; }
    void setOpenGLView(GLView* view);

    // Scenes. Every switch happens inside the next frame.
    Scene* getRunningScene() const { return _runningScene; }
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    void popToSceneStackLevel(int level);
    void replaceScene(Scene* scene);
    Node* getNotificationNode() const { return _notificationNode; }
    void setNotificationNode(Node* node);
    // Set by replaceScene and popping, cleared by pushScene: whether the scene left is cleaned up.
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }
    // Scenes on the stack, bottom first.
    const std::vector<Scene*>& getSceneStack() const { return _scenesStack; }

    // Frame control.
    virtual void mainLoop() = 0;
    void drawScene();
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    virtual void startAnimation() = 0;
    virtual void stopAnimation() = 0;
    virtual void setAnimationInterval(float interval) = 0;
    float getAnimationInterval() const { return _animationInterval; }
    void setNextDeltaTimeZero(bool next) { _nextDeltaTimeZero = next; }
    bool isNextDeltaTimeZero() const { return _nextDeltaTimeZero; }
    float getDeltaTime() const { return _deltaTime; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    float getSecondsPerFrame() const { return _secondsPerFrame; }
    float getFrameRate() const { return _frameRate; }
    void setDisplayStats(bool displayStats) { _displayStats = displayStats; }
    bool isDisplayStats() const { return _displayStats; }
    // The statistics labels must be rebuilt before they are next drawn.
    void setStatusLabelUpdate(bool update) { _isStatusLabelUpdated = update; }

    // Ending: each takes effect at the next main-loop call.
    void end();
    void restart();
    void purgeCachedData();

    // Projection and GL state.
    void setProjection(Projection projection);
    Projection getProjection() const { return _projection; }
    void setViewport();
    float getZEye() const;
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);
    void setClearColor(const Color4F& clearColor);
    void setGLDefaultValues();

    // Matrix stacks.
    void pushMatrix(MATRIX_STACK_TYPE type);
    void popMatrix(MATRIX_STACK_TYPE type);
    void loadIdentityMatrix(MATRIX_STACK_TYPE type);
    void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    const Mat4& getMatrix(MATRIX_STACK_TYPE type) const;
    void resetMatrixStack();

    // Geometry.
    const Size& getWinSize() const { return _winSizeInPoints; }
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // View coordinates (origin top left, design units) to GL coordinates and back.
    Vec2 convertToGL(const Vec2& point) const;
    Vec2 convertToUI(const Vec2& point) const;
    void setContentScaleFactor(float scaleFactor);
    float getContentScaleFactor() const { return _contentScaleFactor; }
    // Called by the GL view when the design resolution changes.
    void setWinSize(const Size& size) { _winSizeInPoints = size; }

    // The embedded statistics glyph image (PNG bytes).
    static void getFPSImageData(const unsigned char** data, std::size_t* length);

    std::thread::id getMainThreadId() const { return _mainThreadId; }

protected:
    Director();

    void setDefaultValues();
    void setNextScene();
    void reset();
    void purgeDirector();
    void restartDirector();
    void showStats();
    void createStatsLabel();
    void releaseStatsLabels();
    void destroyTextureCache();
    void initTextureCache();
    void scheduleActionManager();
    void dispatchDirectorEvent(EventCustom* event);
    // Null for a type that names no stack.
    std::vector<Mat4>* matrixStack(MATRIX_STACK_TYPE type);

    bool _purgeDirectorInNextLoop = false;
    bool _restartDirectorInNextLoop = false;

    std::vector<Mat4> _modelViewMatrixStack;
    std::vector<Mat4> _projectionMatrixStack;
    std::vector<Mat4> _textureMatrixStack;

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    EventCustom* _eventProjectionChanged = nullptr;
    EventCustom* _eventAfterDraw = nullptr;
    EventCustom* _eventAfterVisit = nullptr;
    EventCustom* _eventBeforeUpdate = nullptr;
    EventCustom* _eventAfterUpdate = nullptr;
    EventCustom* _eventResetDirector = nullptr;

    float _deltaTime = 0.0f;
    GLView* _openGLView = nullptr;
    TextureCache* _textureCache = nullptr;
    float _animationInterval = 0.0f;
    float _oldAnimationInterval = 0.0f;
    bool _displayStats = false;
    float _accumDt = 0.0f;
    float _frameRate = 0.0f;
    LabelAtlas* _FPSLabel = nullptr;
    LabelAtlas* _drawnBatchesLabel = nullptr;
    LabelAtlas* _drawnVerticesLabel = nullptr;
    bool _paused = false;
    unsigned int _totalFrames = 0;
    float _secondsPerFrame = 1.0f;

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _sendCleanupToScene = false;
    std::vector<Scene*> _scenesStack;

    // Steady-clock microseconds at the start of the previous frame (through the clock seam).
    std::int64_t _lastUpdate = 0;
    bool _nextDeltaTimeZero = false;
    Projection _projection = Projection::DEFAULT;
    Size _winSizeInPoints;
    float _contentScaleFactor = 1.0f;
    Node* _notificationNode = nullptr;
    Renderer* _renderer = nullptr;
    experimental::FrameBuffer* _defaultFBO = nullptr;
    Console* _console = nullptr;
    bool _isStatusLabelUpdated = true;
    std::thread::id _mainThreadId;

    friend class GLView;
};

// The director driven by the platform's display link (Application's main-loop driver).
class DisplayLinkDirector : public Director {
public:
    DisplayLinkDirector() = default;

    void mainLoop() override;
    void setAnimationInterval(float interval) override;
    void startAnimation() override;
    void stopAnimation() override;
    bool isInvalid() const { return _invalid; }

protected:
    bool _invalid = false;
};

} // namespace engine
