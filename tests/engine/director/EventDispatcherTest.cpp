// Event delivery: fixed and scene-graph order, touch claiming and swallowing, multi-touch after
// single-touch, custom events, and listeners added or removed while a dispatch runs.
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventDevice.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/scene/CCNode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A running root with children, a dispatcher, and a log of which listener saw what.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The creation reference belongs to the autorelease pool, so the fixture takes its own and
        // gives it back in TearDown.
        root = Node::create();
        root->retain();
        // Scene-graph order is worked out from the running scene; root plays that part here, so no
        // Director has to run.
        EventDispatcher::setFallbackRunningScene(root);
        dispatcher = new EventDispatcher();
        // A disabled dispatcher delivers nothing, so each test needs this switched on first.
        dispatcher->setEnabled(true);
    }
    void TearDown() override
    {
        // The dispatcher goes first, while the nodes its listeners belong to still exist. The
        // static fallback is cleared before root is released, so it never points at a freed node.
        dispatcher->release();
        EventDispatcher::setFallbackRunningScene(nullptr);
        root->release();
    }

    // The parent owns the new node, so the returned pointer is good for as long as the node stays
    // attached. A zero global z leaves the node to be ordered by its place in the tree.
    Node* child(Node* parent, int localZ = 0, float globalZ = 0.0f)
    {
        Node* n = Node::create();
        parent->addChild(n, localZ);
        if (globalZ != 0.0f)
            n->setGlobalZOrder(globalZ);
        return n;
    }
    // Entering the root makes the whole tree below it run. Tests build their nodes first, because
    // listeners of a node that is not running are paused.
    void run() { root->onEnter(); }

    // The tag is what the listener writes to the log. It is captured by value because the callback
    // outlives this call.
    EventListenerCustom* custom(const std::string& tag, const std::string& name = "ping")
    {
        return EventListenerCustom::create(name, [this, tag](EventCustom*) { log.push_back(tag); });
    }
    // The claim flag is what the began callback returns: a listener that declines a touch gets no
    // further calls for it. Swallowing counts only together with a claim.
    EventListenerTouchOneByOne* single(const std::string& tag, bool claim, bool swallow)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, tag, claim](Touch*, Event*) {
            log.push_back(tag + ":began");
            return claim;
        };
        l->onTouchMoved = [this, tag](Touch*, Event*) { log.push_back(tag + ":moved"); };
        l->onTouchEnded = [this, tag](Touch*, Event*) { log.push_back(tag + ":ended"); };
        l->onTouchCancelled = [this, tag](Touch*, Event*) { log.push_back(tag + ":cancelled"); };
        return l;
    }
    // The event can live on the stack because delivery is finished when dispatchEvent returns. The
    // touches stay the caller's to release.
    void touch(EventTouch::EventCode code, std::vector<Touch*> touches)
    {
        EventTouch e;
        e.setEventCode(code);
        e.setTouches(touches);
        dispatcher->dispatchEvent(&e);
    }

    Node* root = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(Dispatch, FixedNegativeThenSceneGraphThenFixedPositive)
{
    Node* a = child(root);
    run();
    // Registered out of order on purpose: negative priorities run first in rising order, then the
    // node listener, then the positive ones. The listener added without a priority lands between
    // the node and 5.
    dispatcher->addListenerWithFixedPriority(custom("p5"), 5);
    dispatcher->addListenerWithFixedPriority(custom("n3"), -3);
    dispatcher->addCustomEventListener("ping", [this](EventCustom*) { log.push_back("c1"); });
    dispatcher->addListenerForNode(custom("node"), a);
    dispatcher->addListenerWithFixedPriority(custom("n9"), -9);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log { "n9", "n3", "node", "c1", "p5" }));
}

