// Gimmicks drawn headless on the built content, for a person to look at: one board per wall kind
// with every joined variant and the caps, and one board of the other kinds in the table below.
// The pictures go to $ZQ2_GIMMICK_PICTURES_DIR, else gimmicks/ beside the resources folder.
#include "../PuzzleTestPieces.h"

#include "anim/AnimManager.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "game/master/StageSetWallMast.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"
#include "tests/game/puzzle/PicturesFixture.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

std::string gimmickPictureDir(const std::filesystem::path& resources)
{
    if (const char* dir = std::getenv("ZQ2_GIMMICK_PICTURES_DIR"); dir && *dir)
        return dir;
    return (resources.parent_path() / "gimmicks").string();
}

std::string pictureKey(GimmickId id)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "gi_%05d", id);
    return buffer;
}

// Wall rows (cell, cell) that between them give every joined variant of a kind on a board of
// size kind 5, with caps where two upper sides close.
const int kWallRows[][4] = {
    { 0, 2, -1, 2 }, // l all (no cell above)
    { 1, 5, 0, 5 }, // l side
    { 5, 1, 5, 0 }, // r side
    { 6, 2, 6, 1 }, { 5, 1, 5, 2 }, // r all
    { 3, 3, 4, 3 }, // l center
    { 6, 7, 6, 8 }, // r center
    { 7, 4, 8, 4 }, { 7, 4, 7, 3 }, // l back
    { 2, 5, 2, 6 }, { 2, 5, 1, 5 }, // r back
    { 4, 6, 3, 6 }, { 4, 6, 4, 5 }, // a capped cell
};

// The other kinds shown: id, cell, character. Add a row to show a new kind.
struct Shown {
    GimmickId id;
    int l, r;
    int quroId;
};
const Shown kKinds[] = {
    { 1991, 0, 0, 0 },
    { 5152, 0, 2, 2 },
    { 3791, 0, 4, 0 },
    { 3202, 2, 1, 0 },
    { 4401, 1, 4, 0 },
    { 5270, 2, 5, 0 },
    { 4402, 3, 6, 0 },
    { 5271, 4, 7, 0 },
    { 311, 5, 4, 0 },
    { 5120, 6, 4, 0 },
    { 401, 7, 6, 0 },
    { 301, 8, 7, 0 },
    { 2102, 1, 1, 0 },
    { 2112, 1, 2, 0 },
    { 5214, 3, 3, 0 },
    { 5224, 3, 4, 0 },
    { 4803, 5, 5, 0 },
    { 4806, 5, 6, 0 },
    { 223, 6, 6, 0 },
    { 3401, 6, 7, 0 },
    { 5101, 7, 7, 0 },
    { 5131, 7, 5, 0 },
    { 5111, 8, 6, 0 },
    { 5250, 8, 8, 0 },
};
// Packs that multi-cell kinds draw from besides their own id's.
const GimmickId kArtPacks[] = { 221, 2100, 2101, 2111, 5211, 5221 };

class GimmickPicturesTest : public puzzletest::PicturesTest {
protected:
    void SetUp() override
    {
        startOnBuiltContent("gi/gi_00151.abp");
        if (HasFatalFailure() || IsSkipped())
            return;
        std::set<GimmickId> ids { 151, 152, 153, 1, 101 };
        for (const Shown& s : kKinds)
            ids.insert(s.id == 3202 ? 3201 : s.id);
        ids.insert(std::begin(kArtPacks), std::end(kArtPacks));
        auto* registry = anim::ResourceManager::getInstance();
        for (GimmickId id : ids)
            if (!registry->isDataKeyExists(pictureKey(id))
                && !registry->addData("gi/" + pictureKey(id) + ".abp").empty())
                added.push_back(pictureKey(id));
        for (const char* quro : { "ch_puzzle", "ch_all" })
            if (!registry->isDataKeyExists(quro) && !registry->addData(std::string("ch/") + quro + ".abp").empty())
                added.push_back(quro);
        QuroGimmick::installBoardFactory();
        startBoardScene();
    }
    void TearDown() override
    {
        QuroMatrix::setGimmickFactory(nullptr);
        PicturesTest::TearDown();
    }
    void layWalls(GimmickId id, int setType)
    {
        std::vector<StageSetWallMast> rows(std::size(kWallRows));
        std::vector<const StageSetWallMast*> pointers;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].gimmickId = id;
            rows[i].initialLeftIndex1 = kWallRows[i][0];
            rows[i].initialRightIndex1 = kWallRows[i][1];
            rows[i].initialLeftIndex2 = kWallRows[i][2];
            rows[i].initialRightIndex2 = kWallRows[i][3];
            rows[i].phase = 1;
            rows[i].setType = setType;
            pointers.push_back(&rows[i]);
        }
        matrix->stageSetWall(pointers);
    }
    // The joined variants the board's walls show, by their wait animation.
    std::set<std::string> shownVariants()
    {
        std::set<std::string> names;
        for (engine::Node* child : matrix->getChildren())
            if (auto* wall = dynamic_cast<QuroGimmickWall*>(child))
                names.insert(wall->getWallPartName());
        return names;
    }

    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
};

} // namespace

