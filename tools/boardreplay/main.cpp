// boardreplay: plays a stage of the sample master data without a screen and prints each turn.
//
//   boardreplay --stage N --seed S --taps FILE [--master JSON] [--dump] [--png DIR [--resources DIR]]
//   boardreplay --stage N --seed S --record FILE [--master JSON]
//
// A replay prints "turn K tap L R moves-left M score S" per turn, then "end CODE"; the file's
// expectations that do not hold are listed and make the exit code 1.
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "tools/boardreplay/PlayHarness.h"
#include "tools/boardreplay/ReplayFile.h"

#include "anim/AnimManager.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/linux/CCGLViewHeadless.h"
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Plays one stage through a single PlayHarness, either repeating the taps of a script or choosing
// taps itself and saving them as a new script. main parses the switches, lets stage and seed
// switches override the script, sets up the headless screen if pictures are wanted, and then loads
// the master data before starting the harness. The recording branch stores the final score, moves
// and end code as expectations; the replay branch runs item and skill uses between taps and
// compares the outcome with such expectations. Exit code 2 stands for bad usage or failed setup, 1
// for a replay that did not match.
int usage(const char* why)
{
    // why is null for --help, and the synopsis then prints without a complaint above it.
    if (why)
        std::fprintf(stderr, "boardreplay: %s\n", why);
    std::fprintf(stderr,
        "usage: boardreplay --stage N --seed S (--taps FILE | --record FILE) [--master JSON] [--dump]\n"
        "                   [--png DIR [--resources DIR]]\n");
    // Handing back the exit code lets callers leave main with return usage(...).
    return 2;
}

