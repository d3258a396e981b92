// A character's skill fired by touches in a stage, as a player fires it: the gauge charged by
// deleting the character's own pieces (each sends a sparkle to the gauge), the lit button, a
// target piece; then the board must take a tap again and Pause must answer.
#include "anim/Player.h"
#include "engine/core/CCRandom.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/app/GameManager.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/SkillDispatch.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/BoardWalk.h"
#include "tests/support/features/DrawnWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kSora = 3; // "Random Clear": deletes pieces picked across the board

class SkillWalk : public featureroad::BoardWalkTest {
protected:
    SkillWalk()
        : BoardWalkTest("play")
    {
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // The player's record: the stages before the played one cleared, the character alone in the
    // team, its gauge nearly full.
    void teamOf(int quroId, int skillPoints, int clearedUpTo = 7)
    {
        ASSERT_TRUE(server().debugClearStages(clearedUpTo, 3));
        ServerPlayerDatabase& records = server().getPlayerDatabase();
        records.player->activeSkillPoint = skillPoints;
        ServerPlayerQuroEntity* chosen = nullptr;
        for (const auto& quro : records.playerQuroList) {
            quro->myQuroIndex = -1;
            if (quro->quroId == quroId)
                chosen = quro.get();
        }
        if (chosen == nullptr) {
            auto quro = std::make_unique<ServerPlayerQuroEntity>();
            quro->playerId = records.player->playerId;
            quro->quroId = quroId;
            quro->level = 1;
            quro->skillLevel = 1;
            chosen = quro.get();
            records.playerQuroList.push_back(std::move(quro));
        }
        chosen->myQuroIndex = 0;
    }

    // Where a finger touches the largest group of the character's pieces; none without a group.
    std::optional<engine::Vec2> ownGroupPoint(int quroId) const
    {
        QuroMatrix* board = playWindow()->getBoard();
        QuroBase* best = nullptr;
        std::size_t most = 1;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            QuroGroup* group = piece != nullptr && piece->getQuroId() == quroId ? board->findQuroGroup(cell) : nullptr;
            if (group != nullptr && piece->getButton() != nullptr && group->getMemberCells().size() > most) {
                most = group->getMemberCells().size();
                best = piece;
            }
        }
        if (best == nullptr)
            return std::nullopt;
        return walk::buttonPoint(best->getButton());
    }

    anim::Player* chargeSparkle() const
    {
        MainWnd* wnd = playWindow();
        return wnd != nullptr ? dynamic_cast<anim::Player*>(wnd->getChildByName("skill_charge")) : nullptr;
    }

