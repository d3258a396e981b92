// The character list's garden test (is some bed open and affordable?) for 100 owned characters
// with 50-bed trees, against a hand-written loop over the same rows and records (the anchor), in
// the same run; the ratio is the counter.
#include "game/api/ClientState.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"

#include <rapidjson/document.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

// Measures GardeningInfo's test for an open, affordable bed against a plain loop that decides the
// same thing from the same maps. The setup fills the master rows directly, but sends the gardened
// beds and the material stock through the JSON readers. Each pass asks both versions about the
// owned characters, one version after the other, and adds the time of each to its own total.
// Nothing changes the state between passes, so each pass repeats the same work.
constexpr int kQuros = 100;

// Every character has its own tree; half its beds are gardened; materials run short, so most
// scans walk far.
void fill(ClientState& state)
{
    GardeningInfo& garden = *state.getGardeningInfo();
    auto* group = new GardeningMaterialGroupMast();
    group->setData(1, 1, 5, 2, 5, 0, 0, 0, 0);
    garden.gardeningMaterialGroupMastMap.add(group);
    std::string beds = R"({"quroGardeningList":[)";
    bool first = true;
    for (int q = 1; q <= kQuros; ++q) {
        auto* quro = new QuroMast();
        quro->quroId = q;
        quro->gardeningTreeId = q;
        state.getQuroInfo()->quroMastMap.add(quro);
        state.getPlayerData()->setPlayerQuro(q, 1, 1, -1, false, 0, 0);
        for (int line = 1; line <= GardeningInfo::GARDEN_LINE_COUNT; ++line)
            for (int step = 1; step <= GardeningInfo::GARDEN_STEP_COUNT; ++step) {
                auto* row = new GardeningTreeMast();
                row->setData(q, line, step, 1, 1201, 0, 10, 0);
                garden.gardeningTreeMastMap.add(row);
                if (line <= 5) {
                    beds += (first ? "" : ",") + std::string(R"({"quroId":)") + std::to_string(q) + R"(,"lineNo":)"
                        + std::to_string(line) + R"(,"stepNo":)" + std::to_string(step) + "}";
                    // The flag spans characters as well as beds, because the whole nest of loops
                    // writes one JSON array.
                    first = false;
                }
            }
    }
    // Nine of material 1 and one of material 2 are in stock. A bed needs both of its amounts
    // covered, so a shortage of either sends the scan on.
    beds += R"(],"gardeningMaterialList":[{"materialId":1,"materialCount":9},{"materialId":2,"materialCount":1}]})";
    rapidjson::Document answer;
    answer.Parse(beds.c_str());
    (void)garden.addQuroGardeningData(answer);
    (void)garden.addGardeningMaterialData(answer);
}

// The same question asked of the same maps directly.
bool byHand(const GardeningInfo& garden, const QuroInfo& quros, int quroId)
{
    const QuroMast* quro = quros.getQuroMast(quroId);
    // An unknown character and a tree without rows both end up as null here and answer false.
    const auto* rows = quro != nullptr ? garden.getTreeRows(quro->gardeningTreeId) : nullptr;
    if (rows == nullptr)
        return false;
    for (const auto& row : *rows) {
        if (garden.findQuroGardeningData(quroId, row->lineNo, row->stepNo) != nullptr)
            continue;
        const bool trunk = row->stepNo == 1;
        const bool first = trunk && row->lineNo == 1;
        // A bed opens after its predecessor: step 1 follows step 1 of the line before, and a later
        // step follows the step before it in its own line. Bed (6,1) looks for (5,1) and bed (6,3)
        // for (6,2); bed (1,1) has no predecessor and skips the test.
        if (!first
            && garden.findQuroGardeningData(quroId, trunk ? row->lineNo - 1 : row->lineNo, trunk ? 1 : row->stepNo - 1)
                == nullptr)
            continue;
        const GardeningMaterialGroupMast* group = garden.getMaterialGroupMast(row->materialGroupId);
        if (group != nullptr && garden.getMaterialCount(group->useMaterialId1) >= group->useAmount1
            && garden.getMaterialCount(group->useMaterialId2) >= group->useAmount2)
            return true;
    }
    return false;
}

void BM_GardenableBedOverHandLoopRatio(benchmark::State& state)
{
    ClientState client;
    // Declared after the client, so it is destroyed first and the registration ends while the
    // client still exists.
    ScopedClientState registration(&client);
    fill(client);
    const GardeningInfo& garden = *client.getGardeningInfo();
    const QuroInfo& quros = *client.getQuroInfo();
    // The list asks of the characters the player owns.
    const auto& owned = client.getPlayerData()->getPlayerQuroMap();
    using Steady = std::chrono::steady_clock;
    Steady::duration asked {}, hand {};
    int found = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        for (const auto& [quroId, quro] : owned)
            found += garden.hasGardenableBed(quroId);
        const auto t1 = Steady::now();
        for (const auto& [quroId, quro] : owned)
            found += byHand(garden, quros, quroId);
        const auto t2 = Steady::now();
        asked += t1 - t0;
        hand += t2 - t1;
    }
    benchmark::DoNotOptimize(found);
    if (hand.count() > 0)
        state.counters["ratio"] = static_cast<double>(asked.count()) / static_cast<double>(hand.count());
}

BENCHMARK(BM_GardenableBedOverHandLoopRatio);

} // namespace
