// A node's timers and per-frame update: registered paused while not running, resumed on enter,
// paused on exit, removed by cleanup.
#include "engine/core/CCScheduler.h"
#include "engine/scene/CCComponent.h"
#include "engine/scene/CCNode.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Scheduler;

class CountingNode : public Node {
public:
    static CountingNode* make() {
        auto* node = new CountingNode();
        node->autorelease();
        return node;
    }
    void update(float delta) override {
        ++updates;
        Node::update(delta);
    }
    void tick(float) { ++ticks; }
    int updates = 0;
    int ticks = 0;
};

class NodeSchedulingTest : public scenetest::SceneGraphTest {
protected:
    void SetUp() override { scheduler = new Scheduler(); }
    void TearDown() override {
        scenetest::SceneGraphTest::TearDown();
        scheduler->release();
    }
    Scheduler* scheduler = nullptr;
};

TEST_F(NodeSchedulingTest, EntriesFollowTheRunningState) {
    CountingNode* node = CountingNode::make();
    node->setScheduler(scheduler);
    node->scheduleUpdate();
    node->schedule(static_cast<engine::SEL_SCHEDULE>(&CountingNode::tick));
    int keyed = 0;
    node->schedule([&](float) { ++keyed; }, "k");
    EXPECT_TRUE(node->isScheduled("k"));
    EXPECT_TRUE(node->isScheduled(static_cast<engine::SEL_SCHEDULE>(&CountingNode::tick)));

    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 0) << "a node that is not running registers paused";

    node->onEnter();
    scheduler->update(0.1f);  // starts the timers
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(node->ticks, 1);
    EXPECT_EQ(keyed, 1);

    node->onExit();
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 2);

    node->onEnter();
    node->cleanup();
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_FALSE(node->isScheduled("k"));
    node->onExit();
}

TEST_F(NodeSchedulingTest, ComponentsKeepTheUpdateAliveUntilRemoved) {
    CountingNode* node = CountingNode::make();
    node->setScheduler(scheduler);
    node->onEnter();
    node->addComponent(engine::Component::create());
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 1);
    node->removeAllComponents();
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 1) << "removing every component also removes the node's update";
    node->onExit();
}

TEST_F(NodeSchedulingTest, RemovingTheLastComponentByNameKeepsTheUpdate) {
    CountingNode* node = CountingNode::make();
    node->setScheduler(scheduler);
    node->onEnter();
    engine::Component* component = engine::Component::create();
    component->setName("c");
    node->addComponent(component);
    ASSERT_TRUE(node->removeComponent("c"));
    node->removeAllComponents();  // the container is empty now: nothing to detach, nothing to unschedule
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 1);
    node->onExit();
}

TEST_F(NodeSchedulingTest, RemovedWithoutCleanupKeepsEntriesUntilItEntersAgain) {
    Node* parent = Node::create();
    parent->onEnter();
    CountingNode* node = CountingNode::make();
    node->setScheduler(scheduler);
    parent->addChild(node);
    node->scheduleUpdate();
    node->schedule([](float) {}, "k");
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 1);

    node->retain();
    parent->removeChild(node, false);
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 1) << "paused while detached";
    EXPECT_TRUE(scheduler->isTargetPaused(node));
    EXPECT_TRUE(node->isScheduled("k")) << "kept without cleanup";

    Node* other = Node::create();
    other->onEnter();
    other->addChild(node);
    node->release();
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 2) << "resumed by entering the new parent";
    other->onExit();
    parent->onExit();
}

TEST_F(NodeSchedulingTest, ReplacingTheSchedulerDropsEntriesOfTheOldOne) {
    CountingNode* node = CountingNode::make();
    node->setScheduler(scheduler);
    node->onEnter();
    node->scheduleUpdate();
    Scheduler* other = new Scheduler();
    node->setScheduler(other);
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(other->getReferenceCount(), 2u);
    node->onExit();
    node->setScheduler(nullptr);
    other->release();
}

}  // namespace
