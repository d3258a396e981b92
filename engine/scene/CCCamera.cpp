// Camera: projections, view, projection between spaces, passes and scene membership.
#include "engine/scene/CCCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/director/CCDirector.h"
#include "engine/math/CCAABB.h"
#include "engine/math/CCQuaternion.h"
#include "engine/scene/CCCameraBackgroundBrush.h"
#include "engine/renderer/CCFrameBuffer.h"
#include "engine/scene/CCScene.h"

namespace engine {

// Keeps a projection built by the init methods and a view taken from the node's world transform,
// and combines them on demand, so the matrix getters and projection helpers share cached matrices
// guarded by dirty flags. A camera joins its scene's list in onEnter and leaves it in onExit. For
// a pass, apply binds the camera's framebuffer, if it has one, and sets the viewport;
// clearBackground paints the brush; restore puts back what apply replaced, so the two must be
// paired.
Camera* Camera::_visitingCamera = nullptr;
Viewport Camera::_defaultViewport;

Camera* Camera::getVisitingCamera() { return _visitingCamera; }
void Camera::setVisitingCamera(Camera* camera) { _visitingCamera = camera; }
const Viewport& Camera::getDefaultViewport() { return _defaultViewport; }
void Camera::setDefaultViewport(const Viewport& vp) { _defaultViewport = vp; }

Camera* Camera::getDefaultCamera()
{
    Director* director = Director::getInstance();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    return scene ? scene->getDefaultCamera() : nullptr;
}

Camera* Camera::create()
{
    auto* camera = new (std::nothrow) Camera();
    if (!camera) return nullptr;
    (void)camera->initDefault();
    camera->autorelease();
    // The constructor leaves depth at -1, and the two factories below keep that; a camera made
    // here gets 0 instead.
    camera->setDepth(0);
    return camera;
}

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    auto* camera = new (std::nothrow) Camera();
    if (!camera) return nullptr;
    (void)camera->initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

Camera* Camera::createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane)
{
    auto* camera = new (std::nothrow) Camera();
    if (!camera) return nullptr;
    (void)camera->initOrthographic(zoomX, zoomY, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

Camera::Camera()
{
    _frustum.setClipZ(true);
    _clearBrush = CameraBackgroundBrush::createDepthBrush(1.0f);
    // The factory returns an autoreleased brush, so the camera takes its own reference, dropped in
    // the destructor or when another brush is set.
    if (_clearBrush) _clearBrush->retain();
}

Camera::~Camera()
{
    if (_fbo) _fbo->release();
    if (_clearBrush) _clearBrush->release();
}

bool Camera::initDefault()
{
    Director* director = Director::getInstance();
    if (!director) return true;
    const Size size = director->getWinSize();
    switch (director->getProjection()) {
    case Director::Projection::_3D: {
        const float zeye = director->getZEye();
        (void)initPerspective(60, size.width / size.height, 10, zeye + size.height / 2.0f);
        const Vec3 eye(size.width / 2, size.height / 2.0f, zeye), center(size.width / 2, size.height / 2, 0.0f),
            up(0.0f, 1.0f, 0.0f);
        // Position comes first, because lookAt derives its direction from the current position. In
        // a 960 x 640 window the eye is at (480, 320, zeye) and looks straight at (480, 320, 0).
        setPosition3D(eye);
        lookAt(center, up);
        break;
    }
    case Director::Projection::_2D:
        (void)initOrthographic(size.width, size.height, -1024, 1024);
        // The projection already spans 0 to width and 0 to height, so a node at the origin without
        // rotation maps world units straight to window points.
        setPosition3D(Vec3(0.0f, 0.0f, 0.0f));
        setRotation3D(Vec3(0.f, 0.f, 0.f));
        break;
    default:
        break;
    }
    return true;
}

bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    _fieldOfView = fieldOfView;
    _aspectRatio = aspectRatio;
    _nearPlane = nearPlane;
    _farPlane = farPlane;
    Mat4::createPerspective(_fieldOfView, _aspectRatio, _nearPlane, _farPlane, &_projection);
    _viewProjectionDirty = true;
    _frustumDirty = true;
    _type = Type::PERSPECTIVE;
    return true;
}

bool Camera::initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane)
{
    _zoom[0] = zoomX;
    _zoom[1] = zoomY;
    _nearPlane = nearPlane;
    _farPlane = farPlane;
    // The zoom values are the width and height of the visible area in world units, measured from
    // the camera's own origin at the lower left corner.
    Mat4::createOrthographic(0, _zoom[0], 0, _zoom[1], _nearPlane, _farPlane, &_projection);
    _viewProjectionDirty = true;
    _frustumDirty = true;
    _type = Type::ORTHOGRAPHIC;
    return true;
}

