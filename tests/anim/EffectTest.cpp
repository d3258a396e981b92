// Particle effects: the emitter's schedule, slots and particle maths, the renderer's load rules,
// looping and seeds, the pool sprites it draws with, and effect parts of a playing animation.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "anim/AnimEffectRender.h"
#include "anim/CustomSprite.h"
#include "anim/ResourceSet.h"
#include "engine/renderer/CCTexture2D.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/support/FrameStepper.h"

namespace {

using anim::AnimEffectEmitter;
using anim::AnimParticleState;

// ------------------------------------------------------------------------------------------------
// The emitter alone

TEST(EffectRandom, DrawsTheHighBitsAfterAShift15Step)
{
    // Worked by hand: 1 << 13 is 0x2000, which makes the state 0x2001; >> 17 adds nothing; << 15
    // is 0x10008000, and the exclusive or leaves 0x1000A001. The draw advances the caller's state
    // in place, which is what lets the tests below replay a sequence from its seed.
    std::uint32_t state = 1;
    const float r = anim::effectRandom(state);
    EXPECT_EQ(state, 0x1000A001u); // 1 -> ^<<13 -> ^>>17 -> ^<<15
    float expected;
    // The top 23 bits become the mantissa of a float in [1, 2), and subtracting 1 moves it to [0,
    // 1): here 0x80050 / 2^23, about 0.0625. The low nine bits are dropped. Repeating the bit
    // pattern allows a comparison for exact equality.
    const std::uint32_t bits = (0x1000A001u >> 9) | 0x3F800000u;
    std::memcpy(&expected, &bits, 4);
    EXPECT_EQ(r, expected - 1.0f);
    // 1.0 must not come out, because a draw is scaled by a range and truncated: a life of 5 + 10 x
    // 1.0 would be 15, one more than the largest life of 14.
    std::uint32_t top = 0xFFFFFFFFu;
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(anim::effectRandom(top), 1.0f);
}

// Slot i first emits at the truncated delay plus interval x (i / burst), in whole numbers. With
// burst 3, interval 10 and delay 2.7, slot 4 gets 2 + 10 x 1 = 12. The expected life table sizes
// fit eight entries a particle with a floor of 64: 7 particles give 64, 9 give 72.
TEST(EffectEmitter, ScheduleSizesAndEmissionFrames)
{
    struct Case {
        int maxParticles, burst, interval;
        float delay;
        std::size_t lifeTable;
        std::vector<std::int32_t> firstFrames;
        int storedBurst;
    } cases[] = {
        { 7, 1, 1, 0, 64, { 0, 1, 2, 3, 4, 5, 6 }, 1 },
        { 8, 2, 1, 0, 64, { 0, 0, 1, 1, 2, 2, 3, 3 }, 2 },
        { 9, 3, 10, 2.7f, 72, { 2, 2, 2, 12, 12, 12, 22, 22, 22 }, 3 },
        { 4, 2, 5, 3, 64, { 3, 3, 8, 8 }, 2 },
        { 3, 0, 4, 0, 64, { 0, 4, 8 }, 1 }, // burst 0 is taken (and stored) as 1
        { 0, 1, 1, 0, 64, {}, 1 },
    };
    for (const Case& c : cases) {
        AnimEffectEmitter e;
        e.maxParticles = c.maxParticles;
        e.burst = c.burst;
        e.interval = c.interval;
        e.delay = c.delay;
        e.seed = 99;
        // The fields have to be set before this call, which builds the tables from them and also
        // corrects burst in place.
        e.buildSchedule();
        EXPECT_EQ(e.lifeTable.size(), c.lifeTable) << c.maxParticles;
        EXPECT_EQ(e.emitTimes, c.firstFrames) << c.maxParticles;
        EXPECT_EQ(e.burst, c.storedBurst);
        EXPECT_EQ(e.slots.size(), static_cast<std::size_t>(c.maxParticles));
        EXPECT_EQ(e.seedTableSize, 3u * static_cast<unsigned>(c.maxParticles));
    }
}

// The two tables are separate runs from the same seed. If the seed table went on from where the
// life draws stop, its entries would no longer match a generator started at 1234.
TEST(EffectEmitter, LifeTableAndSeedTableFollowTheGenerator)
{
    AnimEffectEmitter e;
    e.maxParticles = 2;
    e.burst = 1;
    e.interval = 10;
    e.lifeMin = 5;
    e.lifeRange = 10;
    e.seed = 1234;
    e.buildSchedule();
    std::uint32_t x = 1234;
    for (std::size_t i = 0; i < e.lifeTable.size(); ++i) {
        const float r = anim::effectRandom(x);
        // Truncation makes the lives 5 to 14. All of them are shorter than the cycle of 20, so the
        // period is 20 throughout: a slot waits out the cycle even when its particle has died
        // earlier.
        const int life = static_cast<int>(5.0f + 10.0f * r);
        EXPECT_EQ(e.lifeTable[i].index, static_cast<int>(i));
        EXPECT_EQ(e.lifeTable[i].life, life);
        EXPECT_EQ(e.lifeTable[i].period, std::max(life, 20)); // cycle = 10 x 2 / 1
    }
    x = 1234;
    // Six entries are three for each of the two particles. They hold the raw generator states and
    // not the floats, and randomState is left at the last of them.
    for (std::size_t k = 0; k < 6; ++k) {
        anim::effectRandom(x);
        EXPECT_EQ(e.seedTable[k], x);
    }
    EXPECT_EQ(e.randomState, x);
}

// One slot, first emission at `first`, every life 30 and the cycle 1, so the period is 30.
void oneSlot(AnimEffectEmitter& e, float first, int end, bool infinite)
{
    e.maxParticles = 1;
    e.burst = 1;
    e.interval = 1;
    e.lifeMin = 30;
    e.lifeRange = 0;
    e.delay = first;
    e.infinite = infinite;
    e.buildSchedule();
    e.endFrame = end;
}

// At frame 130 with a first frame of 5 the age is 125, so loopCount is 125 / 30 = 4 and that cycle
// spans 125 to 155. The endless emitter shows it. The finite one ends at 100, so no cycle may
// start at 125: the slot reports the previous span, 95 to 125, which is over by frame 130, while
// loopCount stays 4.
TEST(EffectEmitter, SlotStatesAtAFrame)
{
    struct Case {
        const char* name;
        float first;
        int end;
        bool infinite;
        double frame;
        int exists, born;
        std::int64_t start, endFrame;
        int loops;
    } cases[] = {
        { "before its first frame", 20, 100, false, 10, 0, 0, 20, 50, 0 },
        { "alive in its first cycle", 5, 100, false, 12, 1, 1, 5, 35, 0 },
        { "second cycle", 5, 100, false, 40, 1, 1, 35, 65, 1 },
        { "late cycle of a finite emitter", 5, 100, false, 130, 0, 0, 95, 125, 4 },
        { "late cycle of an endless emitter", 5, 100, true, 130, 1, 1, 125, 155, 4 },
    };
    for (const Case& c : cases) {
        AnimEffectEmitter e;
        oneSlot(e, c.first, c.end, c.infinite);
        e.updateSlots(0, c.frame);
        const anim::AnimEmitterSlot& s = e.slots[0];
        EXPECT_EQ(s.exists, c.exists) << c.name;
        EXPECT_EQ(s.born, c.born) << c.name;
        // Before the first emission no cycle has begun, so only the two flags are compared.
        if (c.frame >= c.first) {
            EXPECT_EQ(s.startFrame, c.start) << c.name;
            EXPECT_EQ(s.endFrame, c.endFrame) << c.name;
            EXPECT_EQ(s.loopCount, c.loops) << c.name;
        }
    }
}

// An emitter straight up (angle 0 = +x here), no spread, speed 10, life 10, at age 5.
void straight(AnimEffectEmitter& e)
{
    // With no range on life or speed the result doesn't depend on the random draws, so the cases
    // can expect exact numbers. They apply their settings after buildSchedule, and so change only
    // values that don't go into the tables.
    e.maxParticles = 1;
    e.burst = 1;
    e.lifeMin = 10;
    e.lifeRange = 0;
    e.speedMin = 10;
    e.buildSchedule();
}

AnimParticleState at5(AnimEffectEmitter& e)
{
    // The record is filled by hand here and not by updateSlots. A span of 0 to 10 puts frame 5 at
    // exactly half the life, so changes over life come out at their midpoint.
    AnimParticleState p;
    p.startFrame = 0;
    p.endFrame = 10;
    e.computeParticle(p, 5, false);
    return p;
}

// Captureless lambdas convert to plain function pointers, so each row can carry its own setup and
// checks. Neither can use a local variable of the test.
TEST(EffectEmitter, ParticleCases)
{
    struct Case {
        const char* name;
        void (*set)(AnimEffectEmitter&);
        void (*check)(const AnimParticleState&);
    } cases[] = {
        { "plain movement", [](AnimEffectEmitter&) {},
            [](const AnimParticleState& p) {
                EXPECT_FLOAT_EQ(p.x, 50);
                EXPECT_NEAR(p.y, 0, 1e-4);
                EXPECT_EQ(p.color[3], 255);
                EXPECT_FLOAT_EQ(p.sizeX, 1);
            } },
        { "gravity",
            [](AnimEffectEmitter& e) {
                e.speedMin = 0;
                e.gravityEnabled = true;
                // Half the acceleration times the age squared: 0.5 x -2 x 25 = -25. Speed 0 leaves
                // gravity as the only movement.
                e.gravity = engine::Vec2(0, -2);
            },
            [](const AnimParticleState& p) { EXPECT_FLOAT_EQ(p.y, -25); } },
        { "rotation without change",
            [](AnimEffectEmitter& e) {
                e.rotationEnabled = true;
                e.rotationMin = 10;
                // 10 + 3 x 5 = 25.
                e.rotationSpeedMin = 3;
            },
            [](const AnimParticleState& p) { EXPECT_FLOAT_EQ(p.rotation, 25); } },
        { "rotation change with end ratio 0",
            [](AnimEffectEmitter& e) {
                e.rotationEnabled = e.rotationTransEnabled = true;
                e.rotationMin = 10;
                e.rotationSpeedMin = 3;
                e.rotationEndFactor = 2;
                // The rotation speed reaches rotationEndFactor times its starting value at this
                // fraction of the life. At 0 there is no ramp to divide by, and the doubled speed
                // holds from birth: 10 + 6 x 5 = 40.
                e.rotationEndRatio = 0;
            },
            [](const AnimParticleState& p) { EXPECT_FLOAT_EQ(p.rotation, 40); } },
        { "rotation change halfway",
            [](AnimEffectEmitter& e) {
                e.rotationEnabled = e.rotationTransEnabled = true;
                e.rotationSpeedMin = 2;
                e.rotationEndFactor = 3;
                // The ramp lasts 0.2 x 10 = 2 frames, from speed 2 to 2 x 3 = 6. The angle adds up
                // whole-frame speeds: 4 + 6 on the ramp and 3 x 6 after it, 28 in all. A
                // continuous ramp would give 8 + 18 = 26, so the - 2 in the check, which takes out
                // frame 0, matters.
                e.rotationEndRatio = 0.2f; // T = 2: acc 2, t1 2, t2 3, w 6
            },
            [](const AnimParticleState& p) { EXPECT_FLOAT_EQ(p.rotation, 3 * 6 + 3 * 8 * 0.5f - 2); } },
        { "colour change from the default colour", [](AnimEffectEmitter& e) { e.transColorEnabled = true; },
            [](const AnimParticleState& p) {
                // Halfway from 255 to 0 is 127.5, truncated to 127. Alpha changes along with the
                // three colours.
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(p.color[c], 127);
            } },
        { "fade in",
            [](AnimEffectEmitter& e) {
                e.alphaFadeEnabled = true;
                e.fadeInPercent = 100;
                // The rise takes the whole life, so at 50 percent alpha is 255 x 0.5, truncated to
                // 127. A fade-out that starts at 100 percent has no effect yet.
                e.fadeOutPercent = 100;
            },
            [](const AnimParticleState& p) { EXPECT_EQ(p.color[3], 127); } },
        { "fade out",
            [](AnimEffectEmitter& e) {
                e.alphaFadeEnabled = true;
                e.fadeInPercent = 0;
                // The fade-out begins at birth and there is no rise before it, so half of the
                // alpha is gone at half the life.
                e.fadeOutPercent = 0;
            },
            [](const AnimParticleState& p) { EXPECT_EQ(p.color[3], 127); } },
        { "fade out from 100 percent",
            [](AnimEffectEmitter& e) {
                e.alphaFadeEnabled = true;
                e.fadeInPercent = 0;
                // The fade-out runs from 40 to 100 percent of the life. At 50 it is 10 / 60 of the
                // way, which leaves 255 x 5 / 6 = 212.5, stored as 212.
                e.fadeOutPercent = 40; // q 50: x = 10 / 60
            },
            [](const AnimParticleState& p) { EXPECT_EQ(p.color[3], static_cast<int>(255 * (1 - 10.0f / 60))); } },
        { "fade untouched between the two",
            [](AnimEffectEmitter& e) {
                e.alphaFadeEnabled = true;
                e.fadeInPercent = 20;
                e.fadeOutPercent = 80;
            },
            [](const AnimParticleState& p) { EXPECT_EQ(p.color[3], 255); } },
        { "point gravity from the target",
            [](AnimEffectEmitter& e) {
                e.pointGravityEnabled = true;
                // The target stays at the origin, where the particle started. A power of 5 closes
                // 5 percent of the distance of 50, which leaves x at 47.5.
                e.pointGravityPower = 5;
            },
            [](const AnimParticleState& p) { EXPECT_FLOAT_EQ(p.x, 50 - 50 * 0.05f); } },
        { "negative point gravity",
            [](AnimEffectEmitter& e) {
                e.pointGravityEnabled = true;
                e.pointGravityTarget = engine::Vec2(0, 10);
                // The expected -10 fits a steady push of power -2 x age 5, directed from the start
                // at the origin away from the target above it. A share of the distance, as with
                // the positive power, would move y by only a fraction of that.
                e.pointGravityPower = -2;
            },
            [](const AnimParticleState& p) { EXPECT_FLOAT_EQ(p.y, -10); } }, // pushed away
        { "size and its change",
            [](AnimEffectEmitter& e) {
                e.sizeEnabled = e.transSizeEnabled = true;
                e.sizeMin = engine::Vec2(2, 4);
                e.scaleMin = 1;
                e.transSizeMin = engine::Vec2(4, 8);
                // Size and scale are interpolated separately and multiplied afterwards. At half
                // the life the size is (3, 6) and the scale 2, giving 6 and 12. Interpolating the
                // products would be wrong: in x, halfway between 2 x 1 and 4 x 3 is 7.
                e.transScaleMin = 3;
            },
            [](const AnimParticleState& p) {
                EXPECT_FLOAT_EQ(p.sizeX, 3 * 2);
                EXPECT_FLOAT_EQ(p.sizeY, 6 * 2);
            } },
        { "turn to direction", [](AnimEffectEmitter& e) { e.turnToDirectionEnabled = true; },
            [](const AnimParticleState& p) {
                // Moving along +x: the look-back vector points to -x (pi), plus pi / 2.
                EXPECT_NEAR(p.direction, 3.14159265f * 1.5f, 1e-4);
            } },
    };
    for (const Case& c : cases) {
        AnimEffectEmitter e;
        // The common setup goes first, since it would otherwise overwrite what a row sets, such as
        // the speed of 0 in the gravity row.
        straight(e);
        c.set(e);
        SCOPED_TRACE(c.name);
        c.check(at5(e));
    }
}

// Nothing bends the path, so atan2 of the position gives the launch angle. The range is a full
// width: 1.0 means half a radian to either side of the angle, not 0 to 1.
TEST(EffectEmitter, SpreadCentresOnTheAngleAndSeedsSelectParticles)
{
    AnimEffectEmitter e;
    straight(e);
    e.angleRange = 1.0f;
    e.maxParticles = 8;
    // straight() built the tables for one particle. Eight particles need 24 seed entries instead
    // of 3, so the schedule is built again.
    e.buildSchedule();
    for (int id = 0; id < 8; ++id) {
        AnimParticleState p;
        p.id = id;
        p.endFrame = 10;
        e.computeParticle(p, 5, false);
        EXPECT_LE(std::abs(std::atan2(p.y, p.x)), 0.5f + 1e-5f);
    }
    AnimParticleState a, b;
    a.endFrame = b.endFrame = 10;
    // The two records differ only in seedOffset, so a different x shows that the offset selects
    // other random values for the same particle.
    b.seedOffset = 1;
    e.computeParticle(a, 5, false);
    e.computeParticle(b, 5, false);
    EXPECT_NE(a.x, b.x);
    AnimParticleState same;
    same.startFrame = same.endFrame = 3;
    e.computeParticle(same, 5, false);
    EXPECT_EQ(same.x, 0); // a record without life is left alone
}

// The result runs anticlockwise from the first vector and stays in 0 to 2 pi, so straight down is
// 1.5 pi and not -pi / 2. The length of a vector doesn't matter. A zero vector has no direction
// and gives pi / 2.
TEST(EffectEmitter, DirectionAngle)
{
    const float pi = 3.14159265f;
    struct Case {
        engine::Vec2 to;
        float angle;
    } cases[]
        = { { { 1, 0 }, 0 }, { { 0, 3 }, pi / 2 }, { { -2, 0 }, pi }, { { 0, -1 }, 1.5f * pi }, { { 0, 0 }, pi / 2 } };
    for (const Case& c : cases)
        EXPECT_NEAR(anim::directionAngle(engine::Vec2(1, 0), c.to), c.angle, 1e-5) << c.to.x << "," << c.to.y;
}

// ------------------------------------------------------------------------------------------------
// The renderer on models built here (no cells: particles are computed, never drawn)

struct Builder {
    // The renderer is given a pointer to this model and sees later edits on reload(), so the
    // builder has to outlive it. The tests therefore declare the builder first.
    anim::AnimEffectModel model;
    Builder()
    {
        // The root takes index 0, so the first emitter is node 1, its particle node 2 and the next
        // emitter node 3.
        auto root = std::make_unique<anim::AnimEffectNode>();
        model.nodes.push_back(std::move(root));
    }
    // An emitter node under the particle node of `parentEmitter` (-1: the root) and its own
    // particle node; returns the emitter's node index.
    int emitter(int parentEmitter, int maxParticles, int lifetime, int life, bool infinite = false)
    {
        auto node = std::make_unique<anim::AnimEffectNode>();
        node->arrayIndex = static_cast<int>(model.nodes.size());
        // Nodes are added in pairs, so an emitter's particle node is always its own index + 1. A
        // child of emitter 1 gets parent 2.
        node->parentIndex = parentEmitter < 0 ? 0 : parentEmitter + 1;
        node->nodeType = 1;
        auto basic = std::make_unique<anim::ParticleElementBasic>();
        basic->maxParticles = maxParticles;
        basic->attimeCreate = 1;
        basic->interval = 1;
        basic->lifetime = lifetime;
        // Equal bounds give every particle the same life, which keeps the effect lengths exact.
        // Speed and angle do vary, so that different seeds give visibly different positions.
        basic->lifespanMin = life;
        basic->lifespanMax = life;
        basic->speedMin = 1;
        basic->speedMax = 3;
        basic->angleVariance = 360;
        node->behavior.elements.push_back(std::move(basic));
        if (infinite)
            node->behavior.elements.push_back(std::make_unique<anim::ParticleInfiniteEmitEnabled>());
        // The index is read before the move, which leaves node null.
        const int index = node->arrayIndex;
        model.nodes.push_back(std::move(node));
        auto particle = std::make_unique<anim::AnimEffectNode>();
        particle->arrayIndex = index + 1;
        particle->parentIndex = index;
        particle->nodeType = 2;
        model.nodes.push_back(std::move(particle));
        return index;
    }
};

struct Seen {
    int uid;
    AnimParticleState p;
};

// The observer is a plain function pointer plus a context pointer, here this object. The recorder
// therefore has to stay alive and in place while it is installed; showFrame takes it off before it
// goes out of scope.
class Recorder {
public:
    explicit Recorder(anim::AnimEffectRenderV2& r)
    {
        r.setParticleObserver(
            [](void* self, const AnimEffectEmitter& e, const AnimParticleState& p) {
                static_cast<Recorder*>(self)->seen.push_back({ e.uid, p });
            },
            this);
    }
    std::vector<Seen> seen;
};

// Floats are compared exactly on purpose: the same seed and frame must repeat the same arithmetic.
// The order of the particles counts as well.
bool sameParticles(const std::vector<Seen>& a, const std::vector<Seen>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].uid != b[i].uid || a[i].p.x != b[i].p.x || a[i].p.y != b[i].p.y || a[i].p.id != b[i].p.id)
            return false;
    return true;
}

