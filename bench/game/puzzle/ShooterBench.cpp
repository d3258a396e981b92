// One tap's deletion on a kind-5 board with shooting and paired kinds around the middle (popcorns,
// rockets, colourful chocolates), from the tap to the end of the turn, against the same layout
// without gimmicks (same seed). Reports the time ratio and the frames each turn stepped.
#include <benchmark/benchmark.h>

#include "game/api/GimmickInfo.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "tools/boardreplay/PlayHarness.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using Steady = std::chrono::steady_clock;

std::string stage(bool gimmicks)
{
    std::string sets;
    auto add = [&sets](int id, int l, int r) {
        sets += (sets.empty() ? "" : ",") + std::string("{\"stageId\":1,\"gimmickId\":") + std::to_string(id)
            + ",\"quroIndex\":999,\"bossId\":0,\"value\":0,\"initialLeftIndex\":" + std::to_string(l)
            + ",\"initialRightIndex\":" + std::to_string(r) + ",\"phase\":1}";
    };
    // Shooting and paired kinds on a ring around the middle.
    const int ring[8][3] = { { 3101, 2, 2 }, { 1001, 2, 4 }, { 2701, 4, 6 }, { 5161, 6, 6 }, { 5162, 6, 4 },
        { 2704, 4, 2 }, { 3101, 3, 5 }, { 2703, 5, 3 } };
    for (int l = 0; l < 9; ++l)
        for (int r = 0; r < 9; ++r) {
            if (std::abs(l - r) > 4)
                continue;
            int id = 1;
            for (const auto& g : ring)
                if (gimmicks && g[1] == l && g[2] == r)
                    id = g[0];
            add(id, l, r);
        }
    return "{\"masterVersion\":\"b\",\"masterData\":{\"MastStage\":[{\"stageId\":1,\"stageNumber\":1,\"mapId\":1,"
           "\"boardId\":5,\"quroGroupId\":1,\"quroTypeCount\":3,\"moveCount\":30,\"turnMode\":1,\"difficulty\":0,"
           "\"starScore1\":1,\"starScore2\":2,\"starScore3\":3,\"starScore4\":4,\"itemScoreup\":0,\"itemRainbow\":0,"
           "\"itemDrumset\":0,\"itemMovesup\":0,\"itemHandbell\":0,\"itemSnowtamb\":0,\"itemXylophone\":0,"
           "\"mapPouchFlg\":0}],\"MastStageMission\":[{\"stageId\":1,\"stageMissionId\":1,\"gimmickId\":1,"
           "\"quroId\":0,\"bossId\":0,\"count\":999,\"phase\":1}],\"MastStageSet\":["
        + sets + "],\"MastStageSetWall\":[],\"MastStageAddGimmick\":[]}}";
}

// The time of one tap at the middle's largest group to the end of its turn; frames stepped out.
Steady::duration oneTurn(PlayHarness& harness, const std::string& master, int& frames)
{
    std::string error;
    if (!harness.loadMasterText(master, error) || !harness.start({ 1, 3, { 1, 2, 3 }, {}, {} }, error))
        return {};
    QuroCell* cell = harness.findLargestGroupCell();
    if (!cell)
        return {};
    const int before = harness.getFrames();
    const auto t0 = Steady::now();
    if (harness.tap(cell->getLeftIndex(), cell->getRightIndex()))
        harness.runUntilIdle(20000);
    const auto t1 = Steady::now();
    frames = harness.getFrames() - before;
    return t1 - t0;
}

void BM_TapAmongShootingKindsAgainstPlain(benchmark::State& state)
{
    QuroGimmick::installBoardFactory();
    const std::string withGimmicks = stage(true);
    const std::string plain = stage(false);
    Steady::duration gimmickTime {}, plainTime {};
    int gimmickFrames = 0, plainFrames = 0;
    for (auto _ : state) {
        PlayHarness a;
        gimmickTime += oneTurn(a, withGimmicks, gimmickFrames);
        PlayHarness b;
        plainTime += oneTurn(b, plain, plainFrames);
    }
    if (plainTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(gimmickTime.count()) / static_cast<double>(plainTime.count());
    state.counters["frames_gimmicks"] = gimmickFrames;
    state.counters["frames_plain"] = plainFrames;
    QuroMatrix::setGimmickFactory(nullptr);
}
BENCHMARK(BM_TapAmongShootingKindsAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
