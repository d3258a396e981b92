// The event code's links to the director and cameras.
#include "engine/core/CCEventLinks.h"

namespace engine::eventlinks {

namespace {
Node* g_fallbackScene = nullptr;
} // namespace

Vec2 convertToGL(const Vec2& viewPoint)
{
    return viewPoint;
}

Node* runningScene()
{
    return g_fallbackScene;
}

std::vector<CameraView> camerasForDelivery(Node* scene)
{
    if (!scene)
        return {};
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
