// Scrolling a 1,000-row list whose rows the list data source builds (a player per row, one
// button, filled by the source), against a hand-written loop that creates and fills the same
// cells and row players for the same rows. The "ratio" counter is the list's time over the loop's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/renderer/CCRenderState.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "tools/abp/AbpTool.h"

namespace {

// Each iteration runs the same scroll twice. First a ListLayer fed by Rows has its offset stepped,
// then buildRowsByHand makes and drops cells on a bare container for the same positions. Both
// sides fill rows through fillRow and find their data by the key "bench_rows", so loadProject must
// succeed before either starts. The two times are summed over all iterations, and the ratio is
// taken from the sums.
constexpr std::int64_t kRows = 1000;
constexpr float kRowHeight = 100;
constexpr float kViewHeight = 500;
constexpr float kStep = 40;

// The names are a contract with the code below. "set_row/set_row" is the pack name and then the
// animation name, and the part names must match those used in fillRow, getButtonNames and
// makeButton.
const char* kRowProject = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "set_row", "parts": [{"name": "root"}, {"name": "label"}, {"name": "icon"},
     {"name": "button_all_get_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "set_row", "frames": 2}]}]})";

bool loadProject()
{
    // A static initialised by a lambda runs once per process, so the file is written and loaded a
    // single time. A failure is remembered too and not tried again.
    static const bool loaded = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zq2_bench_ui";
        std::filesystem::create_directories(folder);
        abptool::WriteOptions options;
        options.baseDir = folder.string();
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!abptool::writeProject(kRowProject, options, bytes, error))
            return false;
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before addData opens it by path.
        std::ofstream(folder / "bench_rows.abp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return !anim::ResourceManager::getInstance()->addData((folder / "bench_rows.abp").string()).empty();
    }();
    return loaded;
}

// What both sides do to fill a row.
void fillRow(anim::Player* player, std::int64_t index)
{
    // Odd rows show the icon and even rows hide it: row 3 gives 1 and shows, row 4 gives 0 and
    // hides. Writing the value both ways means a player that held another row before keeps nothing
    // from it.
    player->setPartVisible("icon", (index & 1) != 0);
    player->setPartVisible("label", true);
}

class Rows : public _ListDataSource {
public:
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(300, kRowHeight); }
    std::int64_t numberOfCellsInTableView(TableView*) override { return kRows; }
    std::string getDataKey() const override { return "bench_rows"; }
    std::string getAnimeKey() const override { return "set_row/set_row"; }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_all_get_1"); }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        fillRow(player, index);
        // Never reset, so it covers all passes, along with any row the list builds before the
        // timed loop.
        ++built;
    }
    long long built = 0;
};

// The same rows by hand: a cell and a row player for every row that comes into view; rows that
// leave the view are dropped.
void buildRowsByHand(
    engine::Node* container, std::map<std::int64_t, engine::Node*>& shown, std::int64_t first, std::int64_t last)
{
    // Rows outside first..last go before new ones are made. The iterator continues from what erase
    // returns, since the erased one is no longer valid.
    for (auto it = shown.begin(); it != shown.end();) {
        if (it->first < first || it->first > last) {
            container->removeChild(it->second, true);
            it = shown.erase(it);
        } else {
            ++it;
        }
    }
    // Both ends are inclusive, and rows already shown are kept, so most of the work falls on steps
    // that bring in a new row. Rows 0 to 4 are made at distance 0, row 5 is added at 40, and row 0
    // is dropped at 120.
    for (std::int64_t i = first; i <= last; ++i) {
        if (shown.count(i) != 0)
            continue;
        auto* cell = engine::extension::TableViewCell::create();
        anim::Player* player = anim::Player::create();
        player->setData("bench_rows");
        player->play("set_row/set_row", 1, 0);
        std::string touched;
        player->makeButton(
            "button_all_get_1", [&touched](anim::CustomSprite*) { touched = "button_all_get_1"; }, false, false);
        fillRow(player, i);
        player->resumeFromFrame(0);
        cell->addChild(player, 0, "player");
        cell->setPosition(0, static_cast<float>(i) * kRowHeight);
        container->addChild(cell);
        shown[i] = cell;
    }
}

void BM_ListScrollOverHandWritten(benchmark::State& state)
{
    // SkipWithError only marks the run as failed and does not leave the function, hence the return
    // after it.
    if (benchsupport::headlessContext(64, 64) == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::RenderState::initialize();
    if (!loadProject()) {
        state.SkipWithError("bench project not written");
        return;
    }
    // The list is given the address of this object, so it has to outlive the list; the list is
    // released below while rows is still in scope.
    Rows rows;
    ListLayer* list = ListLayer::create(&rows, engine::Size(300, kViewHeight), ListLayer::Direction::VERTICAL);
    // The pool is cleared at the end of every iteration, so the list and the container each need a
    // reference of their own to last through the loop.
    list->retain();
    engine::Node* container = engine::Node::create();
    container->retain();
    // Read before any scrolling, as the starting offset for both sides. Stepping from here up to 0
    // moves towards the last row.
    const float top = list->getContentOffset().y;
    using Steady = std::chrono::steady_clock;
    Steady::duration listTime {}, handTime {};
    for (auto _ : state) {
        // One pass from the first rows to the last.
        const auto t0 = Steady::now();
        for (float y = top; y <= 0; y += kStep)
            list->setContentOffset(engine::Vec2(0, y));
        const auto t1 = Steady::now();
        std::map<std::int64_t, engine::Node*> shown;
        for (float y = top; y <= 0; y += kStep) {
            // Row 0 at the top: the rows under the view's top and bottom edges.
            const float fromTop = y - top;
            // With top at -99500, an offset of -99380 is 120 from the top. The first row is then
            // 120 / 100 = 1 and the last is (120 + 499) / 100 = 6, both cut to whole numbers.
            const auto first = static_cast<std::int64_t>(fromTop / kRowHeight);
            // The 1 taken off keeps out a row that only touches the bottom edge: at distance 0
            // this gives 499 / 100 = 4, where 500 / 100 would add row 5.
            const auto last = static_cast<std::int64_t>((fromTop + kViewHeight - 1) / kRowHeight);
            buildRowsByHand(container, shown, first, std::min<std::int64_t>(last, kRows - 1));
        }
        // Dropping the remaining cells counts towards the hand-written time. The map's pointers
        // are not used after this, as the next iteration starts with a new map.
        container->removeAllChildren();
        const auto t2 = Steady::now();
        listTime += t1 - t0;
        handTime += t2 - t1;
        // Both sides leave autoreleased objects behind. Clearing the pool here stops them piling
        // up over the iterations and keeps that cost out of both sums.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(listTime.count()) / static_cast<double>(handTime.count());
    state.counters["rows/pass"] = state.iterations() > 0 ? static_cast<double>(rows.built) / state.iterations() : 0;
    list->release();
    container->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

// The time the library reports per iteration spans both sides and the pool clearing, so the
// comparison is in the "ratio" counter alone.
BENCHMARK(BM_ListScrollOverHandWritten)->Unit(benchmark::kMillisecond);

} // namespace
