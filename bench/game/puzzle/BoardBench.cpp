// The board's logic: (1) the group list, the deletion plan and the count map of the largest group
// on a full 61-cell board, against a hand-written flood fill over a plain array finding the same
// group and count; (2) a replayed stage without GL, the board's frames against the same number
// of frames of an empty scheduler; (3) the longest-chain search over the whole open board, which
// spends its full visit budget, against the flood fill of the same board. Each reports the
// board's time over the anchor's as "ratio".
#include <benchmark/benchmark.h>

#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "game/puzzle/DeleteQuroGroupInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCountMap.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "tools/boardreplay/PlayHarness.h"
#include "tools/boardreplay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

// Characters in stripes of three columns: large groups beside small ones.
int boardCharacterAt(int l, int r)
{
    return 1 + ((l + r) / 3) % 4;
}

// The same board as a plain array with its hex links, flood-filled.
struct PlainBoard {
    std::vector<int> kind;
    std::vector<std::array<int, 6>> links;

    explicit PlainBoard(const QuroMatrix* board)
    {
        const auto& cells = board->getCellList();
        auto indexOf = [&cells](const QuroCell* c) {
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == c)
                    return static_cast<int>(i);
            return -1;
        };
        for (QuroCell* c : cells) {
            kind.push_back(c->getQuro()->getQuroId());
            links.push_back({ indexOf(c->getUpCell()), indexOf(c->getDownCell()), indexOf(c->getUpperLeftCell()),
                indexOf(c->getUpperRightCell()), indexOf(c->getLowerLeftCell()), indexOf(c->getLowerRightCell()) });
        }
    }

    // The largest group's size; ties keep the first in cell order.
    int largest() const
    {
        std::vector<int> seen(kind.size(), 0);
        std::vector<int> stack;
        int best = 0;
        for (std::size_t start = 0; start < kind.size(); ++start) {
            if (seen[start])
                continue;
            int size = 0;
            stack.assign(1, static_cast<int>(start));
            seen[start] = 1;
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                ++size;
                for (int n : links[static_cast<std::size_t>(at)])
                    if (n >= 0 && !seen[static_cast<std::size_t>(n)]
                        && kind[static_cast<std::size_t>(n)] == kind[static_cast<std::size_t>(at)]) {
                        seen[static_cast<std::size_t>(n)] = 1;
                        stack.push_back(n);
                    }
            }
            if (size >= 2 && size > best)
                best = size;
        }
        return best;
    }
};

void BM_LargestGroupPlanAndCount(benchmark::State& state)
{
    QuroMatrix* board = QuroMatrix::create([](int) {});
    board->retain();
    if (!board->buildGrid(5))
        state.SkipWithError("no grid");
    for (QuroCell* c : board->getCellList())
        board->addQuro(c, 1, boardCharacterAt(c->getLeftIndex(), c->getRightIndex()));
    const PlainBoard plain(board);
    Steady::duration boardTime {}, handTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        board->scanQuroGroupList();
        QuroGroup* largest = nullptr;
        for (QuroGroup* g : board->getGroupList())
            if (!largest || g->getMemberCells().size() > largest->getMemberCells().size())
                largest = g;
        DeleteQuroGroupInfo plan;
        board->addDeleteGroupWithChain(&plan, largest->getMemberCells().front(), 1, true);
        QuroCountMap map;
        plan.forEachPair([&map](QuroGroup* g, QuroCell* c) { g->aggregateToMap(&map, c, false); });
        board->resetProtectFlag();
        benchmark::DoNotOptimize(map.getTotalCount());
        const auto t1 = Steady::now();
        benchmark::DoNotOptimize(plain.largest());
        const auto t2 = Steady::now();
        if (map.getTotalCount() != plain.largest())
            state.SkipWithError("the board and the flood fill disagree");
        boardTime += t1 - t0;
        handTime += t2 - t1;
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(boardTime.count()) / static_cast<double>(handTime.count());
    board->release();
}
BENCHMARK(BM_LargestGroupPlanAndCount);

void BM_ChainSearchOnAnOpenBoard(benchmark::State& state)
{
    QuroMatrix* board = QuroMatrix::create([](int) {});
    board->retain();
    if (!board->buildGrid(5))
        state.SkipWithError("no grid");
    for (QuroCell* c : board->getCellList())
        board->addQuro(c, 1, 1);
    const PlainBoard plain(board);
    QuroCell* middle = board->findMatrix(4, 4);
    const auto all = [](QuroCell*) { return true; };
    Steady::duration chainTime {}, handTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        // Longer than the board: no path ends the search early.
        const auto chain = middle->getChainCellList(all, 200);
        const auto t1 = Steady::now();
        benchmark::DoNotOptimize(plain.largest());
        const auto t2 = Steady::now();
        if (chain.size() < 2)
            state.SkipWithError("no chain");
        chainTime += t1 - t0;
        handTime += t2 - t1;
        state.counters["cells"] = static_cast<double>(chain.size());
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(chainTime.count()) / static_cast<double>(handTime.count());
    state.counters["ms"] = std::chrono::duration<double, std::milli>(chainTime).count()
        / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    board->release();
}
BENCHMARK(BM_ChainSearchOnAnOpenBoard)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReplayedStageFrames(benchmark::State& state)
{
    std::ifstream in(std::string(ZQ2_PUZZLE_TEST_DATA) + "/stage5_clear.txt");
    std::ostringstream text;
    text << in.rdbuf();
    ReplayFile file;
    std::string error;
    if (!parseReplayFile(text.str(), file, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Steady::duration boardTime {}, emptyTime {};
    for (auto _ : state) {
        int frames = 0;
        Steady::duration played {};
        {
            PlayHarness harness;
            if (!harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            const auto t0 = Steady::now();
            (void)harness.start({ file.stageId, file.seed, file.lotted, file.deck, {} }, error);
            for (const auto& [l, r] : file.taps)
                harness.tap(l, r);
            played = Steady::now() - t0;
            frames = harness.getFrames();
        }
        // The same frames with the board gone.
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        const auto t1 = Steady::now();
        for (int i = 0; i < frames; ++i)
            scheduler->update(1.0f / 60.0f);
        emptyTime += Steady::now() - t1;
        boardTime += played;
        state.counters["frames"] = frames;
    }
    if (emptyTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(boardTime.count()) / static_cast<double>(emptyTime.count());
}
BENCHMARK(BM_ReplayedStageFrames)->Unit(benchmark::kMillisecond);

} // namespace
