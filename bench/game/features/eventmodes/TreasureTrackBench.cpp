// One frame of the treasure dialog over a 30-box track scrolling sideways: the list's cells made
// and recycled as the offset moves, updated, visited and rendered on the built resources. The
// anchor is the same cell players (one per box, in a row) under a plain node moved by the same
// offset, updated, visited and rendered in the same run; "ratio" is the dialog's frame time over
// the anchor's.
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "bench/support/BenchGL.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCRenderer.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/features/eventmodes/treasure/EventTreasureBoxDialog.h"
#include "game/master/EventRewardMast.h"
#include "game/ui/ListLayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kBoxes = 30;
constexpr int kTrack = 700;
const char* const kEvent = "ev_bench";

void fillTrack(ClientState& client)
{
    EventInfo* events = client.getEventInfo();
    const int64_t day = 24LL * 3600 * 1000;
    const int64_t now = ClientState::services()->getServerTime();
    EventData::Details details;
    events->addEventData(kEvent, 1, 4, now - 2 * day, now + 20 * day, 0, details);
    for (int index = 1; index <= kBoxes; ++index) {
        auto* row = new EventRewardMast();
        row->setData(kEvent, 1, kTrack, index, "", index % 5 == 0 ? 500 : 0, index % 7 == 0 ? 801 : 511, 0, 100);
        events->eventRewardMastMap.add(row);
    }
}

void BM_TreasureTrackScrollOverCellPlayers(benchmark::State& state)
{
    std::string skip;
    if (benchsupport::drawingResources(750, 1334, "ui/ui_menu_main.abp", skip).empty()) {
        state.SkipWithError(skip.c_str());
        return;
    }
    anim::ResourceManager::getInstance()->addData("ui/ui_menu_main.abp");
    ClientState client;
    ClientState* previous = ClientState::setInstance(&client);
    fillTrack(client);

    EventTreasureBoxDialog* dialog = EventTreasureBoxDialog::create(kEvent, kTrack);
    if (dialog == nullptr || dialog->tableView == nullptr) {
        state.SkipWithError("the treasure dialog was not built");
        ClientState::setInstance(previous);
        return;
    }
    dialog->retain();
    dialog->onEnter();

    engine::Node* anchor = engine::Node::create();
    anchor->retain();
    float x = 0;
    for (const auto& box : treasure::boxes()) {
        anim::Player* cell = anim::Player::create();
        if (!cell->setData("ui_menu_main"))
            continue;
        cell->play(treasure::cellAnimation(*box), 0, 0);
        cell->setPosition(engine::Vec2(x, 0));
        x += 220;
        anchor->addChild(cell);
    }

    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    const float dt = 1.0f / 60;
    // Back and forth over the whole track, 12 points a frame.
    const float span = x;
    float offset = 0, step = -12;
    using Steady = std::chrono::steady_clock;
    Steady::duration dialogTime {}, anchorTime {};
    for (auto _ : state) {
        offset += step;
        if (offset < -span || offset > 0)
            step = -step;
        const auto t0 = Steady::now();
        dialog->tableView->setContentOffset(engine::Vec2(offset, 0), false);
        director->getScheduler()->update(dt);
        dialog->update(dt);
        dialog->visit(renderer, engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
        const auto t1 = Steady::now();
        anchor->setPosition(engine::Vec2(offset, 0));
        for (engine::Node* cell : anchor->getChildren())
            cell->update(dt);
        anchor->visit(renderer, engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
        const auto t2 = Steady::now();
        dialogTime += t1 - t0;
        anchorTime += t2 - t1;
    }
    if (anchorTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(dialogTime.count()) / static_cast<double>(anchorTime.count());
    state.counters["boxes"] = static_cast<double>(treasure::boxes().size());

    anchor->release();
    dialog->onExit();
    dialog->release();
    ClientState::setInstance(previous);
}

} // namespace

BENCHMARK(BM_TreasureTrackScrollOverCellPlayers)->Iterations(600);
