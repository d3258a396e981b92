// Every character skill at every level it reaches, every in-play item and every start item, fired
// by touches in the play window on each kind of sample stage (normal, boss, event, dinner), with
// the shipped animations, over a few board seeds and at the moments a player meets: the board at
// rest, just after a tap while pieces fall, with start pieces placed, with the boss standing, on
// the last move. Each must give the board back at rest with moves, score, gauge and panel agreeing,
// and a tap and the pause button answered after. A case that never comes to rest says where it
// stuck. The cases run one after another in one process.
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "game/api/QuroInfo.h"
#include "game/master/QuroSkillMast.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroSkillManager.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class StageKind { Normal, Boss, Event, Dinner };
enum class Moment { Rest, Falling, StartPieces, LastMove };

const char* nameOf(StageKind kind)
{
    switch (kind) {
    case StageKind::Normal:
        return "normal";
    case StageKind::Boss:
        return "boss";
    case StageKind::Event:
        return "event";
    case StageKind::Dinner:
        return "dinner";
    }
    return "?";
}

const char* nameOf(Moment moment)
{
    switch (moment) {
    case Moment::Rest:
        return "at rest";
    case Moment::Falling:
        return "while pieces fall";
    case Moment::StartPieces:
        return "with start pieces";
    case Moment::LastMove:
        return "on the last move";
    }
    return "?";
}

struct StageOfKind {
    int stageId;
    int mode;
    bool eventPlay;
};

// The sample stage that stands for each kind: stage 10 carries gimmicks and all three item slots,
// stage 9 its bosses.
StageOfKind stageOf(StageKind kind)
{
    switch (kind) {
    case StageKind::Normal:
        return { 10, GameData::kNormalMode, false };
    case StageKind::Boss:
        return { 9, GameData::kNormalMode, false };
    case StageKind::Event:
        return { 5101, GameData::kEventMode, true };
    case StageKind::Dinner:
        return { 1, GameData::kDinnerMode, false };
    }
    return { 1, GameData::kNormalMode, false };
}

// A character's skill at one of its levels, as the sample master data lets a player reach it.
struct SkillLevel {
    int quroId;
    std::string name;
    int skillLevel;
    int quroLevel;
};

std::vector<SkillLevel> reachableSkillLevels()
{
    std::ifstream in(ZQ2_SAMPLE_MASTER);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::vector<SkillLevel> found;
    if (!doc.IsObject() || !doc.HasMember("masterData"))
        return found;
    const auto& data = doc["masterData"];
    std::map<int, std::string> skillNames;
    for (const auto& row : data["MastQuroSkill"].GetArray())
        skillNames[row["skillId"].GetInt()] = row["name"].GetString();
    for (const auto& quro : data["MastQuro"].GetArray()) {
        const int growthId = quro["activeSkillGrowthId"].GetInt();
        for (const auto& growth : data["MastQuroSkillGrowth"].GetArray())
            if (growth["skillGrowthId"].GetInt() == growthId && growth["level"].GetInt() <= quro["maxSkillLv"].GetInt()
                && growth["requiredLevel"].GetInt() <= quro["maxLv"].GetInt())
                found.push_back({ quro["quroId"].GetInt(), skillNames[quro["activeSkillId"].GetInt()],
                    growth["level"].GetInt(), growth["requiredLevel"].GetInt() });
    }
    return found;
}

class SkillItemSweep : public playwindow::BuiltFixture {
protected:
    void TearDown() override
    {
        playwindow::BuiltFixture::TearDown();
        GameData::getInstance()->setPlayMode(GameData::kNormalMode);
    }

    struct Case {
        std::string what;
        StageKind kind;
        unsigned seed;
        Moment moment;
    };

    std::string describe(const Case& c) const
    {
        std::ostringstream out;
        out << c.what << " on the " << nameOf(c.kind) << " stage " << stageOf(c.kind).stageId << ", seed " << c.seed
            << ", " << nameOf(c.moment);
        return out.str();
    }

    // The board as it stands: its state, the window's phases, then each cell as
    // left,right:gimmick/character ("-" for an empty cell).
    std::string boardState() const
    {
        std::ostringstream out;
        QuroMatrix* board = wnd != nullptr ? wnd->getBoard() : nullptr;
        if (board == nullptr)
            return "no board";
        out << "board state " << board->getMatrixState() << (board->isTapLocked() ? " (taps locked)" : "")
            << ", skill phase " << wnd->getSkillPhase() << ", item phase " << wnd->getItemPhase() << ", moves used "
            << GameData::getInstance()->getMovesUsed() << " of " << GameData::getInstance()->getMoveLimit() << "\n";
        for (QuroCell* cell : board->getCellList()) {
            out << cell->getLeftIndex() << "," << cell->getRightIndex() << ":";
            if (QuroBase* piece = cell->getQuro())
                out << piece->getGimmickId() << "/" << piece->getQuroId() << " ";
            else
                out << (cell->isClosed() ? "x " : "- ");
        }
        return out.str();
    }

