// A three-line talk balloon typed out as the tutorial's balloon does it (each line laid out once,
// every letter hidden, then one letter shown per step) against the plain way (the line's text
// set one letter longer per step, laying the label out again), both drawn every step, measured
// in the same run: the ratio of the two is the counter "typed_over_relaid".
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/math/CCMat4.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCSprite.h"
#include "engine/text/CCLabel.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::vector<std::string> kLines = { "Welcome to the island of the round friends.",
    "Tap three or more of a kind to clear them away.", "Clear the goals before your moves run out!" };
constexpr float kFontSize = 24;

void draw(engine::Renderer& renderer, const std::vector<engine::Label*>& labels)
{
    for (engine::Label* label : labels)
        label->visit(&renderer, engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    renderer.render();
}

std::vector<engine::Label*> makeLines(bool withText)
{
    std::vector<engine::Label*> labels;
    for (const std::string& line : kLines) {
        engine::Label* label = engine::Label::createWithTTF(withText ? line : "", kFont, kFontSize);
        if (label == nullptr)
            return {};
        label->retain();
        labels.push_back(label);
    }
    return labels;
}

void release(std::vector<engine::Label*>& labels)
{
    for (engine::Label* label : labels)
        label->release();
    labels.clear();
}

// The balloon's way: laid out once, letters revealed.
std::chrono::nanoseconds typed(engine::Renderer& renderer)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<engine::Label*> labels = makeLines(true);
    for (engine::Label* label : labels)
        for (int letter = 0; letter < label->getStringLength(); ++letter)
            if (engine::Sprite* sprite = label->getLetter(letter))
                sprite->setVisible(false);
    for (engine::Label* label : labels)
        for (int letter = 0; letter < label->getStringLength(); ++letter) {
            if (engine::Sprite* sprite = label->getLetter(letter))
                sprite->setVisible(true);
            draw(renderer, labels);
        }
    release(labels);
    return std::chrono::steady_clock::now() - start;
}

// The plain way: the text grows a letter at a time.
std::chrono::nanoseconds relaid(engine::Renderer& renderer)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<engine::Label*> labels = makeLines(false);
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t n = 1; n <= kLines[i].size(); ++n) {
            labels[i]->setString(kLines[i].substr(0, n));
            draw(renderer, labels);
        }
    release(labels);
    return std::chrono::steady_clock::now() - start;
}

void BM_BalloonTypingOverRelayingRatio(benchmark::State& state)
{
    if (benchsupport::headlessContext(256, 256) == nullptr) {
        state.SkipWithError("no headless GL");
        return;
    }
    std::vector<engine::Label*> probe = makeLines(false);
    if (probe.empty()) {
        state.SkipWithError("no DejaVu Sans");
        return;
    }
    release(probe);
    engine::Renderer renderer;
    renderer.initGLView();
    // Glyphs in the atlas before timing.
    relaid(renderer);
    std::chrono::nanoseconds typedTotal {}, relaidTotal {};
    for (auto _ : state) {
        typedTotal += typed(renderer);
        relaidTotal += relaid(renderer);
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.counters["typed_over_relaid"] = relaidTotal.count() > 0
        ? static_cast<double>(typedTotal.count()) / static_cast<double>(relaidTotal.count())
        : 0;
}
BENCHMARK(BM_BalloonTypingOverRelayingRatio)->Iterations(20);

} // namespace
