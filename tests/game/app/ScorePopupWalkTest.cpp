// The score numbers that pop up over the board, read as drawn while a touch scores: a group's
// pieces each show their points where they stood, the group bonus and the running total stand at
// the touched piece, and every number that stands still is drawn whole and apart from every other.
// They once piled at the touched piece, digits on digits: the group bonus over the touched piece's
// points and the total, and every one-shot score (a move left at the clear, a goal piece) at one
// fixed point over the header. The clear's "BONUS!" banner, shown while the moves left pay, is
// read beside them: it once passed over the numbers standing in its row. A boss hit in a row once
// showed its count bare, with nothing to say what it counts.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCRandom.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PuzzleScoreAnime.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/BoardWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One pop-up number as the frame draws it: the box of everything it draws (halo, digits, comma,
// mark) and its digits read left to right.
struct DrawnNumber {
    ScoreNumberSpriteCell* cell = nullptr;
    engine::Rect box;
    std::string digits;
    std::vector<engine::Rect> digitBoxes;
    // The signs and words drawn beside the digits ("ef_del_txt_..."): a group's pieces, a percent,
    // the combo's word.
    std::vector<std::string> marks;
};

// A digit cell of the pop-ups' art: "ef_del_num_<kind>_<digit>", the white halo ("w") aside.
char digitOf(const std::string& cell)
{
    const std::string prefix = "ef_del_num_";
    if (cell.rfind(prefix, 0) != 0 || cell.rfind("ef_del_num_w_", 0) == 0)
        return 0;
    const std::size_t last = cell.rfind('_');
    const std::string tail = cell.substr(last + 1);
    if (tail == "comma")
        return ',';
    return tail.size() == 1 && tail[0] >= '0' && tail[0] <= '9' ? tail[0] : 0;
}

std::vector<DrawnNumber> drawnPopups()
{
    std::vector<DrawnNumber> numbers;
    engine::Node* layer = PuzzleScoreAnimeManager::getInstance()->getLayer();
    std::vector<ScoreNumberSpriteCell*> cells;
    walk::findNodes<ScoreNumberSpriteCell>(layer, cells);
    for (ScoreNumberSpriteCell* cell : cells) {
        anim::Player* player = walk::findNode<anim::Player>(cell);
        if (player == nullptr || player->getResourceSet() == nullptr || !walk::isShown(player))
            continue;
        DrawnNumber number;
        number.cell = cell;
        std::vector<std::pair<float, char>> digits;
        for (int i = 0; i < player->getPartCount(); ++i) {
            anim::CustomSprite* part = player->getPartByIndex(i);
            if (part == nullptr || !walk::isShown(part) || !part->getState().visible || part->getState().opacity <= 0
                || part->getState().cellIndex < 0)
                continue;
            const anim::CellEntry* entry = player->getResourceSet()->getReference(part->getState().cellIndex);
            if (entry == nullptr)
                continue;
            const engine::Rect box = walk::drawnBox(part);
            if (box.size.width <= 0 || box.size.height <= 0)
                continue;
            number.box = number.box.size.width <= 0 ? box : number.box.unionWithRect(box);
            if (std::string(entry->name).rfind("ef_del_txt_", 0) == 0)
                number.marks.emplace_back(entry->name);
            if (const char digit = digitOf(entry->name); digit != 0) {
                digits.emplace_back(box.getMidX(), digit);
                if (digit != ',')
                    number.digitBoxes.push_back(box);
            }
        }
        if (number.box.size.width <= 0)
            continue;
        std::sort(digits.begin(), digits.end());
        for (const auto& [x, digit] : digits)
            number.digits += digit;
        std::sort(number.digitBoxes.begin(), number.digitBoxes.end(),
            [](const engine::Rect& a, const engine::Rect& b) { return a.getMidX() < b.getMidX(); });
        numbers.push_back(number);
    }
    return numbers;
}

// What a number should read: its points (capped as its style caps them), a group bonus its count,
// a drum bonus its percent, a combo its hits in a row.
std::string expectedDigits(ScoreNumberSpriteCell* cell)
{
    const std::string& animation = cell->getAnimation();
    if (animation.rfind("ef_num_qurobonus/", 0) == 0)
        return std::to_string(cell->getBonusCount());
    if (animation.rfind("ef_num_drumbonus/", 0) == 0)
        return std::to_string(cell->getDrumPercent());
    if (animation.rfind("ef_num_combo/", 0) == 0)
        return std::to_string(cell->getComboCount());
    if (animation.rfind("ef_num_normal/", 0) != 0 && animation.rfind("ef_num_add/", 0) != 0
        && animation.rfind("ef_num_all/", 0) != 0)
        return "";
    const int value = std::min(cell->getLastScore(), ScoreNumberSpriteCell::capOf(cell->getLastType()));
    const bool comma = cell->getLastType() == ScoreNumberSpriteCell::kTotal
        || cell->getLastType() == ScoreNumberSpriteCell::kFinalLarge;
    std::string text = comma ? walk::grouped(value) : std::to_string(value);
    // The art has one comma, the thousands'.
    if (comma && value >= 1000000)
        text.erase(text.find(','), 1);
    return text;
}

