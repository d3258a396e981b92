// The particle maths and the effect renderer.
#include "anim/AnimEffectRender.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "anim/AnimEffectModel.h"
#include "anim/AnimManager.h"
#include "anim/CustomSprite.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTexture2D.h"

namespace anim {

namespace {

// Turns a loaded effect model into emitters and, for a given frame, into particle sprites.
// reload() builds an emitter per usable node by running its behaviour elements through stateless
// handlers, then precomputes emission times, lives and seeds. On each frame setFrame() stores the
// time, update() wraps it when looping, and draw() walks the emitters in priority order. No
// particle is simulated step by step: computeParticle() derives its whole state from seed, id and
// age, so any frame can be shown directly. The result depends on the order of the random draws,
// which run through the emitter's shared randomState.
constexpr std::uint32_t kEffectGlOne = 1, kEffectGlSrcAlpha = 0x0302, kEffectGlOneMinusSrcAlpha = 0x0303;

// Truncation toward zero that never converts out of range (NaN gives 0).
std::int64_t trunc64(double v)
{
    // NaN is the one value that differs from itself, so this catches it before the comparisons
    // below, which would be false for it.
    if (!(v == v))
        return 0;
    // The bound sits a little under 2^63 (about 9.223e18), so any value that reaches the cast
    // fits. Converting a double out of range to an integer is undefined behaviour.
    if (v >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

// Saturates instead of wrapping: -1.7 gives -1, 5e9 gives 2147483647, and NaN gives 0 by way of
// trunc64().
std::int32_t trunc32(double v)
{
    const std::int64_t t = trunc64(v);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        t, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Brings 64-bit sums back to 32 bits by saturation, so an extreme schedule sticks at the limit
// instead of changing sign.
std::int32_t clamp32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Truncates rather than rounds, so 254.9 gives 254. NaN and negatives give 0, which keeps the cast
// in range for colours extrapolated past the end of a life.
std::uint8_t byteOf(float v)
{
    if (!(v == v) || v <= 0)
        return 0;
    if (v >= 255)
        return 255;
    return static_cast<std::uint8_t>(v);
}

// One xorshift step. The shifts and their order define the random sequences, so changing one
// alters the look of existing effects even with the same seeds. Zero maps to zero, so a zero state
// stays there.
std::uint32_t step(std::uint32_t x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 15;
    return x;
}

} // namespace

// Advances the state and returns a float from 0 up to but not including 1. The top 23 bits become
// the mantissa of a float with the exponent of 1.0, giving a value in [1, 2), and 1 is subtracted.
// Mantissa bits 0x400000, for example, make 1.5 and return 0.5.
float effectRandom(std::uint32_t& state)
{
    state = step(state);
    const std::uint32_t bits = (state >> 9) | 0x3F800000u;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f - 1.0f;
}

// Counter-clockwise angle in radians from a to b, over the full turn. acos gives just 0 to pi, so
// a negative cross product selects the other half: from (1,0) to (0,-1) acos gives 1.571 and the
// result is 4.712. A zero vector has no direction; its dot and cross are 0, which returns a
// quarter turn.
float directionAngle(const engine::Vec2& a, const engine::Vec2& b)
{
    auto unit = [](const engine::Vec2& v) {
        const float len = std::sqrt(v.x * v.x + v.y * v.y);
        return len > 0 ? engine::Vec2(v.x / len, v.y / len) : engine::Vec2(0, 0);
    };
    const engine::Vec2 na = unit(a), nb = unit(b);
    // Rounding can push the dot product of two unit vectors slightly beyond 1, where acos returns
    // NaN.
    const float dot = std::clamp(na.x * nb.x + na.y * nb.y, -1.0f, 1.0f);
    const float angle = std::acos(dot);
    const float cross = na.x * nb.y - na.y * nb.x;
    return cross < 0 ? 6.2831855f - angle : angle;
}

// ------------------------------------------------------------------------------------------------
// The emitter

void AnimEffectEmitter::buildSchedule()
{
    randomState = seed;
    lifeTable.clear();
    emitTimes.clear();
    if (maxParticles < 0)
        maxParticles = 0;
    const auto count = static_cast<std::size_t>(maxParticles);
    slots.assign(count, AnimEmitterSlot {});
    // burst is a divisor below, so zero or less becomes one particle per interval.
    if (burst <= 0)
        burst = 1;
    const std::int64_t first = trunc64(delay);
    emitTimes.reserve(count);
    // Slots start in groups of burst. With delay 10, burst 2 and interval 5 the first four times
    // are 10, 10, 15, 15. The sum is formed in 64 bits and clamped.
    for (std::int32_t i = 0; i < maxParticles; ++i)
        emitTimes.push_back(clamp32(first + static_cast<std::int64_t>(i / burst) * interval));
    const std::int64_t product = static_cast<std::int64_t>(interval) * maxParticles;
    // Frames the emitter needs to start all its slots once, rounded to nearest. With interval 5,
    // 10 particles and burst 2 this is 25: the last pair starts 20 frames after the first, and
    // slot 0 is due again at 25.
    const std::int32_t cycle = trunc32(static_cast<float>(product) / static_cast<float>(burst) + 0.5f);
    // The table has more entries than slots, so child emitters can start reading at different
    // places. The minimum of 64 also keeps it non-empty when there are no particles.
    const std::size_t n = std::max<std::size_t>(64, 8 * count);
    lifeTable.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float r = effectRandom(randomState);
        const std::int32_t life = trunc32(static_cast<float>(lifeMin) + static_cast<float>(lifeRange) * r);
        // The period is the longer of life and cycle. A life of 8 in a cycle of 25 leaves the slot
        // idle for 17 frames, while a life of 40 delays the restart to 40, so a slot does not
        // restart before its particle has ended.
        lifeTable.push_back({ static_cast<std::int32_t>(i), life, std::max(life, cycle) });
    }
    seedTable.assign(3 * count, 0);
    // The seed table restarts from the seed instead of continuing after the life draws, so its
    // content does not depend on how many lives were drawn.
    std::uint32_t x = seed;
    for (std::size_t k = 0; k < seedTable.size(); ++k) {
        x = step(x);
        seedTable[k] = x;
    }
    seedTableSize = seedTable.size();
    randomState = x;
}

// Finds, for each slot, the loop it is in at the given frame and writes its start and end. The
// result is computed afresh from the tables, so frames may be asked for in any order. `exists`
// means the particle is alive now; `born` in a finite emitter stays 1 after its death, which lets
// draw() keep running the child emission it started.
void AnimEffectEmitter::updateSlots(std::int32_t slide, double frame)
{
    if (emitTimes.empty() || lifeTable.empty())
        return;
    const auto n = static_cast<std::uint64_t>(lifeTable.size());
    // Multiplying as unsigned makes overflow wrap instead of being undefined. slide is the
    // parent's slot index, so each parent particle reads the life table from a different offset.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(slide) * 7573u);
    for (std::size_t k = 0; k < slots.size() && k < emitTimes.size(); ++k) {
        AnimEmitterSlot& slot = slots[k];
        const std::int64_t t = emitTimes[k];
        slot.exists = slot.born = 0;
        // A negative sum becomes a large unsigned number, and the remainder by n still gives a
        // valid index.
        const auto index
            = static_cast<std::uint64_t>(static_cast<std::int64_t>(product) + static_cast<std::int64_t>(k));
        const AnimLifeEntry& e = lifeTable[static_cast<std::size_t>(index % n)];
        const std::int64_t p = e.period;
        // A zero period would divide by zero below. The flags were cleared above, so such a slot
        // shows nothing.
        if (p == 0)
            continue;
        const std::int64_t age = trunc64(frame - static_cast<double>(t));
        // With emit time 10, period 25 and life 8, frame 63 has age 53 and is in loop 2, which
        // runs from 60 to 68, so the particle exists. At frame 70 the loop is the same but the
        // particle is dead.
        const std::int64_t loops = age / p;
        slot.loopCount = static_cast<std::int32_t>(loops);
        slot.startFrame = t + loops * p;
        slot.endFrame = slot.startFrame + e.life;
        if (static_cast<double>(slot.startFrame) <= frame && frame < static_cast<double>(slot.endFrame))
            slot.exists = slot.born = 1;
        // A finite emitter starts no loop at or after endFrame, but a loop begun earlier runs to
        // its end. With endFrame 50, the loop starting at 60 in the example above is dropped.
        if (!infinite) {
            if (slot.startFrame < endFrame) {
                slot.born = 1;
            } else {
                slot.exists = slot.born = 0;
                slot.startFrame = endFrame - (static_cast<std::int64_t>(endFrame) - t) % p;
                slot.endFrame = slot.startFrame + e.life;
            }
        }
        // Before its emit time a slot has no particle. This comes last because the finite branch
        // above may have set born for it.
        if (age < 0)
            slot.exists = slot.born = 0;
    }
}

// Computes the particle at one frame from its id, seed offset and life span, and writes position,
// rotation, colour and size into it. Each enabled feature takes its draws in a fixed order, so
// adding, removing or moving a draw changes all the later ones. `recalc` marks the inner call that
// looks one frame ahead.
void AnimEffectEmitter::computeParticle(AnimParticleState& particle, float frame, bool recalc)
{
    // A life of zero frames would divide by zero below; the particle is left untouched.
    if (particle.endFrame == particle.startFrame)
        return;
    const float age = frame - static_cast<float>(particle.startFrame);
    const float life = static_cast<float>(
        static_cast<std::int64_t>(particle.endFrame) - static_cast<std::int64_t>(particle.startFrame));
    // The seed mixes the emitter's seed, the parent particle's id, the loop count of the effect
    // and a table entry picked by the particle id. Resetting randomState to it gives the same
    // particle the same draws on each frame, which keeps its motion continuous.
    std::uint32_t s = seed + static_cast<std::uint32_t>(particle.seedOffset) + seedOffset;
    if (seedTableSize != 0) {
        const auto index = static_cast<std::uint64_t>(static_cast<std::int64_t>(particle.id)) % seedTableSize;
        s += static_cast<std::uint32_t>(seedTable[static_cast<std::size_t>(index)]);
    }
    randomState = s;
    auto draw = [this] { return effectRandom(randomState); };

    // Direction and speed.
    const float r1 = draw();
    // Draws go into separate statements because C++ does not fix the order in which the operands
    // of one expression are evaluated.
    const float r2 = draw();
    // Centres the spread on the angle: a base of 90 degrees with a range of 40 gives 70 to 110.
    float a = angle + angleRange * (r1 - 0.5f);
    const float speed = speedMin + speedRange * r2;
    if (tangentialEnabled) {
        const float ta = tangentialMin + tangentialRange * draw();
        // Keeps the divisor below from being zero or negative when the particle does not move
        // forward.
        const float sp = speed > 0 ? speed : 0.1f;
        // The turn grows linearly with age and is slower for fast or long-lived particles. With
        // speed 2 and life 30 the divisor is 37.68, so an acceleration of 37.68 turns the
        // direction by one radian per frame.
        const float denominator = static_cast<float>(static_cast<double>(sp * life * 0.2f) * 3.14);
        a += age * ta / denominator;
    }
    const engine::Vec2 d(std::cos(a), std::sin(a));
    engine::Vec2 pos;
    if (transSpeedEnabled) {
        // The drawn speed is reached at the end of life. With speed 4, a drawn 2 and life 10, the
        // distance at age 10 is (4 + 2) * 11 * 0.5 = 33. At age 0 it is already half the speed,
        // here 2.
        const float ds = (transSpeedMin + transSpeedRange * draw()) / life;
        pos = (d * speed + d * ds * age) * (age + 1) * 0.5f;
    } else {
        pos = d * speed * age;
    }
    if (gravityEnabled) {
        // Half of g times age squared, computed in double so that large ages lose less precision.
        const double age2 = static_cast<double>(age) * age;
        pos.x = static_cast<float>(pos.x + static_cast<double>(gravity.x) * 0.5 * age2);
        pos.y = static_cast<float>(pos.y + static_cast<double>(gravity.y) * 0.5 * age2);
    }
    engine::Vec2 offset;
    if (positionEnabled) {
        // Both draws are named first, as the evaluation order of constructor arguments is
        // unspecified and x and y could otherwise swap values.
        const float ra = draw();
        const float rb = draw();
        offset = engine::Vec2(positionMin.x + positionRange.x * ra, positionMin.y + positionRange.y * rb);
    }
    float rotation = 0;
    if (rotationEnabled) {
        const float initial = rotationMin + rotationRange * draw();
        const float v = rotationSpeedMin + rotationSpeedRange * draw();
        if (!rotationTransEnabled) {
            rotation = initial + v * age;
        } else {
            const float f = rotationEndFactor;
            const float T = rotationEndRatio * life;
            // Without a transition time the end speed applies from the start, and the division by
            // T is avoided.
            if (T == 0) {
                rotation = initial + age * v * f;
            } else {
                // The speed changes linearly from v to v * f over T frames and then stays. With v
                // 2, f 3 and T 4 it grows by 1 per frame.
                const float acc = (v * f - v) / T;
                const float t1 = std::min(age, T);
                const float t2 = std::max(age - T, 0.0f);
                const float w = v + acc * t1;
                // Sums the speed over whole frames 1 to t1, then adds the constant part. In the
                // example, age 4 gives 5 * 8 / 2 - 2 = 18, which is 3 + 4 + 5 + 6, and age 6 adds
                // 2 * 6. Subtracting v removes the frame-0 term, so the rotation starts at its
                // initial value.
                rotation = initial + t2 * w + (t1 + 1) * (v + w) * 0.5f - v;
            }
        }
    }
    // Colour channels red, green, blue, alpha; the draws come alpha first.
    float color[4] = { 255, 255, 255, 255 };
    // Declarators of one declaration are evaluated left to right, so the draw order is fixed here;
    // r then reorders the values to match the channel order.
    auto drawColor = [&](const std::uint8_t* min, const std::uint8_t* range, float* out) {
        const float ra = draw(), rr = draw(), rg = draw(), rb = draw();
        const float r[4] = { rr, rg, rb, ra };
        for (int c = 0; c < 4; ++c)
            out[c] = std::trunc(static_cast<float>(min[c]) + static_cast<float>(range[c]) * r[c]);
    };
    if (initColorEnabled)
        drawColor(initColorMin, initColorRange, color);
    // Share of life elapsed. It can exceed 1, because a particle is also evaluated one frame ahead
    // and, as a parent, after its death, so the blends below may run past their end values.
    const float share = age / life;
    if (transColorEnabled) {
        float end[4];
        drawColor(transColorMin, transColorRange, end);
        for (int c = 0; c < 4; ++c)
            color[c] = static_cast<float>(byteOf(std::trunc(color[c] + (end[c] - color[c]) * share)));
    }
    if (alphaFadeEnabled) {
        // Alpha rises from 0 until fadeInPercent of life and falls to 0 after fadeOutPercent. With
        // a fade-in of 50 and alpha 200, age 1 of 4 gives q 25 and alpha 100. A fade-in of 0 skips
        // the first branch for ages from 0 up, so it is not divided by.
        const float q = share * 100;
        if (q < fadeInPercent) {
            color[3] = static_cast<float>(byteOf(std::trunc(color[3] * (1 - (fadeInPercent - q) / fadeInPercent))));
        } else if (q > fadeOutPercent) {
            const float x = (q - fadeOutPercent) / (100 - fadeOutPercent);
            // A fade-out point of 100 or more gives 0 directly, which discards the x computed with
            // a zero or negative divisor.
            color[3]
                = fadeOutPercent >= 100 ? 0 : static_cast<float>(byteOf(std::trunc(color[3] * (x >= 1 ? 0 : 1 - x))));
        }
    }
    engine::Vec2 size(1, 1);
    float scale = 1;
    if (sizeEnabled) {
        const float ra = draw();
        const float rb = draw();
        size = engine::Vec2(sizeMin.x + sizeRange.x * ra, sizeMin.y + sizeRange.y * rb);
        scale = scaleMin + scaleRange * draw();
    }
    // Blends from the size found above, or from 1 when there is no size element, towards a second
    // drawn size.
    if (transSizeEnabled) {
        const float ra = draw();
        const float rb = draw();
        const engine::Vec2 end(transSizeMin.x + transSizeRange.x * ra, transSizeMin.y + transSizeRange.y * rb);
        const float endScale = transScaleMin + transScaleRange * draw();
        size.x += (end.x - size.x) * share;
        size.y += (end.y - size.y) * share;
        scale += (endScale - scale) * share;
    }
    // Added after the motion, so the offsets are not affected by speed or gravity. drawEmitter()
    // must have set parentOffset for a child emitter before this call.
    pos = pos + offset + parentOffset;
    if (pointGravityEnabled) {
        const engine::Vec2 origin = offset + parentOffset;
        const engine::Vec2 target = pointGravityTarget;
        const float w = pointGravityPower;
        const engine::Vec2 diff = target - origin;
        const float dist = std::sqrt(diff.x * diff.x + diff.y * diff.y);
        const engine::Vec2 u = dist > 0 ? engine::Vec2(diff.x / dist, diff.y / dist) : engine::Vec2(0, 0);
        if (w > 0) {
            const float I = dist / w * 0.9f;
            const float J = age < std::trunc(I) ? age : I * 0.9f;
            const engine::Vec2 m = pos + u * w * J;
            double g = 0;
            if (I != 0) {
                const double X = static_cast<double>(std::min(I, J)) / I;
                // Eases out: in the example, age 10 gives X = 1/3 and g = 0.5, and from age 30 on
                // X = 0.9 and g = 0.891. The share adds up to 0.1 over the life, so the particle
                // ends close to the target at a blend of 0.991.
                g = 0.9 * X * (2 - X);
            }
            const float B = static_cast<float>(share * 0.1f + g);
            pos = m + (target - m) * B;
        } else {
            // Zero power adds nothing, and a negative one pushes the particle away from the target
            // at a constant speed.
            pos = pos + u * (age * w);
        }
    }
    float direction = 0;
    // The heading comes from where the same particle will be one frame later. Passing true stops
    // the inner call from recursing. That call reseeds randomState, so this block has to stay
    // after the last draw.
    if (turnToDirectionEnabled && !recalc) {
        AnimParticleState ahead = particle;
        computeParticle(ahead, frame + 1, true);
        // The vector points backwards along the motion. For a particle moving straight up it is
        // (0, -1), whose angle 4.712 plus a quarter turn makes a full turn, so the sprite stays
        // upright.
        const engine::Vec2 v(pos.x - ahead.x, pos.y - ahead.y);
        direction = static_cast<float>(static_cast<double>(directionAngle(engine::Vec2(1, 0), v)) + 1.5707963146269321
            + static_cast<double>(directionOffset) * 0.01745329238474369);
    }
    particle.x = pos.x;
    particle.y = pos.y;
    particle.rotation = rotation;
    particle.direction = direction;
    for (int c = 0; c < 4; ++c)
        particle.color[c] = byteOf(color[c]);
    particle.sizeX = size.x * scale;
    particle.sizeY = size.y * scale;
}

// ------------------------------------------------------------------------------------------------
// Element kinds

namespace {

// An unchecked cast: the element's `kind` must match its real type, which the constructors in the
// model header ensure. Handlers are picked by that kind.
template <typename E> const E& as(const AnimEffectElement& e)
{
    return static_cast<const E&>(e);
}

// Splits two colour words into a minimum and a spread per channel. The order of the words does not
// matter: bytes 200 and 50 give minimum 50 and range 150 either way round.
void colorBytes(std::uint32_t a, std::uint32_t b, std::uint8_t* min, std::uint8_t* range)
{
    // Loader order: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
    for (int c = 0; c < 4; ++c) {
        const int x = static_cast<int>((a >> (8 * c)) & 0xFF), y = static_cast<int>((b >> (8 * c)) & 0xFF);
        min[c] = static_cast<std::uint8_t>(std::min(x, y));
        range[c] = static_cast<std::uint8_t>(std::abs(x - y));
    }
}

} // namespace

// Declares a handler class without state, so one shared instance can serve all emitters. Each
// handler copies its element into emitter fields, usually as minimum plus range, since a draw r is
// used as min + range * r.
#define ANIM_ELEMENT_FUNC(Name)                                                                                        \
    class Name final : public AnimEffectElementFunc {                                                                  \
    public:                                                                                                            \
        void initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const override;                 \
    };

ANIM_ELEMENT_FUNC(FuncParticleElementBasic)
ANIM_ELEMENT_FUNC(FuncParticleElementRndSeedChange)
ANIM_ELEMENT_FUNC(FuncParticleElementDelay)
ANIM_ELEMENT_FUNC(FuncParticleElementGravity)
ANIM_ELEMENT_FUNC(FuncParticleElementPosition)
ANIM_ELEMENT_FUNC(FuncParticleElementRotation)
ANIM_ELEMENT_FUNC(FuncParticleElementRotationTrans)
ANIM_ELEMENT_FUNC(FuncParticleElementTransSpeed)
ANIM_ELEMENT_FUNC(FuncParticleElementTangentialAcceleration)
ANIM_ELEMENT_FUNC(FuncParticleElementInitColor)
ANIM_ELEMENT_FUNC(FuncParticleElementTransColor)
ANIM_ELEMENT_FUNC(FuncParticleElementAlphaFade)
ANIM_ELEMENT_FUNC(FuncParticleElementSize)
ANIM_ELEMENT_FUNC(FuncParticleElementTransSize)
ANIM_ELEMENT_FUNC(FuncParticlePointGravity)
ANIM_ELEMENT_FUNC(FuncParticleTurnToDirectionEnabled)
ANIM_ELEMENT_FUNC(FuncParticleInfiniteEmitEnabled)
#undef ANIM_ELEMENT_FUNC

void FuncParticleElementBasic::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& b = as<ParticleElementBasic>(element);
    e.priority = b.priority;
    e.maxParticles = b.maxParticles;
    e.burst = b.attimeCreate;
    e.interval = b.interval;
    // Holds just the emission length at this point; setupEmitter() adds the delay.
    e.endFrame = b.lifetime;
    e.speedMin = b.speedMin;
    e.speedRange = b.speedMax - b.speedMin;
    e.lifeMin = b.lifespanMin;
    // Subtracted in 64 bits, because the difference of two extreme ints does not fit in 32.
    e.lifeRange = clamp32(static_cast<std::int64_t>(b.lifespanMax) - b.lifespanMin);
    // Degrees to radians, turned by 90 so that an angle of 0 points along +y.
    e.angle = (b.angle + 90.0f) * 0.017453292f;
    e.angleRange = b.angleVariance * 0.017453292f;
    e.sizeMin = engine::Vec2(1, 1);
    e.delay = 0;
    e.infinite = false;
    e.ownSeedEnabled = false;
    e.gravityEnabled = e.positionEnabled = e.rotationEnabled = e.rotationTransEnabled = false;
    e.tangentialEnabled = e.initColorEnabled = e.transColorEnabled = e.sizeEnabled = false;
    e.transSizeEnabled = e.pointGravityEnabled = e.alphaFadeEnabled = e.transSpeedEnabled = false;
    e.turnToDirectionEnabled = false;
}

// Stored apart from `seed`, because setupEmitter() assigns that field after the elements have run
// and then lets this value replace it.
void FuncParticleElementRndSeedChange::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    e.ownSeed = static_cast<std::uint32_t>(as<ParticleElementRndSeedChange>(element).seed) + 7573u;
    e.ownSeedEnabled = true;
}

void FuncParticleElementDelay::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    e.delay = static_cast<float>(as<ParticleElementDelay>(element).delay);
}

