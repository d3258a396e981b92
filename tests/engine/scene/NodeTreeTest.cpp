// Node hierarchy: child order, tags and names, name patterns, lifecycle order and its cascade.
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Node;
using scenetest::Journal;
using scenetest::RecordingNode;

// Builds small trees by hand, calls the lifecycle methods on them directly and compares the result
// with literal lists, parents, tags or reference counts. Where the order of events matters,
// RecordingNode objects write into the fixture's journal, which a test clears once its set-up
// phase is over. The name patterns share one fixed tree that is rebuilt for each test. Nodes are
// created autoreleased, so the pool's reference counts in the expected totals and keeps a removed
// node readable until the pool drains.
class NodeTreeTest : public scenetest::SceneGraphTest {};

// Reads the names in stored order and does not sort, so the result also shows whether
// sortAllChildren has taken effect yet.
std::vector<std::string> namesOf(const engine::Vector<Node*>& children) {
    std::vector<std::string> names;
    for (Node* child : children) names.push_back(child->getName());
    return names;
}

TEST_F(NodeTreeTest, ChildrenSortByZOrderThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 0, "a");
    parent->addChild(b, -1, "b");
    parent->addChild(c, 0, "c");
    // Kept in arrival order until the lazy sort.
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"a", "b", "c"}));
    // b has z -1 and moves to the front; a and c share z 0 and keep the order in which they were
    // added.
    parent->sortAllChildren();
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "a", "c"}));

    // Reordering with the same z gives a newer arrival: it sorts after its equal.
    parent->reorderChild(a, 0);
    parent->sortAllChildren();
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "c", "a"}));

    // The child's own setter changes its place too: with 5, b goes behind c and a, which both stay
    // at 0. The order is read after another sort.
    b->setLocalZOrder(5);
    EXPECT_EQ(b->getLocalZOrder(), 5);
    parent->sortAllChildren();
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(NodeTreeTest, SettingTheSameLocalZOrderDoesNotReorder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 3, "a");
    parent->addChild(b, 3, "b");
    parent->sortAllChildren();
    // The key joins z and arrival, so an equal key afterwards shows that setting 3 again gave a no
    // newer arrival. With a newer one the sort below would yield b, a.
    const auto keyBefore = a->getLocalZOrderAndArrival();
    a->setLocalZOrder(3);
    EXPECT_EQ(a->getLocalZOrderAndArrival(), keyBefore);
    parent->sortAllChildren();
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(NodeTreeTest, NegativeZOrderSortsBelowPositiveInTheCombinedKey) {
    Node* parent = Node::create();
    Node* deep = Node::create();
    Node* high = Node::create();
    // The higher node is added first, so arrival order alone would give the wrong answer. The two
    // values lie 4,000,000,000 apart, more than a 32-bit int holds, so a comparison by int
    // subtraction would overflow and fail here.
    parent->addChild(high, 2000000000, "high");
    parent->addChild(deep, -2000000000, "deep");
    parent->sortAllChildren();
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"deep", "high"}));
}

TEST_F(NodeTreeTest, TagsAndNamesAreIndependent) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setName("keep");
    // The overload that takes a tag must leave the name set earlier alone; the one that takes a
    // name, used for other below, must leave tag 7 alone.
    parent->addChild(child, 0, 42);
    EXPECT_EQ(child->getName(), "keep");
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(parent->getChildByName("keep"), child);

    Node* other = Node::create();
    other->setTag(7);
    parent->addChild(other, 0, "named");
    EXPECT_EQ(other->getTag(), 7);
    EXPECT_EQ(parent->getChildByName("named"), other);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    Node* unnamed = Node::create();
    parent->addChild(unnamed);
    EXPECT_EQ(parent->getChildByName(""), unnamed);

    // Three children are attached; one goes by tag and one by name, which leaves one. child can
    // still be asked for its parent because the pool holds a reference to it.
    parent->removeChildByTag(42);
    parent->removeChildByName("named");
    EXPECT_EQ(parent->getChildrenCount(), 1);
    EXPECT_EQ(child->getParent(), nullptr);
}

