#pragma once
// engine::Scene: the root of a screen's node tree. It owns the list of cameras that look at it,
// creates its default camera, renders itself once per camera and may own a physics world.
#include <vector>

#include "engine/scene/CCNode.h"

namespace engine {

class Camera;
class EventCustom;
class EventListenerCustom;
class PhysicsWorld;
class Scene;

// What the physics library installs at start-up so that a scene made with physics owns a world;
// without it such a scene has none and steps nothing.
class PhysicsWorldProvider {
public:
    virtual PhysicsWorld* createWorld(Scene* scene) = 0;
    virtual void destroyWorld(PhysicsWorld* world) = 0;
    virtual void stepWorld(PhysicsWorld* world, float delta) = 0;

protected:
    ~PhysicsWorldProvider() = default;
};

class Scene : public Node {
public:
    static void setPhysicsWorldProvider(PhysicsWorldProvider* provider) { s_physics = provider; }

    static Scene* create();
    static Scene* createWithSize(const Size& size);
    static Scene* createWithPhysics();

    std::string getDescription() const override;
    void removeAllChildren() override;
    bool init() override;

    // Draws the scene once per visible camera, in render order; each camera's pass is rendered
    // before the next begins. `eyeProjection` may be null.
    virtual void render(Renderer* renderer, const Mat4& eyeTransform, const Mat4* eyeProjection);

    bool initWithSize(const Size& size);
    bool initWithPhysics();

    const std::vector<Camera*>& getCameras();
    Camera* getDefaultCamera() const { return _defaultCamera; }
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld; }
    void stepPhysics(float delta);
    void onProjectionChanged(EventCustom* event);

    // Used by cameras entering and leaving this scene and changing depth.
    std::vector<Camera*>& cameraList() { return _cameras; }
    void setCameraOrderDirty() { _cameraOrderDirty = true; }

protected:
    Scene();
    ~Scene() override;

    std::vector<Camera*> _cameras;
    Camera* _defaultCamera = nullptr;
    bool _cameraOrderDirty = true;
    EventListenerCustom* _event = nullptr;
    PhysicsWorld* _physicsWorld = nullptr;

private:
    static inline PhysicsWorldProvider* s_physics = nullptr;
};

}  // namespace engine
