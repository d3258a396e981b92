// engine::Scene: cameras, per-camera rendering and the physics step.
#include "engine/scene/CCScene.h"

#include <algorithm>
#include <new>

#include "engine/core/CCStringUtils.h"
#include "engine/scene/CCNodeLinks.h"
#include "engine/scene/CCSceneLinks.h"
#include "engine/scene/CCScenePhysics.h"

namespace engine {

// The default camera is an ordinary child of the scene and may be null, which later uses check
// for. The projection listener calls back through a plain pointer to this scene, so the destructor
// has to remove it.
Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _cameraOrderDirty = true;
    _defaultCamera = links::createDefaultCamera();
    if (_defaultCamera != nullptr) addChild(links::cameraNode(_defaultCamera));
    _event = links::addProjectionListener(_eventDispatcher, this);
    links::resetVisitingCamera();
}

// The listener goes first, so that no projection event can reach a scene being torn down; the call
// also drops the reference taken when it was added.
Scene::~Scene() {
    links::removeProjectionListener(_eventDispatcher, _event);
    _event = nullptr;
    if (_physicsWorld != nullptr && ScenePhysicsService::get() != nullptr)
        ScenePhysicsService::get()->deleteWorld(_physicsWorld);
    _physicsWorld = nullptr;
}

Scene* Scene::create() {
    Scene* scene = new (std::nothrow) Scene();
    if (scene != nullptr && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

Scene* Scene::createWithSize(const Size& size) {
    Scene* scene = new (std::nothrow) Scene();
    if (scene != nullptr && scene->initWithSize(size)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

Scene* Scene::createWithPhysics() {
    Scene* scene = new (std::nothrow) Scene();
    if (scene != nullptr && scene->initWithPhysics()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() { return initWithSize(links::winSize(_director)); }

bool Scene::initWithSize(const Size& size) {
    setContentSize(size);
    return true;
}

// Without a physics service the world stays null and the set-up still succeeds; stepPhysics then
// does nothing.
bool Scene::initWithPhysics() {
    ScenePhysicsService* physics = ScenePhysicsService::get();
    _physicsWorld = physics != nullptr ? physics->createWorld(this) : nullptr;
    setContentSize(links::winSize(_director));
    return true;
}

std::string Scene::getDescription() const { return formatString("<Scene | tag = %d>", _tag); }

// Clears the children but keeps the default camera. The extra retain holds it through the removal,
// and it is released once addChild has put it back. Cameras added by others are removed.
void Scene::removeAllChildren() {
    Node* cameraNode = _defaultCamera != nullptr ? links::cameraNode(_defaultCamera) : nullptr;
    if (cameraNode != nullptr) cameraNode->retain();
    Node::removeAllChildren();
    if (cameraNode != nullptr) {
        addChild(cameraNode);
        cameraNode->release();
    }
}

// Sorts when marked dirty, so whoever changes a render order must set the flag. The sort is
// stable: for orders 1, -1, 1 the second camera comes first and the other two keep their sequence.
const std::vector<Camera*>& Scene::getCameras() {
    if (_cameraOrderDirty) {
        std::stable_sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
            return links::cameraRenderOrder(a) < links::cameraRenderOrder(b);
        });
        _cameraOrderDirty = false;
    }
    return _cameras;
}

// The loop walks the camera list itself, so cameras must not join or leave the scene during a
// pass; that could invalidate the iteration.
void Scene::render(Renderer* renderer, const Mat4& eyeTransform, const Mat4* eyeProjection) {
    const Mat4& transform = getNodeToParentTransform();
    for (Camera* camera : getCameras()) {
        if (!links::cameraIsVisible(camera)) continue;
        links::beginCameraPass(_director, camera, eyeTransform, eyeProjection);
        visit(renderer, transform, 0);
        links::endCameraPass(_director, renderer, camera);
    }
    links::resetVisitingCamera();
}

void Scene::stepPhysics(float delta) {
    if (_physicsWorld != nullptr && ScenePhysicsService::get() != nullptr)
        ScenePhysicsService::get()->stepWorld(_physicsWorld, delta);
}

// Re-initialises the default camera alone; other cameras keep their own projection.
void Scene::onProjectionChanged(EventCustom* /*event*/) {
    if (_defaultCamera != nullptr) links::initDefaultCamera(_defaultCamera);
}

}  // namespace engine
