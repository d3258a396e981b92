// The physics world: stepping modes, delayed membership (also from inside callbacks), contact
// events with their filters, groups and vetoes, and queries.
#include <chipmunk/chipmunk.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/physics/CCPhysicsContact.h"
#include "engine/physics/CCPhysicsShape.h"

using namespace engine;
using namespace physicstest;

namespace {

// Drives a physics world through its updates and checks what reaches the bodies, the Chipmunk
// space and the contact listeners. Bodies are added through nodes or addBody() and join the space
// with the next update, so most tests step once or more before they look. During a step Chipmunk
// reports contacts, and the event dispatcher passes them to the listeners registered with
// listen(), whose begin and pre-solve answers decide whether the pair collides. ContactLog notes
// those calls, so a log has to live as long as its listener is registered. Queries need no step,
// since they bring waiting bodies in themselves.
class PhysicsWorldTest : public PhysicsTest {
public:
    // Runs before the base destructor lets go of the scene, so the dispatcher can still be
    // reached. The handlers point at locals of the finished test and must not be called any more.
    ~PhysicsWorldTest() override
    {
        for (EventListener* listener : listeners)
            world->getScene().getEventDispatcher()->removeEventListener(listener);
    }

    // Gravity does act on this circle; it merely starts in mid-air with nothing below it.
    PhysicsBody* floatingCircle(const Vec2& at)
    {
        PhysicsBody* body = PhysicsBody::createCircle(5, PhysicsMaterial(1, 0, 0));
        place(body, at);
        return body;
    }
    // A ground segment along y = 100 and a 20 x 20 box just above it.
    void groundAndBox()
    {
        // The border of 1 puts the ground's surface at y = 101, so the box, with half height 10,
        // comes to rest at 111.
        ground = PhysicsBody::createEdgeSegment(Vec2(0, 100), Vec2(400, 100), PhysicsMaterial(0.1f, 0, 1), 1);
        place(ground, Vec2::ZERO, Size::ZERO);
        box = PhysicsBody::createBox(Size(20, 20), PhysicsMaterial(1, 0, 1));
        // The centre at 115 puts the lower side at 105, 4 above the surface, so the box falls for
        // a moment before the contact begins.
        boxNode = place(box, Vec2(200, 115));
    }
    // Registers the listener and remembers it for the destructor.
    void listen(EventListenerPhysicsContact* listener)
    {
        world->getScene().getEventDispatcher()->addListenerWithFixedPriority(listener, 1);
        listeners.push_back(listener);
    }
    // Asks Chipmunk itself; getWorld() is already set while a body still waits to join.
    bool inSpace(PhysicsBody* body) const { return cpSpaceContainsBody(world->getSpace(), body->getCPBody()); }

    PhysicsBody* ground = nullptr;
    PhysicsBody* box = nullptr;
    Node* boxNode = nullptr;
    // Code that unregisters these earlier must clear the list too, or the destructor removes them
    // a second time.
    std::vector<EventListener*> listeners;
};

// Records the events a listener receives.
struct ContactLog {
    std::vector<std::string> events;