// A freshly loaded effect isn't playing, so play() comes before update(). The recorder covers both
// update() and draw() and so catches particles from either.
std::vector<Seen> showFrame(anim::AnimEffectRenderV2& r, float frame)
{
    Recorder rec(r);
    r.setFrame(frame);
    r.play();
    r.update();
    r.draw();
    r.setParticleObserver(nullptr, nullptr);
    return rec.seen;
}

// Ten emitters fit under one parent, and nesting stops at two levels. The draw list thus has ten
// roots and one child, 11 in all. Dropped emitters leave null entries, because the emitter list is
// indexed by node: 1 + 13 x 2 = 27 entries. Code that walks the list has to test for null.
TEST(EffectRender, ElevenEmittersUnderOneParentDropTheLastAndKeepNodeIndices)
{
    Builder b;
    std::vector<int> roots;
    for (int i = 0; i < 11; ++i)
        roots.push_back(b.emitter(-1, 2, 10, 5));
    const int child = b.emitter(roots[0], 2, 10, 5);
    const int grandchild = b.emitter(child, 2, 10, 5);
    anim::AnimEffectRenderV2 r;
    r.setEffectData(&b.model);
    EXPECT_TRUE(r.isWarning());
    const auto& list = r.emitterList();
    ASSERT_EQ(list.size(), b.model.nodes.size());
    EXPECT_NE(list[static_cast<std::size_t>(roots[9])], nullptr);
    EXPECT_EQ(list[static_cast<std::size_t>(roots[10])], nullptr);
    ASSERT_NE(list[static_cast<std::size_t>(child)], nullptr);
    EXPECT_EQ(list[static_cast<std::size_t>(child)]->parent, list[static_cast<std::size_t>(roots[0])]);
    EXPECT_EQ(list[static_cast<std::size_t>(grandchild)], nullptr); // three levels
    EXPECT_EQ(r.drawList().size(), 11u);
    // Length: the child's end plus its parent's (each 10 + 5).
    EXPECT_EQ(r.getEndFrame(), 30);
    EXPECT_FALSE(r.isInfinity());
    EXPECT_FALSE(r.isPlay());
    EXPECT_EQ(r.getFps(), 30);
}

