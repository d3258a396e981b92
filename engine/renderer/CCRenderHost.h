// What the renderer needs of the loop that drives its frames: the shared renderer and texture
// cache, the matrix stacks, frame timing, the visible area and the camera being visited, seen
// as plain numbers. The director registers itself at start-up; without it the renderer draws
// with identity matrices and culls nothing.
#pragma once

#include "engine/math/CCGeometry.h"
#include "engine/math/CCMat4.h"

namespace engine {

class Renderer;
class Scheduler;
class TextureCache;

enum class MATRIX_STACK_TYPE {
    MATRIX_STACK_MODELVIEW = 0,
    MATRIX_STACK_PROJECTION = 1,
    MATRIX_STACK_TEXTURE = 2,
};

class RenderHost {
public:
    static RenderHost* get() { return s_current; }
    static void set(RenderHost* host) { s_current = host; }

    virtual Renderer* getRenderer() const = 0;
    virtual TextureCache* getTextureCache() const = 0;
    virtual Scheduler* getScheduler() const = 0;
    virtual float getContentScaleFactor() const = 0;
    virtual unsigned int getTotalFrames() const = 0;
    virtual float getAnimationInterval() const = 0;

    virtual void pushMatrix(MATRIX_STACK_TYPE type) = 0;
    virtual void popMatrix(MATRIX_STACK_TYPE type) = 0;
    virtual void loadIdentityMatrix(MATRIX_STACK_TYPE type) = 0;
    virtual const Mat4& getMatrix(MATRIX_STACK_TYPE type) const = 0;
    virtual void resetMatrixStack() = 0;

    // The depth of a transform's origin in the view of the camera being visited; false when no
    // camera is being visited.
    virtual bool getDepthInVisitingView(const Mat4& transform, float* depth) const = 0;
    // The point in window pixels seen by the camera being visited, and the visible area, when
    // that camera is the running scene's default one (the only one that culls); false otherwise.
    virtual bool projectForCulling(const Vec3& point, Vec2* window, Rect* visibleRect) const = 0;

    // The registered host's renderer, or null.
    static Renderer* renderer() { return s_current ? s_current->getRenderer() : nullptr; }

protected:
    ~RenderHost() = default;

private:
    static inline RenderHost* s_current = nullptr;
};

} // namespace engine