    // begin and preSolve are the answers the handlers give; false vetoes the collision. The
    // handlers hold this, so the log must not move or die while the listener is registered.
    void attach(EventListenerPhysicsContact* listener, bool begin = true, bool preSolve = true)
    {
        listener->onContactBegin = [this, begin](PhysicsContact&) {
            events.push_back("begin");
            return begin;
        };
        listener->onContactPreSolve = [this, preSolve](PhysicsContact&, PhysicsContactPreSolve&) {
            events.push_back("pre");
            return preSolve;
        };
        listener->onContactPostSolve
            = [this](PhysicsContact&, const PhysicsContactPostSolve&) { events.push_back("post"); };
        listener->onContactSeparate = [this](PhysicsContact&) { events.push_back("separate"); };
    }
    int count(const std::string& name) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

} // namespace

TEST_F(PhysicsWorldTest, SteppingModes)
{
    const float g = -98;
    const float F = FRAME;
    // Columns: name, world set-up, frame deltas, velocity and drop in height expected after them.
    // Chipmunk moves a body by its velocity before it adds gravity, so the first step drops nothing.
    struct Case {
        const char* name;
        // Runs once the body has been added but before the first update.
        std::function<void(PhysicsWorld*)> setup;
        std::vector<float> deltas;
        float velocity;
        // A signed change in height, negative downwards. It tells one long step from several short
        // ones where the velocity cannot: at update rate 2, two frames make a single step of 2F,
        // which drops nothing, while two steps of F would drop g F². Two substeps of F / 2 drop g
        // (F / 2)².
        float drop;
    };
    // In the fixed 60 case 0.04 s holds two intervals of 1/60 and leaves 0.0067; adding 0.02 gives
    // a third and leaves 0.01; adding 0.005 makes 0.015, too short for a fourth. Three steps reach
    // 3 g / 60, and they drop 0 + 1 + 2 = 3 times g / 3600.
    const Case cases[] = {
        { "default: one step per frame", [](PhysicsWorld*) {}, { F, F }, 2 * g * F, g * F * F },
        { "fixed 60: whole intervals only, the rest carried", [](PhysicsWorld* w) { w->setFixedUpdateRate(60); },
            { 0.04f, 0.02f, 0.005f }, 3 * g / 60, 3 * g / 3600 },
        { "fixed 60 at speed 2",
            [](PhysicsWorld* w) {
                // Speed lengthens each step and does not add steps: 0.04 s still gives two, each
                // of 2/60. Four steps of 1/60 would reach the same velocity but drop 6 g / 3600 in
                // place of 4.
                w->setFixedUpdateRate(60);
                w->setSpeed(2);
            },
            { 0.04f }, 2 * g * 2 / 60, g * 4 / 3600 },
        { "update rate 2: nothing on the first frame", [](PhysicsWorld* w) { w->setUpdateRate(2); }, { F }, 0, 0 },
        { "update rate 2: one step by both frames", [](PhysicsWorld* w) { w->setUpdateRate(2); }, { F, F }, 2 * g * F,
            0 },
        { "substeps 2: two steps of half a frame", [](PhysicsWorld* w) { w->setSubsteps(2); }, { F }, g * F,
            g * F * F / 4 },
        { "a tiny delta steps nothing", [](PhysicsWorld*) {}, { 1e-8f }, 0, 0 },
    };
    for (const Case& c : cases) {
        // Each case has a scene of its own, so neither settings nor carried time leak into the
        // next one.
        Scene* own = Scene::createWithPhysics();
        own->onEnter();
        PhysicsWorld* w = own->getPhysicsWorld();
        PhysicsBody* body = PhysicsBody::createCircle(5, PhysicsMaterial(1, 0, 0));
        Node* node = Node::create();
        node->setContentSize(Size(10, 10));
        node->setPosition(Vec2(100, 300));
        node->addComponent(body);
        own->addChild(node);
        c.setup(w);
        for (float delta : c.deltas)
            w->update(delta);
        EXPECT_NEAR(body->getVelocity().y, c.velocity, 1e-4) << c.name;
        EXPECT_NEAR(node->getPositionY() - 300, c.drop, 1e-4) << c.name;
        own->onExit();
    }
}

TEST_F(PhysicsWorldTest, SubstepsRunTheBodiesDampingAfterEachStep)
{
    PhysicsBody* body = floatingCircle(Vec2(100, 300));
    // Brings the body into the space. The step also adds gravity, so the velocity is cleared
    // afterwards.
    steps(1);
    body->setVelocity(Vec2::ZERO);
    body->setLinearDamping(3);
    world->setSubsteps(3);
    world->update(0.03f);
    const float h = 0.01f;
    // The expected value step by step: gravity adds -0.98, then damping keeps 0.97. That gives
    // -0.951, -1.873 and -2.767; damping only once, after all three steps, would give another
    // value.
    float v = 0;
    for (int i = 0; i < 3; ++i)
        v = (v - 98 * h) * (1 - h * 3);
    EXPECT_NEAR(body->getVelocity().y, v, 1e-4);
}

TEST_F(PhysicsWorldTest, AutoStepDecidesWhoSteps)
{
    PhysicsBody* body = floatingCircle(Vec2(100, 300));
    world->step(FRAME);
    EXPECT_EQ(body->getVelocity(), Vec2::ZERO) << "step does nothing while the scene steps the world";
    world->setAutoStep(false);
    // Were the speed applied, gravity would add five times as much, about -8.17 and not -1.63.
    world->setSpeed(5);
    // The waiting body joins within this same step, so the gravity of one frame already shows.
    world->step(FRAME);
    EXPECT_NEAR(body->getVelocity().y, -98 * FRAME, 1e-5) << "a user step ignores the speed";
    // The velocity must stay as it was; a second step would double it.
    physicsScene->stepPhysics(FRAME);
    EXPECT_NEAR(body->getVelocity().y, -98 * FRAME, 1e-5) << "the scene leaves a user-stepped world alone";
}

TEST_F(PhysicsWorldTest, MembershipIsDelayedToTheNextUpdate)
{
    PhysicsBody* body = floatingCircle(Vec2(100, 300));
    // The body knows its world at once, while the space gets it only with the update.
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_FALSE(inSpace(body));
    steps(1);
    EXPECT_TRUE(inSpace(body));

    // On no node, so nothing but the two calls below decides its membership.
    PhysicsBody* brief = PhysicsBody::create();
    world->addBody(brief);
    world->removeBody(brief);
    steps(1);
    EXPECT_FALSE(inSpace(brief)) << "an add cancelled before the update leaves no trace";
    EXPECT_FALSE(world->getAllBodies().contains(brief));
    EXPECT_EQ(brief->getWorld(), nullptr);

    // Leaving works at once outside a step, but coming back waits for the next update.
    body->setEnabled(false);
    EXPECT_FALSE(inSpace(body));
    body->setEnabled(true);
    steps(1);
    EXPECT_TRUE(inSpace(body));
    EXPECT_EQ(world->getBody(0), body);
}

TEST_F(PhysicsWorldTest, ChangesInsideCallbacksWaitForTheNextUpdate)
{
    groundAndBox();
    box->setContactTestBitmask(-1);
    ground->setContactTestBitmask(-1);
    PhysicsBody* late = PhysicsBody::create();
    late->retain();
    // Both flags start with the wrong answer, so they pass only if the callback ran and set them.
    bool lateInSpaceDuringStep = true;
    bool groundLeftDuringStep = true;
    auto* listener = EventListenerPhysicsContact::create();
    // Called in the middle of a Chipmunk step, when the space is locked and bodies cannot be added
    // or removed. The flags record that the space has not changed yet when the calls return.
    listener->onContactBegin = [&](PhysicsContact&) {
        world->addBody(late);
        world->removeBody(ground);
        box->removeAllShapes(); // refused while the space is locked
        lateInSpaceDuringStep = inSpace(late);
        groundLeftDuringStep = !inSpace(ground);
        return true;
    };
    listen(listener);
    // addBody() sets the world at once, so this stops after the step in which the contact began.
    // Falling 4 at gravity 98 takes about 17 frames, well within 60.
    for (int i = 0; i < 60 && late->getWorld() == nullptr; ++i)
        steps(1);
    ASSERT_EQ(late->getWorld(), world);
    EXPECT_FALSE(lateInSpaceDuringStep);
    EXPECT_FALSE(groundLeftDuringStep);
    // The next update carries out both changes that were held back.
    steps(1);
    EXPECT_TRUE(inSpace(late));
    EXPECT_FALSE(inSpace(ground));
    // The refused removal is dropped, not held back: the shape is still there after the update.
    EXPECT_EQ(box->getShapes().size(), 1u);
    late->release();
}

TEST_F(PhysicsWorldTest, ContactEventsFollowTheContactTestMasks)
{
    groundAndBox();
    ContactLog log;
    auto* listener = EventListenerPhysicsContact::create();
    log.attach(listener);
    listen(listener);
    steps(60);
    EXPECT_TRUE(log.events.empty()) << "the default contact-test mask sends nothing";
    EXPECT_NEAR(boxNode->getPositionY(), 111, 0.5) << "yet the box rests on the ground";

    box->setContactTestBitmask(-1);
    // One shared bit is enough: the box has every category bit set, so mask 1 meets it.
    ground->setContactTestBitmask(1);
    box->setPosition(200, 115);
    // Lifted and at rest again, so the old contact ends and a new one can begin.
    box->setVelocity(Vec2::ZERO);
    boxNode->setPosition(Vec2(200, 140));
    PhysicsContact* seen = nullptr;
    int points = -1;
    bool hadPrevious = true;
    // Replaces the begin handler only, so it has to log its own event; the others still write to
    // the log.
    listener->onContactBegin = [&](PhysicsContact& contact) {
        log.events.push_back("begin");
        // Kept only to compare with null later; it is not read after the callback.
        seen = &contact;
        points = contact.getContactData()->count;
        hadPrevious = contact.getPreContactData() != nullptr;
        // The sign of the normal depends on which shape comes first in the pair, so only its size
        // is compared.
        EXPECT_NEAR(std::fabs(contact.getContactData()->normal.y), 1, 1e-3);
        return true;
    };
    // The fall from 140 takes about 46 frames, so 60 are enough to land.
    steps(60);
    EXPECT_EQ(log.count("begin"), 1);
    EXPECT_GT(log.count("pre"), 0);
    EXPECT_GT(log.count("post"), 0);
    EXPECT_EQ(points, 2) << "a flat box on a segment";
    EXPECT_FALSE(hadPrevious);
    EXPECT_NE(seen, nullptr);
}

TEST_F(PhysicsWorldTest, VetoesGroupsAndMasksDecideCollisions)
{
    // Columns: name, set-up, whether the box still rests on the ground, events expected.
    struct Case {
        const char* name;
        // Takes the test itself, so that a row can reach the bodies and listen().
        std::function<void(PhysicsWorldTest&, ContactLog&)> setup;
        bool rests;
    };
    const Case cases[] = {
        { "begin vetoed",
            [](PhysicsWorldTest& t, ContactLog& log) {
                // A refused begin holds until the shapes part, so no pre-solve or post-solve
                // follows, but the separation is still reported.
                auto* l = EventListenerPhysicsContact::create();
                log.attach(l, false, true);
                t.listen(l);
            },
            false },
        { "pre-solve vetoed",
            [](PhysicsWorldTest& t, ContactLog& log) {
                auto* l = EventListenerPhysicsContact::create();
                log.attach(l, true, false);
                t.listen(l);
            },
            false },
        { "same positive group beats masks",
            [](PhysicsWorldTest& t, ContactLog&) {
                // Both bodies share a positive group, so the pair collides although the box's
                // collision mask is 0.
                t.box->setGroup(4);
                t.ground->setGroup(4);
                t.box->setCollisionBitmask(0);
            },
            true },
        { "same negative group never collides",
            [](PhysicsWorldTest& t, ContactLog&) {
                t.box->setGroup(-2);
                t.ground->setGroup(-2);
            },
            false },
        { "category outside the collision mask",
            [](PhysicsWorldTest& t, ContactLog&) {
                // Category 2 and mask 1 have no bit in common. The other direction still matches,
                // so a mismatch on one side is enough to stop the collision.
                t.box->setCategoryBitmask(2);
                t.ground->setCollisionBitmask(1);
            },
            false },
    };
    for (const Case& c : cases) {
        // Declared outside the inner block and inside the loop: fresh for each case, yet alive
        // until its listener has been removed.
        ContactLog log;
        {
            PhysicsWorldTest& t = *this;
            t.groundAndBox();
            t.box->setContactTestBitmask(-1);
            t.ground->setContactTestBitmask(-1);
            c.setup(t, log);
            // In 1.5 s a free fall covers about 110, so a box that passes through ends near y = 5,
            // far from the 111 of a resting one.
            steps(90);
            EXPECT_EQ(boxNode->getPositionY() > 100, c.rests) << c.name << " y=" << boxNode->getPositionY();
            if (std::string(c.name) == "begin vetoed") {
                EXPECT_EQ(log.count("begin"), 1) << c.name;
                EXPECT_EQ(log.count("pre"), 0) << c.name;
                EXPECT_EQ(log.count("post"), 0) << c.name;
                EXPECT_EQ(log.count("separate"), 1) << c.name;
            }
            // Done by hand after each case because the log dies before the fixture does.
            for (EventListener* listener : listeners)
                world->getScene().getEventDispatcher()->removeEventListener(listener);
            listeners.clear();
            physicsScene->removeChild(boxNode);
            physicsScene->removeChild(ground->getNode());
            // Completes the removal, so the next case starts without the old bodies.
            steps(1);
        }
    }
}

TEST_F(PhysicsWorldTest, FilteredListenersHearOnlyTheirPairs)
{
    groundAndBox();
    PhysicsBody* other = PhysicsBody::createCircle(3);
    // Far from the box, so the listener for this body and the ground has nothing to report while
    // the box lands.
    place(other, Vec2(50, 300));
    box->setContactTestBitmask(-1);
    ground->setContactTestBitmask(-1);
    // Only the box is in group 3; one member of the pair is enough for the group listener.
    box->setGroup(3);
    ContactLog bodies;
    ContactLog reversed;
    ContactLog stranger;
    ContactLog group;
    ContactLog shapes;
    auto* withBodies = EventListenerPhysicsContactWithBodies::create(ground, box);
    // The same pair the other way round: the order given to create() must not matter.
    auto* withReversed = EventListenerPhysicsContactWithBodies::create(box, ground);
    auto* withStranger = EventListenerPhysicsContactWithBodies::create(ground, other);
    auto* withGroup = EventListenerPhysicsContactWithGroup::create(3);
    auto* withShapes
        = EventListenerPhysicsContactWithShapes::create(box->getShapes().front(), ground->getShapes().front());
    bodies.attach(withBodies);
    reversed.attach(withReversed);
    stranger.attach(withStranger);
    group.attach(withGroup);
    shapes.attach(withShapes);
    // The casts give the list one element type; without them its type could not be deduced from
    // five different pointers.
    for (auto* l : { static_cast<EventListenerPhysicsContact*>(withBodies),
             static_cast<EventListenerPhysicsContact*>(withReversed),
             static_cast<EventListenerPhysicsContact*>(withStranger),
             static_cast<EventListenerPhysicsContact*>(withGroup),
             static_cast<EventListenerPhysicsContact*>(withShapes) })
        listen(l);
    steps(30);
    EXPECT_EQ(bodies.count("begin"), 1);
    EXPECT_EQ(reversed.count("begin"), 1);
    EXPECT_EQ(stranger.count("begin"), 0);
    EXPECT_EQ(group.count("begin"), 1);
    EXPECT_EQ(shapes.count("begin"), 1);

    // The copy takes the handlers along, which is what makes it available; a listener with no
    // handler is not.
    EventListenerPhysicsContact* copy = withGroup->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->checkAvailable());
    EXPECT_FALSE(EventListenerPhysicsContact::create()->checkAvailable());
}

