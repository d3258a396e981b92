// Design resolution, viewport and scissor in design units, and the touch table.
#include "engine/platform/CCGLView.h"

#include "engine/core/CCEvent.h"
#include "engine/core/CCMainLoopServices.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

// In field order: RGB565 colour, no alpha, 16 depth bits, no stencil, no multisampling. Static, so
// one set serves every view.
GLContextAttrs GLView::_glContextAttrs = { 5, 6, 5, 0, 16, 0, 0 };

GLView::~GLView()
{
    // Installing null runs the current hook's cleanup and deletes it.
    setRenderHook(nullptr);
}

// The design size follows the surface only while both its sides are still zero. Scales and
// viewport are not computed here; setDesignResolutionSize does that.
void GLView::setFrameSize(float width, float height)
{
    _screenSize = Size(width, height);
    if (_designResolutionSize.width == 0.0f && _designResolutionSize.height == 0.0f)
        _designResolutionSize = _screenSize;
}

// Refits the existing design size whatever the policy: the smaller ratio is used on both axes and
// the rest is left as centred bars. A 960x640 design on a 1920x1080 surface gets scale min(2,
// 1.6875) = 1.6875 and a 1620x1080 viewport at (150, 0).
void GLView::resizeFrame(float width, float height)
{
    if (width <= 0.0f || height <= 0.0f)
        return;
    _screenSize = Size(width, height);
    const Size design = _designResolutionSize;
    if (design.width <= 0.0f || design.height <= 0.0f)
        return;
    // The scenes were laid out in this design size; only its place on the surface changes.
    _scaleX = _scaleY = std::min(width / design.width, height / design.height);
    const float viewPortW = design.width * _scaleX;
    const float viewPortH = design.height * _scaleY;
    _viewPortRect.setRect((width - viewPortW) / 2, (height - viewPortH) / 2, viewPortW, viewPortH);
    // The director applies the new viewport through its projection.
    if (s_delegate)
        s_delegate->onDesignResolutionChanged(_designResolutionSize);
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width == 0.0f || height == 0.0f)
        return;
    // The policy step below may overwrite this size, so it must start from the requested one, not
    // from an earlier result.
    _designResolutionSize.setSize(width, height);
    _resolutionPolicy = policy;
    updateDesignResolutionSize();
}

// Derives scales, design size and viewport from the policy. The cases below are worked for a
// 960x640 design on a 1920x1080 surface, where the plain ratios are 2 and 1.6875. A policy without
// a case keeps both ratios and so stretches each axis on its own.
void GLView::updateDesignResolutionSize()
{
    if (_screenSize.width <= 0.0f || _screenSize.height <= 0.0f || _designResolutionSize.width <= 0.0f
        || _designResolutionSize.height <= 0.0f)
        return;

    _scaleX = _screenSize.width / _designResolutionSize.width;
    _scaleY = _screenSize.height / _designResolutionSize.height;

    switch (_resolutionPolicy) {
    case ResolutionPolicy::FILL_CROP:
        // Scale 2 covers the surface; the viewport is 1920x1280 at (0, -100), so 100 pixels fall
        // outside at top and bottom.
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::FIT_EXPAND:
        // Scale 1.6875, and the design grows to 1138x640. Rounding up lets the viewport reach the
        // surface edges, overshooting by less than one design unit.
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
        _designResolutionSize.width = std::ceil(_screenSize.width / _scaleX);
        _designResolutionSize.height = std::ceil(_screenSize.height / _scaleY);
        break;
    case ResolutionPolicy::MATCH_HEIGHT:
        // Height decides the scale (1.6875); the design width becomes 1138.
        _scaleX = _scaleY;
        _designResolutionSize.width = std::ceil(_screenSize.width / _scaleY);
        break;
    case ResolutionPolicy::MATCH_WIDTH:
        // Width decides the scale (2); the design height becomes 540.
        _scaleY = _scaleX;
        _designResolutionSize.height = std::ceil(_screenSize.height / _scaleX);
        break;
    case ResolutionPolicy::MATCH_WIDTH_KEEP:
        // Same scale as MATCH_WIDTH, but the design height stays 640, so the centred viewport can
        // be taller or shorter than the surface.
        _scaleY = _scaleX;
        break;
    case ResolutionPolicy::TALL_SCREEN_SWITCH:
        // A 1080x1920 surface (0.5625) takes its scale from the width and keeps the design size; a
        // 1536x2048 one (0.75) takes it from the height and recomputes the design.
        if (static_cast<double>(_screenSize.width) / static_cast<double>(_screenSize.height) < 0.6) {
            _scaleY = _scaleX;
        } else {
            _scaleX = _scaleY;
            _designResolutionSize.width = std::ceil(_screenSize.width / _scaleY);
            _designResolutionSize.height = std::ceil(_screenSize.height / _scaleY);
        }
        break;
    default:
        break;
    }

    const float viewPortW = _designResolutionSize.width * _scaleX;
    const float viewPortH = _designResolutionSize.height * _scaleY;
    _viewPortRect.setRect((_screenSize.width - viewPortW) / 2, (_screenSize.height - viewPortH) / 2, viewPortW, viewPortH);

    // Told only after the scales and viewport are final, so the delegate can read them back from
    // the view.
    if (s_delegate)
        s_delegate->onDesignResolutionChanged(_designResolutionSize);

    glViewport(0, 0, static_cast<GLsizei>(_screenSize.width), static_cast<GLsizei>(_screenSize.height));
}