TEST_F(Dispatch, CustomEventCarriesPayloadAndStopsPropagation)
{
    int payload = 7;
    // Starts as its own address, which is neither the payload nor null, so both checks below prove
    // that the callback really wrote to it.
    void* seen = &seen;
    auto* first = EventListenerCustom::create("e", [&](EventCustom* e) {
        seen = e->getUserData();
        // Priority 1 runs before 2, so stopping here keeps "late" out of the log.
        e->stopPropagation();
    });
    dispatcher->addListenerWithFixedPriority(first, 1);
    dispatcher->addListenerWithFixedPriority(custom("late", "e"), 2);
    dispatcher->dispatchCustomEvent("e", &payload);
    EXPECT_EQ(seen, &payload);
    EXPECT_TRUE(log.empty());
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(seen, nullptr) << "no payload is a null payload";
}

// Scene-graph order: the node drawn last (on top) is called first.
struct OrderCase {
    // Also used as the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* label;
    // (parent index into nodes, or -1 for root; local z; global z)
    std::vector<std::tuple<int, int, float>> nodes;
    std::vector<int> expected; // node indices in delivery order
};

// Found by GoogleTest through argument-dependent lookup; without it a failing case would be
// described by its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.label;
}

class SceneGraphOrder : public Dispatch, public ::testing::WithParamInterface<OrderCase> { };

TEST_P(SceneGraphOrder, TopmostFirst)
{
    std::vector<Node*> nodes;
    // A parent index must point to an earlier entry, since the nodes are created in list order.
    for (const auto& [parent, localZ, globalZ] : GetParam().nodes)
        nodes.push_back(child(parent < 0 ? root : nodes[static_cast<std::size_t>(parent)], localZ, globalZ));
    run();
    // Listeners are registered in index order, so an expected order such as 2, 1, 0 can only come
    // from the scene graph.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        dispatcher->addListenerForNode(custom(std::to_string(i)), nodes[i]);
    dispatcher->dispatchCustomEvent("ping");
    Log expected;
    for (int i : GetParam().expected)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(log, expected);
}

// In "globalZWins" node 0 has global z 3 and is drawn after everything at 0, which beats the local
// z of 9 on node 1. Node 2 is a child of node 1 and so lies above it, giving 0, 2, 1. In "localZ"
// the values 5, -1, 0 are drawn as 1, 2, 0 and called in reverse.
INSTANTIATE_TEST_SUITE_P(Cases, SceneGraphOrder,
    ::testing::Values(OrderCase { "siblingsLaterOnTop", { { -1, 0, 0 }, { -1, 0, 0 }, { -1, 0, 0 } }, { 2, 1, 0 } },
        OrderCase { "localZ", { { -1, 5, 0 }, { -1, -1, 0 }, { -1, 0, 0 } }, { 0, 2, 1 } },
        OrderCase { "childAboveParent", { { -1, 0, 0 }, { 0, 0, 0 } }, { 1, 0 } },
        OrderCase { "negativeChildBelowParent", { { -1, 0, 0 }, { 0, -1, 0 } }, { 0, 1 } },
        OrderCase { "globalZWins", { { -1, 0, 3.0f }, { -1, 9, 0 }, { 1, 0, 0 } }, { 0, 2, 1 } }),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.label); });

TEST_F(Dispatch, ZOrderChangeResortsThroughDirtyNode)
{
    Node* a = child(root);
    Node* b = child(root);
    run();
    dispatcher->addListenerForNode(custom("a"), a);
    dispatcher->addListenerForNode(custom("b"), b);
    dispatcher->dispatchCustomEvent("ping");
    // Both nodes have local z 0, so the one added later is on top and is called first.
    EXPECT_EQ(log, (Log { "b", "a" }));
    log.clear();
    a->setLocalZOrder(10);
    // Tells the dispatcher under test that the place of this node has changed, so the next
    // dispatch sorts again instead of keeping b before a.
    dispatcher->setDirtyForNode(a);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log { "a", "b" }));
}

