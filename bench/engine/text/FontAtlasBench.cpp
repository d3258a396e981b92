// Glyph atlases: rendering 500 distinct CJK glyphs into a fresh atlas, and asking again for the
// same text once they are all there (the cached path every later frame takes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLContextAttrs.h"
#include "engine/platform/linux/CCHeadlessGLContext.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/text/CCFontAtlas.h"
#include "engine/text/CCFontAtlasCache.h"

using namespace engine;

namespace {

// Measures glyph preparation through the atlas cache in two benchmarks that share one font lookup
// and one 500-character string. Both need a GL context and a font file before they ask for an
// atlas, and give up with an error if either is missing. One gets, fills and releases the atlas
// inside the timed loop; the other fills it once beforehand and times only the repeated request.
HeadlessGLContext* atlasContext() { return benchsupport::headlessContext(64, 64); }

std::string cjkFont()
{
    // The first path that exists wins; an empty string tells the benchmarks to skip.
    for (const char* p : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                          "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"})
        if (std::filesystem::exists(p))
            return p;
    return {};
}

std::u16string cjkText()
{
    std::u16string text;
    // Consecutive code points from the start of the CJK Unified Ideographs block: 0x4E00 to
    // 0x4FF3, 500 in all with no repeats.
    for (char16_t c = 0x4E00; text.size() < 500; ++c)
        text.push_back(c);
    return text;
}

void BM_Cjk500FirstTime(benchmark::State& state)
{
    const std::string font = cjkFont();
    if (!atlasContext() || font.empty()) {
        state.SkipWithError("no headless GL context or no CJK font");
        return;
    }
    const std::u16string text = cjkText();
    for (auto _ : state) {
        FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(TTFConfig(font, 24));
        benchmark::DoNotOptimize(atlas->prepareLetterDefinitions(text));
        // Release and pool drain run inside the loop, so their cost is part of the measured time.
        FontAtlasCache::releaseFontAtlas(atlas);
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Cjk500FirstTime)->Unit(benchmark::kMillisecond);

void BM_Cjk500Cached(benchmark::State& state)
{
    const std::string font = cjkFont();
    if (!atlasContext() || font.empty()) {
        state.SkipWithError("no headless GL context or no CJK font");
        return;
    }
    const std::u16string text = cjkText();
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(TTFConfig(font, 24));
    // Done before the loop, so the first rendering of the glyphs is not timed.
    atlas->prepareLetterDefinitions(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(atlas->prepareLetterDefinitions(text));
    FontAtlasCache::releaseFontAtlas(atlas);
    PoolManager::getInstance()->getCurrentPool()->clear();
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Cjk500Cached);

} // namespace