    // Starts the stage as the stage dialog does and opens the play scene over the projects the
    // scene asks to be preloaded; false when the board never waits for its first tap.
    bool startPlay(const Case& c, const std::vector<int>& deck, const std::vector<int>& items)
    {
        // The deck's characters are dealt first, as the stage dialog lots them, then the rest.
        std::vector<int> lotted = deck;
        for (int quroId = 1; quroId <= 6; ++quroId)
            if (std::find(lotted.begin(), lotted.end(), quroId) == lotted.end())
                lotted.push_back(quroId);
        const StageOfKind stage = stageOf(c.kind);
        std::string error;
        shell = playwindow::ItemShell();
        closeScene();
        if (!harness.start({ stage.stageId, c.seed, lotted, deck, items, stage.eventPlay }, error)) {
            ADD_FAILURE() << describe(c) << ": " << error;
            return false;
        }
        GameData::getInstance()->setPlayMode(stage.mode);
        GameData::getInstance()->setStageId(stage.stageId);
        PlayerInfo::getPlayerData()->setRuby(100, 0);
        // What the title loads for the whole run, then what the play scene asks for.
        std::vector<std::string> files = { "ui/ui_num_all.abp", "ui/ui_dummy.abp", "ui/ui_menu_main.abp",
            "ch/ch_all.abp", "ch/ch_puzzle.abp" };
        MainScene::getPreloadFiles(files);
        for (const std::string& file : files)
            if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".abp") == 0)
                useProject(file);
        turns = 0;
        enterPlayScene();
        if (HasFatalFailure())
            return false;
        if (!settleUntil([this] { return rests(); }, 1200)) {
            ADD_FAILURE() << describe(c) << ": the first board never waits for a tap\n" << boardState();
            return false;
        }
        return true;
    }

    bool rests() const
    {
        QuroMatrix* board = wnd->getBoard();
        return board != nullptr && board->isWaitTap() && !board->isTapLocked() && wnd->getSkillPhase() == 0
            && wnd->getItemPhase() == MainWnd::ItemNone && wnd->isActive();
    }

    template <class T> static bool anyNode(engine::Node* node)
    {
        if (node == nullptr)
            return false;
        if (dynamic_cast<T*>(node) != nullptr)
            return true;
        for (engine::Node* child : node->getChildren())
            if (anyNode<T>(child))
                return true;
        return false;
    }
    // The first shown part of that name in the window's players, depth first.
    static anim::CustomSprite* partNamed(engine::Node* node, const std::string& name)
    {
        if (node == nullptr || !node->isVisible())
            return nullptr;
        if (auto* player = dynamic_cast<anim::Player*>(node))
            if (anim::CustomSprite* part = player->getPart(name); part != nullptr && part->isVisible())
                return part;
        for (engine::Node* child : node->getChildren())
            if (anim::CustomSprite* found = partNamed(child, name))
                return found;
        return nullptr;
    }
    bool touchNamed(const std::string& name)
    {
        anim::CustomSprite* part = partNamed(running, name);
        if (part == nullptr)
            return false;
        touchPart(part);
        settle(2);
        return true;
    }
    // A finger on the dialog's button of that result once the dialog takes touches; false when it
    // shows none.
    bool touchDialogButton(BaseDialog* dialog, EResultCode result)
    {
        settleUntil([dialog] { return dialog->isActive(); }, 240);
        std::vector<BaseDialog::DialogButton> entries;
        dialog->getDialogButtons(entries);
        for (const auto& entry : entries)
            if (entry.result == result)
                if (anim::CustomSprite* part = partNamed(dialog, entry.buttonPart)) {
                    touchPart(part);
                    return true;
                }
        return false;
    }
    // A finger on a character piece of the largest group the boss leaves in sight; the turn it
    // starts counts as one move.
    bool touchAGroup()
    {
        QuroMatrix* board = wnd->getBoard();
        QuroBase* chosen = nullptr;
        std::size_t largest = 0;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            if (piece == nullptr || piece->getButton() == nullptr || piece->getGimmickId() != 1
                || cell->isCoveredByBoss() || cell->isBlockedByBoss())
                continue;
            QuroGroup* group = board->findQuroGroup(cell);
            if (group != nullptr && group->getMemberCells().size() > largest) {
                chosen = piece;
                largest = group->getMemberCells().size();
            }
        }
        lastTouched = chosen != nullptr ? chosen->getCell() : nullptr;
        return chosen != nullptr && touchPiece(chosen);
    }
    QuroCell* lastTouched = nullptr;
    // True when the touch started a turn.
    bool touchPiece(QuroBase* piece)
    {
        const int used = GameData::getInstance()->getMovesUsed();
        touchPart(piece->getButton());
        settle(2);
        const bool started = !wnd->getBoard()->isWaitTap() || GameData::getInstance()->getMovesUsed() != used;
        if (started)
            ++turns;
        return started;
    }

    // Frames until the board rests again, at most a few thousand; a failure names the case and
    // the board it stuck in.
    bool toRest(const Case& c, const char* after)
    {
        if (settleUntil([this] { return rests() || ended(); }, 4000))
            return true;
        ADD_FAILURE() << describe(c) << ": never at rest after " << after << "\n" << boardState();
        return false;
    }
    bool ended() const { return !shell.resultTypes.empty() || topDialog<ContinueDialog>() != nullptr; }

    void fastForwardToLastMove()
    {
        GameData* game = GameData::getInstance();
        game->setMovesUsed(game->getMoveLimit() - 1);
        turns = game->getMovesUsed();
        wnd->getHeader()->refreshMoves();
        settle(2);
    }

    // What every case ends with: the board at rest, the header's moves and score as the play
    // counts them, the gauge drawn at the points held, the skill buttons shown; then the pause
    // button opens the pause menu, its resume gives the board back, and a tap starts a turn that
    // rests or ends the play.
    void expectAnsweringBoard(const Case& c)
    {
        const std::string where = describe(c);
        if (ended())
            return;
        ASSERT_TRUE(rests()) << where << "\n" << boardState();
        const GameData* game = GameData::getInstance();
        PuzzleHeaderUI* header = wnd->getHeader();
        ASSERT_NE(header, nullptr);
        // The header's numbers run on after the board rests (an added-moves number plays first).
        settleUntil(
            [&] {
                return header->getMoveNum() == std::max(0, game->getMoveLimit() - game->getMovesUsed())
                    && (game->hasBossMission() || header->getShownScore() == game->getScore());
            },
            600);
        EXPECT_EQ(game->getMovesUsed(), turns) << where << ": a move per turn started, none for a skill or item";
        EXPECT_EQ(header->getMoveNum(), std::max(0, game->getMoveLimit() - game->getMovesUsed())) << where;
        if (!game->hasBossMission()) {
            EXPECT_EQ(header->getShownScore(), game->getScore()) << where;
        }
        EXPECT_GE(game->getScore(), 0) << where;
        const int points = PlayerInfo::getPlayerData()->getActiveSkillPoint();
        EXPECT_NEAR(wnd->getSkillGaugeRate(), std::min(points, 100) / 100.0f, 0.021f) << where << ", points " << points;
        EXPECT_EQ(wnd->getSkillButtonState() == 3, points < 100) << where << ", points " << points;
        EXPECT_EQ(wnd->isSkillBarLit(), points >= 100) << where;
        for (std::size_t slot = 1; slot <= wnd->getSkillButtonCount(); ++slot)
            EXPECT_NE(partNamed(running, "button_chara_chara_" + std::to_string(slot)), nullptr)
                << where << ": skill button " << slot << " not shown";

        ASSERT_TRUE(touchNamed("button_puzzle_stop_button_p_1")) << where << ": no pause button";
        settleUntil([this] { return topDialog<PauseDialog>() != nullptr; }, 120);
        PauseDialog* pause = topDialog<PauseDialog>();
        ASSERT_NE(pause, nullptr) << where << ": the pause button opened nothing (can pause: " << wnd->canPause()
                                  << ")\n" << boardState();
        ASSERT_TRUE(touchDialogButton(pause, RESULT_RESUME)) << where << ": the pause menu shows no resume button";
        ASSERT_TRUE(settleUntil([this] { return topDialog<PauseDialog>() == nullptr && rests(); }, 600))
            << where << ": the resume did not give the board back\n"
            << boardState();

        const int used = game->getMovesUsed();
        ASSERT_TRUE(touchAGroup()) << where << ": a tap on the largest group started no turn (at "
                                   << (lastTouched != nullptr ? lastTouched->getLeftIndex() : -1) << ","
                                   << (lastTouched != nullptr ? lastTouched->getRightIndex() : -1) << ")\n"
                                   << boardState();
        if (toRest(c, "the tap after")) {
            EXPECT_EQ(game->getMovesUsed(), used + 1) << where;
        }
    }

    int turns = 0;
};