void FuncParticleElementGravity::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& g = as<ParticleElementGravity>(element);
    e.gravity = engine::Vec2(g.gravityX, g.gravityY);
    e.gravityEnabled = true;
}

void FuncParticleElementPosition::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& p = as<ParticleElementPosition>(element);
    e.positionMin = engine::Vec2(p.offsetXMin, p.offsetYMin);
    e.positionRange = engine::Vec2(p.offsetXMax - p.offsetXMin, p.offsetYMax - p.offsetYMin);
    e.positionEnabled = true;
}

void FuncParticleElementRotation::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& r = as<ParticleElementRotation>(element);
    e.rotationMin = r.rotationMin;
    e.rotationRange = r.rotationMax - r.rotationMin;
    e.rotationSpeedMin = r.rotationAddMin;
    e.rotationSpeedRange = r.rotationAddMax - r.rotationAddMin;
    e.rotationEnabled = true;
}

// The end time arrives as a percentage of life, so 50 becomes 0.5. computeParticle() reads these
// fields inside its rotation branch, so they have no effect without a rotation element.
void FuncParticleElementRotationTrans::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& r = as<ParticleElementRotationTrans>(element);
    e.rotationEndFactor = r.rotationFactor;
    e.rotationEndRatio = r.endLifeTimePer / 100.0f;
    e.rotationTransEnabled = true;
}

