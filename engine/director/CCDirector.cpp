// The director: services, scene stack, main loop, projection and matrix stacks.
#include "engine/director/CCDirector.h"

#include "engine/core/CCAsyncTaskPool.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCConfiguration.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCStringUtils.h"
#include "engine/core/CCValue.h"
#include "engine/actions/CCActionManager.h"
#include "engine/math/CCVec3.h"
#include "engine/math/CCVec4.h"
#include "engine/platform/CCApplication.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCDrawingPrimitives.h"
#include "engine/renderer/CCFrameBuffer.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/renderer/CCRenderHost.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCAnimationCache.h"
#include "engine/scene/CCConsole.h"
#include "engine/scene/CCScene.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/scene/CCTransition.h"
#include "engine/text/CCFontAtlasCache.h"
#include "engine/text/CCFontFNT.h"
#include "engine/text/CCFontFreeType.h"
#include "engine/text/CCLabelAtlas.h"

#include <algorithm>
#include <new>

namespace engine {

// Runs the engine one frame at a time: each mainLoop call tears the director down, restarts it, or
// draws a frame through drawScene. Scene changes are deferred: push, replace and pop edit the
// scene stack and set _nextScene, and drawScene swaps that scene in after the update step. The
// stack holds a reference to its scenes and _runningScene holds another, while _nextScene merely
// borrows the stack's. Lower layers reach the director through a static service object registered
// at load time. A view must be set before the projection and coordinate conversions mean anything.
const char* Director::EVENT_PROJECTION_CHANGED = "director_projection_changed";
const char* Director::EVENT_AFTER_DRAW = "director_after_draw";
const char* Director::EVENT_AFTER_VISIT = "director_after_visit";
const char* Director::EVENT_BEFORE_UPDATE = "director_before_update";
const char* Director::EVENT_AFTER_UPDATE = "director_after_update";
const char* Director::EVENT_RESET = "director_reset";

namespace {

Director* sharedDirector = nullptr;

// Microseconds as a 64-bit count. Only the difference of two readings is used here, through
// secondsSince.
std::int64_t steadyNow()
{
    return Clock::getInstance()->steadyMicroseconds();
}

// Seconds from microseconds, never negative.
float secondsSince(std::int64_t from, std::int64_t to)
{
    // The subtraction is done in 64-bit integers before the cast, so a large clock reading costs
    // no float precision. A step of 16,667 microseconds gives about 0.0167; a reading that runs
    // backwards gives 0.
    return std::max(0.0f, static_cast<float>(to - from) / 1000000.0f);
}

// The director as the layers below it see it. Every call goes through getInstance(), so the
// first use from below makes the director, as a direct call would.
class LoopServices final : public MainLoopServices, public RenderHost, public GLViewDelegate {
public:
    // Runs during static initialization and stores only pointers to this object. The director
    // itself is not built until a service is first used.
    LoopServices()
    {
        MainLoopServices::set(this);
        RenderHost::set(this);
        GLView::setDelegate(this);
    }
    // Unregisters, so the layers below are not left holding a pointer to a destroyed object.
    ~LoopServices()
    {
        MainLoopServices::set(nullptr);
        RenderHost::set(nullptr);
        GLView::setDelegate(nullptr);
    }
    LoopServices(const LoopServices&) = delete;
    LoopServices& operator=(const LoopServices&) = delete;

    EventSink* getEventSink() override { return d()->getEventDispatcher(); }
    Scheduler* getMainScheduler() override { return d()->getScheduler(); }
    Vec2 convertToGL(const Vec2& viewPoint) override
    {
        // Without a view the point is handed back unchanged, because the director's conversion
        // divides by the view's design size, which is then zero.
        return d()->getOpenGLView() ? d()->convertToGL(viewPoint) : viewPoint;
    }

    Renderer* getRenderer() const override { return d()->getRenderer(); }
    TextureCache* getTextureCache() const override { return d()->getTextureCache(); }
    Scheduler* getScheduler() const override { return d()->getScheduler(); }
    float getContentScaleFactor() const override { return d()->getContentScaleFactor(); }
    unsigned int getTotalFrames() const override { return d()->getTotalFrames(); }
    float getAnimationInterval() const override { return d()->getAnimationInterval(); }
    void pushMatrix(MATRIX_STACK_TYPE type) override { d()->pushMatrix(type); }
    void popMatrix(MATRIX_STACK_TYPE type) override { d()->popMatrix(type); }
    void loadIdentityMatrix(MATRIX_STACK_TYPE type) override { d()->loadIdentityMatrix(type); }
    const Mat4& getMatrix(MATRIX_STACK_TYPE type) const override { return d()->getMatrix(type); }
    void resetMatrixStack() override { d()->resetMatrixStack(); }
    // Writes depth only when a camera is being visited; on false the caller's value is untouched
    // and must not be relied on.
    bool getDepthInVisitingView(const Mat4& transform, float* depth) const override
    {
        const Camera* camera = Camera::getVisitingCamera();
        if (camera)
            *depth = camera->getDepthInView(transform);
        return camera != nullptr;
    }
    // Answers only while the running scene's default camera is the one visiting. For another
    // camera, or with no scene, it returns false and leaves both outputs as they were, so the
    // caller has to check the result.
    bool projectForCulling(const Vec3& point, Vec2* window, Rect* visibleRect) const override
    {
        const Scene* scene = d()->getRunningScene();
        const Camera* camera = Camera::getVisitingCamera();
        if (!scene || !camera || scene->getDefaultCamera() != camera)
            return false;
        *window = camera->projectGL(point);
        *visibleRect = Rect(d()->getVisibleOrigin(), d()->getVisibleSize());
        return true;
    }

