// The gather skill's target search and swaps on a full 61-cell board, against a hand-written
// ring search over a plain array gathering the same number of pieces. Reports the skill's time
// over the anchor's as "ratio".
#include <benchmark/benchmark.h>

#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

// Three characters with no two neighbours alike: every piece of one character is apart.
int skillCharacterAt(int l, int r)
{
    // Neighbouring cells differ by one in one index, or by one in both in the same direction, so
    // their sums differ by 1 or 2, never by a multiple of 3. Cell (2, 2) gets 1 + 4 % 3 = 2, and
    // its neighbour (3, 3) gets 1 + 6 % 3 = 1.
    return 1 + (l + r) % 3;
}

struct PlainCell {
    int left;
    int right;
    int kind;
    // Indices into the same vector of cells; -1 stands for no neighbour on that side.
    std::array<int, 6> links;
};

int hexDistance(const PlainCell& a, const PlainCell& b)
{
    const int dl = a.left - b.left;
    const int dr = a.right - b.right;
    // A step that moves both indices the same way counts once, so such differences overlap, while
    // opposite ones add up. From (2, 2) to (4, 5) is max(2, 3) = 3 steps; to (4, 1) it is 2 + 1 =
    // 3.
    return dl * dr <= 0 ? std::abs(dl) + std::abs(dr) : std::max(std::abs(dl), std::abs(dr));
}

// Gathers count pieces of the centre's character into the ring around it, nearest first.
int gatherPlain(std::vector<PlainCell>& cells, int centre, int count)
{
    // Copied before the swaps below, which change kinds only: positions and links stay put, so the
    // indices collected here remain valid throughout.
    const int q = cells[static_cast<std::size_t>(centre)].kind;
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (i != centre && cells[static_cast<std::size_t>(i)].kind == q)
            candidates.push_back(i);
    // Candidates at equal distance come in no fixed order, which can change which piece moves but
    // not how many.
    std::sort(candidates.begin(), candidates.end(), [&](int a, int b) {
        return hexDistance(cells[static_cast<std::size_t>(centre)], cells[static_cast<std::size_t>(a)])
            < hexDistance(cells[static_cast<std::size_t>(centre)], cells[static_cast<std::size_t>(b)]);
    });
    std::vector<int> ring;
    for (int n : cells[static_cast<std::size_t>(centre)].links)
        if (n >= 0 && cells[static_cast<std::size_t>(n)].kind != q)
            ring.push_back(n);
    int moved = 0;
    for (int c : candidates) {
        if (ring.empty() || moved >= count)
            break;
        // Relies on the starting pattern, where no candidate already touches the centre; one that
        // did would be swapped out of its place.
        auto m = std::min_element(ring.begin(), ring.end(), [&](int a, int b) {
            return hexDistance(cells[static_cast<std::size_t>(c)], cells[static_cast<std::size_t>(a)])
                < hexDistance(cells[static_cast<std::size_t>(c)], cells[static_cast<std::size_t>(b)]);
        });
        std::swap(cells[static_cast<std::size_t>(c)].kind, cells[static_cast<std::size_t>(*m)].kind);
        // A filled place leaves the ring, or a later candidate could swap the gathered piece out
        // again.
        ring.erase(m);
        ++moved;
    }
    return moved;
}

// Restores the starting pattern, since each skill run leaves the pieces rearranged. Cells may be
// empty, as they are before the first pass.
void paint(QuroMatrix* board)
{
    for (QuroCell* c : board->getCellList()) {
        if (QuroBase* p = c->getQuro())
            p->removeFromBoard();
        board->addQuro(c, 1, skillCharacterAt(c->getLeftIndex(), c->getRightIndex()));
    }
}

void BM_GatherSkillAgainstRingSearch(benchmark::State& state)
{
    QuroMatrix* board = QuroMatrix::create([](int) {});
    board->retain();
    if (!board->buildGrid(5)) {
        state.SkipWithError("no grid");
        board->release();
        return;
    }
    const auto& cells = board->getCellList();
    auto indexOf = [&cells](const QuroCell* c) {
        const auto it = std::find(cells.begin(), cells.end(), c);
        return it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
    };
    std::vector<PlainCell> plain;
    // Kinds come from the pattern function because the board has no pieces yet. Keeping the cell
    // list's order lets indexOf serve both links and centre.
    for (QuroCell* c : cells)
        plain.push_back({ c->getLeftIndex(), c->getRightIndex(), skillCharacterAt(c->getLeftIndex(), c->getRightIndex()),
            { indexOf(c->getUpCell()), indexOf(c->getDownCell()), indexOf(c->getUpperLeftCell()),
                indexOf(c->getUpperRightCell()), indexOf(c->getLowerLeftCell()), indexOf(c->getLowerRightCell()) } });
    QuroCell* centre = board->findMatrix(2, 2);
    const int centreIndex = indexOf(centre);
    Steady::duration skillTime {}, handTime {};
    for (auto _ : state) {
        paint(board);
        // The search swaps kinds in place, so it gets a fresh copy, made before the clock starts.
        std::vector<PlainCell> copy = plain;
        const auto t0 = Steady::now();
        board->applySkillGatherSameQuro(centre, nullptr, 6);
        const auto t1 = Steady::now();
        benchmark::DoNotOptimize(gatherPlain(copy, centreIndex, 6));
        const auto t2 = Steady::now();
        // Ends the skill run without its refill.
        board->setSkillEndCallback(nullptr);
        board->finishSkillAnime();
        skillTime += t1 - t0;
        handTime += t2 - t1;
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(skillTime.count()) / static_cast<double>(handTime.count());
    board->release();
}
BENCHMARK(BM_GatherSkillAgainstRingSearch);

} // namespace