    // The sparkle as drawn at its fullest, still where the piece was: what it adds to the frame
    // (the frame with it against the frame without it) is a warm, bright star, not the grey
    // stand-in face with its "?".
    void lookAtSparkle(anim::Player* sparkle)
    {
        sparkle->retain();
        const int fullest = sparkle->getMaxFrame() / 2;
        runUntil([sparkle, fullest] { return sparkle->getFrameNo() >= fullest || !sparkle->isPlaying(); }, 120);
        frames.step(0);
        const testsupport::Frame with = frame();
        shot("charge_sparkle");
        sparkle->setVisible(false);
        frames.step(0);
        const testsupport::Frame without = frame();
        sparkle->setVisible(true);
        // The frame is read in the design's units, origin bottom left, as the world's.
        const engine::Vec2 at = sparkle->convertToWorldSpace(engine::Vec2::ZERO);
        int changed = 0, grey = 0, bright = 0;
        for (int dy = -44; dy <= 44; dy += 2)
            for (int dx = -44; dx <= 44; dx += 2) {
                const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
                const testsupport::Rgba a = with.at(x, y), b = without.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30)
                    continue;
                ++changed;
                const int spread = std::max({ a.r, a.g, a.b }) - std::min({ a.r, a.g, a.b });
                grey += spread < 25 && a.r < 225 ? 1 : 0;
                // A star's gold or its white core; the stand-in's glow is a pale cream.
                const bool gold = a.r >= 235 && a.r - a.b >= 80;
                const bool white = a.r >= 245 && a.g >= 245 && a.b >= 245;
                bright += gold || white ? 1 : 0;
            }
        EXPECT_GT(changed, 20) << "the sparkle draws nothing at " << at.x << "," << at.y;
        // Score pop-ups and the next sparkles may cross it: a third is plenty for a star.
        EXPECT_GT(bright * 3, changed) << "the sparkle is no gold star: " << bright << " of " << changed;
        EXPECT_LT(grey * 5, changed) << "the sparkle is grey, as the stand-in face: " << grey << " of " << changed;
        sparkle->release();
        sawSparkle = true;
    }

    // The character's own groups charge the gauge until its button lights up.
    void chargeUntilLit(int quroId)
    {
        MainWnd* wnd = playWindow();
        QuroMatrix* board = wnd->getBoard();
        for (int turn = 0; turn < 30 && wnd->getSkillButtonState() != 0; ++turn) {
            auto at = ownGroupPoint(quroId);
            if (!at)
                at = groupPoint(Group::Largest, 2);
            ASSERT_TRUE(at.has_value()) << "no group to touch";
            tapAt(at->x, at->y);
            for (int i = 0; i < 60 && !sawSparkle; ++i) {
                if (anim::Player* sparkle = chargeSparkle()) {
                    lookAtSparkle(sparkle);
                    break;
                }
                frames.steps(1);
            }
            ASSERT_TRUE(runUntil([this, board] { return boardWaits() && board->isWaitTap(); }, 1500))
                << "turn " << turn;
        }
    }

    static int playerSkillPoints()
    {
        PlayerData* data = PlayerInfo::getPlayerData();
        return data != nullptr ? data->getActiveSkillPoint() : -1;
    }

    bool sawSparkle = false;
};

class SkillToItsEndWalk : public SkillWalk, public ::testing::WithParamInterface<int> { };

} // namespace