TEST(EffectRender, DrawOrderFollowsPriorityThenNodeIndex)
{
    Builder b;
    const int first = b.emitter(-1, 1, 10, 5);
    const int second = b.emitter(-1, 1, 10, 5);
    // The builder puts the basic element first, which makes this cast valid. The priority is set
    // before setEffectData, which builds the draw list. The other emitter keeps the lower default
    // and so comes first despite its higher index.
    static_cast<anim::ParticleElementBasic&>(*b.model.nodes[static_cast<std::size_t>(first)]->behavior.elements[0])
        .priority
        = 2;
    anim::AnimEffectRenderV2 r;
    r.setEffectData(&b.model);
    ASSERT_EQ(r.drawList().size(), 2u);
    EXPECT_EQ(r.drawList()[0]->uid, second);
    EXPECT_EQ(r.drawList()[1]->uid, first);
}

// Going to 40, back to 10 and to 40 again must repeat the first result, so a particle may depend
// on the frame and the seed but on nothing left over from an earlier update.
TEST(EffectRender, AnyFrameShowsTheSameParticlesWhateverCameBefore)
{
    Builder b;
    const int parent = b.emitter(-1, 6, 30, 12);
    b.emitter(parent, 4, 20, 8);
    anim::AnimEffectRenderV2 r;
    r.setSeed(42);
    r.setEffectData(&b.model);
    // The parent stops emitting at 30, but its slot 5 begins a cycle at 5 + 2 x 12 = 29 that lasts
    // to 41, so frame 40 still has something to show.
    const std::vector<Seen> first = showFrame(r, 40);
    ASSERT_FALSE(first.empty());
    showFrame(r, 10);
    EXPECT_TRUE(sameParticles(showFrame(r, 40), first));
    bool childSeen = false;
    for (const Seen& s : first)
        childSeen = childSeen || s.uid != parent;
    EXPECT_TRUE(childSeen);
}

