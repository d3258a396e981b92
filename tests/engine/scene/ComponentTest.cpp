// Components: naming rules, attach/detach hooks, updates through the owner, lifecycle hooks.
#include "engine/scene/CCComponent.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Component;
using engine::Node;
using scenetest::Journal;

// Test double that appends "<name>.<hook>" to the shared journal for each hook it receives. The
// name is read when the hook runs, so a rename shows in later entries. The journal is only
// borrowed and has to outlive the component.
class RecordingComponent : public Component {
public:
    static RecordingComponent* make(Journal* journal, const std::string& name) {
        auto* c = new RecordingComponent(journal);
        c->setName(name);
        // The pool takes over the reference from new, so a component that a node refuses or lets
        // go can still be examined until the pool is cleared.
        c->autorelease();
        return c;
    }
    void update(float delta) override {
        _journal->add(getName() + ".update");
        // The entry is written before the callback runs, so whatever the callback triggers is
        // journalled after ".update".
        if (onUpdate) onUpdate();
    }
    void onEnter() override { _journal->add(getName() + ".enter"); }
    void onExit() override { _journal->add(getName() + ".exit"); }
    // The "(owned)" suffix shows that the owner is already set when onAdd runs; onRemove checks in
    // the same way that it is not yet cleared.
    void onAdd() override { _journal->add(getName() + ".add" + (getOwner() ? "(owned)" : "")); }
    void onRemove() override { _journal->add(getName() + ".remove" + (getOwner() ? "(owned)" : "")); }
    std::function<void()> onUpdate;

private:
    explicit RecordingComponent(Journal* journal) : _journal(journal) {}
    Journal* _journal;
};

class ComponentTest : public scenetest::SceneGraphTest {};

TEST_F(ComponentTest, NamesAreUniqueKeysFixedAtAttachTime) {
    Node* node = Node::create();
    auto* first = RecordingComponent::make(&journal, "");
    auto* second = RecordingComponent::make(&journal, "");
    EXPECT_TRUE(node->addComponent(first));
    // An empty name is a key like any other, so the second component collides with the first. The
    // refusal leaves it without an owner and with the pool's reference alone.
    EXPECT_FALSE(node->addComponent(second));
    EXPECT_EQ(second->getOwner(), nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    EXPECT_EQ(first->getOwner(), node);
    EXPECT_EQ(node->getComponent(""), first);

    // Renamed after attaching: the table still knows it by the old name.
    first->setName("renamed");
    EXPECT_FALSE(node->removeComponent(first));
    EXPECT_TRUE(node->removeComponent(""));
    EXPECT_EQ(first->getOwner(), nullptr);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{".add(owned)", "renamed.remove(owned)"}));
    EXPECT_FALSE(node->removeComponent("nothing"));
}

TEST_F(ComponentTest, UpdateAndLifecycleReachEveryComponent) {
    Node* node = Node::create();
    auto* c = RecordingComponent::make(&journal, "c");
    c->setEnabled(false);
    node->addComponent(c);
    journal.clear();
    node->update(0.1f);
    node->onEnter();
    node->onExit();
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"c.update", "c.enter", "c.exit"}))
        << "disabled components are updated too";
}

TEST_F(ComponentTest, OwnerSurvivesBeingRemovedDuringAnUpdate) {
    Node* parent = Node::create();
    Node* node = Node::create();
    parent->addChild(node);
    // Without this reference, clearing the pool would destroy the parent and the node with it.
    parent->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();  // only the parent holds the node
    auto* c = RecordingComponent::make(&journal, "c");
    // This drops the last reference to the node while the node's own update is still iterating its
    // components.
    c->onUpdate = [&] { node->removeFromParent(); };
    node->addComponent(c);
    node->update(0.1f);
    // The node goes only after the loop has finished with it.
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"c.add(owned)", "c.update", "c.remove(owned)"}));
    EXPECT_EQ(parent->getChildrenCount(), 0);
    parent->release();
}

TEST_F(ComponentTest, RemoveAllDetachesEveryComponent) {
    Node* node = Node::create();
    auto* a = RecordingComponent::make(&journal, "a");
    auto* b = RecordingComponent::make(&journal, "b");
    node->addComponent(a);
    node->addComponent(b);
    node->removeAllComponents();
    EXPECT_EQ(a->getOwner(), nullptr);
    EXPECT_EQ(b->getOwner(), nullptr);
    EXPECT_EQ(node->getComponent("a"), nullptr);
    EXPECT_FALSE(node->removeComponent("a"));
}

}  // namespace
