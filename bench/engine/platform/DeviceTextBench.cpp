// System-font text drawn into a bitmap: a wrapped Latin paragraph, a wrapped Japanese one, and
// the shrink procedure, which lays the text out once per trial size.
#include <benchmark/benchmark.h>

#include "engine/platform/CCDevice.h"
#include "engine/platform/CCFontDefinition.h"

using namespace engine;

namespace {

// Three benchmarks share one definition of size 24 in a 300 by 200 box, differing in text, font
// and overflow mode. Each passes its definition to a common loop that draws afresh per iteration.
FontDefinition definition(const char* font, int overflow)
{
    FontDefinition def;
    def._fontName = font;
    def._fontSize = 24;
    def._dimensions = Size(300, 200);
    def._overflow = overflow;
    return def;
}

void draw(benchmark::State& state, const char* text, const FontDefinition& def)
{
    for (auto _ : state) {
        int width = 0;
        int height = 0;
        bool premultiplied = false;
        // The bitmap lives only until the end of the iteration, so releasing it is timed too.
        Data data = Device::drawTextToBitmap(text, def, 0x33, width, height, premultiplied);
        benchmark::DoNotOptimize(data.getBytes());
    }
}

void BM_DrawLatinParagraph(benchmark::State& state)
{
    draw(state, "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs.",
        definition("DejaVu Sans", 0));
}
BENCHMARK(BM_DrawLatinParagraph);

void BM_DrawJapaneseParagraph(benchmark::State& state)
{
    // The font is given by file path here, not by family name as in the other two.
    draw(state,
        "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所で泣いていた事だけ"
        "は記憶している。",
        definition("fonts/TT_SPSeurat-EB.ttf", 0));
}
BENCHMARK(BM_DrawJapaneseParagraph);

void BM_DrawShrunkText(benchmark::State& state)
{
    // Overflow mode 2 selects the shrinking layout; the paragraphs use 0.
    draw(state, "A line long enough that the shrink procedure has to try many smaller sizes before it fits",
        definition("DejaVu Sans", 2));
}
BENCHMARK(BM_DrawShrunkText);

} // namespace