    void onDesignResolutionChanged(const Size& designSize) override
    {
        // The size goes in before the projection is applied, since setProjection builds its
        // matrices from the stored window size. Applying the current mode again is what rebuilds
        // them.
        d()->setWinSize(designSize);
        // The statistics labels are placed from the view's visible origin, so they are rebuilt on
        // the next showStats.
        d()->setStatusLabelUpdate(true);
        d()->setProjection(d()->getProjection());
    }
    void onViewportChanged(const Rect& vp) override
    {
        Camera::setDefaultViewport(Viewport(vp.origin.x, vp.origin.y, vp.size.width, vp.size.height));
    }
    void handleViewEvent(Event* event) override
    {
        if (EventDispatcher* dispatcher = d()->getEventDispatcher())
            dispatcher->dispatchEvent(event);
    }
    void renderScene(Scene* scene, Renderer* renderer) override { scene->render(renderer, Mat4::IDENTITY, nullptr); }
    GLView* getOpenGLView() override { return d()->getOpenGLView(); }
    void mainLoop() override { d()->mainLoop(); }
    void end() override { d()->end(); }

private:
    static Director* d() { return Director::getInstance(); }
};

LoopServices loopServices;

} // namespace

// The pointer is assigned before init() runs, so code that init() calls can ask for the director
// and get this same object instead of starting a second construction. The destructor clears the
// pointer, and a later call then builds a fresh director.
Director* Director::getInstance()
{
    if (!sharedDirector) {
        sharedDirector = new DisplayLinkDirector();
        sharedDirector->init();
    }
    return sharedDirector;
}

Director::Director()
{
    _winSizeInPoints = Size::ZERO;
}

// Creates the services without needing a view. The renderer's GL setup, the default frame buffer
// and the projection matrices wait for setOpenGLView.
bool Director::init()
{
    setDefaultValues();

    _notificationNode = nullptr;
    _runningScene = nullptr;
    _nextScene = nullptr;
    _scenesStack.reserve(15);
    _accumDt = 0.0f;
    _frameRate = 0.0f;
    _totalFrames = 0;
    _FPSLabel = _drawnBatchesLabel = _drawnVerticesLabel = nullptr;
    _lastUpdate = steadyNow();
    _secondsPerFrame = 1.0f;
    _paused = false;
    _purgeDirectorInNextLoop = false;
    _restartDirectorInNextLoop = false;
    _winSizeInPoints = Size::ZERO;
    _openGLView = nullptr;
    _defaultFBO = nullptr;
    _contentScaleFactor = 1.0f;

    // Made here, never started by the program: it listens only when code asks it to.
    _console = new (std::nothrow) Console();
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    // Needs both the scheduler and the action manager, so it follows their creation.
    scheduleActionManager();

    _eventDispatcher = new EventDispatcher();
    // The frame events are allocated once and dispatched again every frame. They carry the
    // director as user data for listeners.
    _eventAfterDraw = new EventCustom(EVENT_AFTER_DRAW);
    _eventAfterDraw->setUserData(this);
    _eventAfterVisit = new EventCustom(EVENT_AFTER_VISIT);
    _eventAfterVisit->setUserData(this);
    _eventBeforeUpdate = new EventCustom(EVENT_BEFORE_UPDATE);
    _eventBeforeUpdate->setUserData(this);
    _eventAfterUpdate = new EventCustom(EVENT_AFTER_UPDATE);
    _eventAfterUpdate->setUserData(this);
    _eventProjectionChanged = new EventCustom(EVENT_PROJECTION_CHANGED);
    _eventProjectionChanged->setUserData(this);
    _eventResetDirector = new EventCustom(EVENT_RESET);
    initTextureCache();
    // Gives each matrix stack its bottom identity entry. The push, load and get methods read the
    // top entry without testing for an empty stack.
    resetMatrixStack();
    _renderer = new Renderer();
    RenderState::initialize();
    return true;
}

// Reads the configuration, with a fallback for each missing key. It only stores the projection
// mode; the matrices are built when setGLDefaultValues runs for a view.
void Director::setDefaultValues()
{
    const Configuration* conf = Configuration::getInstance();

    const double fps = conf->getValue("engine.fps", Value(60)).asDouble();
    // The interval is in seconds: the fallback of 60 frames gives about 0.0167.
    _oldAnimationInterval = _animationInterval = static_cast<float>(1.0 / fps);

    _displayStats = conf->getValue("engine.display_fps", Value(false)).asBool();

    const std::string projection = conf->getValue("engine.gl.projection", Value("3d")).asString();
    // Only "2d" and "custom" are recognised; other text selects the 3D projection.
    if (projection == "2d")
        _projection = Projection::_2D;
    else if (projection == "custom")
        _projection = Projection::CUSTOM;
    else
        _projection = Projection::_3D;

    const std::string pixelFormat = conf->getValue("engine.texture.pixel_format_for_png", Value("rgba8888")).asString();
    // An unlisted format name leaves the default of Texture2D as it was.
    if (pixelFormat == "rgba8888")
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    else if (pixelFormat == "rgba4444")
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    else if (pixelFormat == "rgba5551")
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGB5A1);