// The characters' skills: each level on a stage kind and at a moment turned round so that every
// character meets every kind and every moment; the seeds turn with them.
TEST_F(SkillItemSweep, EveryCharacterSkillAtEveryLevelEndsWithTheBoardAnswering)
{
    const std::vector<SkillLevel> skills = reachableSkillLevels();
    ASSERT_FALSE(skills.empty()) << "no character skill in " << ZQ2_SAMPLE_MASTER;
    const StageKind kinds[] = { StageKind::Normal, StageKind::Boss, StageKind::Event, StageKind::Dinner };
    const Moment moments[] = { Moment::Rest, Moment::Falling, Moment::StartPieces, Moment::LastMove };
    std::map<int, int> refused;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const SkillLevel& skill = skills[i];
        const Case c { "character " + std::to_string(skill.quroId) + "'s \"" + skill.name + "\" at level "
                + std::to_string(skill.skillLevel),
            kinds[(static_cast<std::size_t>(skill.quroId) + static_cast<std::size_t>(skill.skillLevel)) % 4],
            static_cast<unsigned>(1 + i % 3), moments[static_cast<std::size_t>(skill.skillLevel - 1) % 4] };
        SCOPED_TRACE(describe(c));
        const std::vector<int> items = c.moment == Moment::StartPieces ? std::vector<int> { 302, 303 } : std::vector<int> {};
        if (!startPlay(c, { skill.quroId }, items))
            continue;
        PlayerInfo::getPlayerData()->setPlayerQuro(skill.quroId, skill.quroLevel, skill.skillLevel, 0, false, 0, 0);
        if (c.moment == Moment::LastMove)
            fastForwardToLastMove();
        PlayerData* player = PlayerInfo::getPlayerData();
        player->setActiveSkillPoint(98);
        wnd->chargeSkillPoint(false);
        settleUntil([this] { return wnd->getSkillButtonState() != 1; });
        ASSERT_EQ(wnd->getSkillButtonState(), 0) << "the full gauge did not light the skill button";
        if (c.moment == Moment::Falling) {
            ASSERT_TRUE(touchAGroup()) << boardState();
            ASSERT_TRUE(touchNamed("button_chara_chara_1"));
            EXPECT_EQ(wnd->getSkillPhase(), 0) << "the skill started while the pieces fall";
            if (!toRest(c, "the tap before the skill"))
                continue;
        }
        ASSERT_TRUE(touchNamed("button_chara_chara_1")) << "no skill button";
        settle(10);
        if (wnd->getSkillPhase() == 0) {
            // The board or the stage gives the skill nothing to act on: the player is told, and
            // the note's button takes it away.
            SkillUseDialog* note = topDialog<SkillUseDialog>();
            ASSERT_NE(note, nullptr) << "the skill button did nothing and said nothing\n" << boardState();
            ASSERT_TRUE(touchDialogButton(note, RESULT_CANCEL)) << "the note shows no button";
            ASSERT_TRUE(settleUntil([this] { return !anyNode<SkillUseDialog>(running); }, 240))
                << "the note's button left it open";
            ++refused[skill.quroId];
        } else {
            ASSERT_EQ(wnd->getSkillPhase(), 1);
            // The target: the first piece the skill takes, touched where it lies.
            const QuroSkillMast* mast = player->getMyQuroByIndex(0)->skill1;
            const QuroSkillManager::SkillUser user { skill.quroId,
                mast != nullptr ? QuroInfo::getInstance()->getSkillType(mast->skillId) : 0 };
            for (QuroCell* cell : wnd->getBoard()->getCellList()) {
                QuroBase* piece = cell->getQuro();
                if (wnd->getSkillPhase() != 1)
                    break;
                if (piece != nullptr && piece->getButton() != nullptr
                    && QuroSkillManager::getInstance()->checkSkillTarget(*wnd->getBoard(), *piece, user)) {
                    touchPart(piece->getButton());
                    settle(1);
                }
            }
            ASSERT_NE(wnd->getSkillPhase(), 1) << "no piece took the skill\n" << boardState();
        }
        if (!toRest(c, "the skill"))
            continue;
        expectAnsweringBoard(c);
    }
    // Each skill is let act somewhere: a stage that refuses it everywhere hides the skill.
    for (const auto& [quroId, count] : refused)
        EXPECT_LT(count, 5) << "character " << quroId << "'s skill never acted";
}