// Random Clear may be used on a boss board as on any other: the stage played (8, an ordinary
// stage; 9, the first boss stage).
TEST_P(SkillToItsEndWalk, RandomClearDeletesItsPiecesAndTheBoardTakesATapAndPauseAgain)
{
    const int stage = GetParam();
    // The boards fill from the play's random stream: one seed, the same boards every run.
    engine::setRandomSeed(7);
    launch();
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    ASSERT_NE(walkToMap(12000), nullptr);
    teamOf(kSora, 90, stage - 1);
    ASSERT_TRUE(reenterMap()) << "the map entered again on the server's record";
    frames.steps(60);
    ASSERT_TRUE(tapPart("button_stage_" + std::to_string(stage)));
    ASSERT_TRUE(tapPart("button_all_play_1", 10));
    ASSERT_TRUE(runUntilInRealTime([this] { return boardWaits(); }, 3000)) << "the play after the play button";
    MainWnd* wnd = playWindow();
    ASSERT_NE(wnd, nullptr);
    QuroMatrix* board = wnd->getBoard();

    chargeUntilLit(kSora);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(sawSparkle) << "no charge sparkle after the character's pieces went";
    ASSERT_EQ(wnd->getSkillButtonState(), 0) << "the gauge never lit the button";
    frames.steps(30);

    const int pointsBefore = playerSkillPoints();
    ASSERT_TRUE(tapPart("button_chara_chara_1", 10));
    const bool asks = runUntil([wnd] { return wnd->getSkillPhase() == 1; }, 120);
    if (!asks)
        shot("skill_refused");
    ASSERT_TRUE(asks) << "the skill asks for no target on stage " << stage << "; the gauge held " << pointsBefore
                      << " and holds " << playerSkillPoints();
    frames.steps(20);
    shot("skill_target");
    const int scoreBefore = GameData::getInstance()->getScore();
    for (QuroCell* cell : board->getCellList()) {
        QuroBase* piece = cell->getQuro();
        const auto point = piece != nullptr ? walk::buttonPoint(piece->getButton()) : std::nullopt;
        if (!point)
            continue;
        tapAt(point->x, point->y);
        frames.steps(3);
        if (wnd->getSkillPhase() != 1)
            break;
    }
    ASSERT_NE(wnd->getSkillPhase(), 1) << "no piece took the skill";
    const bool ended = runUntil([wnd, board] { return wnd->getSkillPhase() == 0 && board->isWaitTap(); }, 1800);
    shot("skill_ended");
    ASSERT_TRUE(ended) << "the skill never gave the board back: skill phase " << wnd->getSkillPhase()
                       << ", board state " << board->getMatrixState();
    // Its pieces' score reaches the header once their pop-up has counted them and its group bonus.
    EXPECT_TRUE(runUntil([scoreBefore] { return GameData::getInstance()->getScore() > scoreBefore; }, 300))
        << "the skill deleted nothing";

    // The board takes a tap again ...
    const int movesAfterSkill = GameData::getInstance()->getMovesUsed();
    const auto group = groupPoint(Group::Largest, 2);
    ASSERT_TRUE(group.has_value());
    tapAt(group->x, group->y);
    EXPECT_TRUE(runUntil([board] { return !board->isWaitTap(); }, 60)) << "the board took no tap after the skill";
    ASSERT_TRUE(runUntil([this, board] { return boardWaits() && board->isWaitTap(); }, 1500));
    EXPECT_EQ(GameData::getInstance()->getMovesUsed(), movesAfterSkill + 1) << "the touch after the skill was no move";
    // ... and Pause answers.
    ASSERT_TRUE(tapPart("button_puzzle_stop_button_p_1", 10));
    EXPECT_TRUE(waitActive<PauseDialog>(300)) << "Pause after the skill";
    shot("pause");
}

INSTANTIATE_TEST_SUITE_P(Stages, SkillToItsEndWalk, ::testing::Values(8, 9),
    [](const ::testing::TestParamInfo<int>& stage) { return "Stage" + std::to_string(stage.param); });

