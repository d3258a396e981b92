// A 10,000-row table scrolled end to end in fixed steps, against a hand-written loop that does
// the same row searches and moves the same number of plain nodes. The "ratio" counter is the
// table's time over the loop's.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/extension/CCTableView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

using namespace engine;
using engine::extension::TableView;
using engine::extension::TableViewCell;

namespace {

constexpr std::int64_t kRows = 10000;
constexpr float kRowHeight = 40.0f;
constexpr float kViewHeight = 480.0f;
constexpr float kStep = 24.0f;

class Rows : public engine::extension::TableViewDataSource {
public:
    Size tableCellSizeForIndex(TableView*, std::int64_t) override { return Size(320, kRowHeight); }
    TableViewCell* tableCellAtIndex(TableView* table, std::int64_t) override
    {
        TableViewCell* cell = table->dequeueCell();
        return cell != nullptr ? cell : TableViewCell::create();
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return kRows; }
};

// Scrolls the table from its top end to its bottom end; returns the number of steps.
int scrollTable(TableView* table)
{
    const float top = table->minContainerOffset().y;
    int steps = 0;
    for (float y = top; y <= 0.0f; y += kStep, ++steps)
        table->setContentOffset(Vec2(0, y));
    return steps;
}

// The same work by hand: per step, two binary searches over the row starts and a position for
// every visible row's node.
struct HandLoop {
    std::vector<float> starts;
    std::vector<Node*> nodes;
    Node* container = nullptr;

    HandLoop()
    {
        for (std::int64_t i = 0; i <= kRows; ++i)
            starts.push_back(static_cast<float>(i) * kRowHeight);
        container = Node::create();
        container->retain();
        const int visible = static_cast<int>(kViewHeight / kRowHeight) + 2;
        for (int i = 0; i < visible; ++i) {
            Node* n = Node::create();
            container->addChild(n);
            nodes.push_back(n);
        }
    }
    ~HandLoop() { container->release(); }

    std::int64_t search(float v) const
    {
        std::int64_t low = 0, high = kRows - 1;
        while (high >= low) {
            const std::int64_t mid = low + (high - low) / 2;
            if (starts[mid] <= v && v <= starts[mid + 1])
                return mid;
            if (v < starts[mid])
                high = mid - 1;
            else
                low = mid + 1;
        }
        return low > 0 ? kRows - 1 : 0;
    }

    void scroll()
    {
        const float total = static_cast<float>(kRows) * kRowHeight;
        for (float y = kViewHeight - total; y <= 0.0f; y += kStep) {
            container->setPosition(0, y);
            const std::int64_t first = search(total - (kViewHeight - y));
            const std::int64_t last = search(total - (kViewHeight - y) + kViewHeight);
            std::size_t k = 0;
            for (std::int64_t i = first; i <= last && k < nodes.size(); ++i, ++k)
                nodes[k]->setPosition(0, total - static_cast<float>(i + 1) * kRowHeight);
        }
    }
};

void BM_TableScrollOverHandLoopRatio(benchmark::State& state)
{
    AutoreleasePool pool;
    Rows rows;
    TableView* table = TableView::create(&rows, Size(320, kViewHeight));
    table->retain();
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->reloadData();
    HandLoop hand;
    using Steady = std::chrono::steady_clock;
    Steady::duration tableTime {}, handTime {};
    int steps = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        steps = scrollTable(table);
        const auto t1 = Steady::now();
        hand.scroll();
        const auto t2 = Steady::now();
        tableTime += t1 - t0;
        handTime += t2 - t1;
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(tableTime.count()) / static_cast<double>(handTime.count());
    state.SetItemsProcessed(state.iterations() * steps);
    table->release();
}
BENCHMARK(BM_TableScrollOverHandLoopRatio)->Unit(benchmark::kMillisecond);

} // namespace
