// One tap's deletion on a kind-5 board with gimmicks around the middle, from the tap to the end
// of the turn, against the same layout without gimmicks (same seed). Reports the time ratio and
// the frames each turn stepped.
#include <benchmark/benchmark.h>

#include "game/api/GimmickInfo.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "tools/boardreplay/PlayHarness.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

struct Placed {
    int id, l, r;
};

// Gimmick-layer kinds on a ring around the middle, and a kind laid under the quros of the middle
// (0: none).
std::string stage(const std::vector<Placed>& ring, int middle = 0)
{
    std::string sets;
    auto add = [&sets](int id, int l, int r) {
        sets += (sets.empty() ? "" : ",") + std::string("{\"stageId\":1,\"gimmickId\":") + std::to_string(id)
            + ",\"quroIndex\":999,\"bossId\":0,\"value\":0,\"initialLeftIndex\":" + std::to_string(l)
            + ",\"initialRightIndex\":" + std::to_string(r) + ",\"phase\":1}";
    };
    for (int l = 0; l < 9; ++l)
        for (int r = 0; r < 9; ++r) {
            if (std::abs(l - r) > 4)
                continue;
            int id = 1;
            for (const Placed& g : ring)
                if (g.l == l && g.r == r)
                    id = g.id;
            add(id, l, r);
            if (middle != 0 && id == 1 && std::abs(l - 4) <= 1 && std::abs(r - 4) <= 1)
                add(middle, l, r);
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

// One turn on each board per iteration; the ratio of their times and the frames each stepped.
void compareTurns(benchmark::State& state, const std::string& withGimmicks, const std::string& plain)
{
    QuroGimmick::installBoardFactory();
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

const std::vector<Placed> kRing
    = { { 801, 2, 2 }, { 2501, 2, 4 }, { 1491, 4, 6 }, { 1641, 6, 6 }, { 903, 6, 4 }, { 201, 4, 2 } };

void BM_TapOnAGimmickBoardAgainstPlain(benchmark::State& state)
{
    compareTurns(state, stage(kRing, 305), stage({}));
}
BENCHMARK(BM_TapOnAGimmickBoardAgainstPlain)->Unit(benchmark::kMillisecond);

// Shooting and paired kinds on the ring (popcorns, rockets, colourful chocolates).
const std::vector<Placed> kShootingRing = { { 3101, 2, 2 }, { 1001, 2, 4 }, { 2701, 4, 6 }, { 5161, 6, 6 },
    { 5162, 6, 4 }, { 2704, 4, 2 }, { 3101, 3, 5 }, { 2703, 5, 3 } };

void BM_TapAmongShootingKindsAgainstPlain(benchmark::State& state)
{
    compareTurns(state, stage(kShootingRing), stage({}));
}
BENCHMARK(BM_TapAmongShootingKindsAgainstPlain)->Unit(benchmark::kMillisecond);

// The same middle group closed by walls on most of its outer sides (one side of each kind, the
// protruding one sunk so the refill still reaches in), with collecting, spreading, popping and
// joined kinds around it; against the plain layout.
const std::vector<Placed> kWalledKinds = { { 1991, 2, 2 }, { 4402, 2, 4 }, { 5120, 4, 6 }, { 311, 6, 6 },
    { 1001, 6, 4 }, { 2701, 4, 2 }, { 1011, 1, 1 }, { 2102, 7, 7 }, { 5161, 0, 3 }, { 3202, 1, 5 } };
// Shooting kinds only, so their chains (popcorn pops, rocket lines through popcorns, eclair parts
// and colourful pairs) are what the ratio measures behind the same walls.
const std::vector<Placed> kShootingKinds
    = { { 3101, 2, 2 }, { 1001, 2, 4 }, { 1011, 4, 6 }, { 2701, 6, 6 }, { 2704, 6, 4 }, { 2703, 4, 2 }, { 2102, 1, 1 },
          { 2112, 7, 7 }, { 5161, 3, 5 }, { 5162, 5, 3 }, { 3101, 1, 3 }, { 1011, 7, 5 } };

std::string walledStage(const std::vector<Placed>& kinds)
{
    std::string master = stage(kinds);
    if (kinds.empty())
        return master;
    std::string walls;
    const int rows[][6] = { { 151, 0, 3, 3, 3, 4 }, { 151, 0, 3, 4, 4, 4 }, { 152, 1, 4, 5, 5, 5 },
        { 153, 100, 5, 5, 5, 4 }, { 151, 0, 5, 4, 4, 3 }, { 153, 1000, 4, 3, 3, 3 } };
    for (const auto& w : rows)
        walls += (walls.empty() ? "" : ",") + std::string("{\"stageId\":1,\"gimmickId\":") + std::to_string(w[0])
            + ",\"initialLeftIndex1\":" + std::to_string(w[2]) + ",\"initialRightIndex1\":" + std::to_string(w[3])
            + ",\"initialLeftIndex2\":" + std::to_string(w[4]) + ",\"initialRightIndex2\":" + std::to_string(w[5])
            + ",\"phase\":1,\"setType\":" + std::to_string(w[1]) + "}";
    const std::string empty = "\"MastStageSetWall\":[]";
    master.replace(master.find(empty), empty.size(), "\"MastStageSetWall\":[" + walls + "]");
    return master;
}

void BM_TapOnAWalledBoardAgainstPlain(benchmark::State& state)
{
    compareTurns(state, walledStage(kWalledKinds), walledStage({}));
}
BENCHMARK(BM_TapOnAWalledBoardAgainstPlain)->Unit(benchmark::kMillisecond);

void BM_TapOnAWalledShootingBoardAgainstPlain(benchmark::State& state)
{
    compareTurns(state, walledStage(kShootingKinds), walledStage({}));
}
BENCHMARK(BM_TapOnAWalledShootingBoardAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