TEST_F(Dispatch, NodeListenersWaitForRunningNodeAndScene)
{
    Node* a = child(root);
    // Registered before the tree runs, so the listener starts out paused.
    dispatcher->addListenerForNode(custom("a"), a);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_TRUE(log.empty()) << "paused until the node runs";
    run();
    // The pause is lifted directly on this dispatcher, which was created by the fixture and is not
    // the Director's.
    dispatcher->resumeEventListenersForTarget(a);
    EventDispatcher::setFallbackRunningScene(nullptr);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log { "a" })) << "without a running scene the old order is used";
    EventDispatcher::setFallbackRunningScene(root);
    // The second argument makes the pause reach the children. Root has no listener of its own, so
    // the unchanged log size shows that the one on node a was paused.
    dispatcher->pauseEventListenersForTarget(root, true);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Dispatch, ListenerRemovedInOwnCallbackStaysAliveAndLaterOnesStillRun)
{
    // Declared ahead of the listener so that the callback can capture the variable by reference;
    // it is filled in before any dispatch.
    EventListenerCustom* self = nullptr;
    int calls = 0;
    self = EventListenerCustom::create("ping", [&](EventCustom*) {
        ++calls;
        // The removal shows at once in isRegistered(), but the listener must outlive its own
        // running callback. The dispatcher therefore has to drop its reference without disturbing
        // the delivery, and "after" still gets its turn.
        dispatcher->removeEventListener(self);
        EXPECT_FALSE(self->isRegistered());
        EXPECT_GE(self->getReferenceCount(), 1u);
        log.push_back("self");
    });
    self->retain();
    // Read after the test's own retain and before registering, so an equal count at the end proves
    // that the dispatcher gave back every reference it took.
    const unsigned base = self->getReferenceCount();
    dispatcher->addListenerWithFixedPriority(self, 1);
    dispatcher->addListenerWithFixedPriority(custom("after"), 2);
    dispatcher->dispatchCustomEvent("ping");
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log, (Log { "self", "after", "after" }));
    EXPECT_EQ(self->getReferenceCount(), base) << "the dispatcher let go of it";
    self->release();
}

TEST_F(Dispatch, ListenerAddedDuringDispatchWaitsForNextEvent)
{
    // The adding listener runs for both events; the flag keeps it from registering a second "new"
    // in the second one.
    bool added = false;
    dispatcher->addListenerWithFixedPriority(EventListenerCustom::create("ping",
                                                 [&](EventCustom*) {
                                                     log.push_back("adder");
                                                     if (!added) {
                                                         added = true;
                                                         // Priority 5 comes after the running listener at 1,
                                                         // so if the addition took effect immediately "new"
                                                         // would already be called in this same event.
                                                         dispatcher->addListenerWithFixedPriority(custom("new"), 5);
                                                     }
                                                 }),
        1);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log { "adder" }));
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log { "adder", "adder", "new" }));
}

TEST_F(Dispatch, NestedDispatchLeavesChangesToOuter)
{
    // Listens for the outer event at priority 3 and is removed by the inner dispatch before its
    // turn comes.
    EventListenerCustom* victim = custom("victim", "outer");
    dispatcher->addListenerWithFixedPriority(EventListenerCustom::create("outer",
                                                 [&](EventCustom*) {
                                                     log.push_back("outer");
                                                     dispatcher->dispatchCustomEvent("inner");
                                                 }),
        1);
    dispatcher->addListenerWithFixedPriority(victim, 3);
    dispatcher->addListenerWithFixedPriority(EventListenerCustom::create("inner",
                                                 [&](EventCustom*) {
                                                     log.push_back("inner");
                                                     dispatcher->removeEventListener(victim);
                                                     // Priority 2 falls after the listener that is
                                                     // running now, so only the wait for the outer
                                                     // dispatch keeps it from being called.
                                                     dispatcher->addListenerWithFixedPriority(custom("late", "outer"), 2);
                                                 }),
        1);
    dispatcher->dispatchCustomEvent("outer");
    // The end of the inner dispatch does not bring the addition into force, because the outer one
    // is still running. The removal does count already, so the victim is skipped.
    EXPECT_EQ(log, (Log { "outer", "inner" }));
    log.clear();
    dispatcher->dispatchCustomEvent("outer");
    // The inner listener runs again and registers another "late", but that one has to wait as
    // well, so the log shows a single entry.
    EXPECT_EQ(log, (Log { "outer", "inner", "late" }));
}