    Image::setPVRImagesHavePremultipliedAlpha(
        conf->getValue("engine.texture.pvrv2_has_alpha_premultiplied", Value(false)).asBool());
}

// Reference-counted members are released, while the renderer and the event objects are plainly
// owned and deleted. Scenes still on the stack each give up the reference taken when they were
// pushed.
Director::~Director()
{
    releaseStatsLabels();
    if (_runningScene)
        _runningScene->release();
    if (_notificationNode)
        _notificationNode->release();
    if (_scheduler)
        _scheduler->release();
    if (_actionManager)
        _actionManager->release();
    if (_defaultFBO)
        _defaultFBO->release();
    if (_console)
        _console->release();
    delete _renderer;
    delete _eventBeforeUpdate;
    delete _eventAfterUpdate;
    delete _eventAfterDraw;
    delete _eventAfterVisit;
    delete _eventProjectionChanged;
    delete _eventResetDirector;
    if (_eventDispatcher)
        _eventDispatcher->release();
    Configuration::destroyInstance();
    // Cleared only when this object is the shared one, so getInstance() can build a new director
    // afterwards.
    if (sharedDirector == this)
        sharedDirector = nullptr;
    for (Scene* scene : _scenesStack)
        scene->release();
    _scenesStack.clear();
}

// The new scheduler is retained before the old one is released, as in the two setters below. Only
// the pointer changes hands: nothing registered with the old scheduler moves to the new one.
void Director::setScheduler(Scheduler* scheduler)
{
    if (_scheduler == scheduler)
        return;
    if (scheduler)
        scheduler->retain();
    if (_scheduler)
        _scheduler->release();
    _scheduler = scheduler;
}

void Director::setActionManager(ActionManager* actionManager)
{
    if (_actionManager == actionManager)
        return;
    if (actionManager)
        actionManager->retain();
    if (_actionManager)
        _actionManager->release();
    _actionManager = actionManager;
}

// Null is accepted: dispatchDirectorEvent, setOpenGLView and reset test the pointer before using
// it.
void Director::setEventDispatcher(EventDispatcher* dispatcher)
{
    if (_eventDispatcher == dispatcher)
        return;
    if (dispatcher)
        dispatcher->retain();
    if (_eventDispatcher)
        _eventDispatcher->release();
    _eventDispatcher = dispatcher;
}

// Registers the action manager for the per-frame update that drawScene drives. restartDirector has
// to call this again, because reset() unschedules everything.
void Director::scheduleActionManager()
{
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
}

// Overwrites the pointer without releasing it, so an earlier cache has to be gone first;
// restartDirector gets that from reset().
void Director::initTextureCache()
{
    _textureCache = new TextureCache();
}

void Director::destroyTextureCache()
{
    if (_textureCache) {
        // The cache's loading thread must have finished before the release can destroy the object
        // it works on.
        _textureCache->waitForQuit();
        _textureCache->release();
        // Null tells createStatsLabel and purgeCachedData that there is no cache to use.
        _textureCache = nullptr;
    }
}

void Director::dispatchDirectorEvent(EventCustom* event)
{
    if (_eventDispatcher && event)
        _eventDispatcher->dispatchEvent(event);
}