void FuncParticleElementTransSpeed::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& s = as<ParticleElementTransSpeed>(element);
    e.transSpeedMin = s.speedMin;
    e.transSpeedRange = s.speedMax - s.speedMin;
    e.transSpeedEnabled = true;
}

void FuncParticleElementTangentialAcceleration::initializeEmitter(
    const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& t = as<ParticleElementTangentialAcceleration>(element);
    e.tangentialMin = t.accelerationMin;
    e.tangentialRange = t.accelerationMax - t.accelerationMin;
    e.tangentialEnabled = true;
}

void FuncParticleElementInitColor::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& c = as<ParticleElementInitColor>(element);
    colorBytes(c.colorMin, c.colorMax, e.initColorMin, e.initColorRange);
    e.initColorEnabled = true;
}

void FuncParticleElementTransColor::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& c = as<ParticleElementTransColor>(element);
    colorBytes(c.colorMin, c.colorMax, e.transColorMin, e.transColorRange);
    e.transColorEnabled = true;
}

// dispFrom is the percentage of life at which the fade-in ends, and dispTo the one at which the
// fade-out begins.
void FuncParticleElementAlphaFade::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& f = as<ParticleElementAlphaFade>(element);
    e.fadeInPercent = f.dispFrom;
    e.fadeOutPercent = f.dispTo;
    e.alphaFadeEnabled = true;
}

