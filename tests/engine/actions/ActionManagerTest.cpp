// The action manager: lookups and removal by tag, flags and target, pausing, and actions that stop
// actions, start actions or remove their own node while the manager steps them.
#include "ActionTestSupport.h"

#include <functional>

using namespace engine;
using namespace actiontest;

namespace {

// A long interval action that runs a hook on every update and records whether stop() was called.
class Hook : public ActionInterval {
public:
    // The 100-second duration keeps a hook from finishing within the few 0.1-second frames a test
    // runs, so it leaves the manager only when something removes it.
    static Hook* create(Journal* journal, const std::string& name, std::function<void()> hook) {
        auto* action = new Hook();
        (void)action->initWithDuration(100.0f);
        action->_journal = journal;
        action->_name = name;
        action->_hook = std::move(hook);
        action->autorelease();
        return action;
    }
    // The name is written before the hook runs, so whatever the hook causes follows it in the
    // journal. The hook runs again on each later step.
    void update(float t) override {
        _journal->add(_name);
        if (_hook) _hook();
    }
    // Writing an entry here lets a test prove the opposite too: an expected journal without
    // ".stop" shows the action was removed without this call.
    void stop() override {
        _journal->add(_name + ".stop");
        ActionInterval::stop();
    }

private:
    // Not owned. It points at the fixture's journal, which outlives the actions because the
    // fixture's destructor body releases them before its members go.
    Journal* _journal = nullptr;
    std::string _name;
    std::function<void()> _hook;
};

// A node that reports its destruction.
class WatchedNode : public Node {
public:
    // The caller gets no reference of its own: the autorelease pool holds the node until drain(),
    // then only a parent or the action manager does. The flag must outlive the node, whose
    // destructor writes through it.
    static WatchedNode* create(bool* destroyed) {
        auto* node = new WatchedNode();
        (void)node->init();
        node->_destroyed = destroyed;
        node->autorelease();
        return node;
    }
    ~WatchedNode() override { *_destroyed = true; }

private:
    bool* _destroyed = nullptr;
};

class ActionManagerTest : public ActionFixture {};

} // namespace

TEST_F(ActionManagerTest, RunsBeforeOtherPerFrameUpdates) {
    int other = 0;
    scheduler->schedulePerFrame([this](float) { journal.add("update"); }, &other, 0, false);
    run(Probe::create(&journal, "A", 1));
    // Drops "A.start", written as soon as the action was added, so the next take holds the frame's
    // entries alone.
    journal.take();
    frame(0.1f);
    EXPECT_EQ(journal.take(), "A(0) update");
    // The address of a local serves as the key, so the entry is removed before that local goes out
    // of scope.
    scheduler->unscheduleUpdate(&other);
}

// The first action removes itself inside its own update. B moves down into its place in the list
// and must still step in the same frame, and "self.stop" must not appear.
TEST_F(ActionManagerTest, ActionStoppingItselfIsNotStoppedAndTheNextStillSteps) {
    Hook* self = Hook::create(&journal, "self", [this] { node->stopActionByTag(5); });
    self->setTag(5);
    run(self);
    run(Probe::create(&journal, "B", 1));
    journal.take();
    frame(0.1f);
    EXPECT_EQ(journal.take(), "self B(0)");
    frame(0.1f);
    EXPECT_EQ(journal.take(), "B(0.1)");
    EXPECT_EQ(running(), 1);
}

// Removing A while the hook is being stepped shifts C one place towards the front. The walk has to
// allow for that, or C(0) would be missing from the first frame.
TEST_F(ActionManagerTest, StoppingAnEarlierActionSkipsNothing) {
    Probe* a = Probe::create(&journal, "A", 1);
    run(a);
    run(Hook::create(&journal, "hook", [this, a] { node->stopAction(a); }));
    run(Probe::create(&journal, "C", 1));
    journal.take();
    frame(0.1f);
    EXPECT_EQ(journal.take(), "A(0) hook C(0)");
    frame(0.1f);
    EXPECT_EQ(journal.take(), "hook C(0.1)");
    EXPECT_EQ(running(), 2);
}

TEST_F(ActionManagerTest, StoppingALaterNodeSkipsItThisFrame) {
    Node* later = makeNode();
    run(Hook::create(&journal, "hook", [later] { later->stopAllActions(); }));
    run(Probe::create(&journal, "B", 1), later);
    journal.take();
    frame(0.1f);
    EXPECT_EQ(journal.take(), "hook");
    EXPECT_EQ(running(later), 0);
}