// Takes a reference to the new view before dropping the old one. A null view is allowed and skips
// the GL setup; setting the current view again does nothing.
void Director::setOpenGLView(GLView* view)
{
    if (view == _openGLView)
        return;
    Configuration::getInstance()->gatherGPUInfo();
    if (view)
        view->retain();
    if (_openGLView)
        _openGLView->release();
    _openGLView = view;
    // Must precede setGLDefaultValues, which ends in setProjection, and that returns early while
    // the window size is zero.
    if (_openGLView)
        _winSizeInPoints = _openGLView->getDesignResolutionSize();
    _isStatusLabelUpdated = true;
    if (_openGLView)
        setGLDefaultValues();
    if (_openGLView) {
        _renderer->initGLView();
        // Created for the first view only; a later view keeps the same frame buffer object. The
        // extra reference is the one the destructor releases.
        if (!_defaultFBO) {
            _defaultFBO = experimental::FrameBuffer::getOrCreateDefaultFBO(_openGLView);
            if (_defaultFBO)
                _defaultFBO->retain();
        }
    }
    if (_eventDispatcher)
        _eventDispatcher->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Frames

void Director::drawScene()
{
    const std::int64_t now = steadyNow();
    // The first frame after startAnimation or resume advances by zero, so time spent stopped or
    // paused does not reach the scheduler as one large step.
    if (_nextDeltaTimeZero) {
        _deltaTime = 0.0f;
        _nextDeltaTimeZero = false;
    } else {
        _deltaTime = secondsSince(_lastUpdate, now);
    }
    // Also the start mark for the frame-cost measurement at the end of this method.
    _lastUpdate = now;

    // Events are polled before the scheduler runs, so input delivered here can affect this same
    // frame's update.
    if (_openGLView)
        _openGLView->pollEvents();

    // Pausing skips the scheduler and both update events, but the frame is still drawn and pending
    // scene changes still happen.
    if (!_paused) {
        dispatchDirectorEvent(_eventBeforeUpdate);
        _scheduler->update(_deltaTime);
        dispatchDirectorEvent(_eventAfterUpdate);
    }

    _renderer->clear();
    experimental::FrameBuffer::clearAllFBOs();

    // Placed after the update so that a scene requested by scheduled code is shown in this very
    // frame, and before drawing so that no scene is swapped out halfway through its rendering.
    if (_nextScene)
        setNextScene();

    // The frame works on a copy of the top matrix, which the matching pop drops after rendering.
    pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);

    if (_runningScene) {
        _runningScene->stepPhysics(_deltaTime);
        // Zeroed just before the scene draws and read later by showStats, so the displayed counts
        // do not build up from frame to frame.
        _renderer->clearDrawStats();
        if (_openGLView)
            _openGLView->renderScene(_runningScene, _renderer);
        dispatchDirectorEvent(_eventAfterVisit);
    }

    // Drawn after the scene, with an identity parent transform, so the node lies over whatever
    // scene is running.
    if (_notificationNode)
        _notificationNode->visit(_renderer, Mat4::IDENTITY, 0);

    if (_displayStats)
        showStats();

    // Executes the commands that the notification node and the statistics labels have just queued.
    _renderer->render();

    // Sent before the buffers are swapped, so a listener can still read or add to the finished
    // picture.
    dispatchDirectorEvent(_eventAfterDraw);

    popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);

    _totalFrames++;

    if (_openGLView)
        _openGLView->swapBuffers();

    if (_displayStats) {
        // Smoothed time the frame itself took.
        static float prevSecondsPerFrame = 0.0f;
        // Each frame contributes a tenth. From zero, steady frames of 0.010 s give 0.001, then
        // 0.0019, and climb towards 0.010. The reading is taken after swapBuffers, so time spent
        // waiting there is included.
        _secondsPerFrame = prevSecondsPerFrame * 0.9f + secondsSince(_lastUpdate, steadyNow()) * 0.1f;
        prevSecondsPerFrame = _secondsPerFrame;
    }
}

// Builds the labels on first use and whenever the view, design size or content scale has changed,
// then refreshes their text and queues them for the render call that follows in drawScene.
void Director::showStats()
{
    if (_isStatusLabelUpdated) {
        createStatsLabel();
        _isStatusLabelUpdated = false;
    }
    _accumDt += _deltaTime;
    // The labels stay null when createStatsLabel found no texture cache or could not decode the
    // glyph image; the overlay is then simply not drawn.
    if (!_displayStats || _FPSLabel == nullptr || _drawnBatchesLabel == nullptr || _drawnVerticesLabel == nullptr)
        return;

    static float smoothedDelta = 0.016f;
    static unsigned long prevCalls = 0;
    static unsigned long prevVerts = 0;
    // Smooths the frame rate. From the seed of 0.016, a frame of 0.026 s gives 0.0144 + 0.0026 =
    // 0.017, shown as about 58.8.
    smoothedDelta = 0.9f * smoothedDelta + 0.1f * _deltaTime;
    _frameRate = 1.0f / smoothedDelta;
    // Limits how often the text changes, to keep it readable. With frames of 0.03 s the sum first
    // passes 0.1 on the fourth frame, at 0.12.
    if (_accumDt > 0.1f) {
        _FPSLabel->setString(formatString("%.1f / %.3f", _frameRate, _secondsPerFrame));
        _accumDt = 0;
    }
    const auto currentCalls = static_cast<unsigned long>(_renderer->getDrawnBatches());
    const auto currentVerts = static_cast<unsigned long>(_renderer->getDrawnVertices());
    // The text is rebuilt only when the count differs. This relies on createStatsLabel carrying
    // the old text into new labels, since an unchanged count would not be written again.
    if (currentCalls != prevCalls) {
        _drawnBatchesLabel->setString(formatString("GL calls:%6lu", currentCalls));
        prevCalls = currentCalls;
    }
    if (currentVerts != prevVerts) {
        _drawnVerticesLabel->setString(formatString("GL verts:%6lu", currentVerts));
        prevVerts = currentVerts;
    }
    const Mat4& identity = Mat4::IDENTITY;
    _drawnVerticesLabel->visit(_renderer, identity, 0);
    _drawnBatchesLabel->visit(_renderer, identity, 0);
    _FPSLabel->visit(_renderer, identity, 0);
}

// Nulls each pointer after its release, so repeated calls do no harm and showStats can tell that
// the labels are gone.
void Director::releaseStatsLabels()
{
    for (LabelAtlas** label : {&_FPSLabel, &_drawnBatchesLabel, &_drawnVerticesLabel}) {
        if (*label != nullptr) {
            (*label)->release();
            *label = nullptr;
        }
    }
}

