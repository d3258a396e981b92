// boardreplay's pictures: a framed play on the built content draws the board, its pieces in
// their characters' colours, over the background.
#include "anim/AnimManager.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCUtils.h"
#include "tests/engine/scene/DirectorGLFixture.h"
#include "tools/boardreplay/PlayHarness.h"

#include <cstdlib>
#include <filesystem>

namespace {

const char* const kProjects[] = { "ch/ch_puzzle.abp", "ch/ef_puzzle_item.abp", "ch/ch_all.abp", "ch/sk_common.abp",
    "gi/gi_00101.abp", "gi/gi_00001.abp", "gi/gi_99999.abp" };

class ReplayPicturesTest : public scenetest::DirectorGLTest {
protected:
    void SetUp() override
    {
        // The other tests of this binary run a director without GL: start a fresh one.
        if (testsupport::sharedHeadlessContext() != nullptr) {
            engine::Director::getInstance()->end();
            engine::Director::getInstance()->mainLoop();
            engine::PoolManager::getInstance()->getCurrentPool()->clear();
            engine::Director::getInstance()->getRenderer()->initGLView();
        }
        // Projects and pooled sprites of earlier tests belong to their director: start afresh.
        anim::ResourceManager::destroyInstance();
        anim::AnimManager::destroyInstance();
        DirectorGLTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        const char* dir = std::getenv("ZQ2_RESOURCES");
        if (!dir || !std::filesystem::exists(std::filesystem::path(dir) / "ch/ch_puzzle.abp"))
            GTEST_SKIP() << "no built content";
        engine::FileUtils::getInstance()->addSearchPath(std::string(dir) + "/", true);
        anim::AnimManager::getInstance()->createSpritePool(1024);
        for (const char* project : kProjects)
            ASSERT_FALSE(anim::ResourceManager::getInstance()->addData(project).empty()) << project;
    }
    void TearDown() override
    {
        for (const char* key :
            { "ch_puzzle", "ef_puzzle_item", "ch_all", "sk_common", "gi_00101", "gi_00001", "gi_99999" })
            anim::ResourceManager::getInstance()->removeData(key);
        DirectorGLTest::TearDown();
    }
};

} // namespace

TEST_F(ReplayPicturesTest, AFramedPlayDrawsItsPiecesOverTheBackground)
{
    PlayHarness harness;
    std::string error;
    ASSERT_TRUE(harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error)) << error;
    harness.setFramed(true);
    ASSERT_TRUE(harness.start({ 1, 3, {}, {}, {} }, error)) << error;
    engine::Image* image = engine::utils::captureNode(harness.getFrame());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 750);
    const unsigned char* px = image->getData();
    const int64_t count = image->getDataLen() / 4;
    int64_t background = 0;
    int64_t pink = 0; // character 1's body
    for (int64_t i = 0; i < count; ++i) {
        const unsigned char* p = px + i * 4;
        auto near = [p](int r, int g, int b) {
            return std::abs(p[0] - r) < 30 && std::abs(p[1] - g) < 30 && std::abs(p[2] - b) < 30;
        };
        background += near(40, 50, 80) ? 1 : 0;
        pink += near(250, 170, 190) ? 1 : 0;
    }
    image->release();
    EXPECT_GT(background, count / 4); // the frame is drawn at all
    EXPECT_LT(background, count * 9 / 10); // and the board covers part of it
    EXPECT_GT(pink, 500) << "pieces of character 1";
}