// Eight slots with a life of 6 repeat every 8 frames. Slots 0 and 1 start again at 8 and 9; slot 2
// would be due at 10 and must not start. The particle from frame 9 lives to 15, so some are still
// seen from frame 10 on.
TEST(EffectRender, FiniteEmitterStartsNoParticleAfterItsEnd)
{
    Builder b;
    b.emitter(-1, 8, 10, 6);
    anim::AnimEffectRenderV2 r;
    r.setEffectData(&b.model);
    int latest = -1;
    int alive = 0;
    for (int f = 0; f < 40; ++f)
        for (const Seen& s : showFrame(r, static_cast<float>(f))) {
            latest = std::max(latest, s.p.startFrame);
            alive += f >= 10;
        }
    EXPECT_LT(latest, 10);
    EXPECT_GT(alive, 0); // the last ones live out their life
}

// Frame 130 is 2 x 60 + 10. The remainder becomes the target frame and the two completed passes
// become the seed offset, so that passes differ from each other. A locked seed keeps the offset at
// 0 and the passes alike.
TEST(EffectRender, LoopingPastTheLengthWrapsAndOffsetsTheSeed)
{
    Builder b;
    b.emitter(-1, 4, 30, 30); // length 30 + 30 = 60
    for (const bool locked : { false, true }) {
        b.model.seedLocked = locked;
        anim::AnimEffectRenderV2 r;
        r.setEffectData(&b.model);
        ASSERT_EQ(r.getEndFrame(), 60);
        r.setLoop(true);
        r.setFrame(130);
        r.play();
        r.update();
        EXPECT_FLOAT_EQ(r.getTargetFrame(), 10);
        EXPECT_EQ(r.getSeedOffset(), locked ? 0u : 2u);
        // Wrapping doesn't alter the frame that was set: with looping off, the same 130 comes back
        // whole.
        r.setLoop(false);
        r.update();
        EXPECT_FLOAT_EQ(r.getTargetFrame(), 130);
    }
}

