// One effect with many live particles (a burst emitter with gravity, spin, colour, fade and size,
// and a child emitter per parent particle that turns to its direction), drawn frame by frame with
// pool sprites, against a hand-written loop that computes the same number of particle states
// (generator draws, movement, gravity, look-ahead direction, colour, fade, size) into an array.
// "ratio" is the renderer's time over the loop's; "allocs/frame" counts heap allocations per
// drawn frame once playing; "particles" is the particles drawn per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "anim/AnimEffectModel.h"
#include "anim/AnimEffectRender.h"
#include "anim/AnimManager.h"
#include "anim/CustomSprite.h"
#include "bench/anim/AllocationCount.h"
#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCTexture2D.h"

namespace {

// Hands the element to the node and returns a plain pointer for setting its fields. The pointer is
// taken before the move and stays valid, as the move passes on ownership and not the object.
template <typename E> E* add(anim::AnimEffectNode& node)
{
    auto e = std::make_unique<E>();
    E* raw = e.get();
    node.behavior.elements.push_back(std::move(e));
    return raw;
}

// A texture brings cell index 0 and an 8 by 8 rect, the size of the texture made in the benchmark.
// Without one the node keeps its default cell fields.
std::unique_ptr<anim::AnimEffectNode> node(int index, int parent, int type, engine::Texture2D* texture)
{
    auto n = std::make_unique<anim::AnimEffectNode>();
    n->arrayIndex = index;
    n->parentIndex = parent;
    n->nodeType = type;
    if (texture != nullptr) {
        n->cellIndex = 0;
        n->texture = texture;
        n->rect = engine::Rect(0, 0, 8, 8);
    }
    return n;
}

// Builds a single chain of five nodes, 0 to 4, each the child of the one before. The index given
// to node() must equal the position in m.nodes, so nodes have to be pushed in this order. The
// ranges set on node 1 are repeated as plain numbers in HandParticles; change both together.
void model(anim::AnimEffectModel& m, engine::Texture2D* texture)
{
    m.fps = 30;
    m.nodes.push_back(node(0, -1, 0, nullptr));
    auto parent = node(1, 0, 1, texture);
    auto* basic = add<anim::ParticleElementBasic>(*parent);
    basic->maxParticles = 64;
    basic->attimeCreate = 8;
    basic->interval = 2;
    basic->lifetime = 1000;
    basic->speedMin = 1;
    basic->speedMax = 4;
    basic->lifespanMin = 30;
    basic->lifespanMax = 40;
    basic->angleVariance = 360;
    add<anim::ParticleElementGravity>(*parent)->gravityY = -0.05f;
    auto* rot = add<anim::ParticleElementRotation>(*parent);
    rot->rotationAddMin = -5;
    rot->rotationAddMax = 5;
    auto* color = add<anim::ParticleElementInitColor>(*parent);
    color->colorMin = 0xFF2060A0u;
    color->colorMax = 0xFFA0F0FFu;
    add<anim::ParticleElementAlphaFade>(*parent)->dispTo = 70;
    auto* size = add<anim::ParticleElementSize>(*parent);
    size->sizeXMin = size->sizeYMin = size->scaleFactorMin = 0.5f;
    size->sizeXMax = size->sizeYMax = size->scaleFactorMax = 1.5f;
    add<anim::ParticleInfiniteEmitEnabled>(*parent);
    m.nodes.push_back(std::move(parent));
    m.nodes.push_back(node(2, 1, 2, nullptr));
    auto child = node(3, 2, 1, texture);
    auto* cb = add<anim::ParticleElementBasic>(*child);
    cb->maxParticles = 4;
    cb->attimeCreate = 1;
    cb->interval = 3;
    cb->lifetime = 12;
    cb->speedMin = 0.5f;
    cb->speedMax = 1;
    cb->lifespanMin = cb->lifespanMax = 10;
    add<anim::ParticleTurnToDirectionEnabled>(*child);
    m.nodes.push_back(std::move(child));
    m.nodes.push_back(node(4, 3, 2, nullptr));
}

// The same kind of particle states by hand, for `count` particles of one frame.
struct HandParticles {
    struct Out {
        float x, y, rotation, direction, sizeX, sizeY;
        std::uint8_t color[4];
    };
    std::vector<Out> out;

