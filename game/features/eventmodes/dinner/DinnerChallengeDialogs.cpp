/*
 * Builds the two star-challenge dialogs of a dinner stage. Each create() runs the shared
 * initWithStage, which stores the stage, initialises the base dialog and then calls the subclass's
 * fill(). The board's fill() compares the stage's challenges with the list of remaining ones to
 * light the achieved bars, while the clear dialog's adds a row player for each challenge just
 * achieved. Both read DinnerInfo at creation, so later changes there do not reach an open dialog.
 */
#include "game/features/eventmodes/dinner/DinnerChallengeDialogs.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/DinnerInfo.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>

namespace {

constexpr int kCoinReward = 511;
constexpr int kRubyReward = 502;
constexpr int kFreeRubyReward = 512;
constexpr int kRewardNumberStyle = 4;
constexpr int kShownChallenges = 3;
const engine::Color3B kChallengeTextColor(118, 90, 67);
constexpr float kChallengeFontSize = 25;

void setChallengeText(anim::Player* player, const std::string& part, const std::string& text)
{
    player->setPartLabel(part, text, kChallengeTextColor, 0, 1, kChallengeFontSize);
}

// Does nothing when the owner or the part is missing, so callers need no check for the number
// part.
void showRewardAmount(anim::Player* owner, const char* part, int amount)
{
    anim::Player* number = owner != nullptr ? owner->getPartPlayer(part) : nullptr;
    if (number == nullptr)
        return;
    CommonUtil::addNumberSprite(number, amount, kRewardNumberStyle);
    owner->setPartVisible(part, true);
}

} // namespace

bool DinnerChallengeBoardBase::initWithStage(int stage)
{
    stageId = stage;
    if (!BaseDialog::init())
        return false;
    // Drawing waits for the base init because fill() works on player. fill() returns nothing, so a
    // missing board still counts as a successful init.
    fill();
    return true;
}

DinnerChallengeDialog* DinnerChallengeDialog::create(int stageId)
{
    return makeDialogWith<DinnerChallengeDialog>(
        [stageId](DinnerChallengeDialog* d) { return d->initWithStage(stageId); });
}

void DinnerChallengeDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

void DinnerChallengeDialog::fill()
{
    anim::Player* board = player != nullptr ? player->getPartPlayer("dlg_dinner_challenge_board") : nullptr;
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (board == nullptr || dinner == nullptr)
        return;
    const bool played = dinner->findStageProgress(stageId) != nullptr;
    const std::vector<int32_t>* remaining = dinner->getRemainingChallenges(stageId);
    std::vector<const DinnerStageStarChallengeMast*> challenges;
    if (const auto* rows = dinner->getStageChallengeList(stageId))
        for (const auto& row : *rows)
            if (row)
                challenges.push_back(row.get());
    // Bars go by ascending id, not by the id's value: ids 7, 3 and 5 fill bars 1 to 3 as 3, 5, 7.
    // A fourth challenge gets no bar.
    std::stable_sort(challenges.begin(), challenges.end(),
        [](const auto* a, const auto* b) { return a->challengeId < b->challengeId; });

    for (int n = 1; n <= kShownChallenges; ++n) {
        const std::string bar = "dlg_challenge_bar_" + std::to_string(n);
        const std::string coinBar = "dlg_challenge_bar_coin_" + std::to_string(n);
        const DinnerStageStarChallengeMast* challenge
            = static_cast<size_t>(n) <= challenges.size() ? challenges[static_cast<size_t>(n - 1)] : nullptr;
        // Past the end of the list the reward is 0, neither coin nor ruby, so both bars of that
        // place are hidden without a log line.
        const int reward = challenge != nullptr ? challenge->rewardCommodityId : 0;
        const bool coin = reward == kCoinReward;
        const bool ruby = reward == kRubyReward || reward == kFreeRubyReward;
        board->setPartVisible(bar, ruby);
        board->setPartVisible(coinBar, coin);
        if (!coin && !ruby) {
            if (challenge != nullptr)
                engine::log("DinnerChallengeDialog: stage %d challenge %d has reward %d, no bar shows it", stageId,
                    challenge->challengeId, reward);
            continue;
        }
        anim::Player* shown = board->getPartPlayer(coin ? coinBar : bar);
        if (shown == nullptr)
            continue;
        showRewardAmount(
            shown, coin ? "num_set_right_num_4digit_1" : "num_set_right_num_2digit_1", challenge->rewardAmount);
        shown->setPartVisible("ui_gifticon", true);
        setChallengeText(board, "ui_systemfont_challenge_" + std::to_string(n), challenge->challengeText);
        // A stage with no progress lights nothing. With progress, a challenge is achieved when the
        // remaining list lacks it, so a null list lights them all; with remaining {5}, challenge 3
        // pauses at act and 5 at normal.
        const bool achieved = played
            && (remaining == nullptr
                || std::find(remaining->begin(), remaining->end(), challenge->challengeId) == remaining->end());
        shown->pauseAtLabel(achieved ? "act" : "normal");
    }
}

DinnerChallengeClearDialog* DinnerChallengeClearDialog::create(int stageId)
{
    return makeDialogWith<DinnerChallengeClearDialog>(
        [stageId](DinnerChallengeClearDialog* d) { return d->initWithStage(stageId); });
}

void DinnerChallengeClearDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_OK });
}

void DinnerChallengeClearDialog::fill()
{
    anim::Player* board = player != nullptr ? player->getPartPlayer("dlg_dinner_challenge_clear") : nullptr;
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (board == nullptr || dinner == nullptr)
        return;
    int n = 0;
    for (const DinnerChallengeResult& result : dinner->getChallengeResults()) {
        if (!result.isJustAchieved)
            continue;
        // n counts new achievements only, so rows close up: if the first result is not new and the
        // next two are, they take places 1 and 2. It grows before the row is built, so a row that
        // fails leaves its place empty.
        if (++n > kShownChallenges)
            break;
        anim::Player* row = anim::Player::create();
        if (row == nullptr || !row->setData("ui_menu_stage_05_dinner"))
            continue;
        board->addChildToPart("challenge_clear_" + std::to_string(n), row, 0);
        // Anything but coins takes the ruby bar here, unlike the board, which hides rewards it has
        // no bar for.
        const bool coin = result.rewardCommodityId == kCoinReward;
        row->play(
            coin ? "dlg_dinner_board_clear_bar/challenge_bar_coin" : "dlg_dinner_board_clear_bar/challenge_bar_ruby");
        if (!coin)
            CommonUtil::setRewardIcon(board, "ui_gifticon", result.rewardCommodityId, 0, false, false, false);
        showRewardAmount(row, coin ? "num_set_right_num_4digit_1" : "num_set_right_num_2digit_1", result.rewardAmount);
        // The text is looked up by the stage stored with the results, not by stageId; without a
        // matching entry no text is set.
        if (const DinnerStageStarChallengeMast* mast
            = dinner->findStarChallengeMast(dinner->getChallengeResultStageId(), result.challengeId))
            setChallengeText(row, "ui_systemfont_challenge", mast->challengeText);
    }
}