TEST_F(Dispatch, RemoveAfterFirstCall)
{
    int calls = 0;
    // The last argument asks for removal after the first call, so the second dispatch finds no
    // listener.
    dispatcher->addCustomEventListener("once", [&](EventCustom*) { ++calls; }, true);
    dispatcher->dispatchCustomEvent("once");
    dispatcher->dispatchCustomEvent("once");
    EXPECT_EQ(calls, 1);
}

TEST_F(Dispatch, ClearedCallbackAndDisabledListenersDoNothing)
{
    auto* l = custom("x");
    dispatcher->addListenerWithFixedPriority(l, 1);
    // The listener stays registered with an empty callback, and the dispatcher has to pass over it
    // instead of calling it.
    l->_onCustomEvent = nullptr;
    dispatcher->dispatchCustomEvent("ping");
    auto* d = custom("disabled");
    dispatcher->addListenerWithFixedPriority(d, 1);
    d->setEnabled(false);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_TRUE(log.empty());
    // Enabled again so that the silence of the next dispatch can be put down to the dispatcher's
    // own switch.
    d->setEnabled(true);
    dispatcher->setEnabled(false);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, RemoveAllKeepsInternalIds)
{
    // This event name is among the internal ones that removeAllEventListeners leaves alone, while
    // the listener for "ping" is dropped.
    dispatcher->addListenerWithFixedPriority(custom("kept", "event_renderer_recreated"), 1);
    dispatcher->addListenerWithFixedPriority(custom("gone"), 1);
    dispatcher->removeAllEventListeners();
    dispatcher->dispatchCustomEvent("ping");
    dispatcher->dispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(log, (Log { "kept" }));
}

TEST_F(Dispatch, RemoveForTargetRecursive)
{
    Node* a = child(root);
    Node* b = child(a);
    run();
    auto* la = custom("a");
    // Held by the test so that its state can still be read after the dispatcher has let go of it.
    la->retain();
    const unsigned base = la->getReferenceCount();
    dispatcher->addListenerForNode(la, a);
    dispatcher->addListenerForNode(custom("b"), b);
    dispatcher->addListenerWithFixedPriority(custom("fixed"), 1);
    // With the recursive flag the removal also covers b, a child of a. The fixed-priority listener
    // belongs to no node and stays.
    dispatcher->removeEventListenersForTarget(a, true);
    EXPECT_FALSE(la->isRegistered());
    // The link to the node is cleared too, so the listener keeps no pointer to a node that may be
    // destroyed later.
    EXPECT_EQ(la->getAssociatedNode(), nullptr);
    EXPECT_EQ(la->getReferenceCount(), base);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log { "fixed" }));
    la->release();
}

TEST_F(Dispatch, UnavailableListenersAreNotRegistered)
{
    // A one-by-one listener without a began callback could never claim a touch, so the dispatcher
    // refuses to register it.
    auto* movedOnly = EventListenerTouchOneByOne::create();
    movedOnly->onTouchMoved = [](Touch*, Event*) {};
    dispatcher->addListenerWithFixedPriority(movedOnly, 1);
    EXPECT_FALSE(movedOnly->isRegistered());
    // For the all-at-once kind a single callback is enough, even just the cancelled one.
    auto* cancelledOnly = EventListenerTouchAllAtOnce::create();
    cancelledOnly->onTouchesCancelled = [](const std::vector<Touch*>&, Event*) {};
    EXPECT_TRUE(cancelledOnly->checkAvailable());
    // A keyboard listener with no callback is unavailable; the released callback alone makes it
    // usable.
    auto* keys = EventListenerKeyboard::create();
    EXPECT_FALSE(keys->checkAvailable());
    keys->onKeyReleased = [](EventKeyboard::KeyCode, Event*) {};
    EXPECT_TRUE(keys->checkAvailable());
}

// --- touches -----------------------------------------------------------------------------------

struct OverlapCase {
    const char* label;
    // The claim flags are what the began callbacks return. The bottom listener never swallows, so
    // the swallow flag is needed for the top one alone.
    bool topClaims, topSwallows, bottomClaims;
    Log expected;
};

void PrintTo(const OverlapCase& c, std::ostream* out)
{
    *out << c.label;
}

class TouchOverlap : public Dispatch, public ::testing::WithParamInterface<OverlapCase> { };