void Director::createStatsLabel()
{
    std::string fpsString = "00.0";
    std::string drawBatchString = "000";
    std::string drawVerticesString = "00000";
    // On a rebuild the current texts are saved for the new labels. The cached glyph texture is
    // dropped too, so that addImage makes a new one under the same key.
    if (_FPSLabel != nullptr) {
        fpsString = _FPSLabel->getString();
        drawBatchString = _drawnBatchesLabel->getString();
        drawVerticesString = _drawnVerticesLabel->getString();
        releaseStatsLabels();
        if (_textureCache != nullptr) _textureCache->removeTextureForKey("/cc_fps_images");
        FileUtils::getInstance()->purgeCachedEntries();
    }
    if (_textureCache == nullptr) return;

    const PixelFormat currentFormat = Texture2D::getDefaultAlphaPixelFormat();
    // The default format is global, so it is changed only while the glyph texture is made, and put
    // back on both the failure path and the normal one.
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    const unsigned char* data = nullptr;
    std::size_t dataLength = 0;
    getFPSImageData(&data, &dataLength);

    auto* image = new Image();
    if (!image->initWithImageData(data, static_cast<int64_t>(dataLength))) {
        log("Director: the statistics glyph image cannot be decoded");
        image->release();
        Texture2D::setDefaultAlphaPixelFormat(currentFormat);
        return;
    }
    Texture2D* texture = _textureCache->addImage(image, "/cc_fps_images");
    image->release();

    const float scaleFactor = 1.0f / _contentScaleFactor;
    auto makeLabel = [&](const std::string& text) -> LabelAtlas* {
        LabelAtlas* label = LabelAtlas::create();
        // create() returns an autoreleased object. Without this reference the label would be gone
        // when mainLoop clears the pool after the frame.
        label->retain();
        label->setIgnoreContentScaleFactor(true);
        // Glyph cells are 12 by 32 and start at '.', so '0', two codes later, takes the third
        // cell.
        if (texture != nullptr) (void)label->initWithString(text, texture, 12, 32, '.');
        label->setScale(scaleFactor);
        return label;
    };
    _FPSLabel = makeLabel(fpsString);
    _drawnBatchesLabel = makeLabel(drawBatchString);
    _drawnVerticesLabel = makeLabel(drawVerticesString);
    Texture2D::setDefaultAlphaPixelFormat(currentFormat);

    // Row height shrinks with the content scale, as the labels do. At factor 1 the rows sit at 0,
    // 22 and 44 above the visible origin; at factor 2, at 0, 11 and 22. The frame rate is the
    // lowest row.
    const int height_spacing = static_cast<int>(22 / _contentScaleFactor);
    const Vec2 origin = _openGLView != nullptr ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
    _drawnVerticesLabel->setPosition(Vec2(0, static_cast<float>(height_spacing * 2)) + origin);
    _drawnBatchesLabel->setPosition(Vec2(0, static_cast<float>(height_spacing)) + origin);
    _FPSLabel->setPosition(origin);
}

// A second call returns at once; otherwise it would save the slow paused interval as the one to
// restore.
void Director::pause()
{
    if (_paused)
        return;
    _oldAnimationInterval = _animationInterval;
    // Four frames a second while paused.
    setAnimationInterval(1 / 4.0f);
    _paused = true;
}

// Puts back the interval saved by pause(). The zero step is requested here as well, because
// setAnimationInterval does so only while the animation is running.
void Director::resume()
{
    if (!_paused)
        return;
    setAnimationInterval(_oldAnimationInterval);
    _paused = false;
    _deltaTime = 0;
    setNextDeltaTimeZero(true);
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Director::setNextScene()
{
    // Both kinds are worked out before the pointers change, because the last step needs to know
    // what was running before the swap. With no running scene the cast gives null, which counts as
    // not a transition.
    const bool runningIsTransition = dynamic_cast<TransitionScene*>(_runningScene) != nullptr;
    const bool newIsTransition = dynamic_cast<TransitionScene*>(_nextScene) != nullptr;

    // A transition runs the old scene's exit itself, and the new scene's enter when it ends.
    if (!newIsTransition) {
        if (_runningScene) {
            _runningScene->onExitTransitionDidStart();
            _runningScene->onExit();
        }
        // Set by replace and pop, cleared by push. A scene covered by a push stays on the stack to
        // be returned to, so it is exited but not cleaned up.
        if (_sendCleanupToScene && _runningScene)
            _runningScene->cleanup();
    }

    // Drops the reference held for the running scene. The incoming scene is kept alive by the
    // stack until it is retained here.
    if (_runningScene)
        _runningScene->release();
    _runningScene = _nextScene;
    _nextScene->retain();
    _nextScene = nullptr;

    // When a transition was running, it has already entered the new scene, and entering it here
    // would run the hooks twice.
    if (!runningIsTransition && _runningScene) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

// The scene is only queued here; it becomes the running one inside the next drawScene.
void Director::runWithScene(Scene* scene)
{
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene)
{
    if (scene == nullptr) {
        log("Director::pushScene error: the scene is nullptr");
        return;
    }
    _sendCleanupToScene = false;
    // This reference belongs to the stack and is given back when the scene is popped or replaced.
    scene->retain();
    _scenesStack.push_back(scene);
    _nextScene = scene;
}

// Swaps the top of the stack and leaves the scenes beneath it alone. With nothing running yet it
// behaves as runWithScene.
void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr) {
        log("Director::replaceScene error: the scene is nullptr");
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene)
        return;
    // A scene that was queued but not yet swapped in is dropped here, since setNextScene will
    // never see it. Its stack reference goes with the release of the top entry below.
    if (_nextScene) {
        if (_nextScene->isRunning())
            _nextScene->onExit();
        _nextScene->cleanup();
        _nextScene = nullptr;
    }
    _sendCleanupToScene = true;
    // Retained before the old top is released, so passing the scene already on top does not
    // destroy it.
    scene->retain();
    _scenesStack.back()->release();
    _scenesStack.back() = scene;
    _nextScene = scene;
}