Size GLView::getVisibleSize() const
{
    // Only the cropping policy hides part of the design here: in the 960x640 on 1920x1080 case
    // 960x540 units are visible, starting at (0, 50).
    if (_resolutionPolicy == ResolutionPolicy::FILL_CROP)
        return Size(_screenSize.width / _scaleX, _screenSize.height / _scaleY);
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (_resolutionPolicy == ResolutionPolicy::FILL_CROP)
        return Vec2((_designResolutionSize.width - _screenSize.width / _scaleX) / 2,
            (_designResolutionSize.height - _screenSize.height / _scaleY) / 2);
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const
{
    return Rect(getVisibleOrigin(), getVisibleSize());
}

Rect GLView::getSafeAreaRect() const
{
    return getVisibleRect();
}

// Insets are surface pixels measured from each edge. The viewport offset is taken off first, so an
// inset lying wholly within a bar costs nothing: with a bar of 150 and a left inset of 100 the
// result is negative and clamps to 0.
Rect GLView::safeAreaRectForInsets(float top, float left, float bottom, float right) const
{
    const float vx = _viewPortRect.origin.x;
    const float vy = _viewPortRect.origin.y;
    // Design units, origin top left.
    const float leftX = std::max(0.0f, (left - vx) / _scaleX);
    const float bottomY = std::min(_designResolutionSize.height, (_screenSize.height - bottom - vy) / _scaleY);
    const float rightX = std::min(_designResolutionSize.width, (_screenSize.width - right - vx) / _scaleX);
    const float topY = std::max(0.0f, (top - vy) / _scaleY);
    MainLoopServices* loop = MainLoopServices::get();
    const Vec2 first = loop ? loop->convertToGL(Vec2(leftX, bottomY)) : Vec2(leftX, bottomY);
    const Vec2 second = loop ? loop->convertToGL(Vec2(rightX, topY)) : Vec2(rightX, topY);
    return Rect(first.x, first.y, second.x - first.x, second.y - first.y);
}

void GLView::setViewPortInPoints(float x, float y, float w, float h)
{
    // Design units to surface pixels: scale, then add the viewport offset. Sizes take the scale
    // alone.
    const Rect viewport(x * _scaleX + _viewPortRect.origin.x, y * _scaleY + _viewPortRect.origin.y, w * _scaleX,
        h * _scaleY);
    // Cameras apply the default viewport when they draw; it is also applied at once for frames
    // drawn without a scene.
    if (s_delegate)
        s_delegate->onViewportChanged(viewport);
    glViewport(static_cast<GLint>(viewport.origin.x), static_cast<GLint>(viewport.origin.y),
        static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
}

void GLView::setScissorInPoints(float x, float y, float w, float h)
{
    glScissor(static_cast<GLint>(x * _scaleX + _viewPortRect.origin.x),
        static_cast<GLint>(y * _scaleY + _viewPortRect.origin.y), static_cast<GLsizei>(w * _scaleX),
        static_cast<GLsizei>(h * _scaleY));
}

bool GLView::isScissorEnabled()
{
    return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
}

void GLView::setScissorEnabled(bool enabled)
{
    if (enabled)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

// Inverse of setScissorInPoints, read back from GL. That call truncates to whole pixels, so values
// may come back slightly smaller: with scale 1.6875 and offset 150, x = 10 is stored as 166 and
// returns as about 9.48.
Rect GLView::getScissorRect() const
{
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return Rect((static_cast<float>(box[0]) - _viewPortRect.origin.x) / _scaleX,
        (static_cast<float>(box[1]) - _viewPortRect.origin.y) / _scaleY, static_cast<float>(box[2]) / _scaleX,
        static_cast<float>(box[3]) / _scaleY);
}

void GLView::renderScene(Scene* scene, Renderer* renderer)
{
    // An installed hook replaces the delegate's rendering entirely.
    if (_renderHook) {
        _renderHook->render(scene, renderer);
        return;
    }
    if (s_delegate)
        s_delegate->renderScene(scene, renderer);
}

// The view takes ownership, so the hook must come from new. The old hook is cleaned up and deleted
// before the new one's setup runs.
void GLView::setRenderHook(GLViewRenderHook* hook)
{
    if (_renderHook) {
        _renderHook->cleanup();
        delete _renderHook;
    }
    _renderHook = hook;
    if (_renderHook)
        _renderHook->setup(this);
}

namespace {

// The touches that are down, shared by every view: slot i holds the touch whose id is i.
Touch* g_touches[GLView::MAX_TOUCHES] = {};
// Bit i is set while slot i is taken, so MAX_TOUCHES must not exceed the bits of an unsigned int.
// This mask, g_touches and the id map must change together.
unsigned int g_indexBitsUsed = 0;
// Platform touch id -> slot.
std::map<intptr_t, int> g_touchIdReorderMap;

// Claims the lowest free slot: with slots 0 and 2 taken (binary 101) it returns 1 and the mask
// becomes 111. Returns -1 when all are taken.
int takeUnusedIndex()
{
    for (int i = 0; i < GLView::MAX_TOUCHES; ++i) {
        if (!(g_indexBitsUsed & (1u << i))) {
            g_indexBitsUsed |= 1u << i;
            return i;
        }
    }
    return -1;
}

void dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches)
{
    // Lives on the stack, so the event is gone once handleViewEvent returns.
    EventTouch event;
    event.setTouches(touches);
    event.setEventCode(code);
    if (GLViewDelegate* delegate = GLView::getDelegate())
        delegate->handleViewEvent(&event);
}

} // namespace

// Undoes the viewport's scale and offset without clamping: with scale 1.6875 and offset 150, x =
// 960 gives 480, while x = 0, inside the bar, gives about -88.9.
Vec2 GLView::surfacePointToDesign(float x, float y) const
{
    return Vec2((x - _viewPortRect.origin.x) / _scaleX, (y - _viewPortRect.origin.y) / _scaleY);
}

void GLView::handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    std::vector<Touch*> began;
    for (int i = 0; i < num; ++i) {
        // An id that is already down keeps its first touch.
        if (g_touchIdReorderMap.count(ids[i]))
            continue;
        const int slot = takeUnusedIndex();
        // With no free slot the touch is never mapped, so its later moves and end are ignored too.
        if (slot < 0)
            continue;
        auto* touch = new Touch();
        const Vec2 at = surfacePointToDesign(xs[i], ys[i]);
        touch->setTouchInfo(slot, at.x, at.y);
        // The table holds the reference made by new until the touch ends or is cancelled. Filling
        // it before the dispatch lets listeners find the touch through getAllTouches.
        g_touches[slot] = touch;
        g_touchIdReorderMap[ids[i]] = slot;
        began.push_back(touch);
    }
    if (!began.empty())
        dispatchTouches(EventTouch::EventCode::BEGAN, began);
}

void GLView::handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    handleTouchesMove(num, ids, xs, ys, nullptr, nullptr);
}