    // Steps the generator state in place and turns it into a float from 0 up to, but not
    // including, 1. The upper 23 bits become the mantissa of a number from 1 to 2, and 1 is then
    // taken off: a state of 0x80000000 gives 1.5 and so 0.5. memcpy reads the bits without
    // breaking the aliasing rules.
    static float draw(std::uint32_t& x)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 15;
        const std::uint32_t bits = (x >> 9) | 0x3F800000u;
        float f;
        std::memcpy(&f, &bits, 4);
        return f - 1.0f;
    }
    // The state is passed by value, so two calls with one seed draw the same angle and speed and
    // differ only by age. That is what lets run ask where the same particle will be one frame
    // later.
    static void position(std::uint32_t s, float age, float& x, float& y)
    {
        const float a = 6.2831853f * (draw(s) - 0.5f);
        // Covers speeds 1 to 4, as speedMin and speedMax do in the model. The 0.025 below is half
        // the model's gravity of 0.05, from the usual half of acceleration times age squared.
        const float speed = 1 + 3 * draw(s);
        x = std::cos(a) * speed * age;
        y = std::sin(a) * speed * age - 0.025f * age * age;
    }
    void run(int count, int frame)
    {
        out.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // i + 1 keeps the first particle of frame 0 from getting seed 0, a state the shifts in
            // draw can never leave.
            const std::uint32_t seed = 7573u * static_cast<std::uint32_t>(i + 1) + static_cast<std::uint32_t>(frame);
            // Ages run from 0 to 29 and stay below the life of 35, the middle of the model's 30 to
            // 40.
            const float age = static_cast<float>((frame + i) % 30), life = 35;
            Out& o = out[static_cast<std::size_t>(i)];
            position(seed, age, o.x, o.y);
            float nx, ny;
            position(seed, age + 1, nx, ny);
            // Takes the angle from the next position back to this one and adds a quarter turn. For
            // a particle moving straight up, atan2 gives minus a quarter turn, so the direction is
            // 0.
            o.direction = std::atan2(o.y - ny, o.x - nx) + 1.5707963f;
            std::uint32_t s = seed;
            // Skips the two values position has already used for angle and speed, so the
            // properties below get fresh ones.
            draw(s);
            draw(s);
            o.rotation = -5 + 10 * draw(s) * age;
            for (auto& c : o.color)
                c = static_cast<std::uint8_t>(32 + 160 * draw(s));
            // Age as a percentage of life; the fade starts past 70, like dispTo in the model. Age
            // 24 gives 68.6 and no fade, while age 29 gives 82.9 and leaves about 57 percent of
            // the alpha.
            const float q = age / life * 100;
            if (q > 70)
                o.color[3] = static_cast<std::uint8_t>(o.color[3] * (1 - (q - 70) / 30));
            // Two factors of 0.5 to 1.5 each, one for the size and one for the common scale, so
            // the result lies between 0.25 and 2.25.
            o.sizeX = (0.5f + draw(s)) * (0.5f + draw(s));
            o.sizeY = o.sizeX;
        }
        benchmark::DoNotOptimize(out.data());
    }
};

void BM_EffectOverHandWritten(benchmark::State& state)
{
    if (benchsupport::headlessContext(64, 64) == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::RenderState::initialize();
    auto* texture = new engine::Texture2D();
    std::vector<unsigned char> white(8 * 8 * 4, 255);
    if (!texture->initWithData(
            white.data(), white.size(), engine::Texture2D::PixelFormat::RGBA8888, 8, 8, engine::Size(8, 8))) {
        state.SkipWithError("no texture");
        texture->release();
        return;
    }
    anim::AnimEffectModel m;
    model(m, texture);
    anim::AnimManager* pool = anim::AnimManager::getInstance();
    pool->createSprites(2048);
    anim::CustomSprite* host = anim::CustomSprite::create();
    // Holds the host beyond the autorelease pool until the release at the end, since the renderer
    // is given it as parent for the whole run.
    host->retain();
    anim::AnimEffectRenderV2 render;
    render.setSpritePool(pool);
    render.setParentSprite(host);
    // A fixed seed makes each run draw the same particles.
    render.setSeed(1);
    render.setEffectData(&m);
    render.play();
    // Draws one frame. The sprites of the frame before go back to the pool first, so that
    // getNextIndex afterwards tells how many this frame took.
    auto frameOf = [&](int f) {
        pool->markUsed();
        pool->recycle();
        render.setFrame(static_cast<float>(f));
        render.update();
        render.draw();
    };
    // Warm-up of 120 frames, three times the longest parent lifespan of 40, so that the first
    // growth of buffers and of the particle population is not measured.
    for (int f = 0; f < 120; ++f)
        frameOf(f);
    HandParticles hand;
    using Steady = std::chrono::steady_clock;
    Steady::duration effectTime {}, handTime {};
    long long allocations = 0, frames = 0, particles = 0;
    int f = 120;
    for (auto _ : state) {
        // The allocation counter is read outside the t0 to t1 span, and its difference covers the
        // effect's frame alone, not the hand-written loop.
        const long long before = benchAllocationCount();
        const auto t0 = Steady::now();
        frameOf(f);
        const auto t1 = Steady::now();
        allocations += benchAllocationCount() - before;
        // The loop gets the number of sprites just drawn, so both sides handle equally many
        // particles in every iteration.
        const int drawn = pool->getNextIndex();
        hand.run(drawn, f);
        const auto t2 = Steady::now();
        effectTime += t1 - t0;
        handTime += t2 - t1;
        particles += drawn;
        ++frames;
        f = 120 + (f + 1) % 240;
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(effectTime.count()) / static_cast<double>(handTime.count());
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["particles"] = frames > 0 ? static_cast<double>(particles) / static_cast<double>(frames) : 0;
    // Sprites return to the pool before the host and the pool itself go. The texture is released
    // after them, and the autorelease pool is cleared by hand because no main loop runs here to do
    // it.
    pool->markUsed();
    pool->recycle();
    host->release();
    anim::AnimManager::destroyInstance();
    texture->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

BENCHMARK(BM_EffectOverHandWritten)->Unit(benchmark::kMicrosecond);

} // namespace