void Camera::lookAt(const Vec3& lookAtPos, const Vec3& up)
{
    Vec3 upv = up;
    upv.normalize();
    // The z axis points from the target back to the camera, because a camera looks along its
    // negative z. The target must differ from the position, and up must not be parallel to this
    // axis, or the cross products below have no direction to give.
    Vec3 zaxis = getPosition3D() - lookAtPos;
    zaxis.normalize();
    Vec3 xaxis;
    Vec3::cross(upv, zaxis, &xaxis);
    xaxis.normalize();
    Vec3 yaxis;
    Vec3::cross(zaxis, xaxis, &yaxis);
    yaxis.normalize();
    Mat4 rotation;
    rotation.m[0] = xaxis.x;
    rotation.m[1] = xaxis.y;
    rotation.m[2] = xaxis.z;
    rotation.m[3] = 0;
    rotation.m[4] = yaxis.x;
    rotation.m[5] = yaxis.y;
    rotation.m[6] = yaxis.z;
    rotation.m[7] = 0;
    rotation.m[8] = zaxis.x;
    rotation.m[9] = zaxis.y;
    rotation.m[10] = zaxis.z;
    rotation.m[11] = 0;
    Quaternion quaternion;
    Quaternion::createFromRotationMatrix(rotation, &quaternion);
    quaternion.normalize();
    setRotationQuat(quaternion);
}

const Mat4& Camera::getViewMatrix() const
{
    const Mat4 viewInv = getNodeToWorldTransform();
    // Movement of the node or a parent is detected here, by comparing the world transform bit for
    // bit with the one the cached view was built from. A difference rebuilds the view and marks
    // the combined matrix and frustum stale; equality skips the inversion.
    if (std::memcmp(viewInv.m, _viewInv.m, sizeof(viewInv.m)) != 0) {
        _viewProjectionDirty = true;
        _frustumDirty = true;
        _viewInv = viewInv;
        _view = viewInv.getInversed();
    }
    return _view;
}

const Mat4& Camera::getViewProjectionMatrix() const
{
    // Must come first: this call is what raises the dirty flag after the node has moved.
    getViewMatrix();
    if (_viewProjectionDirty) {
        _viewProjectionDirty = false;
        _viewProjection = _projection * _view;
    }
    return _viewProjection;
}

void Camera::setAdditionalProjection(const Mat4& mat)
{
    // Multiplying on the left applies mat after the existing projection. Repeated calls
    // accumulate; either init method replaces the result.
    _projection = mat * _projection;
    _viewProjectionDirty = true;
    getViewProjectionMatrix();
}

namespace {
Size windowSize()
{
    Director* director = Director::getInstance();
    // The 1 x 1 fallback keeps the divisions in the unproject methods from dividing by zero when
    // there is no director.
    return director ? director->getWinSize() : Size(1, 1);
}
} // namespace

