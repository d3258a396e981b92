// N players of a typical window project (40 parts moving every frame, 4 instance buttons, 6
// colour-blended parts), one frame of each per iteration, against a hand-written loop that computes
// the same vertex data (positions, colours, texture coordinates) from arrays decoded beforehand.
// The "ratio" counter is the players' time over the hand-written loop's; "allocs/frame" counts the
// heap allocations of the players' frames once playing (global operator new is counted here).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "bench/anim/AllocationCount.h"
#include "bench/support/BenchGL.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/math/CCTypes.h"
#include "engine/renderer/CCRenderState.h"
#include "tools/abp/AbpTool.h"

namespace {

// Builds a project description in memory, writes it to a temporary folder and loads it, then times
// n players against the same animation held in arrays. Both sides run once per benchmark
// iteration, players first. The global operator new adds to this shared counter, which is read
// just before and just after the players' half, so setup and the hand-written half stay out of the
// figure. The steps depend on each other: a GL context, the render state, the loaded project, the
// players, and one untimed round of updates before measuring starts.
std::atomic<long long> g_allocations { 0 };

} // namespace

long long benchAllocationCount()
{
    return g_allocations.load();
}

// Replaces the allocator for the whole program, so allocations inside the engine and the standard
// library count too. The default array form forwards here and is counted as well.
void* operator new(std::size_t size)
{
    // Relaxed order is enough because only the total matters; no other data is published through
    // this counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so a zero-byte request
    // asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so both delete forms have to be replaced as well and end in free.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// Includes the root: index 0 is the root and 1 to 39 are p1 to p39.
constexpr int kParts = 40;
// The description spells out 60 frames and a last key at 59 as literals, so a change here has to
// be made there too.
constexpr int kFrames = 60;

std::string windowDescription()
{
    std::string parts = R"({"name": "root"})";
    std::string initial, keys;
    // Starts at 1 because the root is already in the list, which also lets each part begin with a
    // comma.
    for (int i = 1; i < kParts; ++i) {
        const std::string name = "p" + std::to_string(i);
        // The first four parts hang off the root and the rest off those four: p5 gets 1 + 5 % 4 =
        // 2, so p2, and p8 gets p1. A parent's index is always lower than its child's.
        const std::string parent = i < 5 ? "root" : "p" + std::to_string(1 + i % 4);
        const bool button = i >= 5 && i < 9;
        parts += R"(, {"name": ")" + name + R"(", "parent": ")" + parent + "\""
            + (button ? R"(, "type": 3, "instance": "button/idle")" : "") + "}";
        initial += std::string(initial.empty() ? "" : ",") + "\"" + name + R"(": {"cell": "m/c)" + std::to_string(i % 4)
            + R"(", "x": )" + std::to_string(i * 3) + "}";
        // Two keys per track, at frames 0 and 59, leave the frames between them to interpolation.
        // For p10, x runs from 10 to 40.
        keys += std::string(keys.empty() ? "" : ",") + "\"" + name + R"(": {"x": [[0, )" + std::to_string(i)
            + R"(], [59, )" + std::to_string(i + 30)
            + R"(]], "rotZ": [[0, 0], [59, 90]], "opacity": [[0, 255], [59, 128]])"
            + (i % 7 == 0 ? R"(, "colorBlend": [[0, {"type": "mix", "all": [0.5, 16711680]}]])" : "") + "}";
    }
    // Four 16-pixel cells side by side in a 64-pixel image, so each spans a quarter of its width;
    // the hand-written texture coordinates rely on this.
    return R"({"cellMaps": [{"name": "m", "image": "bench.png", "shape": {"width": 64, "height": 64, "color": [200, 200, 200, 255]},
        "cells": [{"name": "c0", "w": 16, "h": 16}, {"name": "c1", "x": 16, "w": 16, "h": 16},
                  {"name": "c2", "x": 32, "w": 16, "h": 16}, {"name": "c3", "x": 48, "w": 16, "h": 16}]}],
      "packs": [{"name": "window", "parts": [)"
        + parts + R"(], "animations": [{"name": "main", "frames": 60, "initial": {)" + initial + R"(}, "keys": {)"
        + keys +
        R"(}}]},
        {"name": "button", "parts": [{"name": "root"}, {"name": "_hit_area"}, {"name": "face"}, {"name": "shine", "parent": "face"}],
         "animations": [{"name": "idle", "frames": 30, "initial": {"face": {"cell": "m/c0"}, "shine": {"cell": "m/c1"}},
           "keys": {"face": {"scaleX": [[0, 1], [29, 1.2]]}}}]}]})";
}

bool loadProject()
{
    // The benchmark function is entered several times, and the static makes the write and load
    // happen once. A failure is remembered too, so later runs skip without trying again.
    static const bool loaded = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zq2_bench_anim";
        std::filesystem::create_directories(folder);
        abptool::WriteOptions options;
        options.baseDir = folder.string();
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!abptool::writeProject(windowDescription(), options, bytes, error))
            return false;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before addData opens the file.
        std::ofstream(folder / "bench_window.abp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return !anim::ResourceManager::getInstance()->addData((folder / "bench_window.abp").string()).empty();
    }();
    return loaded;
}

// The same vertex data by hand: per part and frame, decoded values in arrays.
struct HandWritten {
    struct Part {
        // Index into the whole parts array, not within one player; -1 marks a root.
        int parent;
        // These arrays hold one entry per frame and are indexed directly by the frame number.
        std::vector<float> x, rot;
        std::vector<int> opacity;
        float u0, v0, u1, v1, w, h;
    };
    std::vector<Part> parts;
    std::vector<engine::V3F_C4B_T2F_Quad> quads;
    // In each group of six, 0 and 1 are the x axis, 2 and 3 the y axis, 4 and 5 the translation.
    std::vector<float> mats; // 2 x 3 affine per part
    int frame = 0;