void FuncParticleElementSize::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& s = as<ParticleElementSize>(element);
    e.sizeMin = engine::Vec2(s.sizeXMin, s.sizeYMin);
    e.sizeRange = engine::Vec2(s.sizeXMax - s.sizeXMin, s.sizeYMax - s.sizeYMin);
    e.scaleMin = s.scaleFactorMin;
    e.scaleRange = s.scaleFactorMax - s.scaleFactorMin;
    e.sizeEnabled = true;
}

void FuncParticleElementTransSize::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& s = as<ParticleElementTransSize>(element);
    e.transSizeMin = engine::Vec2(s.sizeXMin, s.sizeYMin);
    e.transSizeRange = engine::Vec2(s.sizeXMax - s.sizeXMin, s.sizeYMax - s.sizeYMin);
    e.transScaleMin = s.scaleFactorMin;
    e.transScaleRange = s.scaleFactorMax - s.scaleFactorMin;
    e.transSizeEnabled = true;
}

void FuncParticlePointGravity::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    const auto& g = as<ParticlePointGravity>(element);
    e.pointGravityTarget = engine::Vec2(g.pointX, g.pointY);
    e.pointGravityPower = g.power;
    e.pointGravityEnabled = true;
}

void FuncParticleTurnToDirectionEnabled::initializeEmitter(const AnimEffectElement& element, AnimEffectEmitter& e) const
{
    // The word is read as signed degrees, so 0xFFFFFFA6 means -90. Going through int32 matters: a
    // direct conversion to float would give about 4.29e9.
    e.directionOffset
        = static_cast<float>(static_cast<std::int32_t>(as<ParticleTurnToDirectionEnabled>(element).value));
    e.turnToDirectionEnabled = true;
}