// Accepts the text when all of it is one decimal number within low and high; out keeps its old
// value otherwise. "12x" fails because parsing stops at the x, and an empty text because end never
// moves. A number too big for long long is clamped by strtoll and then falls outside the ranges
// used here.
bool readNumber(const char* text, long long low, long long high, long long& out)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || end == text || value < low || value > high)
        return false;
    out = value;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string tapsPath;
    std::string recordPath;
    std::string masterPath = ZQ2_SAMPLE_MASTER;
    // -1 means not given. Zero could not serve for the seed, since 0 is a seed the switch accepts.
    long long stage = -1;
    long long seed = -1;
    bool dump = false;
    std::string pngDir;
    // The environment variable wins over the built-in default, and --resources, parsed later, wins
    // over both.
    std::string resources = std::getenv("ZQ2_RESOURCES") ? std::getenv("ZQ2_RESOURCES") : ZQ2_DEFAULT_RESOURCES;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the current switch and moves i past it, so the loop does not
        // read the value as a switch. Null means the switch came last and usage has already been
        // printed.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                usage((std::string(name) + " needs a value").c_str());
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help") {
            usage(nullptr);
            return 0;
        }
        if (arg == "--stage") {
            const char* v = value("--stage");
            // The upper bound is the largest 32-bit int, so the cast to file.stageId further down
            // loses nothing.
            if (!v || !readNumber(v, 1, 2147483647LL, stage))
                return usage("--stage takes a positive number");
        } else if (arg == "--seed") {
            const char* v = value("--seed");
            if (!v || !readNumber(v, 0, 4294967295LL, seed))
                return usage("--seed takes a number from 0 to 4294967295");
        } else if (arg == "--taps") {
            const char* v = value("--taps");
            if (!v)
                return 2;
            tapsPath = v;
        } else if (arg == "--record") {
            const char* v = value("--record");
            if (!v)
                return 2;
            recordPath = v;
        } else if (arg == "--master") {
            const char* v = value("--master");
            if (!v)
                return 2;
            masterPath = v;
        } else if (arg == "--dump") {
            dump = true;
        } else if (arg == "--png") {
            const char* v = value("--png");
            if (!v)
                return 2;
            pngDir = v;
        } else if (arg == "--resources") {
            const char* v = value("--resources");
            if (!v)
                return 2;
            resources = v;
        } else {
            return usage(("unknown switch " + arg).c_str());
        }
    }
    // Equal emptiness means both paths or neither were given, and both cases are refused.
    if (tapsPath.empty() == recordPath.empty())
        return usage("give exactly one of --taps and --record");

    ReplayFile file;
    if (!tapsPath.empty()) {
        // Binary mode hands the parser the bytes of the file unchanged.
        std::ifstream in(tapsPath, std::ios::binary);
        if (!in)
            return usage(("cannot read " + tapsPath).c_str());
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        if (!parseReplayFile(text.str(), file, error)) {
            std::fprintf(stderr, "boardreplay: %s: %s\n", tapsPath.c_str(), error.c_str());
            return 2;
        }
    }
    // Switches override the script, so the same taps can be tried on another stage or seed.
    if (stage > 0)
        file.stageId = static_cast<int>(stage);
    if (seed >= 0)
        file.seed = static_cast<unsigned>(seed);
    // Checked after the merge, because the stage may come from either the switch or the script.
    if (file.stageId <= 0)
        return usage("no stage: give --stage or a stage line");

    // A headless screen of the design size draws one picture of the board per turn.
    if (!pngDir.empty()) {
        std::error_code made;
        std::filesystem::create_directories(pngDir, made);
        engine::GLView* view = engine::GLViewHeadless::create(750, 1334);
        // The message names the directory first: when made holds an error, that is reported
        // whether or not the view exists.
        if (made || !view) {
            std::fprintf(stderr, "boardreplay: %s\n", made ? ("cannot make " + pngDir).c_str() : "no headless GL");
            return 2;
        }
        engine::Director::getInstance()->setOpenGLView(view);
        // Has to come before the addData calls below, which name their projects relative to a
        // search path.
        engine::FileUtils::getInstance()->addSearchPath(resources, true);
        anim::AnimManager::getInstance()->createSpritePool(1024);
        // A project that does not load costs a notice on stderr and the run goes on.
        for (const char* project :
            { "ch/ch_puzzle.abp", "ch/ef_puzzle_item.abp", "ch/ef_puzzle_num.abp", "ch/ch_all.abp", "ch/sk_common.abp",
                "gi/gi_00101.abp", "gi/gi_00001.abp", "gi/gi_99999.abp", "ui/ui_puzzle.abp" })
            if (anim::ResourceManager::getInstance()->addData(project).empty())
                std::fprintf(stderr, "boardreplay: no %s in %s; the pictures lack it\n", project, resources.c_str());
    }
    // Numbers the pictures from 0: turn_000.png is the board before the first tap, turn_001.png
    // the board after it.
    int picture = 0;
    PlayHarness harness;
    harness.setFramed(!pngDir.empty());
    // Returns true without drawing when no pictures were asked for, so the check after the start
    // passes.
    auto snapshot = [&]() {
        if (pngDir.empty())
            return true;
        engine::Image* image = engine::utils::captureNode(harness.getFrame());
        char name[32];
        std::snprintf(name, sizeof(name), "turn_%03d.png", picture++);
        const std::string path = (std::filesystem::path(pngDir) / name).string();
        // A missing image and a failed save both end up as false here; the image is released in
        // either case once saving was tried.
        const bool saved = image && image->saveToFile(path, false);
        if (image)
            image->release();
        if (!saved)
            std::fprintf(stderr, "boardreplay: cannot write %s\n", path.c_str());
        return saved;
    };
    std::string error;
    // The order matters: start runs when the master data has loaded, and error holds the message
    // of whichever step failed.
    if (!harness.loadMasterFile(masterPath, error)
        || !harness.start({ file.stageId, file.seed, file.lotted, file.deck, {} }, error)) {
        std::fprintf(stderr, "boardreplay: %s\n", error.c_str());
        return 2;
    }
    if (dump)
        std::cout << harness.dump();
    if (!snapshot())
        return 2;

    int turn = 0;
    // Called after an accepted tap, so the moves and score printed are those the tap left behind.
    auto report = [&](int l, int r) {
        ++turn;
        std::cout << "turn " << turn << " tap " << l << " " << r << " moves-left " << harness.getMovesLeft()
                  << " score " << harness.getScore() << "\n";
        if (dump)
            std::cout << harness.dump();
        snapshot();
    };
    if (!recordPath.empty()) {
        file.taps.clear();
        // Greedy play: tap the cell findLargestGroupCell offers until the stage ends, no cell is
        // offered or the harness refuses the tap.
        while (!harness.hasEnded()) {
            QuroCell* cell = harness.findLargestGroupCell();
            if (!cell || !harness.tap(cell->getLeftIndex(), cell->getRightIndex()))
                break;
            file.taps.emplace_back(cell->getLeftIndex(), cell->getRightIndex());
            report(cell->getLeftIndex(), cell->getRightIndex());
        }
        // The result of this run becomes the expectations, so a later --taps run of the file
        // checks itself against it.
        file.expectScore = harness.getScore();
        file.expectMoves = harness.getMovesUsed();
        file.expectEnd = harness.getEndCode();
        if (!engine::AtomicFile::write(std::filesystem::absolute(recordPath).string(), writeReplayFile(file))) {
            std::fprintf(stderr, "boardreplay: cannot write %s\n", recordPath.c_str());
            return 2;
        }
        std::cout << "end " << harness.getEndCode() << "\n";
        return 0;
    }

    int failures = 0;
    // Runs the uses placed before the given tap, in file order; beforeTap 0 means before the first
    // tap.
    auto applyUses = [&](std::size_t beforeTap) {
        for (const ReplayFile::Use& u : file.uses) {
            if (u.beforeTap != beforeTap)
                continue;
            // The harness counts completions into this; a use passes when it is accepted and
            // completes exactly once, so 0 or 2 is a failure.
            int completions = 0;
            const bool ok = u.skill
                ? harness.useSkill(u.id, u.quroId, u.left, u.right, u.count, u.success, u.steps, &completions)
                : harness.useItem(u.id, u.left, u.right, &completions);
            std::cout << (u.skill ? "skill " : "item ") << u.id << " " << u.left << " " << u.right
                      << (ok ? "" : " not accepted") << " completions " << completions << " score "
                      << harness.getScore() << "\n";
            if (!ok || completions != 1)
                ++failures;
        }
    };
    // Counts the taps whose uses have been run. With three taps the loop passes 0, 1 and 2 and
    // leaves 3.
    std::size_t tapIndex = 0;
    for (const auto& [l, r] : file.taps) {
        applyUses(tapIndex++);
        // Asked after the uses, so a stage that is over by then is noticed before the tap is
        // tried.
        if (harness.hasEnded()) {
            std::cout << "tap " << l << " " << r << " after the end\n";
            ++failures;
            break;
        }
        // A refused tap stops the replay, as the later taps were meant for the board it would have
        // left. A failed use is counted and play continues.
        if (!harness.tap(l, r)) {
            std::cout << "tap " << l << " " << r << " not accepted\n";
            ++failures;
            break;
        }
        report(l, r);
    }
    // Uses placed behind the last tap: with three taps these have beforeTap 3. Stopping at the
    // first of three leaves tapIndex at 1 and skips them.
    if (tapIndex == file.taps.size())
        applyUses(file.taps.size());
    std::cout << "end " << harness.getEndCode() << "\n";
    // An expectation the script does not state passes. With 500 expected and 480 reached, a
    // mismatch line is printed and the failure counted.
    auto check = [&](const char* what, const std::optional<int>& expected, int actual) {
        if (expected && *expected != actual) {
            std::cout << "mismatch " << what << ": expected " << *expected << ", got " << actual << "\n";
            ++failures;
        }
    };
    // These run after an early stop as well, so the output also shows how far the result is from
    // the expected one.
    check("score", file.expectScore, harness.getScore());
    check("moves", file.expectMoves, harness.getMovesUsed());
    check("end", file.expectEnd, harness.getEndCode());
    return failures == 0 ? 0 : 1;
}