void Director::popScene()
{
    // NOTE: popping an empty stack ends the director rather than reading past the stack.
    if (_scenesStack.empty()) {
        end();
        return;
    }
    // If the popped scene is the running one, the reference in _runningScene keeps it alive until
    // setNextScene has exited it.
    _scenesStack.back()->release();
    _scenesStack.pop_back();
    if (_scenesStack.empty()) {
        end();
    } else {
        _sendCleanupToScene = true;
        // The uncovered scene is still owned by the stack, so no extra reference is taken.
        _nextScene = _scenesStack.back();
    }
}

void Director::popToRootScene()
{
    popToSceneStackLevel(1);
}

// Leaves the given number of scenes on the stack. With four scenes, the top one running and level
// 2, the top is popped, the loop removes one more, and the second scene is queued. Level 0 ends
// the director; a negative level, or one not below the current count, is ignored.
void Director::popToSceneStackLevel(int level)
{
    if (level == 0) {
        end();
        return;
    }
    int count = static_cast<int>(_scenesStack.size());
    if (level < 0 || level >= count)
        return;
    Scene* top = _scenesStack.back();
    // The running scene is only taken off the stack: setNextScene will exit and clean it up, so
    // doing that here would repeat it.
    if (top == _runningScene) {
        _scenesStack.pop_back();
        top->release();
        --count;
    }
    while (count > level) {
        Scene* current = _scenesStack.back();
        // Scenes below the top get their cleanup here, because they will not pass through
        // setNextScene.
        if (current->isRunning())
            current->onExit();
        current->cleanup();
        _scenesStack.pop_back();
        current->release();
        --count;
    }
    _nextScene = _scenesStack.back();
    _sendCleanupToScene = true;
}

// The node belongs to no scene, so the enter and exit hooks that a scene would pass on are called
// here by hand. The director keeps one reference until the node is replaced or reset() runs.
void Director::setNotificationNode(Node* node)
{
    if (_notificationNode) {
        _notificationNode->onExitTransitionDidStart();
        _notificationNode->onExit();
        _notificationNode->cleanup();
        _notificationNode->release();
    }
    _notificationNode = node;
    if (node) {
        node->onEnter();
        node->onEnterTransitionDidFinish();
        node->retain();
    }
}

// ---------------------------------------------------------------------------------------------
// Ending

void Director::end()
{
    // Only a flag: the teardown waits for the next mainLoop, so code running inside the current
    // frame can finish with its objects intact.
    _purgeDirectorInNextLoop = true;
}

void Director::restart()
{
    _restartDirectorInNextLoop = true;
}

// Shared by ending and restarting. It empties the scene stack, the schedules, the listeners and
// the shared caches, but keeps the scheduler, action manager, dispatcher and renderer objects for
// restartDirector to reuse.
void Director::reset()
{
    if (_runningScene) {
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
    }
    _runningScene = nullptr;
    _nextScene = nullptr;

    // Has to go out before the listeners are removed, or nobody would receive it.
    dispatchDirectorEvent(_eventResetDirector);
    _scheduler->unscheduleAll();
    if (_eventDispatcher)
        _eventDispatcher->removeAllEventListeners();

    for (Scene* scene : _scenesStack)
        scene->release();
    _scenesStack.clear();

    // Marks the loop invalid, so mainLoop draws nothing until startAnimation is called.
    stopAnimation();

    if (_notificationNode) {
        _notificationNode->release();
        _notificationNode = nullptr;
    }
    releaseStatsLabels();
    FontFNT::purgeCachedData();
    FontAtlasCache::purgeCachedData();
    FontFreeType::shutdownFreeType();
    DrawPrimitives::free();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    GLProgramCache::destroyInstance();
    GLProgramStateCache::destroyInstance();
    FileUtils::destroyInstance();
    AsyncTaskPool::destroyInstance();
    UserDefault::destroyInstance();
    GL::invalidateStateCache();
    RenderState::finalize();
    // Comes after the scenes, labels, font atlases and sprite frames, which use textures, have
    // been let go.
    destroyTextureCache();
}

void Director::purgeDirector()
{
    reset();
    if (_openGLView) {
        _openGLView->end();
        _openGLView = nullptr;
    }
    // This can destroy the director, so it stays the last statement; mainLoop likewise touches no
    // member after calling purgeDirector.
    release();
}

// Recreates what reset() took down: the render state, the texture cache and the action manager's
// schedule. The scene stack starts out empty, and startAnimation undoes the stop made by reset().
void Director::restartDirector()
{
    reset();
    RenderState::initialize();
    initTextureCache();
    scheduleActionManager();
    // Frees autoreleased objects left from the previous run before the new one begins.
    PoolManager::getInstance()->getCurrentPool()->clear();
    startAnimation();
}