// Lucky Moves rolls for its extra moves: a failed roll gives none, and the cut-in's ending says
// so in words over the board (its "faild" ending), then the play rests as after any skill.
TEST_F(SkillWalk, LuckyMovesSaysInWordsThatItsRollFailedAndThePlayRests)
{
    constexpr int kMochi = 1; // "Lucky Moves": extra moves at a chance, kind 11
    engine::setRandomSeed(7);
    launch();
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    ASSERT_NE(walkToMap(12000), nullptr);
    teamOf(kMochi, 90);
    ASSERT_TRUE(reenterMap()) << "the map entered again on the server's record";
    frames.steps(60);
    ASSERT_TRUE(tapPart("button_stage_8"));
    ASSERT_TRUE(tapPart("button_all_play_1", 10));
    ASSERT_TRUE(runUntilInRealTime([this] { return boardWaits(); }, 3000)) << "the play after the play button";
    MainWnd* wnd = playWindow();
    ASSERT_NE(wnd, nullptr);
    QuroMatrix* board = wnd->getBoard();
    chargeUntilLit(kMochi);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(wnd->getSkillButtonState(), 0) << "the gauge never lit the button";
    frames.steps(30);

    ASSERT_TRUE(tapPart("button_chara_chara_1", 10));
    ASSERT_TRUE(runUntil([wnd] { return wnd->getSkillPhase() == 1; }, 120)) << "the skill never asked for a tap";
    // The roll is the play stream's next draw: a seed whose first draw fails the level's chance.
    PlayerQuroData* mochi = PlayerInfo::getPlayerData()->getMyQuroByIndex(0);
    ASSERT_TRUE(mochi != nullptr && mochi->skill1Growth != nullptr);
    std::uint32_t seed = 1;
    for (;; ++seed) {
        engine::setPlayRandomSeed(seed);
        if (!skilldispatch::rollSucceeds(engine::getPlayRandomEngine()(), mochi->skill1Growth->probability))
            break;
    }
    engine::setPlayRandomSeed(seed);
    const int movesBefore = GameData::getInstance()->getMoveLimit();
    const auto at = groupPoint(Group::Largest, 1);
    ASSERT_TRUE(at.has_value());
    tapAt(at->x, at->y);

    // The ending over the board, its words drawn: the failure's, not the success's.
    anim::Player* ending = nullptr;
    ASSERT_TRUE(runUntil(
        [wnd, &ending] {
            for (engine::Node* child : wnd->getChildren())
                if (auto* p = dynamic_cast<anim::Player*>(child);
                    p != nullptr && p->getPlayAnimeKey().find("_finally/") != std::string::npos)
                    ending = p;
            return ending != nullptr;
        },
        300))
        << "the failed roll plays no ending";
    EXPECT_EQ(ending->getPlayAnimeKey(), "sk_0001_finally/faild");
    ending->retain();
    runUntil([ending] { return ending->getFrameNo() >= 20 || !ending->isPlaying(); }, 120);
    frames.step(0);
    shot("lucky_moves_failed");
    const anim::CellEntry* word = featureroad::drawnCell(ending->getPart("roll_faild"));
    ASSERT_NE(word, nullptr) << "the failed ending draws no words";
    EXPECT_STREQ(word->cellMapName, "words");
    EXPECT_STREQ(word->name, "sk_0001__roll_faild");
    EXPECT_EQ(featureroad::drawnCell(ending->getPart("roll_success")), nullptr) << "the success's words drawn too";
    // Seen: drawn over the layout and the board, at the board's middle, as tall as a word must
    // stand to read in the window.
    for (engine::Node* child : wnd->getChildren()) {
        if (child != ending && child->isVisible() && dynamic_cast<anim::Player*>(child) != nullptr) {
            EXPECT_LE(child->getLocalZOrder(), ending->getLocalZOrder())
                << "the ending is drawn under the window's layout";
        }
    }
    if (anim::CustomSprite* part = ending->getPart("roll_faild")) {
        const engine::Vec2 words = part->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 middle = board->convertToWorldSpace(engine::Vec2::ZERO);
        EXPECT_LT(std::abs(words.y - middle.y), 400.0f) << "the words stand far from the board";
    }
    ending->release();

    const bool ended = runUntil([wnd, board] { return wnd->getSkillPhase() == 0 && board->isWaitTap(); }, 1800);
    ASSERT_TRUE(ended) << "the skill never gave the board back: skill phase " << wnd->getSkillPhase();
    EXPECT_EQ(GameData::getInstance()->getMoveLimit(), movesBefore) << "a failed roll added moves";
    EXPECT_TRUE(runUntil(
        [wnd] {
            for (engine::Node* child : wnd->getChildren())
                if (auto* p = dynamic_cast<anim::Player*>(child);
                    p != nullptr && p->getPlayAnimeKey().find("_finally/") != std::string::npos)
                    return false;
            return true;
        },
        300))
        << "the ending stays over the board";
    // The board takes a tap again, and Pause answers.
    const auto group = groupPoint(Group::Largest, 2);
    ASSERT_TRUE(group.has_value());
    tapAt(group->x, group->y);
    EXPECT_TRUE(runUntil([board] { return !board->isWaitTap(); }, 60)) << "the board took no tap after the skill";
    ASSERT_TRUE(runUntil([this, board] { return boardWaits() && board->isWaitTap(); }, 1500));
    ASSERT_TRUE(tapPart("button_puzzle_stop_button_p_1", 10));
    EXPECT_TRUE(waitActive<PauseDialog>(300)) << "Pause after the skill";
}