// Builds root/{item1, item22, box/{item3, x}, a1/{b}, a-b/{b}} and collects what a pattern offers.
class NamePatternTest : public scenetest::SceneGraphTest,
                        public ::testing::WithParamInterface<std::pair<std::string, std::vector<std::string>>> {
protected:
    void SetUp() override {
        scenetest::SceneGraphTest::SetUp();
        root = Node::create();
        // Gives each node a label beside its name. Two nodes are both named b, so only the labels
        // a1/b and a-b/b tell them apart in the results.
        auto add = [](Node* parent, const std::string& name, const std::string& label) {
            Node* node = Node::create();
            // User data holds a bare pointer into the string stored in labels, so that string must
            // neither move nor be destroyed while the tree is in use. The const_cast is there
            // because user data is a non-const pointer; the test only reads through it.
            node->setUserData(const_cast<char*>(labels.emplace_back(label).c_str()));
            parent->addChild(node, 0, name);
            return node;
        };
        labels.clear();
        // Keeps the vector from reallocating while the nine labels are added. A short string may
        // keep its characters inside the string object, so moving it would leave the earlier user
        // data pointers dangling. A tree with more than 32 nodes needs a larger reserve.
        labels.reserve(32);
        add(root, "item1", "item1");
        add(root, "item22", "item22");
        Node* box = add(root, "box", "box");
        add(box, "item3", "box/item3");
        add(box, "x", "box/x");
        Node* a1 = add(root, "a1", "a1");
        add(a1, "b", "a1/b");
        Node* dashed = add(root, "a-b", "a-b");
        add(dashed, "b", "a-b/b");
    }
    // Static, so the add lambda can reach it without a capture. It therefore outlives each fixture
    // object, which is why SetUp clears it before filling it.
    static inline std::vector<std::string> labels;
    Node* root = nullptr;
};

// A pattern without a leading "//" looks at direct children only: "item[0-9]+" offers item1 and
// item22, while "//item[0-9]+" also reaches box/item3. The whole name has to match, so "a." takes
// a1 but not a-b, and "item" takes nothing.
TEST_P(NamePatternTest, OffersTheMatchingNodesInOrder) {
    std::vector<std::string> found;
    root->enumerateChildren(GetParam().first, [&](Node* node) {
        found.emplace_back(static_cast<const char*>(node->getUserData()));
        // False means carry on, so every match gets recorded; true would end the enumeration after
        // the first.
        return false;
    });
    EXPECT_EQ(found, GetParam().second);
}

// pattern, labels offered to the callback in order
INSTANTIATE_TEST_SUITE_P(
    Patterns, NamePatternTest,
    ::testing::Values(
        std::make_pair(std::string("item[0-9]+"), std::vector<std::string>{"item1", "item22"}),
        std::make_pair(std::string("//item[0-9]+"), std::vector<std::string>{"item1", "item22", "box/item3"}),
        std::make_pair(std::string("box/.*"), std::vector<std::string>{"box/item3", "box/x"}),
        std::make_pair(std::string("a1/b"), std::vector<std::string>{"a1/b"}),
        // "/.." names the children of every child whose whole name is letters and digits.
        std::make_pair(std::string("b/.."), std::vector<std::string>{"a1/b"}),
        std::make_pair(std::string("item"), std::vector<std::string>{}),
        // Two characters or fewer: a plain expression, so "//" matches no name.
        std::make_pair(std::string("//"), std::vector<std::string>{}),
        std::make_pair(std::string("a."), std::vector<std::string>{"a1"})));

TEST_F(NamePatternTest, StopsAtTheFirstTrue) {
    int calls = 0;
    // The first call compares 1 with 2 and returns false, the second returns true. The pattern
    // fits more than two nodes of the tree, so a count of 2 shows that the enumeration really
    // stopped.
    root->enumerateChildren("//.*", [&](Node*) { return ++calls == 2; });
    EXPECT_EQ(calls, 2);
}

TEST_F(NamePatternTest, AnInvalidExpressionMatchesNothing) {
    int calls = 0;
    // The bracket is never closed, so this is no valid regular expression. The call must return
    // normally without offering a node; an exception that escaped it would fail the test.
    root->enumerateChildren("item[", [&](Node*) { ++calls; return false; });
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTreeTest, LifecycleRunsParentCallbacksAroundChildren) {
    RecordingNode* parent = RecordingNode::make(&journal, "p");
    RecordingNode* child = RecordingNode::make(&journal, "c");
    parent->addChild(child);
    EXPECT_TRUE(journal.empty()) << "adding to a node that is not running runs no lifecycle";

    // Only the parent is called from here on; the child's journal entries come from the parent
    // passing each phase down. The suffix in an entry tells whether the parent was running at that
    // moment.
    parent->onEnter();
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    parent->onEnterTransitionDidFinish();
    parent->onExitTransitionDidStart();
    parent->onExit();
    parent->cleanup();
    EXPECT_FALSE(child->isRunning());
    // Children enter before the parent is marked running and exit after it no longer is.
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"p.enter", "c.enter(parent idle)", "p.finish",
                                                          "c.finish", "p.exitStart", "c.exitStart", "p.exit",
                                                          "c.exit(parent idle)", "p.cleanup", "c.cleanup"}));
}

