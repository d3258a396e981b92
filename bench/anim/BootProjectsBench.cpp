// Registering the projects the title registers at boot (its own and the eight it lists), and the
// world map's (common, pages, menu), with their textures, against reading the same files' bytes.
// The "ratio" counter is the registration time over the reading time, measured in the same run.
// Needs the built resources folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "anim/ResourceManager.h"
#include "bench/support/BenchGL.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCTextureCache.h"

namespace {

// Paths are relative to the resources folder. ui_menu_main.abp stands in both lists, as each list
// is registered and removed by its own benchmark.
const char* const kBootProjects[] = { "ui/ui_title.abp", "ui/ui_num_all.abp", "ui/ui_dummy.abp", "ui/ui_menu_main.abp",
    "ui/ui_zqlist.abp", "ui/ui_announce.abp", "ch/ch_all.abp", "ch/ch_menu.abp", "ch/ch_puzzle.abp" };

const char* const kMapProjects[]
    = { "ma/ma_common.abp", "ma/ma_000.abp", "ma/ma_001.abp", "ma/ma_999.abp", "ui/ui_menu_main.abp" };

// Times two passes over the same list in every iteration, registration and then plain reading, and
// adds each up separately. N comes from the array itself, so a project added to a list is measured
// without further change.
template <std::size_t N> void registerOverReading(benchmark::State& state, const char* const (&projects)[N])
{
    // Registration creates textures, so a GL context must exist before the first addData.
    if (benchsupport::headlessContext(64, 64) == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::RenderState::initialize();
    const std::filesystem::path root = ZQ2_RESOURCES_DIR;
    std::vector<std::string> paths;
    for (const char* p : projects) {
        // The whole list is checked before the timed loop, so a missing file skips the run instead
        // of giving a ratio over fewer projects.
        if (!std::filesystem::exists(root / p)) {
            state.SkipWithError("resources not built (build the target content)");
            return;
        }
        paths.push_back((root / p).string());
    }
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    using Steady = std::chrono::steady_clock;
    Steady::duration registerTime {}, readTime {};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(registry->addData(path));
        const auto t1 = Steady::now();
        for (const std::string& path : paths) {
            std::ifstream in(path, std::ios::binary);
            // Reads the file to its end into memory, so opening, reading and storing all count as
            // reading time.
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bytes += content.size();
            benchmark::DoNotOptimize(content.data());
        }
        const auto t2 = Steady::now();
        registerTime += t1 - t0;
        readTime += t2 - t1;
        // The cleanup is kept out of the reported time, and out of both sums because t2 is already
        // taken. Projects are removed by the key of their path, "ui_title" for "ui/ui_title.abp",
        // before the cache is asked to drop unused textures, since a set holds references to its
        // own.
        state.PauseTiming();
        for (const std::string& path : paths)
            registry->removeData(anim::ResourceManager::getDataKeyOfPath(path));
        textures->removeUnusedTextures();
        state.ResumeTiming();
    }
    // The sums stay zero if no iteration ran, and then no ratio is given. 30 ms of registering
    // over 10 ms of reading gives 3.
    if (readTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(registerTime.count()) / static_cast<double>(readTime.count());
    // The bytes are those of the reading pass, but the rate is taken over the iteration's whole
    // time, registration included.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_BootProjectsOverReadingBytes(benchmark::State& state)
{
    registerOverReading(state, kBootProjects);
}

void BM_MapProjectsOverReadingBytes(benchmark::State& state)
{
    registerOverReading(state, kMapProjects);
}

BENCHMARK(BM_BootProjectsOverReadingBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapProjectsOverReadingBytes)->Unit(benchmark::kMillisecond);

} // namespace
