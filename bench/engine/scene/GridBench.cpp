// A grid node running a 20 x 20 tiled effect over a full-window sprite (off-screen pass, 400 tiles
// moved per frame, one mesh draw) against that sprite drawn once. The ratio benchmark alternates
// both per frame and reports the grid's time over the plain sprite's.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <vector>

#include "bench/support/BenchGL.h"
#include "engine/actions/CCActionTiledGrid.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCNodeGrid.h"
#include "engine/scene/CCSprite.h"

using namespace engine;

namespace {

// A tiled wave effect on a grid node is timed against a bare sprite showing the same texture, one
// frame of each per iteration. The first request for the context also installs a minimal view on
// the director and sets the design size and 2D projection. Both nodes go through the same draw
// helper, which clears, visits, renders and waits for the GPU. The effect is advanced by hand
// inside the grid's timed span, so moving the tiles counts towards its cost.
constexpr int kSize = 512;

// Gives the director its window size; draws into the current (benchmark) context.
class BenchView : public GLView {
public:
    BenchView() { setFrameSize(kSize, kSize); }
    // The view gives up a reference to itself when it is ended.
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { }
    void setIMEKeyboardState(bool) override { }
};

HeadlessGLContext* gridContext()
{
    HeadlessGLContext* ctx = benchsupport::headlessContext(kSize, kSize);
    static bool ready = false;
    // The flag keeps later calls from installing a second view; it is set only once a context
    // exists, so a failed attempt can be repeated.
    if (ctx != nullptr && !ready) {
        ready = true;
        Director* director = Director::getInstance();
        auto* view = new BenchView();
        director->setOpenGLView(view);
        // Drops the reference from new; the director's own keeps the view alive for the call that
        // follows.
        view->release();
        view->setDesignResolutionSize(kSize, kSize, ResolutionPolicy::STRETCH);
        director->setProjection(Director::Projection::_2D);
    }
    return ctx;
}

Texture2D* fullTexture()
{
    static Texture2D* texture = [] {
        std::vector<unsigned char> rgba(static_cast<size_t>(kSize) * kSize * 4);
        // Only the low 8 bits are kept, so byte 100 is 700 - 512 = 188 and the texture is not one
        // flat colour.
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<unsigned char>(i * 7);
        auto* t = new Texture2D();
        (void)t->initWithData(
            rgba.data(), static_cast<int64_t>(rgba.size()), PixelFormat::RGBA8888, kSize, kSize, Size(kSize, kSize));
        return t;
    }();
    return texture;
}

void draw(Node* node)
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->clear();
    // Marking the transform dirty makes every visit recompute it, although neither node moves.
    node->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->render();
    glFinish();
}

void BM_GridEffectOverPlainSpriteRatio(benchmark::State& state)
{
    if (!gridContext()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    AutoreleasePool pool;
    Sprite* plain = Sprite::createWithTexture(fullTexture());
    plain->setAnchorPoint(Vec2::ZERO);
    plain->retain();
    NodeGrid* grid = NodeGrid::create();
    grid->retain();
    Sprite* inside = Sprite::createWithTexture(fullTexture());
    inside->setAnchorPoint(Vec2::ZERO);
    grid->addChild(inside);
    WavesTiles3D* waves = WavesTiles3D::create(1.0f, Size(20, 20), 2, 12);
    waves->retain();
    // The effect must be bound to the grid before the first update().
    waves->startWithTarget(grid);

    using Steady = std::chrono::steady_clock;
    Steady::duration gridTime {}, plainTime {};
    float t = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        waves->update(t);
        draw(grid);
        const auto t1 = Steady::now();
        draw(plain);
        const auto t2 = Steady::now();
        gridTime += t1 - t0;
        plainTime += t2 - t1;
        // Progress climbs from 0 in steps of 0.01 and starts over once it has reached 1.
        t = t >= 1.0f ? 0.0f : t + 0.01f;
    }
    if (plainTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(gridTime.count()) / static_cast<double>(plainTime.count());
    // These balance the three retains above; the inner sprite is held by the grid as its child.
    waves->release();
    grid->release();
    plain->release();
}

BENCHMARK(BM_GridEffectOverPlainSpriteRatio)->Unit(benchmark::kMillisecond);

} // namespace
