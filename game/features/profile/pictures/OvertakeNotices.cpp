/*
 * Shows the player which friends were passed and lets them tell those friends. Both notices read
 * their data from NoticeInfo in init and clear it there in closed, so the data must stay in place
 * while they are open. OvertakeStageDialog keeps one choice per notice row, and the coin counter,
 * the share button and the list of ids to send all derive from these choices. Sharing opens
 * ShareFriendDialog, which sends the request and closes with RESULT_OK only if the server accepted
 * it; that result locks the share button and brings up ShareFriendDoneDialog.
 */
#include "game/features/profile/pictures/OvertakeNotices.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerPictureOf.h"
#include "game/master/StageMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"

#include <algorithm>
#include <limits>

namespace profile {

namespace {

constexpr int kNoticeSe = 52;

void playSe(int id)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(id);
}

// Accepts a null holder, so lookups can be nested: a missing outer part gives null for the inner
// one as well.
anim::Player* partPlayer(anim::Player* holder, const std::string& name)
{
    return holder != nullptr && holder->getPart(name) != nullptr ? holder->getPartPlayer(name) : nullptr;
}

const SimplePlayerData* ownRecord()
{
    const FriendInfo* friends = FriendInfo::getInstance();
    return friends != nullptr ? friends->getMyPlayerData() : nullptr;
}

const SimplePlayerData* friendRecord(const std::string& playerId)
{
    const FriendInfo* friends = FriendInfo::getInstance();
    return friends != nullptr ? friends->getPlayerData(playerId) : nullptr;
}

int playedScore()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr ? game->getScore() : 0;
}

NoticeInfo* notices()
{
    return NoticeInfo::getInstance();
}

} // namespace

// Skips the name when the row has no part for it, but still sets the picture.
void fillOvertakeRow(anim::Player* row, const SimplePlayerData* record, int fontSize)
{
    if (row == nullptr || record == nullptr)
        return;
    if (row->getPart("systemfont_name") != nullptr)
        CommonUtil::setNameTextOnPart(row, "systemfont_name", record->getUserName(), engine::Vec2(0, 0.5f), fontSize);
    CommonUtil::setPlayerIcon(row, playerPictureOf(*record), nullptr);
}

int shownCoins(int64_t sum)
{
    // Clamped while still 64 bits wide, since narrowing first could change the value: 3000000000
    // becomes 2147483647, and -5 becomes 0.
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

int currentStageNumber()
{
    const GameData* game = GameData::getInstance();
    PlayModeServices* modes = ClientState::services();
    // The game data knows only the stage id; the number comes from the stage table, reached
    // through the play mode services.
    const StageMast* stage = game != nullptr && modes != nullptr ? modes->findStageMast(game->getCurrentStageId()) : nullptr;
    return stage != nullptr ? stage->stageNumber : 0;
}

} // namespace profile

// --- The passed score ---------------------------------------------------------------------------

bool OvertakeScoreDialog::init()
{
    if (!OvertakeBaseDialog::init())
        return false;
    profile::playSe(profile::kNoticeSe);
    if (player == nullptr)
        return true;
    NoticeInfo* notices = profile::notices();
    const ScoreOvertakeNotice* passed = notices != nullptr ? notices->getScoreOvertake() : nullptr;
    // Without a pending notice the badge shows 0, and below the friend's name and picture stay as
    // the layout has them, with a score of 0.
    profile::showCoinBadgeNumber(
        profile::partPlayer(player, "badge_share_gift_badge_share_coin_2"), passed != nullptr ? passed->rewardCoin : 0);

    if (anim::Player* own = profile::partPlayer(player, "set_user_score_own")) {
        profile::fillOvertakeRow(own, profile::ownRecord(), 30);
        if (anim::Player* score = profile::partPlayer(own, "num_set_right_num_ranking_scor_1"))
            CommonUtil::addNumberSprite(score, profile::playedScore(), 4);
    }
    if (anim::Player* other = profile::partPlayer(player, "set_user_score_friend")) {
        if (passed != nullptr)
            profile::fillOvertakeRow(other, profile::friendRecord(passed->playerId), 30);
        if (anim::Player* score = profile::partPlayer(other, "num_set_right_num_ranking_scor_1"))
            CommonUtil::addNumberSprite(score, passed != nullptr ? passed->score : 0, 4);
    }
    makeButtonWithResultCode(player, "button_common_close2_1", RESULT_OK);
    return true;
}