TEST_P(TouchOverlap, ClaimAndSwallow)
{
    const auto& c = GetParam();
    // Added first and therefore drawn below. Its listener is registered first as well, so
    // "top:began" leading the log comes from the drawing order.
    Node* bottom = child(root);
    Node* top = child(root);
    run();
    dispatcher->addListenerForNode(single("bottom", c.bottomClaims, false), bottom);
    dispatcher->addListenerForNode(single("top", c.topClaims, c.topSwallows), top);
    // Created with one reference that the test itself releases at the end. The same object is sent
    // through all phases, as claims are kept by touch object.
    Touch* t = new Touch();
    t->setTouchInfo(0, 10, 10);
    touch(EventTouch::EventCode::BEGAN, { t });
    t->setTouchInfo(0, 12, 10);
    touch(EventTouch::EventCode::MOVED, { t });
    touch(EventTouch::EventCode::ENDED, { t });
    // The claim was forgotten with ENDED, so this last move reaches nobody and must add nothing to
    // the log.
    touch(EventTouch::EventCode::MOVED, { t });
    EXPECT_EQ(log, c.expected);
    t->release();
}

// In "topSwallows" the bottom listener would claim but never sees the touch. In "topDeclines" the
// swallow flag is set without effect, because an unclaimed touch is not swallowed. With
// "nobodyClaims" both are asked once and nothing follows.
INSTANTIATE_TEST_SUITE_P(Cases, TouchOverlap,
    ::testing::Values(
        OverlapCase { "topSwallows", true, true, true, { "top:began", "top:moved", "top:ended" } },
        OverlapCase { "bothClaim", true, false, true,
            { "top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended" } },
        OverlapCase { "topDeclines", false, true, true,
            { "top:began", "bottom:began", "bottom:moved", "bottom:ended" } },
        OverlapCase { "nobodyClaims", false, false, false, { "top:began", "bottom:began" } }),
    [](const ::testing::TestParamInfo<OverlapCase>& p) { return std::string(p.param.label); });

TEST_F(Dispatch, SwallowedTouchesAreWithheldFromMultiTouchListeners)
{
    Node* a = child(root);
    run();
    Touch* t0 = new Touch();
    Touch* t1 = new Touch();
    t0->setTouchInfo(0, 1, 1);
    t1->setTouchInfo(1, 2, 2);
    auto* swallowFirst = EventListenerTouchOneByOne::create();
    swallowFirst->setSwallowTouches(true);
    // Claims t0 and declines t1, so of the pair sent below one touch is swallowed and the other is
    // passed on.
    swallowFirst->onTouchBegan = [t0](Touch* t, Event*) { return t == t0; };
    dispatcher->addListenerForNode(swallowFirst, a);
    std::vector<std::vector<Touch*>> seen;
    auto* multi = EventListenerTouchAllAtOnce::create();
    multi->onTouchesBegan = [&](const std::vector<Touch*>& ts, Event*) { seen.push_back(ts); };
    dispatcher->addListenerWithFixedPriority(multi, 1);

    touch(EventTouch::EventCode::BEGAN, { t0, t1 });
    ASSERT_EQ(seen.size(), 1u);
    // The multi-touch listener gets a list with the swallowed touch taken out, not the list of the
    // event.
    EXPECT_EQ(seen[0], (std::vector<Touch*> { t1 }));
    touch(EventTouch::EventCode::BEGAN, { t0 });
    EXPECT_EQ(seen.size(), 1u) << "every touch swallowed: multi-touch listeners are not called";

    // With the swallowing listener gone, the same pair arrives whole and in its original order.
    dispatcher->removeEventListener(swallowFirst);
    touch(EventTouch::EventCode::BEGAN, { t0, t1 });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], (std::vector<Touch*> { t0, t1 }));
    t0->release();
    t1->release();
}

