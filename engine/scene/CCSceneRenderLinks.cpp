// The scene's calls into cameras: creation, order and the per-camera pass.
#include "engine/scene/CCSceneLinks.h"

#include "engine/director/CCDirector.h"
#include "engine/scene/CCCamera.h"
#include "engine/renderer/CCRenderer.h"

namespace engine::links {

Camera* createDefaultCamera() { return Camera::create(); }
Node* cameraNode(Camera* camera) { return camera; }
// The result of initDefault is dropped on purpose, so a failed set-up is not reported to the
// scene.
void initDefaultCamera(Camera* camera) { (void)camera->initDefault(); }
int cameraRenderOrder(const Camera* camera) { return camera->getRenderOrder(); }
bool cameraIsVisible(const Camera* camera) { return camera->isVisible(); }
void resetVisitingCamera() { Camera::setVisitingCamera(nullptr); }

// Makes camera the visiting one and applies the eye's view. The extra projection is E * P^-1,
// which times the camera's own P gives the eye's E. Both extras are set before the view-projection
// matrix is read, so the pushed matrix can include them.
void beginCameraPass(Director* director, Camera* camera, const Mat4& eyeTransform, const Mat4* eyeProjection)
{
    Camera::setVisitingCamera(camera);
    if (eyeProjection) camera->setAdditionalProjection(*eyeProjection * camera->getProjectionMatrix().getInversed());
    camera->setAdditionalTransform(eyeTransform.getInversed());
    if (director) {
        director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, camera->getViewProjectionMatrix());
    }
    camera->apply();
    camera->clearBackground();
}

void endCameraPass(Director* director, Renderer* renderer, Camera* camera)
{
    // Queued commands are drawn while the camera is still applied; restore and the matrix pop,
    // which matches the push in beginCameraPass, follow.
    if (renderer) renderer->render();
    camera->restore();
    if (director) director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
}

}  // namespace engine::links
