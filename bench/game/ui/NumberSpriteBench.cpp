// showNumber against a hand-written loop that sets the same cells and visibilities on the same
// player with names made up front (the anchor), in the same run; "ratio" is showNumber's time over
// the loop's.
#include "game/ui/NumberSpriteCell.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "bench/support/BenchGL.h"
#include "tools/abp/AbpTool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each iteration shows the same value twice on one player, first with direct part calls and then
// with showNumber, and sums the two times. digitsProject generates a small project with a front
// and a back part for each digit position, and makePlayer writes it, loads it once and returns a
// player on it. The part and cell names built there have to agree with the patterns given to
// NumberSpriteCell and with the name tables of the hand-written loop.
constexpr int kPositions = 6;

std::string digitsProject()
{
    // Items are joined with a comma in front of all but the first, as JSON allows no trailing
    // comma. Digit 7 becomes "ui_num_28_w_7" at x 28, and its "b" twin uses the same rectangle.
    std::string cells;
    for (const char* kind : { "w", "b" })
        for (int d = 0; d < 10; ++d)
            cells += std::string(cells.empty() ? "" : ",") + R"({"name": "ui_num_28_)" + kind + "_" + std::to_string(d)
                + R"(", "x": )" + std::to_string(d * 4) + R"(, "w": 4, "h": 4})";
    // This list already holds the root, so every later part can start with a comma; the initial
    // values start empty and need the check.
    std::string parts = R"({"name": "root"})";
    std::string initial;
    for (int p = 1; p <= kPositions; ++p)
        for (const char* kind : { "w", "b" }) {
            // Positions count from 1, giving "ui_num_w_1" to "ui_num_w_6", which is what the
            // "ui_num_w_%d" pattern yields for 1 to 6.
            const std::string name = std::string("ui_num_") + kind + "_" + std::to_string(p);
            parts += R"(, {"name": ")" + name + R"("})";
            initial += std::string(initial.empty() ? "" : ",") + "\"" + name + R"(": {"cell": "ui_num/ui_num_28_w_0"})";
        }
    return R"({"cellMaps": [{"name": "ui_num", "image": "n.png", "shape": {"width": 64, "height": 8, "color": [255, 255, 255, 255]},
        "cells": [)"
        + cells + R"(]}], "packs": [{"name": "num", "parts": [)" + parts
        + R"(], "animations": [{"name": "six", "frames": 2, "initial": {)" + initial + "}}]}]}";
}

// The project is loaded once per process, but each call makes a new player. It comes back
// retained, so the caller owes one release; null means the project could not be written or loaded.
anim::Player* makePlayer()
{
    static const bool loaded = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zq2_bench_ui";
        std::filesystem::create_directories(folder);
        abptool::WriteOptions options;
        options.baseDir = folder.string();
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!abptool::writeProject(digitsProject(), options, bytes, error))
            return false;
        // The temporary stream closes the file at the end of this statement, before addData reads
        // it.
        std::ofstream(folder / "bench_digits.abp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return !anim::ResourceManager::getInstance()->addData((folder / "bench_digits.abp").string()).empty();
    }();
    if (!loaded)
        return nullptr;
    anim::Player* player = anim::Player::create();
    player->retain();
    player->setData("bench_digits");
    player->play("num/six", 0, 0);
    return player;
}

void BM_ShowNumberOverHandWrittenRatio(benchmark::State& state)
{
    if (!benchsupport::headlessContext(750, 1334)) {
        state.SkipWithError("no headless GL");
        return;
    }
    anim::Player* player = makePlayer();
    if (!player) {
        state.SkipWithError("project not loaded");
        return;
    }
    NumberSpriteCell* cell = NumberSpriteCell::create(player, "ui_num_w_%d", "ui_num_b_%d");
    cell->style = 4;
    cell->formatKind = 1;
    player->addChild(cell);

    // Built before the loop so that making strings adds nothing to the anchor's time. Index p
    // stands for position p + 1, while index d is the digit itself.
    std::vector<std::string> fronts, backs, frontCells, backCells;
    for (int p = 1; p <= kPositions; ++p) {
        fronts.push_back("ui_num_w_" + std::to_string(p));
        backs.push_back("ui_num_b_" + std::to_string(p));
    }
    for (int d = 0; d < 10; ++d) {
        frontCells.push_back("ui_num_28_w_" + std::to_string(d));
        backCells.push_back("ui_num_28_b_" + std::to_string(d));
    }

    using Steady = std::chrono::steady_clock;
    Steady::duration mine {}, anchor {};
    int value = 0;
    for (auto _ : state) {
        // The modulus keeps the value within six digits, one per position. As 7919 shares no
        // factor with 1000000, every value comes up once before any repeats; after 997794 the next
        // is 1005713 - 1000000 = 5713.
        value = (value + 7919) % 1000000;
        const auto t0 = Steady::now();
        // The player still carries the cells and visibilities that showNumber set in the previous
        // iteration, so they are reset first.
        player->resetPartCell();
        player->resetPartVisible();
        // Hiding every position keeps old digits from showing beside a shorter number, as when
        // 5713 follows 997794 and needs only four of the six.
        for (int p = 0; p < kPositions; ++p) {
            player->setPartVisible(fronts[p], false);
            player->setPartVisible(backs[p], false);
        }
        int rest = value;
        // Digits come off the low end, so position 1 holds the units: 5713 fills positions 1 to 4
        // with 3, 1, 7 and 5, then stops as rest reaches 0. The p == 0 test lets the value 0 still
        // show one digit.
        for (int p = 0; p < kPositions && (p == 0 || rest > 0); ++p, rest /= 10) {
            player->setPartVisible(backs[p], true);
            player->setPartCell(backs[p], "ui_num", backCells[rest % 10]);
            player->setPartVisible(fronts[p], true);
            player->setPartCell(fronts[p], "ui_num", frontCells[rest % 10]);
        }
        player->pauseAtFrame(0);
        const auto t1 = Steady::now();
        cell->showNumber(value);
        const auto t2 = Steady::now();
        anchor += t1 - t0;
        mine += t2 - t1;
    }
    if (anchor.count() > 0)
        state.counters["ratio"] = static_cast<double>(mine.count()) / static_cast<double>(anchor.count());
    // Gives back the reference taken in makePlayer.
    player->release();
}

BENCHMARK(BM_ShowNumberOverHandWrittenRatio);

} // namespace