// Removes the end check in updateSlots(). It also marks the whole effect as infinite in reload(),
// which turns off the time wrap in update().
void FuncParticleInfiniteEmitEnabled::initializeEmitter(const AnimEffectElement&, AnimEffectEmitter& e) const
{
    e.infinite = true;
}

// The position in the table is the element kind, so the order must match the numbers in the model
// header; entry 0 is empty because kinds start at 1. The handlers are function statics, so the
// returned pointer stays valid and must not be deleted.
const AnimEffectElementFunc* effectElementFunc(int kind)
{
    static const FuncParticleElementBasic basic;
    static const FuncParticleElementRndSeedChange seed;
    static const FuncParticleElementDelay delay;
    static const FuncParticleElementGravity gravity;
    static const FuncParticleElementPosition position;
    static const FuncParticleElementRotation rotation;
    static const FuncParticleElementRotationTrans rotationTrans;
    static const FuncParticleElementTransSpeed transSpeed;
    static const FuncParticleElementTangentialAcceleration tangential;
    static const FuncParticleElementInitColor initColor;
    static const FuncParticleElementTransColor transColor;
    static const FuncParticleElementAlphaFade alphaFade;
    static const FuncParticleElementSize size;
    static const FuncParticleElementTransSize transSize;
    static const FuncParticlePointGravity pointGravity;
    static const FuncParticleTurnToDirectionEnabled turnToDirection;
    static const FuncParticleInfiniteEmitEnabled infinite;
    static const AnimEffectElementFunc* const table[18]
        = { nullptr, &basic, &seed, &delay, &gravity, &position, &rotation, &rotationTrans, &transSpeed, &tangential,
              &initColor, &transColor, &alphaFade, &size, &transSize, &pointGravity, &turnToDirection, &infinite };
    return kind >= 1 && kind <= 17 ? table[kind] : nullptr;
}

