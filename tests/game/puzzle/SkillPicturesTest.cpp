// Pictures in the middle of a boss move, a gather skill and a rainbow drum, drawn headless from
// a framed play on the built content. They go to $ZQ2_PUZZLE_SKILLS_DIR (else puzzle-skills/
// beside the resources folder) for a person to look at; each is checked against the board at
// rest before it: the moving part must show.
#include "anim/AnimManager.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCUtils.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "tests/game/puzzle/PicturesFixture.h"
#include "tools/boardreplay/PlayHarness.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// A captured frame, kept as bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    bool take(engine::Node* frame)
    {
        engine::Image* image = engine::utils::captureNode(frame);
        if (!image)
            return false;
        width = image->getWidth();
        height = image->getHeight();
        rgba.assign(image->getData(), image->getData() + image->getDataLen());
        image->release();
        return true;
    }
    // Pixels whose colour differs clearly from the other picture's.
    int64_t differingPixels(const Picture& other) const
    {
        if (other.rgba.size() != rgba.size())
            return -1;
        int64_t n = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            n += std::abs(rgba[i] - other.rgba[i]) + std::abs(rgba[i + 1] - other.rgba[i + 1])
                    + std::abs(rgba[i + 2] - other.rgba[i + 2])
                > 60;
        return n;
    }
    bool writePng(const std::string& path) const
    {
        auto* image = new (std::nothrow) engine::Image();
        if (!image)
            return false;
        const bool ok = image->initWithRawData(rgba.data(), static_cast<int64_t>(rgba.size()), width, height, 8, false)
            && image->saveToFile(path, false);
        image->release();
        return ok;
    }
};

class SkillPicturesTest : public puzzletest::PicturesTest {
protected:
    void SetUp() override
    {
        startOnBuiltContent("ch/ch_puzzle.abp");
        if (HasFatalFailure() || IsSkipped())
            return;
        anim::AnimManager::getInstance()->createSpritePool(1024);
        addPieceProjects();
        if (HasFatalFailure())
            return;
        if (const char* out = std::getenv("ZQ2_PUZZLE_SKILLS_DIR"); out && *out)
            outDir = out;
        else
            outDir = (resources.parent_path() / "puzzle-skills").string();
        std::filesystem::create_directories(outDir);
        std::string error;
        ASSERT_TRUE(harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error)) << error;
        harness.setFramed(true);
    }
    void TearDown() override
    {
        harness.setFrameHook(nullptr);
        PicturesTest::TearDown();
    }
    // Takes the frame the hook picks during the action, after the board at rest.
    void pictureDuring(const std::function<bool()>& pick, const std::function<void()>& action, const char* name)
    {
        Picture rest, during;
        ASSERT_TRUE(rest.take(harness.getFrame()));
        bool taken = false;
        harness.setFrameHook([&] {
            if (!taken && pick())
                taken = during.take(harness.getFrame());
        });
        action();
        harness.setFrameHook(nullptr);
        ASSERT_TRUE(taken) << name << ": the moment never came";
        EXPECT_TRUE(during.writePng(outDir + "/" + name + ".png")) << name;
        EXPECT_GT(during.differingPixels(rest), 2000) << name << ": the action shows";
    }

    PlayHarness harness;
    std::string outDir;
};

} // namespace

TEST_F(SkillPicturesTest, BossMoveGatherSkillAndRainbowDrum)
{
    std::string error;
    // Stage 9 with seed 3: the boss moves in the turn after the second tap.
    ASSERT_TRUE(harness.start({ 9, 3, {}, {}, {} }, error)) << error;
    ASSERT_TRUE(harness.tap(1, 0));
    QuroMatrix* board = harness.getBoard();
    pictureDuring(
        [board] {
            QuroCell* cell = board->getBossCell();
            QuroBoss* boss = cell ? cell->getBoss() : nullptr;
            anim::Player* body = boss ? boss->getBodyPlayer() : nullptr;
            return body && body->getPlayAnimeKey() == "gi_99999_move/boss_move_1" && body->getFrameNo() >= 8;
        },
        [this] { EXPECT_TRUE(harness.tap(4, 2)); }, "boss_move");

    // Beside the boss, which now stands over (3, 2) to (4, 3).
    int seen = 0;
    pictureDuring([&seen] { return ++seen == 12; },
        [this] {
            int completions = 0;
            EXPECT_TRUE(harness.useSkill(111, 1, 1, 4, 4, true, { { 1, 0, 0 }, { 999, 0, 0 } }, &completions));
            EXPECT_EQ(completions, 1);
        },
        "gather_skill");

    seen = 0;
    pictureDuring([&seen] { return ++seen == 6; },
        [this] {
            int completions = 0;
            EXPECT_TRUE(harness.useItem(403, 2, 4, &completions));
            EXPECT_EQ(completions, 1);
        },
        "rainbow_drum");
}
