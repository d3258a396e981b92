// boardreplay's pictures: a framed play on the built content draws the board, its pieces in
// their characters' colours, over the background, and its idle hint keeps the faces.
#include "anim/AnimManager.h"
#include "anim/ResourceManager.h"
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCUtils.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "tests/game/puzzle/PicturesFixture.h"
#include "tools/boardreplay/PlayHarness.h"

#include <algorithm>
#include <cstdlib>
#include <string>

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
    // Stage 1 of the sample master, dealt from seed 3, drawn into the harness's own frame.
    static void startFramedPlay(PlayHarness& harness)
    {
        std::string error;
        ASSERT_TRUE(harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error)) << error;
        harness.setFramed(true);
        ASSERT_TRUE(harness.start({ 1, 3, {}, {}, {} }, error)) << error;
    }
};

// Pixels as dark as a character's eyes within the face's inner disc around a frame point (y up).
int eyePixelsAround(const engine::Image& image, engine::Vec2 at)
{
    constexpr int kRadius = 30;
    const int w = image.getWidth();
    const int h = image.getHeight();
    const unsigned char* px = image.getData();
    int dark = 0;
    for (int dy = -kRadius; dy <= kRadius; ++dy)
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            const int x = static_cast<int>(at.x) + dx;
            const int row = h - 1 - (static_cast<int>(at.y) + dy); // the image's rows run top down
            if (dx * dx + dy * dy > kRadius * kRadius || x < 0 || x >= w || row < 0 || row >= h)
                continue;
            const unsigned char* p = px + (static_cast<std::size_t>(row) * w + x) * 4;
            dark += p[0] < 90 && p[1] < 90 && p[2] < 90 ? 1 : 0;
        }
    return dark;
}

} // namespace

TEST_F(ReplayPicturesTest, AFramedPlayDrawsItsPiecesOverTheBackground)
{
    PlayHarness harness;
    ASSERT_NO_FATAL_FAILURE(startFramedPlay(harness));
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

TEST_F(ReplayPicturesTest, TheIdleHintBlinksPiecesWithTheirFacesShowing)
{
    PlayHarness harness;
    ASSERT_NO_FATAL_FAILURE(startFramedPlay(harness));
    QuroMatrix* board = harness.getBoard();
    harness.stepFrames(7 * 60);
    QuroGroup* hint = board->getHintGroup();
    ASSERT_NE(hint, nullptr);
    ASSERT_FALSE(hint->getMemberCells().empty());
    // Through the blink: its start, its widest and its end.
    int stepped = 0;
    for (int frame : { 2, 15, 27 }) {
        harness.stepFrames(frame - stepped);
        stepped = frame;
        engine::Image* image = engine::utils::captureNode(harness.getFrame());
        ASSERT_NE(image, nullptr);
        // Each hinted piece shows its eyes as a piece at rest does (which shows the probe's place is right).
        const std::vector<QuroCell*>& members = hint->getMemberCells();
        std::vector<QuroCell*> probed = members;
        for (QuroCell* cell : board->getCellList())
            if (cell->getQuro() != nullptr && std::find(members.begin(), members.end(), cell) == members.end()) {
                probed.push_back(cell);
                break;
            }
        ASSERT_GT(probed.size(), members.size());
        for (QuroCell* cell : probed) {
            const engine::Vec2 at = harness.getFrame()->convertToNodeSpace(
                board->convertToWorldSpace(getPositionFromIndex(cell->getIndex())));
            // Two eyes of the face cell's radius 7 at the piece's scale: well over a hundred pixels.
            EXPECT_GT(eyePixelsAround(*image, at), 80)
                << "blink frame " << frame << (cell == probed.back() ? " resting" : " hinted") << " piece at ("
                << cell->getLeftIndex() << ", " << cell->getRightIndex() << ")";
        }
        if (const char* dir = std::getenv("ZQ2_PUZZLE_PIECES_DIR"); dir && *dir)
            image->saveToFile(std::string(dir) + "/idle_hint_" + std::to_string(frame) + ".png", false);
        image->release();
    }
}
