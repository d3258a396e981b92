// The switch from the map into a play: the transit scene releasing the map's projects and loading
// the play's, then the puzzle scene made, against loading the same projects in a plain loop. One
// run on the built resources; "ratio" is the switch's time over the loop's.
#include "anim/ResourceManager.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/scene/CCScene.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/MapScene.h"
#include "game/puzzle/screen/MainScene.h"
#include "tools/boardreplay/PlayHarness.h"

#include "bench/support/BenchGL.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using Steady = std::chrono::steady_clock;
std::vector<std::string> existing(const std::vector<std::string>& paths)
{
    std::vector<std::string> found;
    for (const std::string& path : paths)
        if (engine::FileUtils::getInstance()->isFileExist(path))
            found.push_back(path);
    return found;
}

void releaseAll(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        anim::ResourceManager::getInstance()->removeData(anim::ResourceManager::getDataKeyOfPath(path));
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

void BM_MapToPlayOverPlainLoadRatio(benchmark::State& state)
{
    std::string skip;
    if (benchsupport::drawingResources(750, 1334, "ui/ui_puzzle.abp", skip).empty()) {
        state.SkipWithError(skip.c_str());
        return;
    }
    PlayHarness harness;
    std::string error;
    if (!harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error) || !harness.start({ 1, 3, {}, { 1, 2, 3 }, {} }, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::string> mapFiles;
    MapScene::getPreloadFiles(mapFiles);
    mapFiles = existing(mapFiles);
    std::vector<std::string> playFiles;
    MainScene::getPreloadFiles(playFiles);
    playFiles = existing(playFiles);

    Steady::duration switchTime {}, loopTime {};
    for (auto _ : state) {
        // The map's projects are loaded when the switch starts.
        for (const std::string& path : mapFiles)
            anim::ResourceManager::getInstance()->addData(path);
        const auto t0 = Steady::now();
        ClearTextureCacheScene* transit = ClearTextureCacheScene::create(ClearTextureCacheScene::SCENE_PUZZLE, 0);
        transit->retain();
        // Step 7 opens the next scene; the puzzle scene is made here instead, without a director.
        for (int frame = 0; frame < 1000 && transit->getStep() < 7; ++frame)
            transit->update(1.0f / 60.0f);
        engine::Scene* play = MainScene::createScene();
        const auto t1 = Steady::now();
        if (play == nullptr || transit->getStep() < 7)
            state.SkipWithError("the switch did not reach the play");
        transit->release();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        releaseAll(playFiles);
        releaseAll(mapFiles);

        const auto t2 = Steady::now();
        for (const std::string& path : playFiles)
            anim::ResourceManager::getInstance()->addData(path);
        const auto t3 = Steady::now();
        releaseAll(playFiles);
        switchTime += t1 - t0;
        loopTime += t3 - t2;
    }
    state.counters["projects"] = static_cast<double>(playFiles.size());
    state.counters["switch_ms"] = std::chrono::duration<double, std::milli>(switchTime).count();
    state.counters["loop_ms"] = std::chrono::duration<double, std::milli>(loopTime).count();
    if (loopTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(switchTime.count()) / static_cast<double>(loopTime.count());
}
BENCHMARK(BM_MapToPlayOverPlainLoadRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
