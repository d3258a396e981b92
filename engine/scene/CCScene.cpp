// engine::Scene: cameras, per-camera rendering and the physics step.
#include "engine/scene/CCScene.h"

#include <algorithm>
#include <new>

#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCStringUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCCamera.h"

namespace engine {

Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _cameraOrderDirty = true;
    _defaultCamera = Camera::create();
    if (_defaultCamera != nullptr) addChild(_defaultCamera);
    if (_eventDispatcher != nullptr) {
        _event = _eventDispatcher->addCustomEventListener(Director::EVENT_PROJECTION_CHANGED,
                                                          [this](EventCustom* event) { onProjectionChanged(event); });
        if (_event != nullptr) _event->retain();
    }
    Camera::setVisitingCamera(nullptr);
}

Scene::~Scene() {
    if (_event != nullptr) {
        if (_eventDispatcher != nullptr) _eventDispatcher->removeEventListener(_event);
        _event->release();
    }
    _event = nullptr;
    if (_physicsWorld != nullptr && s_physics != nullptr) s_physics->destroyWorld(_physicsWorld);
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

bool Scene::init() { return initWithSize(_director->getWinSize()); }

bool Scene::initWithSize(const Size& size) {
    setContentSize(size);
    return true;
}

bool Scene::initWithPhysics() {
    _physicsWorld = s_physics != nullptr ? s_physics->createWorld(this) : nullptr;
    setContentSize(_director->getWinSize());
    return true;
}

std::string Scene::getDescription() const { return formatString("<Scene | tag = %d>", _tag); }

void Scene::removeAllChildren() {
    Node* cameraNode = _defaultCamera;
    if (cameraNode != nullptr) cameraNode->retain();
    Node::removeAllChildren();
    if (cameraNode != nullptr) {
        addChild(cameraNode);
        cameraNode->release();
    }
}

const std::vector<Camera*>& Scene::getCameras() {
    if (_cameraOrderDirty) {
        std::stable_sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
            return a->getRenderOrder() < b->getRenderOrder();
        });
        _cameraOrderDirty = false;
    }
    return _cameras;
}

void Scene::render(Renderer* renderer, const Mat4& eyeTransform, const Mat4* eyeProjection) {
    const Mat4& transform = getNodeToParentTransform();
    for (Camera* camera : getCameras()) {
        if (!camera->isVisible()) continue;
        Camera::setVisitingCamera(camera);
        if (eyeProjection != nullptr)
            camera->setAdditionalProjection(*eyeProjection * camera->getProjectionMatrix().getInversed());
        camera->setAdditionalTransform(eyeTransform.getInversed());
        _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, camera->getViewProjectionMatrix());
        camera->apply();
        camera->clearBackground();
        visit(renderer, transform, 0);
        if (renderer != nullptr) renderer->render();
        camera->restore();
        _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    }
    Camera::setVisitingCamera(nullptr);
}

void Scene::stepPhysics(float delta) {
    if (_physicsWorld != nullptr && s_physics != nullptr) s_physics->stepWorld(_physicsWorld, delta);
}

void Scene::onProjectionChanged(EventCustom* /*event*/) {
    if (_defaultCamera != nullptr) (void)_defaultCamera->initDefault();
}

}  // namespace engine