TEST_F(ActionManagerTest, ActionsStartedDuringTheWalk) {
    Node* walked = node;
    Node* fresh = makeNode();
    // The hook runs every frame; without this flag the second frame would start another X and Y.
    bool once = false;
    run(Probe::create(&journal, "W", 10), walked);
    Node* runner = makeNode();
    run(Hook::create(&journal, "hook",
                     [&, walked, fresh] {
                         if (once) return;
                         once = true;
                         run(Probe::create(&journal, "X", 1), fresh);  // no entry yet: stepped this frame
                         run(Probe::create(&journal, "Y", 1), walked); // already walked: next frame
                     }),
        runner);
    journal.take();
    frame(0.1f);
    EXPECT_EQ(journal.take(), "W(0) hook X.start Y.start X(0)");
    frame(0.1f);
    // With a 0.1 delta, W has done 0.1 of 10 seconds and shows 0.01, X has done 0.1 of 1 and shows
    // 0.1, while Y takes its first step, which reports 0.
    EXPECT_EQ(journal.take(), "W(0.01) Y(0) hook X(0.1)");
}

TEST_F(ActionManagerTest, PausedFlagOnlyForNewEntries) {
    run(Probe::create(&journal, "A", 1));
    // The node already has an entry from A, so the paused argument has no effect and B steps along
    // with A.
    manager->addAction(Probe::create(&journal, "B", 1), node, true);
    journal.take();
    frame(0.1f);
    EXPECT_EQ(journal.take(), "A(0) B(0)");

    Node* other = makeNode();
    manager->addAction(Probe::create(&journal, "P", 1), other, true);
    journal.take();
    frame(0.1f);
    EXPECT_EQ(journal.take(), "A(0.1) B(0.1)");
    manager->resumeTarget(other);
    frame(0.1f);
    // Time spent paused does not count: P takes its first step only now and starts at 0.
    EXPECT_EQ(journal.take(), "A(0.2) B(0.2) P(0)");
}

TEST_F(ActionManagerTest, PauseAllAndResumeRestoresExactlyTheRunningTargets) {
    Node* pausedBefore = makeNode();
    run(Probe::create(&journal, "A", 10));
    run(Probe::create(&journal, "P", 10), pausedBefore);
    manager->pauseTarget(pausedBefore);
    Vector<Node*> paused = manager->pauseAllRunningActions();
    // A target that was already paused is not returned, so resuming the returned list leaves it
    // paused and no P entry follows.
    ASSERT_EQ(paused.size(), 1);
    EXPECT_EQ(paused.at(0), node);
    journal.take();
    frame(0.1f);
    EXPECT_EQ(journal.take(), "");
    manager->resumeTargets(paused);
    frame(0.1f);
    EXPECT_EQ(journal.take(), "A(0)");
}

TEST_F(ActionManagerTest, LookupsByTagAndFlags) {
    Probe* untagged = Probe::create(&journal, "U", 1);
    Probe* tagged = Probe::create(&journal, "T", 1);
    tagged->setTag(7);
    run(tagged);
    run(untagged);
    // An action whose tag was never set carries -1, and a lookup with -1 finds it like any other
    // tag.
    EXPECT_EQ(node->getActionByTag(-1), untagged);
    EXPECT_EQ(node->getActionByTag(7), tagged);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    EXPECT_EQ(manager->getActionByTag(7, nullptr), nullptr);

    // Columns: flags of three actions, flags asked for removal, actions left.
    struct FlagCase {
        unsigned int flags[3];
        unsigned int remove;
        ssize_t left;
    };
    // One shared bit is enough for removal. Asking for 3 takes flags 1 and 2 and leaves 4; asking
    // for 2 takes all three 3s, since 3 & 2 is not zero; asking for 0 matches nothing.
    const FlagCase cases[] = {{{1, 2, 4}, 3, 1}, {{1, 2, 4}, 0, 3}, {{0, 0, 8}, 8, 2}, {{3, 3, 3}, 2, 0}};
    for (const FlagCase& c : cases) {
        Node* n = makeNode();
        for (unsigned int f : c.flags) {
            Probe* p = Probe::create(&journal, "F", 1);
            p->setFlags(f);
            run(p, n);
        }
        n->stopActionsByFlags(c.remove);
        // Repeats the removal directly on the manager, which must leave the count unchanged.
        manager->removeActionsByFlags(c.remove, n);
        EXPECT_EQ(running(n), c.left) << "remove " << c.remove;
    }
}