TEST_F(GimmickPicturesTest, EveryWallVariantOfEveryKind)
{
    const std::string out = gimmickPictureDir(resources);
    std::filesystem::create_directories(out);
    struct Kind {
        GimmickId id;
        int setType;
    };
    for (const Kind& kind : { Kind { 151, 0 }, Kind { 152, 0 }, Kind { 153, 100 } }) {
        SCOPED_TRACE(kind.id);
        matrix->removeAllChildren();
        ASSERT_TRUE(matrix->buildGrid(5));
        for (QuroCell* cell : matrix->getCellList()) {
            QuroBase* quro = matrix->addQuro(cell, 1, (cell->getLeftIndex() + cell->getRightIndex()) % 5 + 1);
            if (quro) {
                quro->resetPosition();
                quro->playQuroStop();
            }
        }
        layWalls(kind.id, kind.setType);
        if (kind.id == 151) {
            const std::set<std::string> all { "part_l_all", "part_l_back", "part_l_side", "part_l_center", "part_r_all",
                "part_r_side", "part_r_back", "part_r_center", "part_center" };
            EXPECT_EQ(shownVariants(), all);
        }
        ASSERT_NE(at(4, 6)->getWall(1), nullptr) << "the capped cell";
        frames.steps(30);
        const testsupport::Frame picture = frame();
        EXPECT_TRUE(picture.writePng(out + "/walls_" + std::to_string(kind.id) + ".png"));
    }
}

TEST_F(GimmickPicturesTest, TheOtherKinds)
{
    const std::string out = gimmickPictureDir(resources);
    std::filesystem::create_directories(out);
    for (const Shown& s : kKinds) {
        QuroBase* g = matrix->addGimmickPiece(at(s.l, s.r), s.id, s.quroId, 0);
        ASSERT_NE(g, nullptr) << s.id;
        g->playQuroStop();
    }
    for (QuroCell* cell : matrix->getCellList())
        if (!cell->getGimmickLayer()) {
            QuroBase* quro = matrix->addQuro(cell, 1, (cell->getLeftIndex() * 2 + cell->getRightIndex()) % 5 + 1);
            if (quro) {
                quro->resetPosition();
                quro->playQuroStop();
            }
        }
    // The brown walls: their variants are the ones the board names.
    layWalls(151, 0);
    const std::set<std::string> all { "part_l_all", "part_l_back", "part_l_side", "part_l_center", "part_r_all",
        "part_r_side", "part_r_back", "part_r_center", "part_center" };
    EXPECT_EQ(shownVariants(), all);
    frames.steps(30);
    const testsupport::Frame picture = frame();
    EXPECT_TRUE(picture.writePng(out + "/kinds.png"));
    // The cup's body stands in its family's colour at its cell.
    const engine::Vec2 p = matrix->convertToWorldSpace(getPositionFromIndex(0, 0));
    EXPECT_TRUE(
        testsupport::pixelMatches(picture, static_cast<int>(p.x), static_cast<int>(p.y), { 230, 200, 100, 255 }, 60));
}