    explicit HandWritten(int players)
    {
        for (int i = 0; i < kParts * players; ++i) {
            Part p;
            const int local = i % kParts;
            // Mirrors the parent rule of the description, shifted to the player's own block. For i
            // = 45, local is 5 and the parent is 45 - 5 + 1 + 1 = 42, which is p2 of the second
            // player.
            p.parent = local == 0 ? -1 : (local < 5 ? i - local : i - local + 1 + local % 4);
            for (int f = 0; f < kFrames; ++f) {
                // Dividing by 59 rather than 60 makes t reach exactly 1 on the last frame, where
                // the description has its end keys.
                const float t = static_cast<float>(f) / (kFrames - 1);
                p.x.push_back(local + 30 * t);
                p.rot.push_back(90 * t);
                // Goes from 255 down to 128 and truncates: at frame 30, 255 - 127 * 30 / 59 is
                // about 190.4 and is stored as 190.
                p.opacity.push_back(static_cast<int>(255 - 127 * t));
            }
            p.u0 = 0.25f * (local % 4);
            p.u1 = p.u0 + 0.25f;
            p.v0 = 0;
            p.v1 = 0.25f;
            p.w = p.h = 16;
            parts.push_back(p);
        }
        quads.resize(parts.size());
        mats.resize(parts.size() * 6);
    }

    void run()
    {
        // Advances before computing, so the first call produces frame 1, and frame 59 wraps to 0.
        frame = (frame + 1) % kFrames;
        // Parents come before their children in the array, so a parent's matrix already belongs to
        // this frame when a child reads it. Reordering the parts would mix in matrices from the
        // frame before.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Part& p = parts[i];
            const float a = p.rot[frame] * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
            float* m = &mats[i * 6];
            float l[6] = { c, s, -s, c, p.x[frame], 0 };
            if (p.parent < 0) {
                std::copy(l, l + 6, m);
            } else {
                const float* q = &mats[static_cast<std::size_t>(p.parent) * 6];
                // Parent times local: the child's axes are turned by the parent's, and its offset
                // is turned the same way before the parent's translation is added.
                m[0] = q[0] * l[0] + q[2] * l[1];
                m[1] = q[1] * l[0] + q[3] * l[1];
                m[2] = q[0] * l[2] + q[2] * l[3];
                m[3] = q[1] * l[2] + q[3] * l[3];
                m[4] = q[0] * l[4] + q[2] * l[5] + q[4];
                m[5] = q[1] * l[4] + q[3] * l[5] + q[5];
            }
            engine::V3F_C4B_T2F_Quad& quad = quads[i];
            // Corners are given relative to the centre, so a 16 by 16 part spans -8 to 8 and
            // rotates about its middle.
            const auto at = [m](float x, float y) {
                return engine::Vec3(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5], 0);
            };
            quad.bl.vertices = at(-p.w / 2, -p.h / 2);
            quad.br.vertices = at(p.w / 2, -p.h / 2);
            quad.tl.vertices = at(-p.w / 2, p.h / 2);
            quad.tr.vertices = at(p.w / 2, p.h / 2);
            // Opacity goes into all four channels, which is white with its colour already
            // multiplied by alpha.
            const auto o = static_cast<std::uint8_t>(p.opacity[frame]);
            quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = engine::Color4B(o, o, o, o);
            // The bottom corners take v1 and the top ones v0, because v grows downwards in the
            // image while y grows upwards.
            quad.bl.texCoords = engine::Tex2F(p.u0, p.v1);
            quad.br.texCoords = engine::Tex2F(p.u1, p.v1);
            quad.tl.texCoords = engine::Tex2F(p.u0, p.v0);
            quad.tr.texCoords = engine::Tex2F(p.u1, p.v0);
        }
        // Nothing reads the quads, so this keeps the compiler from dropping the work that fills
        // them.
        benchmark::DoNotOptimize(quads.data());
    }
};

void BM_WindowPlayersOverHandWritten(benchmark::State& state)
{
    if (benchsupport::headlessContext(64, 64) == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::RenderState::initialize();
    if (!loadProject()) {
        state.SkipWithError("bench project not written");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    std::vector<anim::Player*> players;
    for (int i = 0; i < n; ++i) {
        anim::Player* p = anim::Player::create();
        // The vector holds plain pointers, so a reference is taken for each player and given back
        // after the loop.
        p->retain();
        p->setData("bench_window");
        p->play("window/main", 0, i % kFrames);
        players.push_back(p);
    }
    const float dt = 1.0f / 60;
    // Sixty untimed updates let first-use allocations happen before counting begins.
    for (int warm = 0; warm < kFrames; ++warm)
        for (anim::Player* p : players)
            p->update(dt);
    HandWritten hand(n);
    using Steady = std::chrono::steady_clock;
    Steady::duration playerTime {}, handTime {};
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        const auto t0 = Steady::now();
        for (anim::Player* p : players)
            p->update(dt);
        const auto t1 = Steady::now();
        // Taken before hand.run(), so that only the players' allocations are added.
        allocations += g_allocations.load() - before;
        hand.run();
        const auto t2 = Steady::now();
        playerTime += t1 - t0;
        handTime += t2 - t1;
        ++frames;
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(playerTime.count()) / static_cast<double>(handTime.count());
    // One frame here is one update of all n players, so the figure covers the whole group and not
    // a single player.
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.SetItemsProcessed(state.iterations() * n);
    for (anim::Player* p : players)
        p->release();
    // Empties the pool so that objects left in it do not pile up from one run to the next.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

BENCHMARK(BM_WindowPlayersOverHandWritten)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
