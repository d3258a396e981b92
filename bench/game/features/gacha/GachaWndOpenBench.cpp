// Opening the gacha window on a lineup of 15 character gachas (its pages, strip, dots, pickup and
// buttons, on the shipped project) against 15 bare players of the same data standing at the same
// label of the same page animation, in one run. The "ratio" counter is the window's time over the
// bare players'.
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/scene/CCNode.h"
#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/features/gacha/GachaWnd.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

// Sets both the size of the lineup and the number of bare players, so the two sides stay matched.
constexpr int kPages = 15;

void BM_GachaWndOpenOverBarePlayersRatio(benchmark::State& state)
{
    if (benchsupport::headlessContext(750, 1334) == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::RenderState::initialize();
    // With any other file utilities the cast gives null, the path stays empty and the run is
    // skipped below.
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    const std::string project = files != nullptr ? files->getResourceDirectory() + "/ui/ui_zqlist.abp" : "";
    anim::ResourceManager* sets = anim::ResourceManager::getInstance();
    // The order of the tests matters: the path is checked before the file, and the project is
    // loaded only if its key is not there yet. The benchmark library may call this function
    // several times while it settles the iteration count, and later calls reuse the loaded data.
    if (project.empty() || !std::filesystem::exists(project)
        || (!sets->isDataKeyExists(sets->getDataKeyOfPath(project)) && sets->addData(project).empty())) {
        state.SkipWithError("no built content");
        return;
    }
    ClientState client;
    ClientState* previous = ClientState::setInstance(&client);
    const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
    // Each gacha gets its own id, 0 to 14, and a period from one second before now to a day after
    // it (86,400,000 ms), so all of them are running throughout the measurement.
    for (int id = 0; id < kPages; ++id) {
        auto data = std::make_unique<GachaLineupData>();
        data->gachaId = id;
        data->gachaType = 1;
        data->beginDate = static_cast<uint64_t>(now - 1000);
        data->endDate = static_cast<uint64_t>(now + 86400000);
        client.getGachaInfo()->addAnyLineupData(std::move(data));
    }
    engine::Node* stage = engine::Node::create();
    stage->retain();
    // The stage is entered before the loop, so both the window and the bare players are added to a
    // node that is already running.
    stage->onEnter();
    using Steady = std::chrono::steady_clock;
    Steady::duration opened {}, bare {};
    size_t pages = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        GachaWnd* wnd = GachaWnd::create();
        stage->addChild(wnd);
        const auto t1 = Steady::now();
        // Overwritten each round, so the counter reports the pages of the last window opened, to
        // be compared with the 15 gachas in the lineup.
        pages = wnd->getPages().size();
        for (int i = 0; i < kPages; ++i) {
            anim::Player* page = anim::Player::create();
            page->setData("ui_zqlist");
            // Only the last player is visible; the other 14 are still created, started and moved
            // to their label, which is the work being compared.
            page->setVisible(i == kPages - 1);
            page->play("anm_gacha_main_inside_ac/main_qurogami", 1);
            page->pauseAtLabel("opened");
            stage->addChild(page);
        }
        const auto t2 = Steady::now();
        opened += t1 - t0;
        bare += t2 - t1;
        // Teardown comes after t2 and is not timed. Removing the children drops the stage's
        // references and clearing the pool drops the autoreleased ones, so windows and players do
        // not pile up from round to round.
        stage->removeAllChildren();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    if (bare.count() > 0)
        state.counters["ratio"] = static_cast<double>(opened.count()) / static_cast<double>(bare.count());
    state.counters["pages"] = static_cast<double>(pages);
    stage->onExit();
    stage->release();
    // The pool is emptied while the local client is still the current instance, so objects
    // released here do not outlive the client they were made with.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    ClientState::setInstance(previous);
}
BENCHMARK(BM_GachaWndOpenOverBarePlayersRatio)->Unit(benchmark::kMillisecond);

} // namespace