void Director::purgeCachedData()
{
    FontFNT::purgeCachedData();
    FontAtlasCache::purgeCachedData();
    if (_openGLView) {
        // Sprite frames go first: a frame holds its texture, which would otherwise still count as
        // used when the texture cache is swept.
        SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        if (_textureCache) {
            _textureCache->removeUnusedTextures();
            log("%s", _textureCache->getCachedTextureInfo().c_str());
        }
    }
    FileUtils::getInstance()->purgeCachedEntries();
}

// ---------------------------------------------------------------------------------------------
// Projection, viewport, GL state

void Director::setProjection(Projection projection)
{
    const Size size = _winSizeInPoints;
    // A zero size returns before anything is stored or dispatched; the perspective case would
    // otherwise divide by a zero height.
    if (size.width == 0 || size.height == 0)
        return;

    setViewport();

    switch (projection) {
    case Projection::_2D: {
        Mat4 orthoMatrix;
        // One unit per point with the origin at the bottom left, and depths from -1024 to 1024.
        Mat4::createOrthographic(0, size.width, 0, size.height, -1024, 1024, &orthoMatrix);
        loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, orthoMatrix);
        loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        break;
    }
    case Projection::_3D: {
        const float zeye = getZEye();
        Mat4 matrixPerspective;
        Mat4 matrixLookup;
        // The far plane lies half a window height behind the design plane. For a height of 720 the
        // eye is about 623.5 away and the far plane about 983.5.
        Mat4::createPerspective(60, size.width / size.height, 10, zeye + size.height / 2, &matrixPerspective);
        const Vec3 eye(size.width / 2, size.height / 2, zeye);
        const Vec3 center(size.width / 2, size.height / 2, 0.0f);
        const Vec3 up(0.0f, 1.0f, 0.0f);
        Mat4::createLookAt(eye, center, up, &matrixLookup);
        // The view matrix is folded into the projection, which is why the model-view stack can
        // start from identity.
        Mat4 proj3d = matrixPerspective * matrixLookup;
        loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, proj3d);
        loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        break;
    }
    // Loads no matrix. A listener to the event sent below can load its own.
    case Projection::CUSTOM:
        break;
    }

    // Stored before the event goes out, so listeners that ask for the projection see the new mode.
    _projection = projection;
    dispatchDirectorEvent(_eventProjectionChanged);
}

void Director::setViewport()
{
    if (_openGLView)
        _openGLView->setViewPortInPoints(0, 0, _winSizeInPoints.width, _winSizeInPoints.height);
}

// For a window 720 high this gives about 623.5, and 623.5 times tan(30 degrees) is 360, half the
// height.
float Director::getZEye() const
{
    // The distance at which a 60-degree field of view spans the window height exactly, so that
    // the design plane fills the viewport point for point. (The rounded 1.1566 put the plane
    // 0.17 % too close: the picture grew about its centre, and touches landed up to a point
    // beside what the design coordinates place under the finger.)
    constexpr float kTwoTanHalfFieldOfView = 1.1547005f; // 2 tan(30 degrees)
    return _winSizeInPoints.height / kTwoTanHalfFieldOfView;
}

// The factor GL_ONE for the source expects colours already multiplied by their alpha. Switched
// off, the source simply replaces what is there.
void Director::setAlphaBlending(bool on)
{
    if (on)
        GL::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        GL::blendFunc(GL_ONE, GL_ZERO);
}

void Director::setDepthTest(bool on)
{
    _renderer->setDepthTest(on);
}

void Director::setClearColor(const Color4F& clearColor)
{
    // The colour goes to both places because drawScene clears through the renderer and through the
    // frame buffers. Before the first view there is no default frame buffer to tell.
    _renderer->setClearColor(clearColor);
    if (_defaultFBO)
        _defaultFBO->setClearColor(clearColor);
}

void Director::setGLDefaultValues()
{
    setAlphaBlending(true);
    setDepthTest(false);
    // Builds the matrices for the mode that setDefaultValues only stored, so the window size must
    // already be known.
    setProjection(_projection);
}

// ---------------------------------------------------------------------------------------------
// Matrix stacks

std::vector<Mat4>* Director::matrixStack(MATRIX_STACK_TYPE type)
{
    switch (type) {
    case MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW:
        return &_modelViewMatrixStack;
    case MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION:
        return &_projectionMatrixStack;
    case MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE:
        return &_textureMatrixStack;
    }
    return nullptr;
}

// Duplicates the top, so later loads and multiplications change the copy until popMatrix brings
// the earlier matrix back.
void Director::pushMatrix(MATRIX_STACK_TYPE type)
{
    if (auto* stack = matrixStack(type))
        stack->push_back(stack->back());
}

void Director::popMatrix(MATRIX_STACK_TYPE type)
{
    // NOTE: the bottom matrix stays; an unbalanced pop would leave nothing for getMatrix to read.
    auto* stack = matrixStack(type);
    if (stack && stack->size() > 1)
        stack->pop_back();
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type)
{
    if (auto* stack = matrixStack(type))
        stack->back() = Mat4::IDENTITY;
}

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat)
{
    if (auto* stack = matrixStack(type))
        stack->back() = mat;
}

// The new matrix goes on the right, so it acts on points first: with a translation on top,
// multiplying by a scale scales and then moves.
void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat)
{
    if (auto* stack = matrixStack(type))
        stack->back() = stack->back() * mat;
}

