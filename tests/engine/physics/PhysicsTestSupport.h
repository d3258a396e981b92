#pragma once
// Shared helpers of the physics tests: a scene with a world, bodies on nodes, and fixed-delta steps.
#include <gtest/gtest.h>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/physics/CCPhysicsBody.h"
#include "engine/physics/CCPhysicsWorld.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"

namespace physicstest {

constexpr float FRAME = 1.0f / 60.0f;

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest()
    {
        // A scene made with physics asks the registered service for its world.
        physicsScene = engine::Scene::createWithPhysics();
        physicsScene->retain();
        world = physicsScene->getPhysicsWorld();
        // Running, as the director's scene would be: nodes added now enter it.
        physicsScene->onEnter();
        // The director enables its dispatcher once it runs; contact events need it here.
        dispatcherWasEnabled = physicsScene->getEventDispatcher()->isEnabled();
        physicsScene->getEventDispatcher()->setEnabled(true);
    }
    ~PhysicsTest() override
    {
        physicsScene->getEventDispatcher()->setEnabled(dispatcherWasEnabled);
        physicsScene->onExit();
        physicsScene->release();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // A node at the position carrying the body, added to the physics scene.
    engine::Node* place(
        engine::PhysicsBody* body, const engine::Vec2& position, const engine::Size& size = engine::Size(20, 20))
    {
        engine::Node* node = engine::Node::create();
        node->setContentSize(size);
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(position);
        node->addComponent(body);
        physicsScene->addChild(node);
        return node;
    }

    void steps(int count, float delta = FRAME)
    {
        for (int i = 0; i < count; ++i)
            world->update(delta);
    }

    engine::Scene* physicsScene = nullptr;
    engine::PhysicsWorld* world = nullptr;
    bool dispatcherWasEnabled = false;
};

} // namespace physicstest
