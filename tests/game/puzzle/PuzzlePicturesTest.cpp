// The pieces drawn headless on the built content: a board of size kind 5 with several
// characters, super pieces, a boss, the goal and the floor tiles, in both turn directions. The
// pictures go to $ZQ2_PUZZLE_PIECES_DIR (else puzzle-pieces/ beside the resources folder) for a
// person to look at; probes at cell centres check what stands there.
#include "PuzzleTestPieces.h"

#include "anim/AnimManager.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCTextureCache.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/PuzzleScoreAnime.h"
#include "tests/game/puzzle/PicturesFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::string pictureDir(const std::filesystem::path& resources)
{
    if (const char* dir = std::getenv("ZQ2_PUZZLE_PIECES_DIR"); dir && *dir)
        return dir;
    return (resources.parent_path() / "puzzle-pieces").string();
}

// The app shell's part for the pieces: the turn direction and the pictures by their names.
class PictureServices : public PuzzleServices {
public:
    PictureServices() { setInstance(this); }
    ~PictureServices() override { setInstance(nullptr); }
    int getTurnDirection() const override { return direction; }
    engine::Texture2D* getQuroTexture(int quroId, bool big) override
    {
        char name[64];
        std::snprintf(name, sizeof name, "ch/texture/ch_%04d%s.png", quroId, big ? "_b" : "");
        return load(name);
    }
    engine::Texture2D* getBossTexture(int) override { return load("boss/gi_99999_000.png"); }

    engine::Texture2D* load(const std::string& name)
    {
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
        return path.empty() ? nullptr : engine::Director::getInstance()->getTextureCache()->addImage(path);
    }
    int direction = 0;
};

// The characters' body colours in the pictures (content/art/puzzle).
const testsupport::Rgba kCharacterColours[] = { {}, { 250, 170, 190, 255 }, { 250, 220, 90, 255 },
    { 120, 180, 250, 255 }, { 130, 210, 120, 255 }, { 180, 140, 230, 255 }, { 250, 160, 80, 255 } };

class PuzzlePicturesTest : public puzzletest::PicturesTest {
protected:
    void SetUp() override
    {
        startOnBuiltContent("ch/ch_puzzle.abp");
        if (HasFatalFailure() || IsSkipped())
            return;
        addPieceProjects();
        if (HasFatalFailure())
            return;
        startBoardScene();
    }
    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
    // A cell centre in frame pixels (origin lower left).
    engine::Vec2 centre(QuroCell* cell) const
    {
        return matrix->convertToWorldSpace(getPositionFromIndex(cell->getIndex()));
    }

    PictureServices services;
};

} // namespace