// The in-play items, each on every stage kind whose slot offers it, over two seeds, at rest, while
// the pieces fall and on the last move.
TEST_F(SkillItemSweep, EveryInPlayItemEndsWithTheBoardAnswering)
{
    const struct {
        int slot;
        int commodityId;
    } items[] = { { 1, 401 }, { 2, 402 }, { 3, 403 } };
    const StageKind kinds[] = { StageKind::Normal, StageKind::Boss, StageKind::Event, StageKind::Dinner };
    const Moment moments[] = { Moment::Rest, Moment::Falling, Moment::LastMove };
    int fired = 0;
    unsigned round = 0;
    for (const auto& item : items)
        for (StageKind kind : kinds) {
            const Case c { "item " + std::to_string(item.commodityId), kind, 1 + round % 2, moments[round % 3] };
            ++round;
            SCOPED_TRACE(describe(c));
            if (!startPlay(c, { 1 }, {}))
                continue;
            if (!wnd->isItemSlotEnabled(item.slot))
                continue;
            PlayerInfo::getPlayerData()->setItemCount(item.commodityId, 1);
            wnd->updatePuzzleItemButton();
            if (c.moment == Moment::LastMove)
                fastForwardToLastMove();
            const std::string button = "button_puzzle_item_puzzle_i_" + std::to_string(item.slot);
            if (c.moment == Moment::Falling) {
                ASSERT_TRUE(touchAGroup()) << boardState();
                ASSERT_TRUE(touchNamed(button));
                EXPECT_EQ(wnd->getItemPhase(), MainWnd::ItemNone) << "the item opened while the pieces fall";
                if (!toRest(c, "the tap before the item"))
                    continue;
            }
            ASSERT_TRUE(touchNamed(button)) << "no item button";
            settle(10);
            ASSERT_EQ(wnd->getItemPhase(), MainWnd::ItemSelecting) << boardState();
            for (QuroCell* cell : wnd->getBoard()->getCellList()) {
                QuroBase* piece = cell->getQuro();
                if (wnd->getItemPhase() != MainWnd::ItemSelecting)
                    break;
                if (piece != nullptr && piece->getButton() != nullptr && wnd->isItemTarget(piece)) {
                    touchPart(piece->getButton());
                    settle(1);
                }
            }
            ASSERT_EQ(shell.uses.size(), 1u) << "no piece took the item\n" << boardState();
            answerUse(0, R"({"systemResultCode": 0})");
            ++fired;
            if (!toRest(c, "the item"))
                continue;
            expectAnsweringBoard(c);
        }
    EXPECT_GE(fired, 6) << "the items reached too few stages";
}

