// boardreplay's pictures: a framed play on the built content draws the board, its pieces in
// their characters' colours, over the background.
#include "anim/AnimManager.h"
#include "anim/ResourceManager.h"
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCUtils.h"
#include "tests/game/puzzle/PicturesFixture.h"
#include "tools/boardreplay/PlayHarness.h"

namespace {

class ReplayPicturesTest : public puzzletest::PicturesTest {
protected:
    void SetUp() override
    {
        startOnBuiltContent("ch/ch_puzzle.abp");
        if (HasFatalFailure() || IsSkipped())
            return;
        anim::AnimManager::getInstance()->createSpritePool(1024);
        addPieceProjects();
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