class ScorePopupWalk : public featureroad::BoardWalkTest {
protected:
    ScorePopupWalk()
        : BoardWalkTest("scorepops")
    {
    }
    void TearDown() override
    {
        engine::setPlayRandomSeed(std::nullopt);
        BoardWalkTest::TearDown();
    }

    // What the clear's bonus banner draws now (its band and its words), in the window.
    std::vector<engine::Rect> bannerBoxes() const
    {
        std::vector<engine::Rect> boxes;
        MainWnd* wnd = playWindow();
        std::vector<anim::Player*> players;
        if (wnd != nullptr)
            walk::findNodes<anim::Player>(wnd->getScreenLayout(), players);
        for (anim::Player* player : players) {
            if (player->getPlayAnimeKey().rfind("anm_result_bonus/", 0) != 0 || !walk::isShown(player))
                continue;
            for (int i = 0; i < player->getPartCount(); ++i) {
                anim::CustomSprite* part = player->getPartByIndex(i);
                if (part == nullptr || !walk::isShown(part) || !part->getState().visible
                    || part->getState().opacity <= 0 || part->getState().cellIndex < 0)
                    continue;
                const engine::Rect box = walk::drawnBox(part);
                if (box.size.width > 0 && box.size.height > 0)
                    boxes.push_back(box);
            }
        }
        return boxes;
    }