void OvertakeScoreDialog::closed()
{
    // Cleared on closing, so the same pass isn't found again by the next dialog.
    if (NoticeInfo* notices = profile::notices())
        notices->clearScoreOvertake();
    OvertakeBaseDialog::closed();
}

// --- The passed friends -------------------------------------------------------------------------

std::string OvertakeStageDialog::getAnimationName() const
{
    // Picks the layout by row count, capped at the largest one: 3 rows give "overtake_stage_3", 7
    // give "overtake_stage_5". It relies on _rowCount being set before the base init.
    return "overtake_stage_" + std::to_string(std::min(_rowCount, kListedRows));
}

int64_t OvertakeStageDialog::chosenCoinSum() const
{
    const NoticeInfo* notices = profile::notices();
    if (notices == nullptr)
        return 0;
    int64_t sum = 0;
    const std::vector<StageOvertakeNotice>& rows = notices->getStageOvertakeBrags();
    // The rows are read live while _chosen was sized in init, so both lengths bound the loop. Rows
    // beyond the listed ones count too.
    for (size_t i = 0; i < rows.size() && i < _chosen.size(); ++i)
        if (_chosen[i])
            sum += rows[i].rewardCoin;
    return sum;
}

bool OvertakeStageDialog::init()
{
    // The layout depends on the number of rows, so they are counted before the base builds it.
    const NoticeInfo* notices = profile::notices();
    // A copy, so the rows filled in below are the same ones that were counted here.
    const std::vector<StageOvertakeNotice> rows
        = notices != nullptr ? notices->getStageOvertakeBrags() : std::vector<StageOvertakeNotice> {};
    _rowCount = static_cast<int>(rows.size());
    // Everyone starts chosen. Rows past kListedRows get no check button and therefore stay chosen
    // until the dialog closes.
    _chosen.assign(rows.size(), true);
    _sent = false;
    if (!OvertakeBaseDialog::init())
        return false;
    profile::playSe(profile::kNoticeSe);
    if (player == nullptr)
        return true;

    // Kept so that choose can update the counter; null if the badge or its counter is missing.
    _coinNumber = profile::showCoinBadgeNumber(
        profile::partPlayer(player, "badge_share_gift_badge_share_c_1"), profile::shownCoins(chosenCoinSum()));
    if (anim::Player* own = profile::partPlayer(player, "set_user_stage_own")) {
        profile::fillOvertakeRow(own, profile::ownRecord(), 30);
        if (anim::Player* number = profile::partPlayer(own, "num_set_center_num_world_score_1"))
            CommonUtil::addNumberSprite(number, profile::currentStageNumber(), 5);
    }
    // The holder part is named after the capped count as well: 7 rows use
    // "set_user_stage_friend_5", with "set_user_friend_1" to "set_user_friend_5" inside it.
    anim::Player* friends
        = profile::partPlayer(player, "set_user_stage_friend_" + std::to_string(std::min(_rowCount, kListedRows)));
    // With a single friend the holder itself is the row, and there is no check button, so that
    // friend can't be deselected.
    if (_rowCount == 1) {
        profile::fillOvertakeRow(friends, profile::friendRecord(rows[0].playerId), 30);
    } else {
        for (int i = 0; i < _rowCount && i < kListedRows; ++i) {
            anim::Player* row = profile::partPlayer(friends, "set_user_friend_" + std::to_string(i + 1));
            if (row == nullptr)
                continue;
            profile::fillOvertakeRow(row, profile::friendRecord(rows[i].playerId), 16);
            // The button starts ticked to match _chosen. It captures the row index, which is the
            // same in the notice list and in _chosen.
            row->makeCheckButton("button_common_check_1", "button_common_check_empty_1", true,
                [this, i](bool on) { choose(i, on); });
        }
    }
    player->makeButton("button_share_friends", [this](anim::CustomSprite*) {
        if (isActive())
            shareWithChosen();
    });
    // Sets the starting state; it has to follow makeButton and the filling of _chosen.
    updateShareButton();
    return true;
}

void OvertakeStageDialog::choose(int row, bool on)
{
    if (row < 0 || row >= static_cast<int>(_chosen.size()))
        return;
    _chosen[row] = on;
    // Sums all the rows again instead of adding or subtracting one, so the counter can't drift
    // from the choices.
    if (_coinNumber != nullptr)
        _coinNumber->setNumberDeferred(profile::shownCoins(chosenCoinSum()));
    updateShareButton();
}