TEST_F(PuzzlePicturesTest, BoardOfPiecesInBothTurnDirections)
{
    const std::string out = pictureDir(resources);
    std::filesystem::create_directories(out);
    for (QuroCell* cell : matrix->getCellList())
        cell->createFloorTiles();
    QuroCell* goal = at(0, 0);
    goal->createGoal();
    goal->goalQuroppoQuro(2, nullptr);
    QuroCell* bossCell = at(5, 5);
    QuroBoss* boss = bossCell->addBoss(1);
    ASSERT_NE(boss, nullptr);
    const std::pair<QuroCell*, int> supers[]
        = { { at(3, 1), 10001 }, { at(3, 2), 10002 }, { at(2, 4), 10003 }, { at(4, 2), 20000 } };
    std::vector<std::pair<QuroCell*, int>> ordinary;
    for (QuroCell* cell : matrix->getCellList()) {
        if (cell == goal || cell->getBoss())
            continue;
        int kind = 1;
        for (const auto& [c, k] : supers)
            if (c == cell)
                kind = k;
        const int character = (cell->getLeftIndex() * 2 + cell->getRightIndex()) % 6 + 1;
        QuroBase* piece = matrix->addQuro(cell, kind, character);
        ASSERT_NE(piece, nullptr);
        piece->resetPosition();
        piece->playQuroStop();
        if (kind == 1)
            ordinary.emplace_back(cell, character);
    }
    boss->playQuroStop();
    frames.steps(40);

    auto probeCharacters = [&](const char* when) {
        const testsupport::Frame picture = frame();
        int probed = 0;
        for (const auto& [cell, character] : ordinary) {
            if (probed++ % 5 != 0)
                continue;
            const engine::Vec2 p = centre(cell);
            EXPECT_TRUE(testsupport::pixelMatches(
                picture, static_cast<int>(p.x), static_cast<int>(p.y) - 20, kCharacterColours[character], 40))
                << when << " character " << character << " at (" << cell->getLeftIndex() << ", "
                << cell->getRightIndex() << ")";
        }
        return picture;
    };
    const testsupport::Frame facingRight = probeCharacters("facing right");
    EXPECT_TRUE(facingRight.writePng(out + "/board_turn_0.png"));
    const engine::Vec2 bossAt = matrix->convertToWorldSpace(boss->getCellPosition());
    EXPECT_TRUE(testsupport::pixelMatches(
        facingRight, static_cast<int>(bossAt.x), static_cast<int>(bossAt.y) + 60, { 120, 80, 170, 255 }, 40))
        << "the boss's body";

    services.direction = 1;
    int turned = 0;
    matrix->every([&](QuroBase* piece) {
        if (piece->getGimmickId() != 99999)
            piece->turnAround([&] { ++turned; });
    });
    goal->refreshGoalOnTurn();
    frames.steps(60);
    EXPECT_EQ(turned, static_cast<int>(ordinary.size() + std::size(supers)));
    const testsupport::Frame facingLeft = probeCharacters("facing left");
    EXPECT_TRUE(facingLeft.writePng(out + "/board_turn_1.png"));
}

TEST_F(PuzzlePicturesTest, ABossStandsWholeOverThePiecesOfItsCells)
{
    // As a stage's rows leave it: pieces on every cell, the boss's four among them.
    QuroCell* anchor = at(5, 5);
    for (QuroCell* cell : matrix->getCellList()) {
        QuroBase* piece = matrix->addQuro(cell, 1, (cell->getLeftIndex() + 2 * cell->getRightIndex()) % 6 + 1);
        ASSERT_NE(piece, nullptr);
        piece->resetPosition();
        piece->playQuroStop();
    }
    QuroBoss* boss = anchor->addBoss(1);
    ASSERT_NE(boss, nullptr);
    boss->playQuroStop();
    frames.steps(10);
    const testsupport::Frame picture = frame();
    EXPECT_TRUE(picture.writePng(pictureDir(resources) + "/board_boss.png"));

    const testsupport::Rgba bossBody { 120, 80, 170, 255 };
    auto colourOf = [](QuroCell* cell) { return kCharacterColours[cell->getQuro()->getQuroId()]; };
    struct Probe {
        QuroCell* cell;
        bool bossSeen;
        const char* what;
    };
    // Under: the anchor, lower left, lower right and down cells. Around: the pieces just below
    // the area, which stand lower and so draw over its lower edge, and two beside it.
    const Probe probes[] = { { anchor, true, "anchor" }, { anchor->getLowerLeftCell(), true, "lower left" },
        { anchor->getLowerRightCell(), true, "lower right" }, { anchor->getDownCell(), true, "down" },
        { at(7, 6), false, "below left" }, { at(6, 7), false, "below right" }, { at(7, 4), false, "left" },
        { at(4, 7), false, "right" } };
    for (const Probe& p : probes) {
        ASSERT_NE(p.cell, nullptr) << p.what;
        const engine::Vec2 c = centre(p.cell);
        EXPECT_TRUE(testsupport::pixelMatches(
            picture, static_cast<int>(c.x), static_cast<int>(c.y) - 20, p.bossSeen ? bossBody : colourOf(p.cell), 40))
            << p.what << " (" << p.cell->getLeftIndex() << ", " << p.cell->getRightIndex() << ")";
    }
}