// The start items, chosen for the play as the stage dialog hands them over, each on two stage
// kinds so that every kind meets two of them: a piece they bring is touched first, else the
// largest group.
TEST_F(SkillItemSweep, EveryStartItemEndsWithTheBoardAnswering)
{
    const int items[] = { 301, 302, 303, 304 };
    const StageKind kinds[] = { StageKind::Normal, StageKind::Boss, StageKind::Event, StageKind::Dinner };
    unsigned round = 0;
    for (std::size_t i = 0; i < std::size(items); ++i)
        for (StageKind kind : { kinds[i % 4], kinds[(i + 2) % 4] }) {
            const int item = items[i];
            const Case c { "start item " + std::to_string(item), kind, 1 + round % 3, Moment::StartPieces };
            ++round;
            SCOPED_TRACE(describe(c));
            if (!startPlay(c, { 1 }, { item }))
                continue;
            QuroBase* brought = nullptr;
            for (QuroCell* cell : wnd->getBoard()->getCellList())
                if (QuroBase* piece = cell->getQuro(); piece != nullptr && piece->getButton() != nullptr
                    && (piece->getGimmickId() == 20000 || (piece->getGimmickId() >= 10001 && piece->getGimmickId() <= 10003)))
                    brought = piece;
            if (item == 302 || item == 303) {
                EXPECT_NE(brought, nullptr) << "the item's piece is not on the first board\n" << boardState();
            }
            const bool started = brought != nullptr ? touchPiece(brought) : touchAGroup();
            ASSERT_TRUE(started) << "the first tap started no turn\n" << boardState();
            if (!toRest(c, "the first tap"))
                continue;
            expectAnsweringBoard(c);
        }
}

} // namespace