TEST_F(Dispatch, ClaimedTouchFollowsListenerUntilEndedAndRemovalInCallbackIsSafe)
{
    Node* a = child(root);
    run();
    Touch* t = new Touch();
    t->setTouchInfo(0, 5, 5);
    auto* l = single("a", true, true);
    l->retain();
    const unsigned base = l->getReferenceCount();
    // Replaces the logging callback with one that removes its own listener while the dispatcher is
    // still delivering the touch to it.
    l->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("a:ended");
        dispatcher->removeEventListener(l);
    };
    dispatcher->addListenerForNode(l, a);
    touch(EventTouch::EventCode::BEGAN, { t });
    EXPECT_EQ(l->_claimedTouches.size(), 1u);
    touch(EventTouch::EventCode::CANCELLED, { t });
    EXPECT_TRUE(l->_claimedTouches.empty()) << "forgotten after cancelled";
    // The claim ended with CANCELLED, so this ENDED is not delivered and the removing callback
    // does not run yet.
    touch(EventTouch::EventCode::ENDED, { t });
    EXPECT_EQ(log, (Log { "a:began", "a:cancelled" }));
    // A new claim is needed before ENDED can reach the callback that removes the listener.
    touch(EventTouch::EventCode::BEGAN, { t });
    touch(EventTouch::EventCode::ENDED, { t });
    EXPECT_FALSE(l->isRegistered());
    // The count is back to its value before registration, so a removal in the middle of a touch
    // leaves no reference behind.
    EXPECT_EQ(l->getReferenceCount(), base);
    l->release();
    t->release();
}

TEST_F(Dispatch, ClonesCopyCallbacksAndClaimsButStartUnregistered)
{
    auto* t = new Touch();
    t->setTouchInfo(0, 1, 1);
    auto* original = single("orig", true, true);
    dispatcher->addListenerWithFixedPriority(original, 2);
    // Gives the original a claimed touch, so that there is a claim for the clone to copy.
    touch(EventTouch::EventCode::BEGAN, { t });

    auto* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    // The copied claim lets the clone receive the later phases of a touch whose beginning it never
    // saw.
    EXPECT_EQ(copy->_claimedTouches, (std::vector<Touch*> { t }));
    // The original has to go first: both write the same tag, and now "orig:moved" can only come
    // from the clone.
    dispatcher->removeEventListener(original);
    dispatcher->addListenerWithFixedPriority(copy, 2);
    touch(EventTouch::EventCode::MOVED, { t });

    auto* all = EventListenerTouchAllAtOnce::create();
    // Would log "all:1" if the touch reached it, so its absence from the final log shows that the
    // clone swallowed it.
    all->onTouchesEnded = [this](const std::vector<Touch*>& ts, Event*) { log.push_back("all:" + std::to_string(ts.size())); };
    auto* allCopy = all->clone();
    EXPECT_TRUE(allCopy->checkAvailable());
    dispatcher->addListenerWithFixedPriority(allCopy, 3);
    // The event name travels with the clone as its listener ID, so it answers to "other" without
    // being told.
    auto* customCopy = custom("custom", "other")->clone();
    EXPECT_EQ(customCopy->getListenerID(), "other");
    dispatcher->addListenerWithFixedPriority(customCopy, 1);
    dispatcher->dispatchCustomEvent("other");
    touch(EventTouch::EventCode::ENDED, { t });
    EXPECT_EQ(log, (Log { "orig:began", "orig:moved", "custom", "orig:ended" }))
        << "the clone's callbacks are the original's; its claim swallows the touch from the multi-touch copy";
    t->release();
}

TEST(TouchRecord, StartPointFixedOnceAndDelta)
{
    Touch t;
    // The first call sets the start point, and with no earlier position the delta is zero.
    t.setTouchInfo(3, 10, 20);
    EXPECT_EQ(t.getDelta(), Vec2(0, 0));
    EXPECT_EQ(t.getStartLocationInView(), Vec2(10, 20));
    // The second call moves (10, 20) into the previous position and leaves the start point alone;
    // the delta is (15 - 10, 25 - 20) = (5, 5). The last two arguments are the force and its
    // maximum.
    t.setTouchInfo(3, 15, 25, 0.5f, 1.0f);
    EXPECT_EQ(t.getStartLocationInView(), Vec2(10, 20));
    EXPECT_EQ(t.getPreviousLocationInView(), Vec2(10, 20));
    EXPECT_EQ(t.getDelta(), Vec2(5, 5));
    EXPECT_EQ(t.getMaxForce(), 1.0f);
    EXPECT_EQ(t.getID(), 3);
    EventTouch e;
    // The same touch twenty times: the event must hand back all the entries without cutting the
    // list short.
    std::vector<Touch*> many(20, &t);
    e.setTouches(many);
    EXPECT_EQ(e.getTouches().size(), 20u);
}

