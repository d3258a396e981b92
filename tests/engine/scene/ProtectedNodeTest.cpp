// Protected children: hidden from ordinary child operations, present in lifecycle, visit and colour.
#include "engine/scene/CCProtectedNode.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Mat4;
using engine::Node;
using engine::ProtectedNode;
using scenetest::Journal;
using scenetest::RecordingNode;

// Compares how a node treats its two child lists, the ordinary and the protected one, in lookup,
// drawing, lifecycle, colour and destruction. The children write to the fixture's journal, and
// this class adds the node's own draw to the same journal, so one list shows where the node falls
// between its children.
class RecordingProtectedNode : public ProtectedNode {
public:
    static RecordingProtectedNode* make(Journal* journal) {
        auto* node = new RecordingProtectedNode(journal);
        // Hands the only reference to the pool, so the caller must retain the node to keep it
        // beyond the next drain.
        node->autorelease();
        return node;
    }
    void draw(engine::Renderer*, const Mat4&, uint32_t) override { _journal->add("self.draw"); }

private:
    explicit RecordingProtectedNode(Journal* journal) : _journal(journal) {}
    // Borrowed, not owned: the journal must outlive each draw of the node.
    Journal* _journal;
};

class ProtectedNodeTest : public scenetest::SceneGraphTest {};

TEST_F(ProtectedNodeTest, OrdinaryChildOperationsDoNotSeeProtectedChildren) {
    ProtectedNode* node = ProtectedNode::create();
    Node* part = Node::create();
    node->addProtectedChild(part, 0, 5);
    EXPECT_EQ(node->getChildByTag(5), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0);
    EXPECT_EQ(node->getProtectedChildByTag(5), part);
    EXPECT_EQ(part->getParent(), node);

    // Clears the ordinary list only; the protected child stays until it is removed through the
    // protected call.
    node->removeAllChildren();
    EXPECT_EQ(node->getProtectedChildByTag(5), part);
    node->removeProtectedChildByTag(5);
    EXPECT_EQ(node->getProtectedChildByTag(5), nullptr);
    EXPECT_EQ(part->getParent(), nullptr);
}

struct DrawOrderCase {
    const char* what;
    int ordinaryZ;
    int protectedZ;
    // The complete journal expected from one visit, the node's own draw included.
    std::vector<std::string> order;
};

void PrintTo(const DrawOrderCase& c, std::ostream* out)
{
    *out << c.what;
}

class ProtectedDrawOrderTest : public scenetest::SceneGraphTest,
                               public ::testing::WithParamInterface<DrawOrderCase> {};

// The sign of z picks the side of the node, but the lists are not merged by z. With ordinary at -1
// and protected at -2, ordinary still draws first; at zero and above, protected comes before
// ordinary.
TEST_P(ProtectedDrawOrderTest, InterleavesBothListsAroundTheNode) {
    auto* node = RecordingProtectedNode::make(&journal);
    node->addChild(RecordingNode::make(&journal, "ordinary"), GetParam().ordinaryZ);
    node->addProtectedChild(RecordingNode::make(&journal, "protected"), GetParam().protectedZ);
    node->visit(nullptr, Mat4(), 0);
    EXPECT_EQ(journal.entries(), GetParam().order) << GetParam().what;
}

// what, ordinary child z, protected child z, drawing order
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedDrawOrderTest,
    ::testing::Values(
        DrawOrderCase{"both at zero", 0, 0, {"self.draw", "protected.draw", "ordinary.draw"}},
        DrawOrderCase{"both negative", -1, -2, {"ordinary.draw", "protected.draw", "self.draw"}},
        DrawOrderCase{"protected below", 3, -1, {"protected.draw", "self.draw", "ordinary.draw"}}));

TEST_F(ProtectedNodeTest, LifecycleReachesProtectedChildrenAfterOrdinaryOnes) {
    ProtectedNode* node = ProtectedNode::create();
    node->addChild(RecordingNode::make(&journal, "ordinary"));
    node->addProtectedChild(RecordingNode::make(&journal, "protected"));
    node->onEnter();
    node->onEnterTransitionDidFinish();
    node->onExitTransitionDidStart();
    node->onExit();
    node->cleanup();
    // Entering is not symmetric with exiting: the ordinary child enters before the node is marked
    // running and the protected one after it, while both exit when the node is no longer running.
    EXPECT_EQ(journal.entries(),
              (std::vector<std::string>{"ordinary.enter(parent idle)", "protected.enter(parent running)",
                                        "ordinary.finish", "protected.finish", "ordinary.exitStart",
                                        "protected.exitStart", "ordinary.exit(parent idle)",
                                        "protected.exit(parent idle)", "ordinary.cleanup", "protected.cleanup"}));
}

TEST_F(ProtectedNodeTest, ProtectedChildrenFollowOpacityWithoutCascade) {
    ProtectedNode* node = ProtectedNode::create();
    Node* ordinary = Node::create();
    Node* part = Node::create();
    node->addChild(ordinary);
    node->addProtectedChild(part);
    // Cascading is not switched on here, so the ordinary child stays at 255 while the protected
    // one takes 100. Colour behaves the same way below.
    node->setOpacity(100);
    EXPECT_EQ(part->getDisplayedOpacity(), 100);
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 255);
    node->setColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(part->getDisplayedColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(ordinary->getDisplayedColor(), engine::Color3B::WHITE);
}

TEST_F(ProtectedNodeTest, DestructionCleansUpAndReleasesProtectedChildren) {
    ProtectedNode* node = ProtectedNode::create();
    auto* part = RecordingNode::make(&journal, "part");
    // Keeps part readable after its parent has been destroyed.
    part->retain();
    node->addProtectedChild(part);
    node->retain();
    // Drops the pool's references to both nodes. node is left with the test's reference alone, so
    // the release that follows destroys it at once.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    node->release();
    // Neither node ever entered, so destruction brings a cleanup entry but no exit entries.
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"part.cleanup"}));
    EXPECT_EQ(part->getParent(), nullptr);
    // Of three references, the pool's went with the clear and the parent's with its destruction;
    // the test's own remains.
    EXPECT_EQ(part->getReferenceCount(), 1u);
    part->release();
}

}  // namespace
