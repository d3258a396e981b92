/*
 * Plays a stage's board by touch and answers the dialogs around it. Touches go to points worked
 * out from what the running scene shows, and frames then run until a condition holds or a budget
 * ends. A walk goes from the stage dialog's play button to a board that waits for a tap, clears
 * groups turn by turn, then answers dialogs until the map or another chosen screen stands alone.
 * Windows and boards are looked up again rather than stored, because running frames can replace
 * the scene that owns them.
 */
#include "tests/support/features/BoardWalk.h"

#include "engine/core/CCRandom.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/server/InsideServer.h"
#include "game/ui/BaseDialog.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/StageTutorial.h"

#include <gtest/gtest.h>

#include <utility>

namespace featureroad {

MainWnd* BoardWalkTest::playWindow() const
{
    MainScene* scene = find<MainScene>();
    return scene != nullptr ? scene->getWindow() : nullptr;
}

bool BoardWalkTest::boardWaits()
{
    // Asking has a side effect while a tutorial holds the play: one touch may be made and the
    // answer is false, so a wait that repeats the question also plays the tutorial through. The
    // frames such a touch runs are not counted in the waiting caller's budget.
    if (stagetutorial::holdsThePlay()) {
        followStageTutorial();
        return false;
    }
    MainWnd* wnd = playWindow();
    return wnd != nullptr && wnd->isActive() && wnd->getBoard() != nullptr && wnd->getBoard()->isWaitTap()
        && walk::topDialog() == nullptr && !stagetutorial::holdsThePlay();
}

bool BoardWalkTest::followStageTutorial()
{
    const auto point = stagetutorial::nextTouch();
    if (!point)
        return false;
    const engine::Vec2 screen = walk::toScreen(*point);
    tapAt(screen.x, screen.y);
    frames.steps(5);
    return true;
}

std::string BoardWalkTest::shownPlayButton() const
{
    for (const char* name : { "button_stage_hardmode_play_1", "button_all_play_1" })
        if (anim::CustomSprite* part = walk::findPart(walk::topDialog(), name); part != nullptr && walk::isShown(part))
            return name;
    return {};
}

// A failed ASSERT leaves only this helper, so a caller must check HasFatalFailure before it goes
// on to use the board.
void BoardWalkTest::playFromTheStageDialog()
{
    ASSERT_TRUE(runUntil([] { return walk::topDialog() != nullptr; }, 600)) << "the stage dialog";
    frames.steps(30);
    shot("stage_dialog");
    const std::string play = shownPlayButton();
    ASSERT_FALSE(play.empty()) << "the stage dialog shows no play button";
    ASSERT_TRUE(tapPart(play)) << "the stage dialog's play button";
    ASSERT_TRUE(runUntil([this] { return boardWaits(); }, 4000)) << "the board waiting for a tap";
}

std::optional<engine::Vec2> BoardWalkTest::groupPoint(Group which, std::size_t least) const
{
    MainWnd* wnd = playWindow();
    QuroMatrix* board = wnd != nullptr ? wnd->getBoard() : nullptr;
    if (board == nullptr)
        return std::nullopt;
    QuroBase* chosen = nullptr;
    std::size_t chosenSize = 0;
    for (QuroCell* cell : board->getCellList()) {
        QuroBase* piece = cell->getQuro();
        QuroGroup* group = piece != nullptr ? board->findQuroGroup(cell) : nullptr;
        const std::size_t size = group != nullptr ? group->getMemberCells().size() : 0;
        // A size of 0 is refused apart from `least`, so a piece without a group is passed over
        // even when `least` is 0; a piece without a button offers nothing to touch.
        if (piece == nullptr || piece->getButton() == nullptr || size == 0 || size < least)
            continue;
        // The strict comparison keeps the first of equal groups. With sizes 3, 5, 5 and `least` 2,
        // Largest gives the first 5 and Smallest the 3; with `least` 4 both give the first 5.
        if (chosen == nullptr || (which == Group::Largest ? size > chosenSize : size < chosenSize)) {
            chosen = piece;
            chosenSize = size;
        }
    }
    return chosen != nullptr ? walk::buttonPoint(chosen->getButton()) : std::nullopt;
}

std::set<int> BoardWalkTest::drawnKinds() const
{
    std::set<int> kinds;
    // The window and its board are used unchecked here, so call this only while a board stands.
    for (QuroCell* cell : playWindow()->getBoard()->getCellList())
        if (QuroBase* piece = cell->getQuro(); piece != nullptr && piece->getGimmickId() == 1 && walk::isShown(piece))
            kinds.insert(piece->getQuroId());
    return kinds;
}

bool BoardWalkTest::clearLargestGroup()
{
    const auto point = groupPoint(Group::Largest, 2);
    if (!point)
        return false;
    tapAt(point->x, point->y);
    // The board is asked for again each frame: the play's last turn closes its window and frees it.
    const auto board = [this]() -> QuroMatrix* {
        MainWnd* wnd = playWindow();
        return wnd != nullptr ? wnd->getBoard() : nullptr;
    };
    // Right after the tap the board may still say it waits, so the turn has to be seen starting
    // before its end is waited for; otherwise the second wait could stop at once on the old state.
    runUntil([&board] { return board() == nullptr || !board()->isWaitTap(); }, 60);
    runUntil([&board] { return board() == nullptr || board()->isWaitTap() || walk::topDialog() != nullptr; }, 1500);
    return board() != nullptr && (board()->isWaitTap() || walk::topDialog() != nullptr);
}

bool BoardWalkTest::resultComesToRest(ResultDialog* result, int budget)
{
    // Loop 0 marks the endless wait; an animation with another loop value keeps this running. The
    // result is read on each pass, so it must stay alive throughout.
    return runUntil(
        [result] {
            anim::Player* character = result->getCharacterPlayer();
            return character != nullptr && character->isPlaying() && !character->isPausing()
                && character->getLoop() == 0;
        },
        budget);
}

std::string BoardWalkTest::answerUntilTheMap(const std::function<void(BaseDialog*, const std::string&)>& read)
{
    return answerUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, read);
}