void GLView::handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[],
    const float forces[], const float maxForces[])
{
    std::vector<Touch*> moved;
    for (int i = 0; i < num; ++i) {
        const auto found = g_touchIdReorderMap.find(ids[i]);
        if (found == g_touchIdReorderMap.end())
            continue;
        Touch* touch = g_touches[found->second];
        if (!touch)
            continue;
        const Vec2 at = surfacePointToDesign(xs[i], ys[i]);
        // Missing force arrays count as zero force.
        touch->setTouchInfo(found->second, at.x, at.y, forces ? forces[i] : 0.0f, maxForces ? maxForces[i] : 0.0f);
        moved.push_back(touch);
    }
    if (!moved.empty())
        dispatchTouches(EventTouch::EventCode::MOVED, moved);
}

void GLView::handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    handleTouchesOfEndOrCancel(static_cast<int>(EventTouch::EventCode::ENDED), num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[])
{
    handleTouchesOfEndOrCancel(static_cast<int>(EventTouch::EventCode::CANCELLED), num, ids, xs, ys);
}

// Shared tail of end and cancel, which differ only in the event code. Ids that are not down are
// skipped.
void GLView::handleTouchesOfEndOrCancel(int eventCode, int num, const intptr_t ids[], const float xs[], const float ys[])
{
    std::vector<Touch*> ended;
    for (int i = 0; i < num; ++i) {
        const auto found = g_touchIdReorderMap.find(ids[i]);
        if (found == g_touchIdReorderMap.end())
            continue;
        const int slot = found->second;
        Touch* touch = g_touches[slot];
        if (touch) {
            const Vec2 at = surfacePointToDesign(xs[i], ys[i]);
            touch->setTouchInfo(slot, at.x, at.y, 0.0f, 0.0f);
            ended.push_back(touch);
        }
        // The slot is freed before the dispatch, so getAllTouches no longer lists this touch when
        // listeners run, and a touch begun from a listener may reuse the slot.
        g_touches[slot] = nullptr;
        g_indexBitsUsed &= ~(1u << slot);
        g_touchIdReorderMap.erase(found);
    }
    if (ended.empty())
        return;
    // Must precede the release below, so that listeners receive live touches.
    dispatchTouches(static_cast<EventTouch::EventCode>(eventCode), ended);
    // Listeners that keep a touch past its end retain it.
    for (Touch* touch : ended)
        touch->release();
}

// Ordered by slot, which is not always the order of touching, as freed slots are reused. The
// pointers are not retained for the caller.
std::vector<Touch*> GLView::getAllTouches() const
{
    std::vector<Touch*> touches;
    for (int i = 0; i < MAX_TOUCHES; ++i) {
        if ((g_indexBitsUsed & (1u << i)) && g_touches[i])
            touches.push_back(g_touches[i]);
    }
    return touches;
}

} // namespace engine
