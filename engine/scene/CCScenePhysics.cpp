// The registered scene physics service.
#include "engine/scene/CCScenePhysics.h"

namespace engine {

namespace {
ScenePhysicsService* s_service = nullptr;
}

void ScenePhysicsService::set(ScenePhysicsService* service)
{
    s_service = service;
}
ScenePhysicsService* ScenePhysicsService::get()
{
    return s_service;
}

} // namespace engine