// Runs the handlers in element order, so later elements overwrite earlier ones. Null elements and
// unknown kinds are skipped.
void applyEffectElementsToEmitterV2(const AnimEffectBehavior& behavior, AnimEffectEmitter& emitter)
{
    for (const auto& element : behavior.elements)
        if (element != nullptr)
            if (const AnimEffectElementFunc* f = effectElementFunc(element->kind))
                f->initializeEmitter(*element, emitter);
}

// ------------------------------------------------------------------------------------------------
// The renderer

AnimEffectRenderV2::~AnimEffectRenderV2()
{
    clearEmitters();
}

// Resumes from the current frame; nothing is rewound.
void AnimEffectRenderV2::play()
{
    _isPlay = true;
    _isPause = false;
}
void AnimEffectRenderV2::stop()
{
    _isPlay = false;
}
// update() does nothing while _isPlay is false, so the target frame freezes and draw() keeps
// showing it.
void AnimEffectRenderV2::pause()
{
    _isPlay = false;
    _isPause = true;
}
void AnimEffectRenderV2::setLoop(bool loop)
{
    _isLoop = loop;
}
bool AnimEffectRenderV2::isPlay() const
{
    return _isPlay;
}
bool AnimEffectRenderV2::isPause() const
{
    return _isPause;
}
bool AnimEffectRenderV2::isLoop() const
{
    return _isLoop;
}
// The model is borrowed, and emitters keep pointers into its nodes, so it must outlive them. The
// reload stops playback, so play() has to be called afterwards.
void AnimEffectRenderV2::setEffectData(const AnimEffectModel* model)
{
    _model = model;
    reload();
}
// Emitters take the seed in setupEmitter(), so those already built keep theirs until the next
// reload.
void AnimEffectRenderV2::setSeed(std::uint32_t value)
{
    _seed = value * 7573u;
}
// Stores the time without showing it; update() passes it on to draw().
void AnimEffectRenderV2::setFrame(float frame)
{
    _nowFrame = frame;
}
float AnimEffectRenderV2::getFrame() const
{
    return _nowFrame;
}
int AnimEffectRenderV2::getEndFrame() const
{
    return _length;
}
void AnimEffectRenderV2::setParentState(AnimPartState* state)
{
    _parentState = state;
}
int AnimEffectRenderV2::getFps() const
{
    return _model == nullptr || _model->fps == 0 ? 30 : _model->fps;
}
bool AnimEffectRenderV2::isInfinity() const
{
    return _isInfinity;
}
bool AnimEffectRenderV2::isWarning() const
{
    return _isWarning;
}

// _emitterList owns the emitters and may hold nulls, which delete accepts. _drawList points to the
// same objects, so both are cleared together.
void AnimEffectRenderV2::clearEmitters()
{
    for (AnimEffectEmitter* e : _emitterList)
        delete e;
    _emitterList.clear();
    _drawList.clear();
}

void AnimEffectRenderV2::setupEmitter(AnimEffectEmitter* emitter, const AnimEffectNode& node)
{
    emitter->behavior = &node.behavior;
    emitter->pivot = engine::Vec2(node.pivotX, node.pivotY);
    emitter->texture = node.texture;
    emitter->textureRect = node.rect;
    emitter->texturePath = node.texturePath;
    emitter->cellName = node.cellName;
    // A cell index without a loaded cell draws nothing rather than a stand-in.
    emitter->cellIndex = node.cellIndex >= 0 && node.texture != nullptr ? node.cellIndex : -1;
    emitter->blendKind = node.blendType;
    // Must come before the lines below, which read the own seed, delay and emission length set by
    // the elements.
    applyEffectElementsToEmitterV2(node.behavior, *emitter);
    // An element's own seed wins over the model's locked seed, which wins over the renderer's. A
    // locked seed of 4 gives 5 * 7573 = 37865.
    emitter->seed = _seed;
    if (emitter->ownSeedEnabled)
        emitter->seed = emitter->ownSeed;
    else if (_model != nullptr && _model->seedLocked)
        emitter->seed = (static_cast<std::uint32_t>(_model->lockedSeed) + 1u) * 7573u;
    // Moves the end of emission by the delay: a delay of 10 and a lifetime of 60 end it at 70.
    emitter->endFrame = trunc32(emitter->delay + static_cast<float>(emitter->endFrame));
}