TEST_F(PhysicsWorldTest, QueriesStopWhenTheCallbackSaysSo)
{
    // Radius 5 around x = 100 and x = 102, so both circles cover the point (101, 300).
    PhysicsBody* a = floatingCircle(Vec2(100, 300));
    PhysicsBody* b = floatingCircle(Vec2(102, 300));
    // Placed by hand: no update has run, so both still wait to join the space.
    a->setPosition(100, 300);
    b->setPosition(102, 300);
    int calls = 0;
    world->queryPoint(
        [&](PhysicsWorld&, PhysicsShape&, void*) {
            ++calls;
            return false;
        },
        Vec2(101, 300), nullptr);
    EXPECT_EQ(calls, 1) << "the delayed bodies came in first, and false stopped the query";
    EXPECT_EQ(world->getShapes(Vec2(101, 300)).size(), 2u);
    EXPECT_NE(world->getShape(Vec2(100, 300)), nullptr);
    EXPECT_EQ(world->getShape(Vec2(10, 10)), nullptr);

    int hits = 0;
    // Returning true asks for further hits, so both circles are counted.
    world->queryRect(
        [&](PhysicsWorld&, PhysicsShape&, void*) {
            ++hits;
            return true;
        },
        Rect(90, 290, 30, 20), nullptr);
    EXPECT_EQ(hits, 2);

    PhysicsRayCastInfo hit;
    int marker = 7;
    world->rayCast(
        [&](PhysicsWorld&, const PhysicsRayCastInfo& info, void* data) {
            // Hits may come in any order, so the smallest fraction is kept; the null shape lets
            // the first one in.
            if (info.fraction < hit.fraction || hit.shape == nullptr)
                hit = info;
            EXPECT_EQ(data, &marker);
            return true;
        },
        Vec2(0, 300), Vec2(200, 300), &marker);
    ASSERT_NE(hit.shape, nullptr);
    // The ray meets the circle around 100 at 100 - 5 = 95, which is 95 / 200 = 0.475 of its way.
    EXPECT_NEAR(hit.contact.x, 95, 1e-3);
    EXPECT_NEAR(hit.fraction, 95.0f / 200, 1e-5);
    EXPECT_EQ(hit.end, Vec2(200, 300));
    EXPECT_EQ(hit.data, nullptr);
}