    // Where a finger touches a group of super pieces that pays a drum bonus (two line pieces pay
    // none: their bonus is what they would pay apart); none when the board has no such group.
    std::optional<engine::Vec2> superCombinationPoint() const
    {
        QuroMatrix* board = playWindow() != nullptr ? playWindow()->getBoard() : nullptr;
        if (board == nullptr)
            return std::nullopt;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
            if (group != nullptr && piece->getButton() != nullptr && group->hasSuperQuroCombi()
                && group->getSuperQuroCombiBonus() > 0)
                return walk::buttonPoint(piece->getButton());
        }
        return std::nullopt;
    }

    // Where a finger touches the largest group that reaches the boss; none when no group does.
    std::optional<engine::Vec2> bossHitPoint() const
    {
        QuroMatrix* board = playWindow() != nullptr ? playWindow()->getBoard() : nullptr;
        QuroBoss* boss = board != nullptr && board->getBossCell() != nullptr ? board->getBossCell()->getBoss() : nullptr;
        if (boss == nullptr)
            return std::nullopt;
        QuroBase* chosen = nullptr;
        std::size_t chosenSize = 0;
        for (QuroCell* cell : board->getCellList()) {
            QuroBase* piece = cell->getQuro();
            QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
            const std::size_t size = group != nullptr ? group->getMemberCells().size() : 0;
            if (piece != nullptr && piece->getButton() != nullptr && size >= 2 && size > chosenSize
                && group->checkHitBoss(boss)) {
                chosen = piece;
                chosenSize = size;
            }
        }
        return chosen != nullptr ? walk::buttonPoint(chosen->getButton()) : std::nullopt;
    }

    // Watches the pop-ups frame by frame for `frameCount` frames: every two numbers that stand
    // still (a number flying into the total is on its way, not standing) are drawn apart, every
    // number reads whole, and the bonus banner passes over none of them. Returns the faults, one
    // line each; a picture of the first. The kinds of number read standing and whole go to
    // `readWhole` (the animation's pack: "ef_num_drumbonus" for the drum bonus).
    std::vector<std::string> watchPopups(int frameCount, const std::string& name, int& seen)
    {
        std::vector<std::string> faults;
        std::map<ScoreNumberSpriteCell*, engine::Vec2> last;
        bool pictured = false;
        int most = 0;
        for (int f = 0; f < frameCount; ++f) {
            frames.step();
            const std::vector<DrawnNumber> numbers = drawnPopups();
            std::map<ScoreNumberSpriteCell*, engine::Vec2> now;
            std::vector<const DrawnNumber*> standing;
            for (const DrawnNumber& number : numbers) {
                const engine::Vec2 at = number.cell->convertToWorldSpace(engine::Vec2::ZERO);
                now[number.cell] = at;
                const auto before = last.find(number.cell);
                if (before != last.end() && before->second.distance(at) < 0.01f)
                    standing.push_back(&number);
            }
            last = now;
            // A picture of the fullest burst so far, for a person to look at.
            if (static_cast<int>(numbers.size()) > std::max(most, 3))
                shot(name + "_" + std::to_string(numbers.size()) + "_numbers");
            most = std::max(most, static_cast<int>(numbers.size()));
            std::vector<std::string> here;
            const std::vector<engine::Rect> banner = bannerBoxes();
            for (std::size_t i = 0; i < standing.size(); ++i) {
                const DrawnNumber& a = *standing[i];
                const std::string want = expectedDigits(a.cell);
                if (!want.empty() && a.digits != want)
                    here.push_back("reads \"" + a.digits + "\" for " + want);
                else if (!want.empty())
                    readWhole.insert(a.cell->getAnimation().substr(0, a.cell->getAnimation().find('/')));
                if (a.cell->getAnimation().rfind("ef_num_drumbonus/", 0) == 0
                    && std::find(a.marks.begin(), a.marks.end(), "ef_del_txt_drum") == a.marks.end())
                    here.push_back("the drum bonus \"" + a.digits + "\" drawn without its percent sign");
                if (a.cell->getAnimation().rfind("ef_num_combo/", 0) == 0
                    && std::find(a.marks.begin(), a.marks.end(), "ef_del_txt_combo") == a.marks.end())
                    here.push_back("the combo \"" + a.digits + "\" drawn without its word");
                for (const engine::Rect& b : banner)
                    if (a.box.intersectsRect(b)) {
                        std::ostringstream line;
                        line << "the bonus banner over \"" << a.digits << "\" (" << a.cell->getAnimation() << ") at ("
                             << static_cast<int>(a.box.getMidX()) << ", " << static_cast<int>(a.box.getMidY()) << ")";
                        here.push_back(line.str());
                        break;
                    }
                for (std::size_t d = 1; d < a.digitBoxes.size(); ++d)
                    if (a.digitBoxes[d].getMidX() - a.digitBoxes[d - 1].getMidX() < a.digitBoxes[d].size.width * 0.5f)
                        here.push_back("\"" + a.digits + "\" draws a digit over the one before");
                for (std::size_t j = i + 1; j < standing.size(); ++j) {
                    const DrawnNumber& b = *standing[j];
                    const engine::Rect inner(b.box.origin.x + 1, b.box.origin.y + 1, b.box.size.width - 2,
                        b.box.size.height - 2);
                    if (a.box.intersectsRect(inner)) {
                        std::ostringstream line;
                        line << "\"" << a.digits << "\" (" << a.cell->getAnimation() << ") over \"" << b.digits
                             << "\" (" << b.cell->getAnimation() << ") at (" << static_cast<int>(a.box.getMidX())
                             << ", " << static_cast<int>(a.box.getMidY()) << ")";
                        here.push_back(line.str());
                    }
                }
            }
            for (const std::string& fault : here)
                faults.push_back("frame " + std::to_string(f) + ": " + fault);
            if (!here.empty() && !pictured) {
                pictured = true;
                shot(name + "_fault");
            }
            if (f == 12 || f == 64 || f == 120)
                shot(name + "_" + std::to_string(f));
        }
        seen = most;
        return faults;
    }

    // Stage 1 from a new player's map, its boards filled from seed, until the board waits.
    void playStageOne(unsigned seed)
    {
        engine::setRandomSeed(seed);
        engine::setPlayRandomSeed(seed);
        launch();
        ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
        ASSERT_TRUE(tapPart("button_stage_1")) << "stage 1's button";
        playFromTheStageDialog();
    }

    std::set<std::string> readWhole;
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < 12; ++i)
        text += lines[i] + "\n";
    return text;
}

TEST_F(ScorePopupWalk, AGroupsPointsBonusAndTotalStandApartAndReadWhole)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    playStageOne(11);
    if (HasFatalFailure())
        return;
    shot("board");
    const auto point = groupPoint(Group::Largest, 4);
    ASSERT_TRUE(point.has_value()) << "a group of four pieces or more";
    tapAt(point->x, point->y);
    int most = 0;
    const std::vector<std::string> faults = watchPopups(150, "group", most);
    EXPECT_GE(most, 4) << "the group's points, its bonus and its total drawn";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << joined(faults);
}