std::string BoardWalkTest::answerUntil(
    const std::function<bool()>& stands, const std::function<void(BaseDialog*, const std::string&)>& read)
{
    const auto mapStands = [&stands] { return stands() && walk::topDialog() == nullptr; };
    // Thirty rounds bound the walk; when they run out the answer is empty, the same as when the
    // awaited screen stands.
    for (int step = 0; step < 30; ++step) {
        runUntilInRealTime([&] { return walk::topDialog() != nullptr || mapStands(); }, 2400);
        // The map stands for a few frames between the play's scene and the result it opens over
        // it (the map's pictures load beside the game): standing alone means a second later too.
        if (mapStands() && !runUntilInRealTime([&] { return walk::topDialog() != nullptr; }, 60))
            break;
        BaseDialog* now = walk::topDialog();
        if (now == nullptr)
            continue;
        frames.steps(60);
        if (walk::topDialog() != now)
            continue;
        const std::string name = now->getAnimePackName() + "/" + now->getAnimationName();
        // A dialog still on top after its tap comes round again, so `read` can be given the same
        // one more than once.
        read(now, name);
        const auto goOnPoint = [now]() -> std::optional<engine::Vec2> {
            if (std::optional<engine::Vec2> at = walk::dismissPoint(now))
                return at;
            for (const char* button : { "button_all_next_1", "button_common_next_1", "button_common_close2_1_1",
                     "button_common_skip_all_1", "button_common_close2_" })
                if (anim::CustomSprite* part = walk::findPart(now, button); part != nullptr && walk::isShown(part))
                    if (std::optional<engine::Vec2> at = walk::buttonPoint(part))
                        return at;
            return std::nullopt;
        };
        // A dialog whose animation is still loading on a busy machine shows its buttons later: the
        // walk waits for them as a player would, and gives up only on a dialog that never shows one.
        std::optional<engine::Vec2> at = goOnPoint();
        // The top dialog is compared first, so the buttons of a dialog that has gone are not
        // searched; the check after the wait keeps that true for the second call.
        if (!at && runUntilInRealTime([&] { return walk::topDialog() != now || goOnPoint().has_value(); }, 600)
            && walk::topDialog() == now)
            at = goOnPoint();
        if (walk::topDialog() != now)
            continue;
        if (!at)
            return name;
        tapAt(at->x, at->y);
        frames.steps(20);
    }
    return {};
}

SeededBoardWalkTest::SeededBoardWalkTest(std::string feature, unsigned seed)
    : BoardWalkTest(std::move(feature))
    , _seed(seed)
{
}

void SeededBoardWalkTest::SetUp()
{
    BoardWalkTest::SetUp();
    engine::setRandomSeed(_seed);
}

InsideServer& SeededBoardWalkTest::server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

BaseDialog* SeededBoardWalkTest::top() { return walk::topDialog(); }

std::string SeededBoardWalkTest::screenOf(BaseDialog* dialog)
{
    return dialog->getAnimePackName() + "/" + dialog->getAnimationName();
}

} // namespace featureroad