// The emitter's own seed goes before the model's locked seed, which goes before setSeed(). Each
// change here is followed by reload(), after which the emitters carry the new seed.
TEST(EffectRender, SeedsFixedAndLocked)
{
    Builder b;
    b.emitter(-1, 6, 30, 12);
    anim::AnimEffectRenderV2 r;
    r.setEffectData(&b.model);
    r.setSeed(5);
    r.reload();
    const std::vector<Seen> five = showFrame(r, 8);
    r.setSeed(5);
    r.reload();
    EXPECT_TRUE(sameParticles(showFrame(r, 8), five));
    // Another seed has to change the picture, or the equality above would prove nothing.
    r.setSeed(6);
    r.reload();
    EXPECT_FALSE(sameParticles(showFrame(r, 8), five));

    b.model.seedLocked = true;
    b.model.lockedSeed = 0;
    r.setSeed(5);
    r.reload();
    // The emitter's seed is the locked seed plus 7573, here 0 + 7573. Entry 1 is the only emitter,
    // since entry 0 belongs to the root.
    EXPECT_EQ(r.emitterList()[1]->seed, 7573u);
    const std::vector<Seen> locked = showFrame(r, 8);
    r.setSeed(6);
    r.reload();
    EXPECT_TRUE(sameParticles(showFrame(r, 8), locked));

    // An emitter's own seed wins over both.
    auto seed = std::make_unique<anim::ParticleElementRndSeedChange>();
    // 10 + 7573 = 7583, although the lock is still on and setSeed(6) still stands.
    seed->seed = 10;
    b.model.nodes[1]->behavior.elements.push_back(std::move(seed));
    r.reload();
    EXPECT_EQ(r.emitterList()[1]->seed, 7583u);
}