TEST_F(NodeTreeTest, ChildAddedToRunningParentEntersAtOnce) {
    RecordingNode* parent = RecordingNode::make(&journal, "p");
    parent->onEnter();

    RecordingNode* early = RecordingNode::make(&journal, "early");
    parent->addChild(early);  // transition not finished: only onEnter now
    EXPECT_TRUE(early->isRunning());
    // Delivers the finish phase that early has not had yet. late is added after it, so it gets
    // enter and finish together from addChild.
    parent->onEnterTransitionDidFinish();
    RecordingNode* late = RecordingNode::make(&journal, "late");
    parent->addChild(late);
    // The filter leaves out the parent's own entries, so the list shows just what the two children
    // went through.
    EXPECT_EQ(journal.only({"early", "late"}),
              (std::vector<std::string>{"early.enter(parent running)", "early.finish",
                                        "late.enter(parent running)", "late.finish"}));

    journal.clear();
    // The second argument decides about cleanup: late is removed with false and gets the two exit
    // phases only, early with true and gets cleanup as well.
    parent->removeChild(late, false);
    parent->removeChild(early, true);
    EXPECT_EQ(journal.entries(),
              (std::vector<std::string>{"late.exitStart", "late.exit(parent running)", "early.exitStart",
                                        "early.exit(parent running)", "early.cleanup"}));
    parent->onExit();
}

TEST_F(NodeTreeTest, RemoveAllChildrenDetachesEachAndReleasesThem) {
    RecordingNode* parent = RecordingNode::make(&journal, "p");
    RecordingNode* a = RecordingNode::make(&journal, "a");
    RecordingNode* b = RecordingNode::make(&journal, "b");
    parent->addChild(a);
    parent->addChild(b);
    a->retain();
    // Entering makes the children run, so that removing them drives their exit phases. The journal
    // is cleared afterwards to drop the enter entries.
    parent->onEnter();
    journal.clear();
    parent->removeAllChildrenWithCleanup(false);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"a.exitStart", "a.exit(parent running)",
                                                          "b.exitStart", "b.exit(parent running)"}));
    EXPECT_EQ(parent->getChildrenCount(), 0);
    // Before the removal a had three references: the pool's, the parent's and the test's.
    // Detaching clears the parent pointer and gives up the parent's reference, which leaves two.
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 2u);  // our retain and the autorelease pool's
    a->release();
    parent->onExit();
}

// A child whose exit removes a sibling (an overlay taken down with the dialog that showed it):
// exactly the removed child leaves, every other child stays, wherever the sibling sorted.
TEST_F(NodeTreeTest, AChildWhoseExitRemovesASiblingLeavesTheOthersInPlace) {
    // siblingZ is to be read against the z of leaving, which is 2, and that of last, which is 4;
    // order is only text for failure messages.
    struct Case {
        int siblingZ;
        const char* order;
    };
    // With z 0 the list is sibling, leaving, last. Once sibling is gone, leaving moves from index
    // 1 to 0, and an index found before the exit would now point at last. With z 3 the sibling
    // sits behind leaving, whose index stays 0.
    const Case cases[] = {{0, "sibling sorts before it"}, {3, "sibling sorts after it"}};
    for (const Case& c : cases) {
        Node* parent = Node::create();
        Node* sibling = Node::create();
        Node* leaving = Node::create();
        Node* last = Node::create();
        parent->addChild(leaving, 2, "leaving");
        parent->addChild(sibling, c.siblingZ, "sibling");
        parent->addChild(last, 4, "last");
        parent->sortAllChildren();
        parent->onEnter();
        // Runs inside removeChild below, so the parent's child list changes while the parent is
        // still removing leaving.
        leaving->setOnExitCallback([sibling] { sibling->removeFromParent(); });
        last->retain();
        leaving->retain();

        parent->removeChild(leaving, true);
        EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"last"})) << c.order;
        EXPECT_EQ(last->getParent(), parent) << c.order;
        // A count of 2 would mean that the parent had given up its reference to last although last
        // is still in its list.
        EXPECT_EQ(last->getReferenceCount(), 3u) << c.order << ": the parent, the pool and ours";
        EXPECT_EQ(leaving->getReferenceCount(), 2u) << c.order << ": the pool and ours";
        parent->onExit();
        last->release();
        leaving->release();
    }
}

