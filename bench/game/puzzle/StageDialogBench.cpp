// Opening a stage dialog (four mission cells and a 50-row ranking) up to its first drawn frame,
// against registering the same project and making the same players (the dialog's and one per
// ranking row) with raw runtime calls and drawing them, in the same iteration; reports the
// dialog's time over the raw calls' as "ratio".
#include <benchmark/benchmark.h>

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/math/CCMat4.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCNode.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/WorldRecordPlayerData.h"
#include "game/master/StageMissionMast.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "tools/boardreplay/PlayHarness.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

using Steady = std::chrono::steady_clock;
constexpr int32_t kStage = 900;
constexpr int kRows = 50;
const char* const kProject = "ui/ui_menu_stage_01_normal.abp";

// Fills the client's stage data with four missions, a world record and 49 ranked friends. It runs
// once, before the timed loop, so the dialogs opened there start from the same rows.
void fillStage(ClientState& state)
{
    StageInfo* stage = state.getStageInfo();
    for (int i = 0; i < 4; ++i) {
        auto* row = new StageMissionMast();
        row->stageId = kStage;
        row->stageMissionId = i + 1;
        // Alternates two gimmick ids: missions 1 and 3 get 1, missions 2 and 4 get 11.
        row->gimmickId = i % 2 == 0 ? 1 : 11;
        row->count = 10;
        stage->stageMissionMastMap.add(row);
    }
    stage->worldRecordPlayer = std::make_unique<WorldRecordPlayerData>();
    stage->worldRecordPlayer->setPlayerId("world");
    stage->worldRecordPlayer->setScore(99999);
    FriendInfo* friends = state.getFriendInfo();
    for (int i = 0; i < kRows - 1; ++i) {
        // The same id keys the friend map and the ranking, so a rank row can be matched to its
        // friend. i = 0 gives friend0 at rank 1 with 5000 points and i = 48 gives friend48 at rank
        // 49 with 4952, so scores fall as ranks rise.
        const std::string id = "friend" + std::to_string(i);
        auto pal = std::make_unique<FriendData>();
        pal->setPlayerId(id);
        friends->friends()[id] = std::move(pal);
        stage->addScoreRank(id, i + 1, 5000 - i);
    }
}

void BM_StageDialogOpen(benchmark::State& state)
{
    if (benchsupport::headlessContext(750, 1334) == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    // Lives outside the loop, so the started stage and the client state fetched below stay in
    // place for all iterations. Stage 1 is started with seed 3, while the dialog opens kStage.
    PlayHarness harness;
    std::string error;
    if (!harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error) || !harness.start({ 1, 3, {}, {}, {} }, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ClientState* client = ClientState::getInstance();
    if (client == nullptr) {
        state.SkipWithError("no client state");
        return;
    }
    fillStage(*client);
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    // addData() takes the path, but removeData() and setData() take this key derived from it.
    const std::string key = anim::ResourceManager::getDataKeyOfPath(kProject);

    Steady::duration dialogTime {}, rawTime {};
    for (auto _ : state) {
        // Drops what the raw half of the previous iteration registered, so the dialog does not
        // find the project already loaded. It comes before t0 and is not counted.
        registry->removeData(key);
        const auto t0 = Steady::now();
        StageInfoDialog* dialog = StageInfoDialog::create(kStage);
        if (dialog != nullptr) {
            dialog->updateRankingList();
            dialog->visit(renderer, engine::Mat4::IDENTITY, 0);
            renderer->render();
        }
        const auto t1 = Steady::now();

        // The same reset for the raw half, placed between the two timed spans so that neither pays
        // for it.
        registry->removeData(key);
        const auto t2 = Steady::now();
        registry->addData(kProject);
        engine::Node* holder = engine::Node::create();
        anim::Player* main = anim::Player::create();
        // A player whose data is not found is not played but still joins the holder, so the node
        // count stays at 1 + 50 players.
        if (main->setData(key))
            main->play("ui_menu_stage_01_normal/anm_dlg_prepare", 1, 0);
        holder->addChild(main);
        for (int i = 0; i < kRows; ++i) {
            anim::Player* row = anim::Player::create();
            if (row->setData(key))
                row->play("btn/std", 1, 0);
            holder->addChild(row);
        }
        // The same visit and render pair as for the dialog, so both spans end after one drawn
        // frame.
        holder->visit(renderer, engine::Mat4::IDENTITY, 0);
        renderer->render();
        const auto t3 = Steady::now();
        dialogTime += t1 - t0;
        rawTime += t3 - t2;
        // No director loop runs here to empty the autorelease pool, so nodes would pile up over
        // the iterations. Clearing after t3 keeps their release out of both spans.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    if (rawTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(dialogTime.count()) / static_cast<double>(rawTime.count());
}
BENCHMARK(BM_StageDialogOpen)->Unit(benchmark::kMillisecond);

} // namespace