Vec2 Camera::project(const Vec3& src) const
{
    const Size viewport = windowSize();
    Vec4 clipPos;
    getViewProjectionMatrix().transformVector(Vec4(src.x, src.y, src.z, 1.0f), &clipPos);
    const float ndcX = clipPos.x / clipPos.w;
    const float ndcY = clipPos.y / clipPos.w;
    // Maps -1..1 to the window with y measured from the top. In a 960 x 640 window, ndc (0, 0.5)
    // gives (480, 160); projectGL, which counts y from the bottom, gives (480, 480).
    return Vec2((ndcX + 1.0f) * 0.5f * viewport.width, (1.0f - (ndcY + 1.0f) * 0.5f) * viewport.height);
}

Vec2 Camera::projectGL(const Vec3& src) const
{
    const Size viewport = windowSize();
    Vec4 clipPos;
    getViewProjectionMatrix().transformVector(Vec4(src.x, src.y, src.z, 1.0f), &clipPos);
    const float ndcX = clipPos.x / clipPos.w;
    const float ndcY = clipPos.y / clipPos.w;
    return Vec2((ndcX + 1.0f) * 0.5f * viewport.width, (ndcY + 1.0f) * 0.5f * viewport.height);
}

Vec3 Camera::unproject(const Vec3& src) const
{
    Vec3 dst;
    unproject(windowSize(), &src, &dst);
    return dst;
}

Vec3 Camera::unprojectGL(const Vec3& src) const
{
    Vec3 dst;
    unprojectGL(windowSize(), &src, &dst);
    return dst;
}

void Camera::unproject(const Size& viewport, const Vec3* src, Vec3* dst) const
{
    // The y axis is flipped here, and src->z runs from 0 at the near plane to 1 at the far plane.
    // In a 960 x 640 viewport, (480, 160) becomes 0.5 and 0.75, then ndc 0 and 0.5, the reverse of
    // project.
    Vec4 screen(src->x / viewport.width, (viewport.height - src->y) / viewport.height, src->z, 1.0f);
    screen.x = screen.x * 2.0f - 1.0f;
    screen.y = screen.y * 2.0f - 1.0f;
    screen.z = screen.z * 2.0f - 1.0f;
    getViewProjectionMatrix().getInversed().transformVector(screen, &screen);
    if (screen.w != 0.0f) {
        screen.x /= screen.w;
        screen.y /= screen.w;
        screen.z /= screen.w;
    }
    dst->set(screen.x, screen.y, screen.z);
}

void Camera::unprojectGL(const Size& viewport, const Vec3* src, Vec3* dst) const
{
    Vec4 screen(src->x / viewport.width, src->y / viewport.height, src->z, 1.0f);
    screen.x = screen.x * 2.0f - 1.0f;
    screen.y = screen.y * 2.0f - 1.0f;
    screen.z = screen.z * 2.0f - 1.0f;
    getViewProjectionMatrix().getInversed().transformVector(screen, &screen);
    if (screen.w != 0.0f) {
        screen.x /= screen.w;
        screen.y /= screen.w;
        screen.z /= screen.w;
    }
    dst->set(screen.x, screen.y, screen.z);
}

bool Camera::isVisibleInFrustum(const AABB* aabb) const
{
    if (_frustumDirty) {
        _frustum.initFrustum(getViewProjectionMatrix());
        _frustumDirty = false;
    }
    return !_frustum.isOutOfFrustum(*aabb);
}

float Camera::getDepthInView(const Mat4& transform) const
{
    const Mat4 camWorldMat = getNodeToWorldTransform();
    const Mat4 viewMat = camWorldMat.getInversed();
    // The third row of the view matrix is enough to get the view-space z of the transform's
    // origin. The sign is flipped so that points in front give positive depths: an unrotated
    // camera at z = 100 and a node at z = 0 give 100.
    return -(viewMat.m[2] * transform.m[12] + viewMat.m[6] * transform.m[13] + viewMat.m[10] * transform.m[14] +
             viewMat.m[14]);
}

void Camera::setDepth(int8_t depth)
{
    if (_depth == depth) return;
    _depth = depth;
    if (_scene) _scene->setCameraOrderDirty();
}