TEST_F(ActionManagerTest, RemoveAllByTagMatchesOriginalTarget) {
    for (int i = 0; i < 3; ++i) {
        Probe* p = Probe::create(&journal, "P", 1);
        p->setTag(i == 1 ? 2 : 9);
        run(p);
    }
    node->stopAllActionsByTag(9);
    EXPECT_EQ(running(), 1);
    EXPECT_EQ(node->getActionByTag(2)->getTag(), 2);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(running(), 0);
}

TEST_F(ActionManagerTest, StopKeepsOriginalTarget) {
    Probe* p = Probe::create(&journal, "A", 0.1f);
    // Keeps the probe readable after it finishes and the manager lets go of it; the release at the
    // end pairs with this.
    p->retain();
    EXPECT_EQ(p->getTag(), Action::INVALID_TAG);
    EXPECT_EQ(p->getFlags(), 0u);
    EXPECT_EQ(p->description(), "<Action | Tag = -1");
    run(p);
    // Two frames are needed: the first step reports 0 whatever the delta, and the second reaches
    // 0.1 of 0.1 seconds and finishes.
    frames(2, 0.1f);
    EXPECT_EQ(p->getTarget(), nullptr);
    EXPECT_EQ(p->getOriginalTarget(), node);
    p->release();
}

TEST_F(ActionManagerTest, SequenceRemovingItsNodeWithCleanupFinishesFirst) {
    bool destroyed = false;
    Node* parent = makeNode();
    Node* child = WatchedNode::create(&destroyed);
    child->setActionManager(manager);
    parent->addChild(child);
    run(Sequence::create(Probe::create(&journal, "A", 0.1f), RemoveSelf::create(true), note(&journal, "after"), nullptr),
        child);
    run(Probe::create(&journal, "Other", 10), child);
    // Drops the pool's reference to the child; otherwise the node would survive its removal and
    // the destroyed flag would stay false.
    drain();
    frame(0.1f);
    frame(0.1f);
    // The sequence finishes its step (its last callback still runs); the other action is gone.
    EXPECT_EQ(journal.take(), "Other.start A.start A(0) Other(0) A(1) A.stop after");
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

TEST_F(ActionManagerTest, DetachedNodeHeldOnlyByManagerIsReleasedAfterOneMoreStep) {
    bool destroyed = false;
    Node* parent = makeNode();
    Node* child = WatchedNode::create(&destroyed);
    child->setActionManager(manager);
    parent->addChild(child);
    run(Probe::create(&journal, "A", 10), child);
    drain();
    // Without cleanup the actions stay registered, so the manager's reference is now the last one
    // keeping the child alive.
    child->removeFromParentAndCleanup(false);
    journal.take();
    EXPECT_FALSE(destroyed);
    frame(0.1f);
    EXPECT_EQ(journal.take(), "A(0)");
    EXPECT_TRUE(destroyed);
}

// Here the node is detached during the manager's own step. B, next in the list, still gets its
// step, and the node is destroyed before that frame ends.
TEST_F(ActionManagerTest, RemoveSelfWithoutCleanupReleasesInTheSameStep) {
    bool destroyed = false;
    Node* parent = makeNode();
    Node* child = WatchedNode::create(&destroyed);
    child->setActionManager(manager);
    parent->addChild(child);
    run(RemoveSelf::create(false), child);
    run(Probe::create(&journal, "B", 10), child);
    drain();
    journal.take();
    frame(0.1f);
    EXPECT_EQ(journal.take(), "B(0)");
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, NullArgumentsAreIgnored) {
    manager->addAction(nullptr, node, false);
    manager->addAction(Probe::create(&journal, "A", 1), nullptr, false);
    manager->removeAction(nullptr);
    manager->removeAllActionsFromTarget(nullptr);
    manager->pauseTarget(nullptr);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(nullptr), 0);
    // Shows that the probe added with a null target did not land on the default node either.
    EXPECT_EQ(running(), 0);
    frame(0.1f);
}