void OvertakeStageDialog::updateShareButton()
{
    if (player == nullptr || player->getPart("button_share_friends") == nullptr)
        return;
    // One friend can always be told, even for no coins.
    const bool worth = _rowCount == 1 || chosenCoinSum() > 0;
    // Several rows need a positive sum: with rewards of 10, 0 and 0, unticking the first disables
    // the button although two friends are still chosen. Once sent, it stays disabled whatever is
    // ticked.
    player->setButtonEnabled("button_share_friends", worth && !_sent);
}

void OvertakeStageDialog::shareWithChosen()
{
    const NoticeInfo* notices = profile::notices();
    if (notices == nullptr)
        return;
    // Collects ids under the same bounds as chosenCoinSum, so the coins shown and the friends told
    // belong to the same rows.
    std::vector<std::string> ids;
    const std::vector<StageOvertakeNotice>& rows = notices->getStageOvertakeBrags();
    for (size_t i = 0; i < rows.size() && i < _chosen.size(); ++i)
        if (_chosen[i])
            ids.push_back(rows[i].playerId);
    const GameData* game = GameData::getInstance();
    ShareFriendDialog* share
        = ShareFriendDialog::create(chosenCoinSum(), game != nullptr ? game->getCurrentStageId() : 0, ids);
    if (share == nullptr)
        return;
    // Any result but RESULT_OK leaves _sent false and the choices untouched, so the player can
    // change them and try again.
    openDialogIfActive(share, [this](EResultCode result) {
        if (result != RESULT_OK)
            return;
        // The analytics event of a told stage goes nowhere in this edition.
        _sent = true;
        updateShareButton();
        if (ShareFriendDoneDialog* done = ShareFriendDoneDialog::create())
            openDialogOnTop(done, nullptr);
    });
}

void OvertakeStageDialog::closed()
{
    // The list may go only now: chosenCoinSum and shareWithChosen read it for as long as the
    // dialog is open.
    if (NoticeInfo* notices = profile::notices())
        notices->clearStageOvertakeBragList();
    OvertakeBaseDialog::closed();
}

// --- Telling the friends ------------------------------------------------------------------------

ShareFriendDialog* ShareFriendDialog::create(int64_t coins, int stageId, const std::vector<std::string>& playerIds)
{
    return makeDialogWith<ShareFriendDialog>(
        [&](ShareFriendDialog* dialog) { return dialog->initWithData(coins, stageId, playerIds); });
}

void ShareFriendDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_share_friend", "button_common_cancel", RESULT_CANCEL });
}

bool ShareFriendDialog::initWithData(int64_t coins, int stageId, const std::vector<std::string>& playerIds)
{
    if (!OvertakeBaseDialog::init())
        return false;
    anim::Player* holder = profile::partPlayer(player, "dlg_share_friend");
    if (holder == nullptr)
        return true;
    profile::showCoinBadgeNumber(profile::partPlayer(holder, "badge_share_coin"), profile::shownCoins(coins));
    // The stage id and the player ids are captured by value, because the press comes after the
    // caller's own list has gone out of scope.
    holder->makeButton("button_common_ok_1", [this, stageId, playerIds](anim::CustomSprite*) {
        HttpInfo* http = HttpInfo::getInstance();
        if (!isActive() || http == nullptr)
            return;
        // Makes the isActive check above reject a second press while the request is under way, so
        // it is sent once.
        setActive(false);
        // Holds a reference for the callback, which uses this dialog when the answer arrives; the
        // release at its end pairs with it.
        retain();
        http->reqStageOverTakeBrag(
            [this](HttpData* answer) {
                // Only an answer of 0 told anybody; any other frees the player to go on.
                const bool told = answer != nullptr && answer->getSystemResultCode() == 0;
                // A missing answer is logged as -1 and treated like a refusal.
                if (!told)
                    engine::log("profile: telling the passed friends answered %d",
                        answer != nullptr ? answer->getSystemResultCode() : -1);
                // The result reaches the callback given in shareWithChosen, where only RESULT_OK
                // counts as told.
                close(told ? RESULT_OK : RESULT_CANCEL);
                // Must stay the last step: it may drop the final reference and destroy the dialog.
                release();
            },
            stageId, playerIds);
    });
    return true;
}

void ShareFriendDoneDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_friend_done", "button_common_ok_1", RESULT_OK });
}
