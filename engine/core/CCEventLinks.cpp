// The event code's links to the director and cameras.
#include "engine/core/CCEventLinks.h"

#include "engine/core/CCDirector.h"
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

std::vector<CameraView> camerasForDelivery(Node* scene)
{
    if (!scene)
        return {};
    // NOTE: cameras join here once the camera class lands; until then a scene is seen through
    // one default camera.
    return { CameraView { nullptr, 1 } };
}

void setVisitingCamera(Camera*)
{
}

void setFallbackRunningScene(Node* scene)
{
    g_fallbackScene = scene;
}

} // namespace engine::eventlinks
