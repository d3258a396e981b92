// One frame of the play window (scheduler step, visit and draw of the whole scene: board, header
// and a running score pop-up) against the board node's own update, visit and draw of the same
// board in the same iteration; reports the window's time over the board's as "ratio".
#include <benchmark/benchmark.h>

#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/math/CCMat4.h"
#include "engine/renderer/CCRenderer.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PuzzleScoreAnime.h"
#include "tools/boardreplay/PlayHarness.h"

#include <chrono>

namespace {

using Steady = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

void BM_PlayWindowFrame(benchmark::State& state)
{
    if (benchsupport::headlessContext(750, 1334) == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    PlayHarness harness;
    std::string error;
    if (!harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error) || !harness.start({ 1, 3, {}, {}, {} }, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    MainScene* scene = MainScene::create();
    if (scene == nullptr) {
        state.SkipWithError("no play window");
        return;
    }
    scene->retain();
    scene->onEnter();
    engine::Director* director = engine::Director::getInstance();
    engine::Scheduler* scheduler = director->getScheduler();
    engine::Renderer* renderer = director->getRenderer();
    QuroMatrix* board = scene->getWindow()->getBoard();
    for (int i = 0; i < 300 && board->getMatrixState() != QuroMatrix::WaitTap; ++i)
        scheduler->update(kFrame);

    Steady::duration windowTime {}, boardTime {};
    int frame = 0;
    for (auto _ : state) {
        // Keep a pop-up running: a new deletion every second.
        if (frame++ % 60 == 0) {
            PuzzleScoreAnimeManager* popups = PuzzleScoreAnimeManager::getInstance();
            popups->startScoreAnime(engine::Vec2(375, 667));
            for (int i = 0; i < 10; ++i)
                popups->playNormalScore(30, engine::Vec2(300.0f + 10 * i, 600), i * 3);
        }
        const auto t0 = Steady::now();
        scheduler->update(kFrame);
        scene->visit(renderer, engine::Mat4::IDENTITY, 0);
        renderer->render();
        const auto t1 = Steady::now();
        board->update(kFrame);
        board->visit(renderer, engine::Mat4::IDENTITY, 0);
        renderer->render();
        const auto t2 = Steady::now();
        windowTime += t1 - t0;
        boardTime += t2 - t1;
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    if (boardTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(windowTime.count()) / static_cast<double>(boardTime.count());
    scene->onExit();
    scene->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}
BENCHMARK(BM_PlayWindowFrame);

} // namespace
