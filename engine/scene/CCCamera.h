// Camera: a node that supplies the projection and view a scene is drawn with. Every scene has a
// default camera; the scene draws its tree once per visible camera, with that camera visiting.
// Thread note: main thread only; the visiting camera is a plain class-wide pointer.
#pragma once

#include <cstdint>

#include "engine/math/CCFrustum.h"
#include "engine/math/CCMat4.h"
#include "engine/math/CCVec2.h"
#include "engine/math/CCVec3.h"
#include "engine/scene/CCNode.h"
#include "engine/renderer/CCGL.h"

namespace engine {

// Declares the camera's inputs and the cached matrices derived from them. The init methods store a
// projection and raise dirty flags, and the const getters do the recomputing, which is why the
// caches are mutable. A camera without a framebuffer draws through the class-wide default
// viewport, while one with a framebuffer uses its own viewport.
class CameraBackgroundBrush;
class Scene;
struct AABB;
namespace experimental {
class FrameBuffer;
}

// Each flag is a single bit, so several can be combined into a mask; DEFAULT matches the initial
// _cameraFlag.
enum class CameraFlag {
    DEFAULT = 1,
    USER1 = 1 << 1,
    USER2 = 1 << 2,
    USER3 = 1 << 3,
    USER4 = 1 << 4,
    USER5 = 1 << 5,
    USER6 = 1 << 6,
    USER7 = 1 << 7,
    USER8 = 1 << 8,
};

// Units depend on the use: pixels for the default viewport, fractions of the framebuffer's size
// for a camera's own. The defaults 0, 0, 1, 1 therefore cover a whole framebuffer.
struct Viewport {
    float _left = 0;
    float _bottom = 0;
    float _width = 1;
    float _height = 1;
    Viewport() = default;
    Viewport(float left, float bottom, float width, float height)
        : _left(left), _bottom(bottom), _width(width), _height(height)
    {
    }
};

class Camera : public Node {
public:
    enum class Type { PERSPECTIVE = 1, ORTHOGRAPHIC = 2 };

    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    static Camera* createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);
    static Camera* create();

    static Camera* getVisitingCamera();
    static const Viewport& getDefaultViewport();
    static void setDefaultViewport(const Viewport& vp);
    static Camera* getDefaultCamera();
    // Set by the scene while it draws (or dispatches touches) through a camera.
    static void setVisitingCamera(Camera* camera);

    Camera();
    ~Camera() override;

    Type getType() const { return _type; }
    CameraFlag getCameraFlag() const { return static_cast<CameraFlag>(_cameraFlag); }
    void setCameraFlag(CameraFlag flag) { _cameraFlag = static_cast<unsigned short>(flag); }

    virtual void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    const Mat4& getProjectionMatrix() const { return _projection; }
    const Mat4& getViewMatrix() const;
    const Mat4& getViewProjectionMatrix() const;

    Vec2 project(const Vec3& src) const;
    Vec2 projectGL(const Vec3& src) const;
    Vec3 unproject(const Vec3& src) const;
    Vec3 unprojectGL(const Vec3& src) const;
    void unproject(const Size& size, const Vec3* src, Vec3* dst) const;
    void unprojectGL(const Size& size, const Vec3* src, Vec3* dst) const;

    bool isVisibleInFrustum(const AABB* aabb) const;
    float getDepthInView(const Mat4& transform) const;

    void setDepth(int8_t depth);
    int8_t getDepth() const { return _depth; }
    int getRenderOrder() const;

    float getFarPlane() const { return _farPlane; }
    float getNearPlane() const { return _nearPlane; }

    void onEnter() override;
    void onExit() override;

    void clearBackground();
    void apply();
    void restore();
    void setFrameBufferObject(experimental::FrameBuffer* fbo);
    void setViewport(const Viewport& vp) { _viewport = vp; }
    // Reports the transform flag captured by the last visit, not whether the cached matrices are
    // stale.
    bool isViewProjectionUpdated() const { return _viewProjectionUpdated; }
    void setBackgroundBrush(CameraBackgroundBrush* clearBrush);
    CameraBackgroundBrush* getBackgroundBrush() const { return _clearBrush; }
    bool isBrushValid();

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    void setAdditionalProjection(const Mat4& mat);
    bool initDefault();
    bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    bool initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);

    void setScene(Scene* scene);
    Scene* getSceneOwner() const { return _scene; }

    void applyFrameBufferObject();
    void applyViewport();
    void restoreFrameBufferObject();
    void restoreViewport();

protected:
    // The scene whose camera list holds this camera; set and cleared by setScene, which takes no
    // reference to it.
    Scene* _scene = nullptr;
    Mat4 _projection;
    mutable Mat4 _view;
    // World transform that the cached _view was inverted from; getViewMatrix compares against it
    // to detect movement.
    mutable Mat4 _viewInv;
    mutable Mat4 _viewProjection;
    Vec3 _up;
    Type _type = Type::PERSPECTIVE;
    float _fieldOfView = 0;
    // Visible width and height of an orthographic camera; initPerspective leaves them untouched.
    float _zoom[2] = {0, 0};
    float _aspectRatio = 0;
    float _nearPlane = 0;
    float _farPlane = 0;
    // Raised by a new projection or a moved node, cleared when getViewProjectionMatrix recomputes.
    mutable bool _viewProjectionDirty = true;
    bool _viewProjectionUpdated = false;
    unsigned short _cameraFlag = 1;
    mutable Frustum _frustum;
    mutable bool _frustumDirty = true;
    // Signed 8 bits, so getRenderOrder can add it without reaching into another framebuffer's
    // range.
    int8_t _depth = -1;
    CameraBackgroundBrush* _clearBrush = nullptr;
    Viewport _viewport;
    // Retained; when null, apply leaves the bound framebuffer as it is.
    experimental::FrameBuffer* _fbo = nullptr;
    // Filled by applyViewport and put back by restoreViewport.
    GLint _oldViewport[4] = {0, 0, 0, 0};

    static Camera* _visitingCamera;
    static Viewport _defaultViewport;
};

} // namespace engine