// An endless emitter still has live particles far on, so an empty result means that the time
// itself was refused. 3.0e9 is beyond the 32-bit maximum of 2147483647, and converting such a
// value, NaN or infinity to an int is undefined in C++, so these have to be caught before any
// conversion.
TEST(EffectRender, TimesThatCannotBeFramesDrawNothing)
{
    Builder b;
    b.emitter(-1, 4, 10, 30, true);
    anim::AnimEffectRenderV2 r;
    r.setEffectData(&b.model);
    EXPECT_TRUE(r.isInfinity());
    for (const float t : { -1.0f, NAN, INFINITY, 3.0e9f, -3.0e9f })
        EXPECT_TRUE(showFrame(r, t).empty()) << t;
    EXPECT_FALSE(showFrame(r, 1.0e6f).empty()); // an endless emitter far on
}

// The elements act in list order and the basic one resets the emitter. The endless flag set ahead
// of it is lost, while everything after it stays.
TEST(EffectElements, TableAppliesEachKindInOrder)
{
    anim::AnimEffectBehavior behavior;
    auto basic = std::make_unique<anim::ParticleElementBasic>();
    basic->maxParticles = 12;
    basic->attimeCreate = 3;
    basic->interval = 4;
    basic->lifetime = 20;
    basic->lifespanMin = 5;
    basic->lifespanMax = 9;
    basic->speedMin = 1;
    basic->speedMax = 4;
    basic->angle = 90;
    basic->angleVariance = 180;
    auto delay = std::make_unique<anim::ParticleElementDelay>();
    delay->delay = 7;
    auto color = std::make_unique<anim::ParticleElementInitColor>();
    color->colorMin = 0x80FF0010u; // loader order: alpha 0x80, blue 0xFF, green 0x00, red 0x10
    color->colorMax = 0x40000030u;
    auto trans = std::make_unique<anim::ParticleElementRotationTrans>();
    trans->rotationFactor = 2;
    trans->endLifeTimePer = 50;
    auto seed = std::make_unique<anim::ParticleElementRndSeedChange>();
    // The stored seed is this value plus 7573, so it comes out as 0. Zero is a usable seed, and
    // that is why ownSeedEnabled has to be tested and not the number.
    seed->seed = -7573;
    behavior.elements.push_back(std::make_unique<anim::ParticleInfiniteEmitEnabled>());
    behavior.elements.push_back(std::move(basic)); // clears what came before
    behavior.elements.push_back(std::move(delay));
    behavior.elements.push_back(std::move(color));
    behavior.elements.push_back(std::move(trans));
    behavior.elements.push_back(std::move(seed));
    AnimEffectEmitter e;
    anim::applyEffectElementsToEmitterV2(behavior, e);
    EXPECT_EQ(e.maxParticles, 12);
    EXPECT_EQ(e.burst, 3);
    EXPECT_EQ(e.interval, 4);
    EXPECT_EQ(e.endFrame, 20);
    EXPECT_EQ(e.lifeMin, 5);
    EXPECT_EQ(e.lifeRange, 4);
    EXPECT_FLOAT_EQ(e.speedRange, 3);
    // The 90 degrees in the data become 180: the conversion adds a quarter turn, because angle 0
    // is +x in the emitter, and then goes to radians. The range is converted without the quarter
    // turn.
    EXPECT_FLOAT_EQ(e.angle, 180 * 0.017453292f);
    EXPECT_FLOAT_EQ(e.angleRange, 180 * 0.017453292f);
    EXPECT_FALSE(e.infinite);
    EXPECT_FLOAT_EQ(e.delay, 7);
    EXPECT_TRUE(e.initColorEnabled);
    // The bounds are sorted channel by channel. Alpha 0x80 and 0x40 give a minimum of 0x40 and a
    // range of 0x40; blue 0xFF and 0x00 give 0x00 and 0xFF. Subtracting without sorting would go
    // below zero in both.
    const std::uint8_t min[4] = { 0x10, 0x00, 0x00, 0x40 }, range[4] = { 0x20, 0x00, 0xFF, 0x40 };
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(e.initColorMin[c], min[c]) << c;
        EXPECT_EQ(e.initColorRange[c], range[c]) << c;
    }
    EXPECT_FLOAT_EQ(e.rotationEndRatio, 0.5f);
    EXPECT_TRUE(e.ownSeedEnabled);
    EXPECT_EQ(e.ownSeed, 0u);
    // Kinds run from 1 to 17. Numbers on either side give null, so a caller has to test the result
    // before calling it.
    EXPECT_EQ(anim::effectElementFunc(0), nullptr);
    EXPECT_EQ(anim::effectElementFunc(18), nullptr);
    for (int k = 1; k <= 17; ++k)
        EXPECT_NE(anim::effectElementFunc(k), nullptr);
}

} // namespace