TEST_F(PhysicsWorldTest, SubstepsAndGravitySetters)
{
    // Zero is raised to 1, so a frame has at least one step.
    world->setSubsteps(0);
    EXPECT_EQ(world->getSubsteps(), 1);
    world->setUpdateRate(3);
    // More than one substep puts the update rate back to 1, dropping the 3 set above.
    world->setSubsteps(2);
    EXPECT_EQ(world->getUpdateRate(), 1);
    world->setGravity(Vec2(1, -98));
    EXPECT_EQ(cpSpaceGetGravity(world->getSpace()).x, 1);
}

TEST(PhysicsWorldRepeat, TheSameInputsGiveTheSameRun)
{
    // Each run: the final x, y and rotation of every piece.
    auto run = [] {
        // Three numbers for each of the 40 pieces, in the order of creation.
        std::vector<float> out;
        Scene* scene = Scene::createWithPhysics();
        scene->onEnter();
        const Vec2 floor[] = { Vec2(0, 50), Vec2(400, 50) };
        Node* ground = Node::create();
        ground->addComponent(PhysicsBody::createEdgeChain(floor, 2));
        scene->addChild(ground);
        std::vector<Node*> pieces;
        for (int i = 0; i < 40; ++i) {
            Node* node = Node::create();
            node->setContentSize(Size(12, 12));
            // Seven columns 13 apart, so boxes 12 wide do not overlap at the start, yet they fall
            // onto each other and make many contacts.
            node->setPosition(Vec2(150 + (i % 7) * 13.0f, 100 + i * 9.0f));
            node->addComponent(PhysicsBody::createBox(Size(12, 12), PhysicsMaterial(1, 0.3f, 0.8f)));
            scene->addChild(node);
            pieces.push_back(node);
        }
        for (int f = 0; f < 240; ++f)
            scene->getPhysicsWorld()->update(FRAME);
        for (Node* node : pieces) {
            out.push_back(node->getPositionX());
            out.push_back(node->getPositionY());
            out.push_back(node->getRotation());
        }
        scene->onExit();
        // There is no fixture here, so the run frees its own scene and bodies before the next one
        // begins.
        PoolManager::getInstance()->getCurrentPool()->clear();
        return out;
    };
    // Compared exactly, with no tolerance: a difference in the last bit of one float fails the
    // test.
    EXPECT_EQ(run(), run());
}