// --- device input ------------------------------------------------------------------------------

TEST_F(Dispatch, DeviceEventsReachTheirListeners)
{
    Log keys;
    // Only the released callback is set, so the key-down event below finds nothing to call and the
    // log holds a single entry.
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        keys.push_back(code == EventKeyboard::KeyCode::KEY_ESCAPE ? "esc" : "other");
    };
    dispatcher->addListenerWithFixedPriority(keyboard, 1);
    EventKeyboard down(EventKeyboard::KeyCode::KEY_ESCAPE, true);
    EventKeyboard up(EventKeyboard::KeyCode::KEY_ESCAPE, false);
    dispatcher->dispatchEvent(&down);
    dispatcher->dispatchEvent(&up);
    EXPECT_EQ(keys, (Log { "esc" }));

    double seenX = 0;
    dispatcher->addListenerWithFixedPriority(
        EventListenerAcceleration::create([&](Acceleration* a, Event*) { seenX = a->x; }), 1);
    Acceleration acc;
    // 0.25 has an exact binary form, so the value can be compared for equality after it has passed
    // through the event.
    acc.x = 0.25;
    EventAcceleration accEvent(acc);
    dispatcher->dispatchEvent(&accEvent);
    EXPECT_EQ(seenX, 0.25);

    bool focusSeen = false;
    auto* focus = EventListenerFocus::create();
    focus->onFocusChanged = [&](ui::Widget* losing, ui::Widget* getting) {
        // The address is a mere marker and is never dereferenced. Pairing it with null shows that
        // the losing and the gaining widget arrive in the right order.
        focusSeen = losing == nullptr && getting == reinterpret_cast<ui::Widget*>(0x10);
    };
    dispatcher->addListenerWithFixedPriority(focus, 1);
    EventFocus focusEvent(nullptr, reinterpret_cast<ui::Widget*>(0x10));
    dispatcher->dispatchEvent(&focusEvent);
    EXPECT_TRUE(focusSeen);
}

TEST_F(Dispatch, ControllerButtonsAndAxes)
{
    // Takes the dispatcher under test, so the events the controller creates arrive at the listener
    // registered below.
    Controller controller(dispatcher);
    Log seen;
    auto* l = EventListenerController::create();
    l->onKeyDown = [&](Controller*, int, Event*) { seen.push_back("down"); };
    l->onKeyUp = [&](Controller*, int, Event*) { seen.push_back("up"); };
    l->onKeyRepeat = [&](Controller*, int, Event*) { seen.push_back("repeat"); };
    l->onAxisEvent = [&](Controller*, int, Event*) { seen.push_back("axis"); };
    // Controller listeners cannot be cloned and answer with null, unlike the touch and custom
    // ones, so a caller has to check the result.
    EXPECT_EQ(l->clone(), nullptr);
    dispatcher->addListenerWithFixedPriority(l, 1);
    // The controller compares each report with the state it holds: the first press gives "down", a
    // second press without a release in between gives "repeat", and the release gives "up".
    controller.onButtonEvent(Controller::BUTTON_A, true, 1, false);
    controller.onButtonEvent(Controller::BUTTON_A, true, 1, false);
    controller.onButtonEvent(Controller::BUTTON_A, false, 0, false);
    // An analog value of 0.7 is reported as an axis event and leaves the pressed state of that key
    // untouched.
    controller.onAxisEvent(Controller::AXIS_LEFT_TRIGGER, 0.7f, true);
    EXPECT_FALSE(controller.getKeyStatus(Controller::AXIS_LEFT_TRIGGER).isPressed);
    EXPECT_EQ(seen, (Log { "down", "repeat", "up", "axis" }));
}

} // namespace