namespace {

// The writer refuses a count of -1 or 4097, while the loader accepts such an element and clamps
// its count: -5 becomes 0 and 100000 becomes 4096.
TEST(EffectWriterAndLoader, EmitterLimitsAreKeptOnBothSides)
{
    auto describe = [](const std::string& elements) {
        // The text is spliced into the JSON array as it stands, so one row can supply two elements
        // separated by a comma.
        return R"({"effects": [{"name": "fx", "emitters": [{"elements": [)" + elements + "]}]}]}";
    };
    struct Case {
        const char* elements;
        bool written;
    } cases[] = {
        { R"({"kind": "basic", "maxParticles": 4, "lifetime": 10})", true },
        { R"({"kind": "basic", "maxParticles": 4})", false }, // lifetime 0 alone shows nothing
        { R"({"kind": "basic", "maxParticles": 4}, {"kind": "infiniteEmit"})", true },
        { R"({"kind": "basic", "maxParticles": 4097, "lifetime": 10})", false },
        { R"({"kind": "basic", "maxParticles": -1, "lifetime": 10})", false },
    };
    abptool::WriteOptions options;
    options.writeImages = false;
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_EQ(abptool::writeProject(describe(c.elements), options, bytes, error), c.written) << c.elements;
    }
    // Counts from elsewhere are bounded by the loader.
    for (const auto& [count, loaded] : { std::pair { -5, 0 }, std::pair { 100000, 4096 }, std::pair { 12, 12 } }) {
        // The count sits at byte 4 of the parameter block. It is copied in with memcpy because a
        // byte array has no guaranteed alignment for an int. Kind 1 is the basic element, which
        // makes the cast below valid.
        std::uint8_t params[44] = {};
        std::memcpy(params + 4, &count, 4);
        auto element = anim::makeEffectElement(1, params);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(static_cast<anim::ParticleElementBasic&>(*element).maxParticles, loaded);
    }
}

} // namespace