// Rebuilds everything in two passes: the first creates emitters and resolves their parents, the
// second builds schedules, the total length and the draw order. The list keeps one entry per node,
// null where there is no emitter, so that node indices can be used to look up parents.
void AnimEffectRenderV2::reload()
{
    _nowFrame = 0;
    _targetFrame = 0;
    stop();
    clearEmitters();
    _isWarning = false;
    _isInfinity = false;
    _length = 0;
    if (_model == nullptr)
        return;
    _layoutScale = engine::Vec2(_model->layoutScaleX / 100.0f, _model->layoutScaleY / 100.0f);
    const auto& nodes = _model->nodes;
    std::vector<int> childCount(nodes.size(), 0);
    _emitterList.reserve(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const AnimEffectNode& node = *nodes[n];
        if (node.nodeType != 1) {
            _emitterList.push_back(nullptr);
            continue;
        }
        // Emitters hang under particle nodes, whose parent is the emitting emitter.
        const int p = node.parentIndex;
        int q = 0;
        // A parent must come earlier in the list, so its emitter has already been kept or dropped
        // when its children are examined.
        bool ok = p < static_cast<int>(n);
        if (ok && p > 0)
            q = nodes[static_cast<std::size_t>(p)]->parentIndex;
        if (q < 0)
            q = 0;
        // A parent that is no kept emitter (a dropped one, or no emitter at all) drops the child.
        if (ok && q != 0 && (q >= static_cast<int>(n) || _emitterList[static_cast<std::size_t>(q)] == nullptr))
            ok = false;
        if (ok) {
            // Each emitter, like the root, takes at most ten children, and nesting ends at one
            // level: a child of emitter 3 is dropped if emitter 3 itself has a parent. A dropped
            // node raises the warning flag but does not stop the load.
            const int before = childCount[static_cast<std::size_t>(q)]++;
            if (before >= 10 || (q != 0 && _emitterList[static_cast<std::size_t>(q)]->parentIndex != 0))
                ok = false;
        }
        if (!ok) {
            _isWarning = true;
            _emitterList.push_back(nullptr);
            continue;
        }
        auto* e = new AnimEffectEmitter();
        setupEmitter(e, node);
        e->parentIndex = q;
        _emitterList.push_back(e);
        if (e->infinite)
            _isInfinity = true;
    }
    std::int64_t length = 0;
    for (std::size_t i = 0; i < _emitterList.size(); ++i) {
        AnimEffectEmitter* e = _emitterList[i];
        if (e == nullptr)
            continue;
        e->uid = static_cast<std::int32_t>(i);
        e->buildSchedule();
        // Frame by which the last particle can have died. It is summed in 64 bits, since several
        // 32-bit values could overflow.
        const std::int64_t own = static_cast<std::int64_t>(e->endFrame) + e->lifeMin + e->lifeRange;
        if (e->parentIndex != 0) {
            e->parent = _emitterList[static_cast<std::size_t>(e->parentIndex)];
            // A child can start with the parent's last particle, so the parent's span is added: 50
            // of its own plus 60 of emission and a life of 20 gives 130.
            e->endTime = own + e->parent->endFrame + e->parent->lifeMin + e->parent->lifeRange;
        } else {
            e->endTime = own;
        }
        _drawList.push_back(e);
        length = std::max(length, e->endTime);
    }
    _length = clamp32(length);
    // Lower priorities are drawn first. The uid breaks ties, because std::sort does not keep the
    // order of equal elements and it could otherwise change.
    std::sort(_drawList.begin(), _drawList.end(), [](const AnimEffectEmitter* a, const AnimEffectEmitter* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->uid < b->uid;
    });
}

// Turns the stored time into the frame to draw, leaving _nowFrame as it is.
void AnimEffectRenderV2::update()
{
    if (!_isPlay)
        return;
    _targetFrame = _nowFrame;
    // A time that is no number of frames stays as it is, and draw() shows nothing for it.
    if (!std::isfinite(_nowFrame))
        return;
    // Past the end, the time wraps and the completed passes become a seed offset, so each pass
    // looks different. With length 100, time 250.5 shows frame 50 with offset 2. A locked seed
    // keeps the offset at 0, so the passes repeat exactly.
    if (!_isInfinity && _isLoop && _length > 0 && _nowFrame > static_cast<float>(_length)) {
        _targetFrame = static_cast<float>(trunc64(_nowFrame) % _length);
        const bool locked = _model != nullptr && _model->seedLocked;
        _seedOffset = locked ? 0u : static_cast<std::uint32_t>(trunc64(_nowFrame / static_cast<float>(_length)));
    }
}

void AnimEffectRenderV2::draw()
{
    const float frame = _targetFrame;
    // A time that is not finite or past the integer range draws nothing.
    if (!(frame >= 0) || !std::isfinite(frame) || frame > 2147483520.0f || _nowFrame < 0)
        return;
    if (_drawList.empty())
        return;
    // Parents need the offset as well, because computeParticle() runs on them to place their
    // children.
    for (AnimEffectEmitter* e : _emitterList)
        if (e != nullptr)
            e->seedOffset = _seedOffset;
    for (AnimEffectEmitter* e : _drawList) {
        AnimEffectEmitter* parent = e->parent;
        if (parent == nullptr) {
            drawEmitter(e, nullptr, nullptr, frame);
            continue;
        }
        // A child emitter is drawn once for each born particle of its parent, reusing the same
        // emitter object with a different time and slide.
        parent->updateSlots(0, frame);
        for (std::size_t j = 0; j < parent->slots.size(); ++j) {
            const AnimEmitterSlot slot = parent->slots[j];
            if (slot.born != 1)
                continue;
            AnimParticleState record;
            record.id = static_cast<std::int32_t>(j);
            record.seedOffset = 0;
            record.startFrame = static_cast<std::int32_t>(slot.startFrame);
            record.endFrame = static_cast<std::int32_t>(slot.endFrame);
            // The child's time starts at the birth of the parent particle: at frame 75, a parent
            // born at 60 gives child frame 15.
            drawEmitter(e, parent, &record, static_cast<double>(frame) - static_cast<double>(slot.startFrame));
        }
    }
}