int Camera::getRenderOrder() const
{
    // The framebuffer id sits above the 8-bit depth, so depth orders cameras only within one
    // target. Framebuffer 2 with depth -1 gives 511; no framebuffer and depth 0 gives 32512, above
    // any framebuffer id under 127.
    const int base = _fbo ? static_cast<int>(_fbo->getFID()) << 8 : 127 << 8;
    return base + _depth;
}

void Camera::onEnter()
{
    if (!_scene) {
        if (Scene* scene = getScene()) setScene(scene);
    }
    Node::onEnter();
}

void Camera::onExit()
{
    setScene(nullptr);
    Node::onExit();
}

// Moves the camera from its old scene's list to the new one; null only removes it. The camera is
// not added twice, and a new entry marks the order dirty because it is appended without regard to
// render order.
void Camera::setScene(Scene* scene)
{
    if (_scene == scene) return;
    if (_scene) {
        auto& cameras = _scene->cameraList();
        auto it = std::find(cameras.begin(), cameras.end(), this);
        if (it != cameras.end()) cameras.erase(it);
        _scene = nullptr;
    }
    if (scene) {
        _scene = scene;
        auto& cameras = _scene->cameraList();
        if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) {
            cameras.push_back(this);
            _scene->setCameraOrderDirty();
        }
    }
}

void Camera::clearBackground()
{
    if (_clearBrush) _clearBrush->drawBackground(this);
}

void Camera::setFrameBufferObject(experimental::FrameBuffer* fbo)
{
    // Retain before release, so setting the same framebuffer again cannot destroy it in between.
    if (fbo) fbo->retain();
    if (_fbo) _fbo->release();
    _fbo = fbo;
    if (_scene) _scene->setCameraOrderDirty();
}

void Camera::apply()
{
    applyFrameBufferObject();
    applyViewport();
}

void Camera::applyFrameBufferObject()
{
    if (_fbo) _fbo->applyFBO();
}

void Camera::applyViewport()
{
    // There is room for one saved viewport, so a camera must be restored before it is applied
    // again, or the outer viewport is lost.
    glGetIntegerv(GL_VIEWPORT, _oldViewport);
    if (!_fbo) {
        glViewport(static_cast<GLint>(_defaultViewport._left), static_cast<GLint>(_defaultViewport._bottom),
                   static_cast<GLsizei>(_defaultViewport._width), static_cast<GLsizei>(_defaultViewport._height));
    } else {
        // With a framebuffer, _viewport holds fractions of its size: a width of 0.5 on a target
        // 512 pixels wide gives 256. Without one, the default viewport is used as it stands.
        const auto w = static_cast<float>(_fbo->getWidth());
        const auto h = static_cast<float>(_fbo->getHeight());
        glViewport(static_cast<GLint>(_viewport._left * w), static_cast<GLint>(_viewport._bottom * h),
                   static_cast<GLsizei>(_viewport._width * w), static_cast<GLsizei>(_viewport._height * h));
    }
}

void Camera::restore()
{
    restoreFrameBufferObject();
    restoreViewport();
}

void Camera::restoreFrameBufferObject()
{
    if (_fbo) _fbo->restoreFBO();
}

void Camera::restoreViewport() { glViewport(_oldViewport[0], _oldViewport[1], _oldViewport[2], _oldViewport[3]); }

void Camera::setBackgroundBrush(CameraBackgroundBrush* clearBrush)
{
    if (clearBrush) clearBrush->retain();
    if (_clearBrush) _clearBrush->release();
    _clearBrush = clearBrush;
}

bool Camera::isBrushValid() { return _clearBrush && _clearBrush->isValid(); }

void Camera::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Taken before Node::visit runs, so it reports the transform flag as it stood at the start of
    // this visit. A changed projection alone does not set it.
    _viewProjectionUpdated = _transformUpdated;
    Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace engine
