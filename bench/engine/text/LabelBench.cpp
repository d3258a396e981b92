// A label whose text changes every frame (a counter, as a score or timer shows it): set the text,
// lay it out, and queue and draw its quads, with the glyphs already in the atlas after the first
// frame. And the same for a char-map label, which has no layout to speak of.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCStringUtils.h"
#include "engine/math/CCMat4.h"
#include "engine/platform/CCGLContextAttrs.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/text/CCLabel.h"

using namespace engine;

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

HeadlessGLContext* labelContext() { return benchsupport::headlessContext(256, 256); }

void runFrames(benchmark::State& state, Label* label)
{
    Renderer renderer;
    renderer.initGLView();
    label->retain();
    int frame = 0;
    for (auto _ : state) {
        label->setString(formatString("Score %08d  %d:%02d", frame * 37, frame / 60, frame % 60));
        label->visit(&renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        renderer.render();
        ++frame;
    }
    label->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
}

void BM_TTFLabelTextChangesEveryFrame(benchmark::State& state)
{
    if (labelContext() == nullptr) {
        state.SkipWithError("no headless GL");
        return;
    }
    Label* label = Label::createWithTTF("", kDejaVu, 24);
    if (label == nullptr) {
        state.SkipWithError("no DejaVu Sans");
        return;
    }
    label->enableOutline(Color4B::BLACK, 2);
    runFrames(state, label);
}
BENCHMARK(BM_TTFLabelTextChangesEveryFrame);

void BM_CharMapLabelTextChangesEveryFrame(benchmark::State& state)
{
    if (labelContext() == nullptr) {
        state.SkipWithError("no headless GL");
        return;
    }
    // 16 cells of 8 x 8 from " ", enough for the counter's characters.
    std::string pixels(128 * 48, '\xff');
    auto* texture = new Texture2D();
    if (!texture->initWithData(pixels.data(), static_cast<int64_t>(pixels.size()), PixelFormat::A8, 128, 48,
                               Size(128, 48))) {
        texture->release();
        state.SkipWithError("no texture");
        return;
    }
    Label* label = Label::createWithCharMap(texture, 8, 8, ' ');
    if (label != nullptr) runFrames(state, label);
    texture->release();
}
BENCHMARK(BM_CharMapLabelTextChangesEveryFrame);

}  // namespace
