// The event code's links to the director and cameras.
#include "engine/director/CCEventLinks.h"

#include "engine/director/CCDirector.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCScene.h"

namespace engine::eventlinks {

namespace {
Node* g_fallbackScene = nullptr;
} // namespace

Vec2 convertToGL(const Vec2& viewPoint)
{
    // Without a view there is no design size to convert against.
    Director* director = Director::getInstance();
    if (!director || !director->getOpenGLView())
        return viewPoint;
    return director->convertToGL(viewPoint);
}

Node* runningScene()
{
    if (g_fallbackScene)
        return g_fallbackScene;
    Director* director = Director::getInstance();
    return director ? director->getRunningScene() : nullptr;
}

std::vector<Camera*> camerasForDelivery(Node* root)
{
    if (!root)
        return {};
    auto* scene = dynamic_cast<Scene*>(root);
    if (!scene)
        return { nullptr };
    const std::vector<Camera*>& cameras = scene->getCameras();
    // NOTE: retained, so that a listener removing a camera mid-delivery cannot free one still to visit.
    std::vector<Camera*> copy(cameras.rbegin(), cameras.rend());
    for (Camera* camera : copy)
        camera->retain();
    return copy;
}

void releaseCameras(const std::vector<Camera*>& cameras)
{
    for (Camera* camera : cameras) {
        if (camera)
            camera->release();
    }
}

bool isCameraVisible(const Camera* camera)
{
    return !camera || camera->isVisible();
}

unsigned short cameraFlag(const Camera* camera)
{
    return static_cast<unsigned short>(camera ? camera->getCameraFlag() : CameraFlag::DEFAULT);
}

void setVisitingCamera(Camera* camera)
{
    Camera::setVisitingCamera(camera);
}

void setFallbackRunningScene(Node* scene)
{
    g_fallbackScene = scene;
}

} // namespace engine::eventlinks
