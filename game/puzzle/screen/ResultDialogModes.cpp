// The result dialog's mode-specific steps: the fest's own rank, the best score per mode, the
// dinner star challenges, the board game's clear streak and its special dice.
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/SugorokuInfo.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>

namespace {

using playscreen::gameData;

// Upper limit for the numbered challenge parts that initDinnerChallenges addresses, so the names
// it builds end in 1 to 3.
constexpr int kChallengeRows = 3;

} // namespace

bool ResultDialog::isBonusStage() const
{
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    return isSugoroku() && board != nullptr && board->isStopStage();
}

// An empty event id counts as no event, so the lookup is made only with a real id.
bool ResultDialog::isEventPointEvent() const
{
    const GameData* game = gameData();
    const EventInfo* events = EventInfo::getInstance();
    return game != nullptr && events != nullptr && !game->getEventId().empty()
        && events->hasEventDataOfType4(game->getEventId());
}

// The score comes from a different store per mode, each searched by stageId: event records first,
// then dinner records, then the player's ordinary stages. A result of 0 can mean a missing store,
// no record or a recorded zero, so callers cannot tell these apart.
int32_t ResultDialog::bestScore() const
{
    const GameData* game = gameData();
    if (game == nullptr)
        return 0;
    if (game->isEventMode()) {
        EventStageInfo* stages = EventStageInfo::getInstance();
        const PlayerEventStage* record = stages != nullptr ? stages->findPlayerStage(stageId) : nullptr;
        return record != nullptr ? record->score : 0;
    }
    if (game->isDinnerMode()) {
        DinnerInfo* dinner = DinnerInfo::getInstance();
        const DinnerStageRecord* record = dinner != nullptr ? dinner->findStageRecord(stageId) : nullptr;
        return record != nullptr ? record->score : 0;
    }
    ClientState* state = ClientState::getInstance();
    const PlayerStageData* record = state != nullptr ? state->getPlayerData()->findStage(stageId) : nullptr;
    return record != nullptr ? record->score : 0;
}

// The player's own entry is looked up by event id and server time. Without an entry neither score
// nor rank is written, and the layout stays as it was.
void ResultDialog::initFestOwnRank()
{
    const GameData* game = gameData();
    const EventInfo* events = EventInfo::getInstance();
    if (game == nullptr || events == nullptr || layoutPlayer == nullptr)
        return;
    const FestRankingData* mine
        = events->getMyFestRankingData(game->getEventId(), ClientState::services()->getServerTime());
    if (mine == nullptr)
        return;
    if (anim::Player* number = layoutPlayer->getPartPlayer("num_set_right_num_9digit_1"))
        CommonUtil::addNumberSprite(number, mine->score, 4);
    showRank(mine->rank);
}

// Challenges fill the rows in ascending id order, not in the order the list holds them. Rows
// without a challenge are left untouched.
void ResultDialog::initDinnerChallenges()
{
    DinnerInfo* dinner = DinnerInfo::getInstance();
    if (dinner == nullptr || layoutPlayer == nullptr)
        return;
    const auto* rows = dinner->getStageChallengeList(stageId);
    if (rows == nullptr)
        return;
    // These are borrowed pointers; the list keeps ownership. Sorting this separate vector leaves
    // the list's own order unchanged for its other users.
    std::vector<const DinnerStageStarChallengeMast*> challenges;
    for (const auto& row : *rows)
        challenges.push_back(row.get());
    // Challenges with equal ids keep their order from the list, so the rows do not swap between
    // openings.
    std::stable_sort(challenges.begin(), challenges.end(),
        [](const DinnerStageStarChallengeMast* a, const DinnerStageStarChallengeMast* b) {
            return a->challengeId < b->challengeId;
        });
    const std::vector<int32_t>* open = dinner->getClearedChallengeList(stageId);
    // With five challenges only the three lowest ids are shown; with two, the loop stops after the
    // second row.
    const size_t shown = std::min<size_t>(challenges.size(), kChallengeRows);
    for (size_t i = 0; i < shown; ++i) {
        const DinnerStageStarChallengeMast* challenge = challenges[i];
        // Part names count from 1 while the index counts from 0, so the first challenge goes to
        // the parts ending in 1.
        const std::string n = std::to_string(i + 1);
        // A null list is treated like an empty one: no id is found and each shown row takes the
        // label "act".
        const bool listed
            = open != nullptr && std::find(open->begin(), open->end(), challenge->challengeId) != open->end();
        layoutPlayer->pausePartPlayerAtLabel("dlg_result_challenge_" + n, listed ? "normal" : "act");
        layoutPlayer->setPartLabel(
            "ui_systemfont_challenge_" + n, challenge->challengeText, engine::Color3B(118, 90, 67), 0, 1, 25);
    }
}

void ResultDialog::initBoardGameBadges()
{
    if (player == nullptr)
        return;
    // Both badges are hidden before the checks below, so a return for another mode, a bonus stage
    // or a streak of zero leaves neither on screen.
    player->setPartVisible("badge_sugoroku_clear_con", false);
    player->setPartVisible("badge_sugoroku_clear_con_end", false);
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    if (!isSugoroku() || isBonusStage() || board == nullptr)
        return;
    const int32_t streak = board->getData().stageClearStreak;
    if (streak <= 0)
        return;
    // The badge changes at a streak of five: 4 uses the ordinary badge, while 5 and above use the
    // one ending in "_end". The number is then looked up inside whichever badge was chosen.
    const char* badge = streak >= 5 ? "badge_sugoroku_clear_con_end" : "badge_sugoroku_clear_con";
    player->setPartVisible(badge, true);
    if (anim::Player* holder = player->getPartPlayer(badge))
        if (anim::Player* number = holder->getPartPlayer("num_set_right_sugoroku_num_clear"))
            CommonUtil::addNumberSprite(number, streak, 5);
}

// If there is no window or the dialog cannot be created, the reward display is logged and dropped;
// it is not queued for another try. The window is checked first, so no dialog is created without a
// place to open it.
void ResultDialog::openSpecialDieReward(int32_t commodityId, int32_t amount)
{
    // It waits on the window below the result dialog, like the campaign reward.
    BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    if (window == nullptr) {
        engine::log("ResultDialog: no window for the special die %d", static_cast<int>(commodityId));
        return;
    }
    BaseDialog* dialog
        = stagerole::stagePlayRequests().createRewardDialog("SugorokuClearRewardDialog", commodityId, amount);
    if (dialog == nullptr) {
        engine::log("ResultDialog: the special die %d cannot be shown", static_cast<int>(commodityId));
        return;
    }
    window->openDialog(dialog, nullptr, 0, nullptr);
}
