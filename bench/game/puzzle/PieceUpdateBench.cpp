// One frame of the per-frame updates of the 61 pieces of a board of size kind 5 (the idle wait's
// draw, the body's depth following its height), against a hand-written loop over arrays doing
// the same draws and arithmetic (the anchor), measured in the same run. "ratio" is the pieces'
// time over the anchor's.
#include "engine/core/CCRandom.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The anchor's piece: the same state the update reads and writes.
struct PlainPiece {
    int type = 0;
    bool acting = false;
    float y = 0;
    float lastY = -1000;
    int z = 0;
};

void BM_PieceUpdatesOverPlainLoopRatio(benchmark::State& state)
{
    QuroMatrix* matrix = QuroMatrix::create([](int) {});
    matrix->retain();
    if (!matrix->buildGrid(5)) {
        state.SkipWithError("no board");
        return;
    }
    std::vector<Quro*> pieces;
    for (QuroCell* cell : matrix->getCellList()) {
        auto* piece = static_cast<Quro*>(matrix->addQuro(cell, 1, 1 + static_cast<int>(pieces.size() % 6)));
        piece->resetPosition();
        pieces.push_back(piece);
    }
    std::vector<PlainPiece> plain(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        plain[i].y = pieces[i]->getBodyPosition().y;
    engine::getRandomEngine().seed(1);
    std::mt19937 anchorRandom(1);

    using PieceClock = std::chrono::steady_clock;
    PieceClock::duration pieceTime {}, plainTime {};
    float lift = 0;
    for (auto _ : state) {
        lift = lift == 0 ? 1.0f : 0.0f;
        for (Quro* piece : pieces)
            piece->placeBody(engine::Vec2(piece->getBodyPosition().x, piece->getCellPosition().y + lift));
        const auto t0 = PieceClock::now();
        for (Quro* piece : pieces)
            piece->update(1.0f / 60.0f);
        const auto t1 = PieceClock::now();
        for (PlainPiece& p : plain) {
            if (p.type == 0 && !p.acting) {
                const auto w = static_cast<int>((anchorRandom() >> 1) % 30);
                if (w == 1 || w == 2)
                    p.type = 1;
            }
            const float y = std::floor(p.y) + lift;
            if (y != p.lastY) {
                p.lastY = y;
                p.z = static_cast<int>(std::trunc(10000.0f - y));
            }
        }
        benchmark::DoNotOptimize(plain.data());
        const auto t2 = PieceClock::now();
        pieceTime += t1 - t0;
        plainTime += t2 - t1;
    }
    if (plainTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(pieceTime.count()) / static_cast<double>(plainTime.count());
    state.counters["pieces"] = static_cast<double>(pieces.size());
    matrix->release();
}

BENCHMARK(BM_PieceUpdatesOverPlainLoopRatio)->Unit(benchmark::kMicrosecond);

} // namespace