// The clear pays every move left as a score at a piece that turns special, a tenth of a second
// apart, and the special pieces then go off: a burst of numbers, each where it was earned.
TEST_F(ScorePopupWalk, TheClearsMovesLeftPopUpApartWhereTheyWereEarned)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    playStageOne(11);
    if (HasFatalFailure())
        return;
    GameData* game = GameData::getInstance();
    // The largest groups until the last touch meets the missions.
    for (int taps = 0; taps < 20 && !game->isAllMissionComplete(); ++taps) {
        ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 1500)) << "the board waits, tap " << taps;
        const auto point = groupPoint(Group::Largest, 2);
        ASSERT_TRUE(point.has_value()) << "a group to touch";
        tapAt(point->x, point->y);
        ASSERT_TRUE(runUntil([this] { return !boardWaits(); }, 60)) << "the touch starts a turn";
    }
    ASSERT_TRUE(game->isAllMissionComplete()) << "stage 1 cleared";
    const int movesLeft = game->getMoveLimit() - game->getMovesUsed();
    ASSERT_GE(movesLeft, 3) << "moves left to pay at the clear";
    int most = 0;
    const std::vector<std::string> faults = watchPopups(600, "clear", most);
    EXPECT_GE(most, 3) << "the moves left drawn as scores";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << joined(faults);
}

// Touching a group of super pieces merges them and pays the drum bonus: its percent pops up at the
// touched piece beside the group's bonus and flies into the total after it. The walk makes super
// pieces by touching the largest groups until one such group stands, touches it, and reads the
// drum bonus standing, whole and apart from every other number.
TEST_F(ScorePopupWalk, ASuperPieceGroupsDrumBonusReadsWholeAndApart)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    playStageOne(2);
    if (HasFatalFailure())
        return;
    GameData* game = GameData::getInstance();
    std::optional<engine::Vec2> combination;
    for (int taps = 0; taps < 20 && !game->isAllMissionComplete(); ++taps) {
        ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 1500)) << "the board waits, tap " << taps;
        if ((combination = superCombinationPoint()))
            break;
        const auto point = groupPoint(Group::Largest, 2);
        ASSERT_TRUE(point.has_value()) << "a group to touch";
        tapAt(point->x, point->y);
        ASSERT_TRUE(runUntil([this] { return !boardWaits(); }, 60)) << "the touch starts a turn";
    }
    ASSERT_TRUE(combination.has_value()) << "a group of super pieces that pays a drum bonus, before the clear";
    shot("drum_board");
    tapAt(combination->x, combination->y);
    int most = 0;
    const std::vector<std::string> faults = watchPopups(240, "drum", most);
    std::string kinds;
    for (const std::string& k : readWhole)
        kinds += " " + k;
    EXPECT_TRUE(readWhole.count("ef_num_drumbonus")) << "the drum bonus drawn standing and read whole; read:" << kinds;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << joined(faults);
}

// In a boss stage a deletion that hits the boss again, the tap after one that hit it, pops up the
// hits in a row over the boss beside the points, named by its word. The walk plays stage 9, the
// boss stage, with a character in the team, touching the largest group that reaches the boss until
// the combo stands, and reads it whole, named and apart from every other number.
TEST_F(ScorePopupWalk, ABossHitInARowPopsUpItsComboNamedWholeAndApart)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    engine::setRandomSeed(5);
    engine::setPlayRandomSeed(5u);
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    // Past stage 8 with character 1 alone in the team, as a player sets it in the collection.
    InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
    std::vector<int32_t> achieved;
    server.getPlayerLogic().grantQuro(1, achieved);
    ASSERT_TRUE(server.debugClearStages(8, 3));
    for (const auto& owned : server.getPlayerDatabase().playerQuroList)
        owned->myQuroIndex = owned->quroId == 1 ? 0 : -1;
    ASSERT_TRUE(reenterMap()) << "the map past stage 8";
    frames.steps(60);
    ASSERT_TRUE(tapPart("button_stage_9")) << "stage 9's button";
    playFromTheStageDialog();
    if (HasFatalFailure())
        return;
    shot("boss_board");
    std::vector<std::string> faults;
    for (int taps = 0; taps < 12 && !readWhole.count("ef_num_combo"); ++taps) {
        ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 1500)) << "the board waits, tap " << taps;
        const auto point = bossHitPoint();
        ASSERT_TRUE(point.has_value()) << "a group that reaches the boss, tap " << taps;
        tapAt(point->x, point->y);
        int most = 0;
        for (const std::string& fault : watchPopups(240, "combo_" + std::to_string(taps), most))
            faults.push_back("tap " + std::to_string(taps) + ", " + fault);
    }
    std::string kinds;
    for (const std::string& k : readWhole)
        kinds += " " + k;
    EXPECT_TRUE(readWhole.count("ef_num_combo")) << "the combo drawn standing and read whole; read:" << kinds;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << joined(faults);
}

} // namespace
