// The shooting, dropping and sweet kinds drawn headless on the built content, for a person to
// look at (build/gimmicks/, or $ZQ2_GIMMICK_PICTURES_DIR); probes check a few of them are drawn.
#include "../PuzzleTestPieces.h"

#include "anim/AnimManager.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "tests/game/puzzle/PicturesFixture.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

// Pads the id to five digits, so 1011 gives gi_01011. The same text is the resource key and the
// file name under gi/.
std::string shooterPictureKey(GimmickId id)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "gi_%05d", id);
    return buffer;
}

struct ShooterPlaced {
    GimmickId id;
    int l;
    int r;
};
// Large kinds first, so the one-cell kinds never land on their covered cells.
const ShooterPlaced kBoard[] = { { 1011, 1, 1 }, { 5202, 4, 5 }, { 1001, 0, 3 }, { 3101, 3, 1 }, { 2701, 3, 3 },
    { 2702, 2, 4 }, { 2703, 4, 2 }, { 2704, 5, 3 }, { 2705, 6, 5 }, { 2706, 6, 7 }, { 1801, 2, 6 }, { 5161, 7, 6 },
    { 5162, 7, 7 }, { 5160, 5, 7 }, { 3313, 0, 0 }, { 3301, 0, 1 }, { 1511, 8, 8 }, { 4602, 8, 7 }, { 5201, 6, 3 },
    { 3902, 4, 7 } };

// Draws one of each listed kind on a board with real content and writes a picture. The kinds' data
// is loaded before the board scene starts, and the gimmick factory is installed in between so that
// the board can build the pieces.
class ShooterPicturesTest : public puzzletest::PicturesTest {
protected:
    void SetUp() override
    {
        startOnBuiltContent("gi/gi_01011.abp");
        // A fatal failure or a skip inside the helper only returns from the helper, so it has to
        // be asked for here before going on without content.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Data that is already there is left alone; just the keys loaded here are noted in added.
        for (const ShooterPlaced& p : kBoard)
            if (!anim::ResourceManager::getInstance()->isDataKeyExists(shooterPictureKey(p.id))) {
                ASSERT_FALSE(
                    anim::ResourceManager::getInstance()->addData("gi/" + shooterPictureKey(p.id) + ".abp").empty());
                added.push_back(shooterPictureKey(p.id));
            }
        QuroGimmick::installBoardFactory();
        startBoardScene();
    }
    void TearDown() override
    {
        // The factory is static and would stay installed for later tests. This also runs when
        // SetUp failed or skipped.
        QuroMatrix::setGimmickFactory(nullptr);
        PicturesTest::TearDown();
    }
};

} // namespace

TEST_F(ShooterPicturesTest, BoardOfShootingAndSweetKinds)
{
    std::string out = (resources.parent_path() / "gimmicks").string();
    // A variable that is set but empty counts as unset, so the default directory next to the
    // content is kept.
    if (const char* dir = std::getenv("ZQ2_GIMMICK_PICTURES_DIR"); dir && *dir)
        out = dir;
    std::filesystem::create_directories(out);
    std::vector<QuroBase*> placed;
    for (const ShooterPlaced& p : kBoard) {
        QuroCell* cell = matrix->findMatrix(p.l, p.r);
        ASSERT_TRUE(cell) << p.id;
        QuroBase* g = matrix->addGimmickPiece(cell, p.id, 0, 0);
        ASSERT_TRUE(g) << p.id;
        g->resetPosition();
        g->playQuroStop();
        // Kept in the order of kBoard, which the probes below index into.
        placed.push_back(g);
    }
    // Lets the stop animations get going before the picture is taken.
    frames.steps(20);
    const testsupport::Frame picture = frame();
    EXPECT_TRUE(picture.writePng(out + "/shooting_kinds.png"));
    // The rocket (2701) and the big popcorn's body in their family colours.
    const struct {
        QuroBase* g;
        testsupport::Rgba colour;
    } probes[] = { { placed[4], { 230, 200, 100, 255 } }, { placed[0], { 120, 150, 230, 255 } } };
    for (const auto& probe : probes) {
        const engine::Vec2 at = matrix->convertToWorldSpace(probe.g->getBodyPosition());
        // Samples 30 pixels off the body's position on both axes and accepts a tolerance of 40 on
        // the colour.
        EXPECT_TRUE(testsupport::pixelMatches(
            picture, static_cast<int>(at.x) + 30, static_cast<int>(at.y) + 30, probe.colour, 40))
            << probe.g->getGimmickId();
    }
}
