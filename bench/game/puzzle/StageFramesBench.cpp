// A replayed boss stage with skills and items between its taps, without GL: the board's logic
// time per frame against the same number of frames of an empty scheduler in the same run.
// Reports the board's time over the anchor's as "ratio".
#include <benchmark/benchmark.h>

#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "tools/boardreplay/PlayHarness.h"
#include "tools/boardreplay/ReplayFile.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using Steady = std::chrono::steady_clock;

void BM_BossSkillsStageFrames(benchmark::State& state)
{
    // A file that cannot be opened leaves the text empty, and the parser is then handed an empty
    // string.
    std::ifstream in(std::string(ZQ2_PUZZLE_TEST_DATA) + "/stage9_boss_skills.txt");
    std::ostringstream text;
    text << in.rdbuf();
    ReplayFile file;
    std::string error;
    if (!parseReplayFile(text.str(), file, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Steady::duration boardTime {}, emptyTime {};
    long long totalFrames = 0;
    for (auto _ : state) {
        // Declared outside the inner block because the harness is gone by the time the anchor loop
        // needs the frame count.
        int frames = 0;
        Steady::duration played {};
        {
            // A new harness for each iteration, so no play carries over into the next. Its
            // construction and the master load come before t0, and its destruction after the
            // played time is taken, so only start, uses and taps are counted.
            PlayHarness harness;
            if (!harness.loadMasterFile(std::string(ZQ2_PUZZLE_TEST_DATA) + "/replay_master.json", error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            const auto t0 = Steady::now();
            (void)harness.start({ file.stageId, file.seed, file.lotted, file.deck, {} }, error);
            // Runs the uses recorded for one tap position, in file order. With three taps the
            // positions are 0, 1 and 2 before each tap and 3 after the last one.
            auto uses = [&](std::size_t beforeTap) {
                for (const ReplayFile::Use& u : file.uses) {
                    if (u.beforeTap != beforeTap)
                        continue;
                    if (u.skill)
                        harness.useSkill(u.id, u.quroId, u.left, u.right, u.count, u.success, u.steps);
                    else
                        harness.useItem(u.id, u.left, u.right);
                }
            };
            std::size_t index = 0;
            for (const auto& [l, r] : file.taps) {
                uses(index++);
                harness.tap(l, r);
            }
            // Uses recorded after the last tap have beforeTap equal to the tap count, which the
            // loop above never reaches.
            uses(file.taps.size());
            played = Steady::now() - t0;
            frames = harness.getFrames();
            // The check applies only when the file records a score. A different score means a
            // different play, whose time could not be compared with earlier runs.
            if (file.expectScore && harness.getScore() != *file.expectScore) {
                state.SkipWithError("the replay no longer gives its recorded score");
                return;
            }
        }
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        const auto t1 = Steady::now();
        // Steps the scheduler once per frame the replay took, at a fixed sixtieth of a second, so
        // both times cover the same number of frames.
        for (int i = 0; i < frames; ++i)
            scheduler->update(1.0f / 60.0f);
        emptyTime += Steady::now() - t1;
        boardTime += played;
        totalFrames += frames;
    }
    // Average frames of one replay, while us_per_frame below divides the total board time by the
    // total frames.
    state.counters["frames"] = static_cast<double>(totalFrames) / static_cast<double>(state.iterations());
    if (totalFrames > 0)
        state.counters["us_per_frame"]
            = std::chrono::duration<double, std::micro>(boardTime).count() / static_cast<double>(totalFrames);
    if (emptyTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(boardTime.count()) / static_cast<double>(emptyTime.count());
}
BENCHMARK(BM_BossSkillsStageFrames)->Unit(benchmark::kMillisecond);

} // namespace