TEST_F(NodeTreeTest, RemovingAllChildrenExitsEachOnceWhenAnExitRemovesASibling) {
    RecordingNode* parent = RecordingNode::make(&journal, "p");
    RecordingNode* a = RecordingNode::make(&journal, "a");
    RecordingNode* b = RecordingNode::make(&journal, "b");
    RecordingNode* c = RecordingNode::make(&journal, "c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    // b is taken out during a's exit, while the parent is still working through its children. b
    // must not exit a second time, and c must still be reached.
    a->setOnExitCallback([b] { b->removeFromParent(); });
    parent->onEnter();
    journal.clear();
    parent->removeAllChildrenWithCleanup(true);
    // The filter also accepts longer entries: "a.exit" lets through both a.exitStart and
    // a.exit(parent running). The cleanup entries are left out, so a second exit of b would show
    // up as an extra line.
    EXPECT_EQ(journal.only({"a.exit", "b.exit", "c.exit"}),
              (std::vector<std::string>{"a.exitStart", "a.exit(parent running)", "b.exitStart",
                                        "b.exit(parent running)", "c.exitStart", "c.exit(parent running)"}));
    EXPECT_EQ(parent->getChildrenCount(), 0);
    for (Node* child : {static_cast<Node*>(a), static_cast<Node*>(b), static_cast<Node*>(c)})
        EXPECT_EQ(child->getParent(), nullptr);
    parent->onExit();
}

TEST_F(NodeTreeTest, EnterExitCallbacksRunFirst) {
    RecordingNode* parent = RecordingNode::make(&journal, "p");
    parent->setOnEnterCallback([&] { journal.add("cb.enter"); });
    parent->setOnExitCallback([&] { journal.add("cb.exit"); });
    parent->setOnEnterTransitionDidFinishCallback([&] { journal.add("cb.finish"); });
    parent->setOnExitTransitionDidStartCallback([&] { journal.add("cb.exitStart"); });
    // The phases are called in their normal order. In each of the four, the node's own entry comes
    // before the one its callback adds.
    parent->onEnter();
    parent->onEnterTransitionDidFinish();
    parent->onExitTransitionDidStart();
    parent->onExit();
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"p.enter", "cb.enter", "p.finish", "cb.finish",
                                                          "p.exitStart", "cb.exitStart", "p.exit", "cb.exit"}));
}

TEST_F(NodeTreeTest, GetSceneWalksToTheTopmostAncestor) {
    engine::Scene* scene = engine::Scene::create();
    Node* layer = Node::create();
    Node* leaf = Node::create();
    scene->addChild(layer);
    layer->addChild(leaf);
    // leaf reaches the scene through layer, two levels up. The scene itself has no parent and
    // yields null, not itself.
    EXPECT_EQ(leaf->getScene(), scene);
    EXPECT_EQ(scene->getScene(), nullptr);

    // The top of this tree is a plain node, so neither the leaf nor the top has a scene to report.
    Node* loose = Node::create();
    Node* looseLeaf = Node::create();
    loose->addChild(looseLeaf);
    EXPECT_EQ(looseLeaf->getScene(), nullptr);
    EXPECT_EQ(loose->getScene(), nullptr);
}

TEST_F(NodeTreeTest, UserObjectIsRetainedAndReplaced) {
    Node* node = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    node->setUserObject(first);
    // One reference is the pool's and one is held by node. Replacing the object or setting null
    // gives back node's share, so the count returns to 1.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    node->setUserObject(second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST_F(NodeTreeTest, DescriptionNamesClassAndTag) {
    Node* node = Node::create();
    node->setTag(12);
    // An exact comparison of the whole text, which ends with the digits of the tag.
    EXPECT_EQ(node->getDescription(), "<Node | Tag = 12");
}

}  // namespace