// Returns a reference into the stack's vector. A later push may reallocate it and a reset clears
// it, so copy the matrix if it must outlive either.
const Mat4& Director::getMatrix(MATRIX_STACK_TYPE type) const
{
    if (type == MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION)
        return _projectionMatrixStack.back();
    if (type == MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE)
        return _textureMatrixStack.back();
    return _modelViewMatrixStack.back();
}

// Discards outstanding pushes and leaves one identity on each stack. The projection is lost as
// well and has to be set again.
void Director::resetMatrixStack()
{
    _modelViewMatrixStack.clear();
    _projectionMatrixStack.clear();
    _textureMatrixStack.clear();
    _modelViewMatrixStack.push_back(Mat4::IDENTITY);
    _projectionMatrixStack.push_back(Mat4::IDENTITY);
    _textureMatrixStack.push_back(Mat4::IDENTITY);
}

// ---------------------------------------------------------------------------------------------
// Geometry

Size Director::getWinSizeInPixels() const
{
    return Size(_winSizeInPoints.width * _contentScaleFactor, _winSizeInPoints.height * _contentScaleFactor);
}

Size Director::getVisibleSize() const
{
    return _openGLView ? _openGLView->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const
{
    return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
}

// Maps a point with its origin at the top left back through the inverse projection onto the design
// plane. In a 960 by 640 design under the default 3D projection, (480, 160) becomes clip (0, 0.5)
// and then (480, 480).
Vec2 Director::convertToGL(const Vec2& uiPoint) const
{
    Mat4 transform;
    Mat4::multiply(getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION),
        getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), &transform);
    const Mat4 transformInv = transform.getInversed();

    // Any z on the near side of the view works; the one the transform maps z = 0 to keeps the
    // point on the design plane.
    const float zClip = transform.m[14] / transform.m[15];
    const Size glSize = _openGLView ? _openGLView->getDesignResolutionSize() : Size::ZERO;
    const Vec4 clipCoord(2.0f * uiPoint.x / glSize.width - 1.0f, 1.0f - 2.0f * uiPoint.y / glSize.height, zClip, 1);
    Vec4 glCoord;
    transformInv.transformVector(clipCoord, &glCoord);
    // The inverse of a perspective matrix yields a scaled point; dividing by w brings it back to
    // design units.
    const float factor = 1.0f / glCoord.w;
    return Vec2(glCoord.x * factor, glCoord.y * factor);
}

// The reverse of convertToGL for points at z = 0. In the same 960 by 640 design, (480, 480) has
// clip y 0.5, and 640 * (0.5 - 0.25) gives 160 from the top.
Vec2 Director::convertToUI(const Vec2& glPoint) const
{
    Mat4 transform;
    Mat4::multiply(getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION),
        getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), &transform);
    Vec4 clipCoord;
    const Vec4 glCoord(glPoint.x, glPoint.y, 0.0f, 1.0f);
    transform.transformVector(glCoord, &clipCoord);
    clipCoord.x = clipCoord.x / clipCoord.w;
    clipCoord.y = clipCoord.y / clipCoord.w;
    const Size glSize = _openGLView ? _openGLView->getDesignResolutionSize() : Size::ZERO;
    return Vec2(glSize.width * (clipCoord.x * 0.5f + 0.5f), glSize.height * (0.5f - clipCoord.y * 0.5f));
}

void Director::setContentScaleFactor(float scaleFactor)
{
    if (scaleFactor != _contentScaleFactor) {
        _contentScaleFactor = scaleFactor;
        // Label scale and row spacing come from this factor, so the labels are rebuilt on the next
        // showStats.
        _isStatusLabelUpdated = true;
    }
}

// ---------------------------------------------------------------------------------------------
// DisplayLinkDirector

void DisplayLinkDirector::mainLoop()
{
    // One action per call, with ending taking precedence over a restart. The flag is cleared
    // before the call, because purgeDirector may destroy this object.
    if (_purgeDirectorInNextLoop) {
        _purgeDirectorInNextLoop = false;
        purgeDirector();
    } else if (_restartDirectorInNextLoop) {
        _restartDirectorInNextLoop = false;
        restartDirector();
    } else if (!_invalid) {
        drawScene();
        // Autoreleased objects created during the frame live until here, so drawing can still use
        // them.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

void DisplayLinkDirector::stopAnimation()
{
    // mainLoop may go on being called; it then draws nothing but still honours a requested end or
    // restart.
    _invalid = true;
}

// Records the calling thread as the main one, so call it from the thread that runs the loop. The
// time mark is renewed and a zero step requested, which keeps the stopped period out of the next
// update.
void DisplayLinkDirector::startAnimation()
{
    _lastUpdate = steadyNow();
    _invalid = false;
    _mainThreadId = std::this_thread::get_id();
    if (Application* app = Application::getInstance())
        app->setAnimationInterval(_animationInterval);
    setNextDeltaTimeZero(true);
}

// While running, the stop and start pass the new interval on to the application, and the next
// frame advances by zero as a side effect. While stopped, the value is only stored and the next
// startAnimation passes it on.
void DisplayLinkDirector::setAnimationInterval(float interval)
{
    _animationInterval = interval;
    if (!_invalid) {
        stopAnimation();
        startAnimation();
    }
}

} // namespace engine