TEST_F(PuzzlePicturesTest, ATouchAtAPieceReachesItsTap)
{
    QuroCell* cell = at(4, 4);
    QuroBase* piece = matrix->addQuro(cell, 1, 3);
    ASSERT_NE(piece, nullptr);
    std::vector<std::string> calls;
    piece->onPress = [&](QuroBase*) { calls.push_back("press"); };
    piece->onTap = [&](QuroBase* p) { calls.push_back(p == piece ? "tap" : "tap of another"); };
    piece->onRelease = [&](QuroBase*) { calls.push_back("release"); };
    piece->resetPosition();
    piece->playQuroStop();
    frames.steps(2);
    ASSERT_NE(piece->getButton(), nullptr) << "the touch button of ch_all";
    const engine::Vec2 p = centre(cell);
    const intptr_t id = 1;
    const float x = p.x;
    const float y = static_cast<float>(H) - p.y; // the view's touches are top-left based
    director->getOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
    director->getOpenGLView()->handleTouchesEnd(1, &id, &x, &y);
    frames.steps(1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "press"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "tap"), calls.end());
    EXPECT_FALSE(piece->isPressed());

    // A touch elsewhere does not reach it.
    calls.clear();
    const float farX = 10.0f;
    director->getOpenGLView()->handleTouchesBegin(1, &id, &farX, &y);
    director->getOpenGLView()->handleTouchesEnd(1, &id, &farX, &y);
    frames.steps(1);
    EXPECT_TRUE(calls.empty());
}

// A deleted group's score pops up as its digits side by side, each in the kind's colour, read
// from the frame: as many separate runs of that colour across the number as it has digits, one
// digit's width apart, and a dark rim around them.
TEST_F(PuzzlePicturesTest, AScorePopUpDrawsEachDigitApartInItsColour)
{
    ASSERT_FALSE(anim::ResourceManager::getInstance()->addData("ch/ef_puzzle_num.abp").empty());
    const testsupport::Rgba kNormalDigit { 255, 200, 50, 255 };
    const struct {
        int value;
        int digits;
    } cases[] = { { 7, 1 }, { 250, 3 }, { 2580, 4 }, { 99999, 5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        ScoreNumberSpriteCell* popUp = ScoreNumberSpriteCell::create();
        ASSERT_NE(popUp, nullptr);
        popUp->setPosition(375.0f, 300.0f);
        matrix->getParent()->addChild(popUp, 10);
        popUp->playScore(ScoreNumberSpriteCell::kNormal, c.value, nullptr);
        frames.steps(3);
        const testsupport::Frame picture = frame();
        // Columns that hold the digits' colour in the band the digits stand in.
        std::vector<bool> inked(W, false);
        int rim = 0;
        for (int y = 300 - 30; y <= 300 + 35; ++y)
            for (int x = 375 - 150; x <= 375 + 150; ++x) {
                const testsupport::Rgba p = picture.at(x, y);
                if (std::abs(p.r - kNormalDigit.r) + std::abs(p.g - kNormalDigit.g) + std::abs(p.b - kNormalDigit.b)
                    < 60)
                    inked[static_cast<size_t>(x)] = true;
                rim += p.r + p.g + p.b < 300 && p.r > p.b ? 1 : 0;
            }
        int runs = 0;
        int first = -1;
        int last = -1;
        for (int x = 1; x < W; ++x)
            if (inked[static_cast<size_t>(x)]) {
                runs += inked[static_cast<size_t>(x - 1)] ? 0 : 1;
                first = first < 0 ? x : first;
                last = x;
            }
        EXPECT_EQ(runs, c.digits) << "separate digits";
        EXPECT_GE(last - first, (c.digits - 1) * 24 + 8) << "a digit's width apart";
        EXPECT_GT(rim, 40) << "a dark rim";
        popUp->removeFromParent();
    }
    anim::ResourceManager::getInstance()->removeData("ef_puzzle_num");
}
