#pragma once
// How a scene makes, steps and deletes its physics world. The scene library cannot see the physics
// library above it, so the physics library registers this service at start-up; without one, a
// scene made with physics simply has no world.
namespace engine {

class PhysicsWorld;
class Scene;

class ScenePhysicsService {
public:
    virtual ~ScenePhysicsService() = default;
    virtual PhysicsWorld* createWorld(Scene* scene) = 0;
    virtual void deleteWorld(PhysicsWorld* world) = 0;
    virtual void stepWorld(PhysicsWorld* world, float delta) = 0;

    // Not owned; the service lives as long as the process.
    static void set(ScenePhysicsService* service);
    static ScenePhysicsService* get();
};

} // namespace engine