void AnimEffectRenderV2::drawEmitter(
    AnimEffectEmitter* emitter, AnimEffectEmitter* parentEmitter, const AnimParticleState* parentParticle, double frame)
{
    if (emitter == nullptr)
        return;
    const std::int32_t slide = parentEmitter != nullptr && parentParticle != nullptr ? parentParticle->id : 0;
    emitter->updateSlots(slide, frame);
    for (std::size_t k = 0; k < emitter->slots.size(); ++k) {
        const AnimEmitterSlot& slot = emitter->slots[k];
        if (slot.born != 1 || slot.exists != 1)
            continue;
        AnimParticleState particle;
        // Adding the loop count gives a slot another seed entry when it restarts, so the new
        // particle differs from the last. The unsigned sum wraps instead of overflowing.
        particle.id
            = static_cast<std::int32_t>(static_cast<std::uint32_t>(k) + static_cast<std::uint32_t>(slot.loopCount));
        particle.seedOffset = parentParticle != nullptr ? parentParticle->id : 0;
        particle.startFrame = static_cast<std::int32_t>(slot.startFrame);
        particle.endFrame = static_cast<std::int32_t>(slot.endFrame);
        if (parentEmitter != nullptr && parentParticle != nullptr) {
            AnimParticleState p;
            p.id = parentParticle->id;
            p.seedOffset = parentParticle->seedOffset;
            p.startFrame = parentParticle->startFrame;
            p.endFrame = parentParticle->endFrame;
            // Places the child's origin where the parent was when this child particle was born,
            // not where it is now. A parent started at 60 and a child slot starting at 5 give
            // frame 65. A copy is used because computeParticle() writes its results into the
            // particle.
            parentEmitter->computeParticle(
                p, static_cast<float>(static_cast<std::int64_t>(parentParticle->startFrame) + slot.startFrame), false);
            emitter->parentOffset = engine::Vec2(p.x, p.y);
        }
        emitter->computeParticle(particle, static_cast<float>(frame), false);
        // Called for each living particle before drawing, including those that
        // drawParticleSprite() then skips.
        if (_observer != nullptr)
            _observer(_observerContext, *emitter, particle);
        drawParticleSprite(emitter, particle.color[0] / 255.0f, particle.color[1] / 255.0f, particle.color[2] / 255.0f,
            particle.color[3] / 255.0f, particle.x, particle.y, particle.sizeX, particle.sizeY, particle.rotation,
            particle.direction);
    }
}

void AnimEffectRenderV2::drawParticleSprite(AnimEffectEmitter* emitter, float red, float green, float blue, float alpha,
    float x, float y, float sizeX, float sizeY, float rotation, float direction)
{
    if (emitter == nullptr || emitter->cellIndex == -1)
        return;
    const float o = _parentSprite != nullptr ? static_cast<float>(_parentSprite->getOpacity()) / 255.0f : 1.0f;
    const float a = std::trunc(alpha * 255.0f) / 255.0f;
    // Checked before a sprite is taken, so invisible particles do not use up the pool.
    if (o * a == 0)
        return;
    CustomSprite* sprite = _pool != nullptr ? _pool->takeSprite() : nullptr;
    if (sprite == nullptr)
        return;
    // A sprite already under the right parent stays there; any other is detached from its old
    // parent before it is added.
    if (_parentSprite != nullptr && sprite->getParent() != _parentSprite) {
        if (sprite->getParent() != nullptr)
            sprite->removeFromParentAndCleanup(false);
        _parentSprite->addChild(sprite);
    }
    sprite->setVisible(true);
    // The layout scale affects the position but not the size of the sprite.
    sprite->setPosition(engine::Vec2(x * _layoutScale.x, y * _layoutScale.y));
    sprite->setScale(sizeX, sizeY);
    // rotation is in degrees and direction in radians, hence the factor. The sign is flipped for
    // the sprite: 30 degrees plus a quarter turn gives -120.
    const double z = -(static_cast<double>(rotation) + static_cast<double>(direction) * 57.2957763671875);
    sprite->setRotation3D(engine::Vec3(0, 0, static_cast<float>(z)));
    sprite->setTexture(emitter->texture);
    sprite->setTextureRect(emitter->textureRect);
    if (emitter->blendKind == 0) {
        // Premultiplied colours already contain alpha, so a source factor of SRC_ALPHA would apply
        // it twice and darken the edges.
        const bool premultiplied = emitter->texture != nullptr && emitter->texture->hasPremultipliedAlpha();
        sprite->setBlendFunc({ premultiplied ? kEffectGlOne : kEffectGlSrcAlpha, kEffectGlOneMinusSrcAlpha });
    } else if (emitter->blendKind == 1) {
        sprite->setBlendFunc({ kEffectGlSrcAlpha, kEffectGlOne });
    }
    // The pivot is measured from the centre and the anchor from a corner, with y reversed: pivot
    // (0, 0) gives (0.5, 0.5), and a pivot y of 0.5 gives an anchor y of 0.
    sprite->setAnchorPoint(engine::Vec2(emitter->pivot.x + 0.5f, 1.0f - (emitter->pivot.y + 0.5f)));
    const float csf = engine::Director::getInstance()->getContentScaleFactor();
    // The coordinates are divided in place, so a factor of 2 turns a u of 0.5 into 0.25. A factor
    // of 0 would divide by zero, and 1 changes nothing.
    if (_contentScaleFlag && csf != 0.0f && csf != 1.0f) {
        engine::V3F_C4B_T2F_Quad& q = sprite->quad();
        for (auto* c : { &q.tl, &q.tr, &q.bl, &q.br }) {
            c->texCoords.u /= csf;
            c->texCoords.v /= csf;
        }
    }
    sprite->setOpacity(static_cast<std::uint8_t>(std::clamp(std::trunc(o * a * 255.0f), 0.0f, 255.0f)));
    // Adding 0.5 rounds to nearest, which restores the byte after its trip through a division by
    // 255. The clamp holds 255.5 at 255 before the cast.
    sprite->setColor(engine::Color3B(static_cast<std::uint8_t>(std::clamp(red * 255.0f + 0.5f, 0.0f, 255.0f)),
        static_cast<std::uint8_t>(std::clamp(green * 255.0f + 0.5f, 0.0f, 255.0f)),
        static_cast<std::uint8_t>(std::clamp(blue * 255.0f + 0.5f, 0.0f, 255.0f))));
}

} // namespace anim
