/*
 * Drives the ranking strip of a stage dialog and the hold that keeps the dialog inactive until its
 * subclass has opened it. Init empties the shared row vectors, draws the stage number and
 * registers for friend and ranking updates. Each update rebuilds the rows, shows or hides the
 * strip, reloads the table and scrolls to the player. The data sources keep no rows of their own:
 * they read the shared vectors on every call, so a row index must be checked again wherever it is
 * used. Touches on a row lead to a clover present or a profile dialog, and an answer that comes
 * late first checks that the dialog still exists.
 */
#include "game/puzzle/screen/UiStageBaseDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/master/StageMast.h"
#include "game/master/StageMissionMast.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {
constexpr int32_t kBossGimmickId = 99999;
} // namespace

const StageMast* UiStageBaseDialog::findStageMast(int32_t id)
{
    return ClientState::services()->findStageMast(id);
}

// One mission with the boss gimmick is enough. A stage without a mission list counts as an
// ordinary stage.
bool UiStageBaseDialog::isBossStage(int32_t id)
{
    const MastList<StageMissionMast>* missions = ClientState::services()->getStageMissionMast(id);
    if (missions == nullptr)
        return false;
    for (const auto& mission : *missions)
        if (mission->gimmickId == kBossGimmickId)
            return true;
    return false;
}

// The shared rows are emptied before the base init, so nothing built in there can show the rows of
// an earlier dialog. The stage id is also set first, because createTableView reads it to tell a
// boss stage.
bool UiStageBaseDialog::initWithStageId(int32_t id, ECreateCode code)
{
    rankingRows().clear();
    rewardRanks().clear();
    stageId = id;
    // Held before the base builds the player: a player without an opening would make the
    // dialog active at once.
    activationHold = 1;
    (void)UiListBaseDialog::initWithCode(code);

    anim::Player* content = getContentPlayer();
    // Four modes show no stage number, and neither does a content player without the digit part.
    // This test also covers a null content player for the lines below.
    if (!isFest() && !isDojo() && !isCraft() && !isSugoroku() && content != nullptr
        && content->getPart("num_set_l_num_prepare_stage_1") != nullptr) {
        int number = 0;
        // A trial stage takes its number from the player's data, any other stage from its master
        // row. When the lookup finds nothing the number stays 0, and 0 is what gets drawn.
        if (isTrial()) {
            const PlayerData* playerData
                = ClientState::getInstance() != nullptr ? ClientState::getInstance()->getPlayerData() : nullptr;
            number = playerData != nullptr ? playerData->findTrialStageId(id) : 0;
        } else if (const StageMast* row = findStageMast(id)) {
            number = row->stageNumber;
        }
        if (anim::Player* holder = content->getPartPlayer("num_set_l_num_prepare_stage_1"))
            CommonUtil::addDigitNumberSprite(holder, number, 5);
    }
    // Boss stages and retries have no ranking: the strip is hidden and no listener is registered,
    // so updateRankingList is never run by an event for them.
    if (isBossStage(id) || isRetry()) {
        if (player != nullptr)
            player->setPartVisible("scroll_ranking", false);
        return true;
    }
    eventManager.addListenerWithFlag(
        eventname::UpdateFriend, [this](engine::EventCustom*) { updateRankingList(); }, false);
    if (!isFest()) {
        // The strip waits for rows: shown empty, it hung under the dialog for as long as no
        // friend list came. The stage's ranking answer brings rows as the friends' update does.
        if (player != nullptr)
            player->setPartVisible("scroll_ranking", false);
        eventManager.addListenerWithFlag(
            eventname::UpdateRanking, [this](engine::EventCustom*) { updateRankingList(); }, false);
    }
    return true;
}

// One vector for the whole process, made on the first call. The reference to the vector stays
// valid, but references to its elements end with the next rebuild.
std::vector<ScoreRankData>& UiStageBaseDialog::rankingRows()
{
    static std::vector<ScoreRankData> rows;
    return rows;
}

std::vector<int>& UiStageBaseDialog::rewardRanks()
{
    static std::vector<int> ranks;
    return ranks;
}

namespace {

PlayerData* ownData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

// Asks the player data first and the icon services second. The test for an empty id keeps a row
// without an id from matching player data whose own id is still empty.
bool isOwnPlayer(const std::string& playerId)
{
    const PlayerData* me = ownData();
    return (me != nullptr && !playerId.empty() && me->getPlayerId() == playerId)
        || (uirole::iconServices() != nullptr && uirole::iconServices()->isMyPlayerId(playerId));
}

// A clover may go to a friend once a day: not after today's present.
bool canPresentClover(const std::string& playerId)
{
    const FriendInfo* friends = FriendInfo::getInstance();
    // Only a player in the friend list can get a clover, so a record holder who is no friend is
    // refused here.
    if (friends == nullptr || friends->findFriend(playerId) == nullptr)
        return false;
    // No send record means that nothing was sent yet, which allows the present.
    const PlayerToPlayerSendData* sent = friends->findPlayerToPlayerSend(playerId);
    return sent == nullptr || !sent->isPresentedClover();
}

const engine::Color3B kNameColor(240, 230, 200);
// A row of the strip, as its look is drawn.
constexpr float kRankingRowWidth = 196.0f;

// Kind 1 is the world record and kind 2 the monthly best. The name is stored in the row because
// the holder need not be in the friend list, where setupCell looks first. The rank is a fixed 1
// and is not drawn for these kinds.
void addHolderRow(std::vector<ScoreRankData>& rows, int32_t kind, const WorldRecordPlayerData& holder)
{
    rows.emplace_back(kind, holder.getPlayerId(), holder.getScore(), 1);
    rows.back().setUserName(holder.getUserName());
}

// Feeds the horizontal strip from the shared rows. It has no state, so a reload is all that is
// needed after the rows change.
class StageRankingDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(kRankingRowWidth, 140); }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(UiStageBaseDialog::rankingRows().size());
    }
    std::string getDataKey() const override { return "ui_menu_stage_01_normal"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        // An index outside the rows gets the look of a plain friend row instead of reading past
        // the end.
        const auto& rows = UiStageBaseDialog::rankingRows();
        const int kind = index >= 0 && index < static_cast<std::int64_t>(rows.size()) ? rows[index].getKind() : 0;
        return kind == 1 ? "set_user_1/set_user_king"
            : kind == 2  ? "set_user_1/set_user_monthly"
                         : "set_user_1/set_user_1";
    }
    // The first row offers no clover button. The names must stay equal to the strings that
    // tableCellTouched compares with.
    void getButtonNames(std::vector<const char*>& names, std::int64_t index) const override
    {
        if (index > 0)
            names.push_back("button_all_clover_send_1");
        names.push_back("button_dummy_prof_icon");
    }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        const auto& rows = UiStageBaseDialog::rankingRows();
        // Another dialog may have emptied the shared rows since the table asked for the count.
        if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows.size()))
            return;
        const ScoreRankData& row = rows[index];
        const FriendInfo* friends = FriendInfo::getInstance();
        const FriendData* known = friends != nullptr ? friends->findFriend(row.getPlayerId()) : nullptr;
        // The own row too: the friend list carries the player's own nickname.
        const std::string name = known != nullptr ? known->getUserName() : row.getUserName();
        // The table reuses its cells, so the label of the previous row is removed before a new one
        // is set. With an empty name the cell stays without a label.
        if (cell->getPart("systemfont") != nullptr) {
            cell->removePartChildByName("systemfont", "label");
            if (!name.empty())
                cell->setPartLabel("systemfont", name, kNameColor, 0, 1, 19);
        }
        if (anim::Player* score = cell->getPartPlayer("num_set_right_num_ranking_scor_1"))
            CommonUtil::addNumberSprite(score, row.getScore(), 4);
        // Record holder rows end here: rank, clover button and user icon are set up for kind 0
        // only.
        if (row.getKind() != 0)
            return;
        // All three badges go off first, so a reused cell cannot keep the badge of another rank.
        for (int n = 1; n <= 3; ++n)
            cell->setPartVisible("ui_badge_rank_" + std::to_string(n), false);
        // Large ranks are cut to 999, so rank 1500 is drawn as 999. Ranks 1 to 3 show a badge in
        // place of the digits; every other value goes to the digits.
        const int rank = std::min(row.getRank(), 999);
        if (rank >= 1 && rank <= 3) {
            cell->setPartVisible("ui_badge_rank_none", false);
            cell->setPartVisible("num_set_center_num_rank_1", false);
            cell->setPartVisible("ui_badge_rank_" + std::to_string(rank), true);
        } else if (anim::Player* digits = cell->getPartPlayer("num_set_center_num_rank_1")) {
            CommonUtil::addDigitNumberSprite(digits, rank, 4);
        }
        // The own row loses the clover button and the second icon part, other rows lose the first
        // icon part. For a friend who cannot get a clover now, the button stays visible but
        // disabled.
        if (isOwnPlayer(row.getPlayerId())) {
            cell->setPartVisible("button_all_clover_send_1", false);
            cell->setPartVisible("set_usericon_usericon_2", false);
        } else {
            if (!canPresentClover(row.getPlayerId()) && cell->getPart("button_all_clover_send_1") != nullptr)
                cell->setButtonEnabled("button_all_clover_send_1", false);
            cell->setPartVisible("set_usericon_usericon_1", false);
        }
    }
};

// Same rows and cell logic as the normal strip; only the animation data differs.
class StageDinnerRankingDataSource : public StageRankingDataSource {
public:
    std::string getDataKey() const override { return "ui_menu_stage_05_dinner"; }
};

class RewardRankingDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(226, 148); }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(UiStageBaseDialog::rewardRanks().size());
    }
    std::string getDataKey() const override { return "ui_menu_stage_01_normal"; }
    std::string getAnimeKey() const override { return "set_fes_reward_prepare/reward_preapare"; }
    // A row is a rank tier: its rewards for the running term, and the gift badge on the tier the
    // player's own rank in that term falls in.
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        const std::vector<int>& tiers = UiStageBaseDialog::rewardRanks();
        if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(tiers.size()))
            return;
        const int tier = tiers[static_cast<std::size_t>(index)];
        const GameData* game = GameData::getInstance();
        const EventInfo* events = EventInfo::getInstance();
        // Without game or event data the cell keeps the look its animation gives it.
        if (game == nullptr || events == nullptr)
            return;
        // One server time serves both the term id and the player's own ranking, so the rewards and
        // the badge belong to the same term.
        const int64_t now = ClientState::services()->getServerTime();
        CommonUtil::setFestRankRewardIcons(
            cell, game->getEventId(), events->getCurrentFestTermId(game->getEventId(), now), tier);
        // The player's rank is first turned into its tier and then compared with the tier of this
        // row. Without a ranking entry for the term the badge is hidden on all rows.
        const FestRankingData* mine = events->getMyFestRankingData(game->getEventId(), now);
        cell->setPartVisible(
            "ui_fes_badge_rankgift", mine != nullptr && CommonUtil::getRankIconType(mine->rank) == tier);
    }
};

} // namespace

// Fest is asked before the boss test, so a fest stage gets the reward list even with a boss
// mission. A boss stage of another mode gets no table, which is why the other methods test
// tableView for null.
ListLayer* UiStageBaseDialog::createTableView()
{
    _ListDataSource* source = nullptr;
    if (isFest())
        source = new RewardRankingDataSource();
    else if (isBossStage(stageId))
        return nullptr;
    else if (isDinner())
        source = new StageDinnerRankingDataSource();
    else
        source = new StageRankingDataSource();
    // The list is placed in the strip's part when the player has one, otherwise in the player
    // itself.
    anim::Player* host = player != nullptr ? player->getPartPlayer("scroll_ranking") : nullptr;
    // The layer owns the source from here on, with or without a list.
    return UIBaseLayer::createTableView(
        this, source, ListLayer::Direction::HORIZONTAL, host != nullptr ? host : player);
}

// Rebuilds from nothing in a fixed order: world record, monthly best, then the friends as the
// stage lists them. Each friend keeps the rank of its entry, so leaving others out does not
// renumber the rows.
void UiStageBaseDialog::updateRankingList()
{
    std::vector<ScoreRankData>& rows = rankingRows();
    rows.clear();
    const StageInfo* stage = StageInfo::getInstance();
    if (stage != nullptr && stage->worldRecordPlayer != nullptr)
        addHolderRow(rows, 1, *stage->worldRecordPlayer);
    if (stage != nullptr && stage->monthlyBestPlayer != nullptr)
        addHolderRow(rows, 2, *stage->monthlyBestPlayer);
    // NOTE: the friends' rows count too: a stage nobody holds a record of still ranks the friends.
    const FriendInfo* friends = FriendInfo::getInstance();
    if (stage != nullptr)
        for (const auto& entry : stage->getFriendRanking()) {
            const std::string& id = entry->getPlayerId();
            // The ranking may name players who are neither the user nor a friend; they are left
            // out. Without a friend list only the own entry can pass.
            if (isOwnPlayer(id) || (friends != nullptr && friends->findFriend(id) != nullptr))
                rows.emplace_back(0, id, entry->getScore(), entry->getRank());
        }
    // This is where the strip hidden at init becomes visible, and where it is hidden again if an
    // update brings no rows.
    if (player != nullptr)
        player->setPartVisible("scroll_ranking", !rows.empty());
    if (rows.empty())
        return;
    // The reload must come before the scroll, because the scroll asks the table for cell positions
    // that belong to the new rows.
    if (tableView != nullptr) {
        tableView->reloadData();
        scrollToMyRanking();
    }
}

// Stops at the first row of the player. Holder rows come first, so a player who holds a record is
// taken to that row and not to the friend row.
void UiStageBaseDialog::scrollToMyRanking()
{
    if (tableView == nullptr)
        return;
    const std::vector<ScoreRankData>& rows = rankingRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!isOwnPlayer(rows[i].getPlayerId()))
            continue;
        const engine::Vec2 cell = tableView->cellAtIndexOffset(static_cast<std::int64_t>(i));
        const float width = tableView->getViewSize().width;
        // Puts the right edge of the cell at the right edge of the view. With a view 600 wide and
        // the cell at 980, the offset is 600 - (980 + 196) = -576. A cell at 196 would give 208,
        // which is cut to 0 so that the list never moves right of its start.
        tableView->setContentOffset(engine::Vec2(std::min(width - (cell.x + kRankingRowWidth), 0.0f), 0.0f), false);
        return;
    }
}

// The clover flag follows the buttons, so a touch that still reaches the table while they are off
// sends no request.
void UiStageBaseDialog::setButtonsEnabled(bool enabled)
{
    UiListBaseDialog::setButtonsEnabled(enabled);
    cloverSending = enabled;
    if (tableView != nullptr)
        tableView->setTouchEnabled(enabled);
}

void UiStageBaseDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (row == nullptr)
        return;
    // The name is taken and cleared before any early return, so a touch ignored by an inactive
    // dialog leaves nothing behind for the next one.
    const std::string part = row->touchedPartName;
    row->touchedPartName.clear();
    if (!isActive())
        return;
    const std::vector<ScoreRankData>& rows = rankingRows();
    const std::int64_t index = cell->getIdx();
    // The shared rows may have been rebuilt by another dialog since this cell was filled.
    if (index < 0 || index >= static_cast<std::int64_t>(rows.size()))
        return;
    // A copy, because a reference into the shared vector would not survive a rebuild of the rows.
    const ScoreRankData entry = rows[index];
    const FriendInfo* friends = FriendInfo::getInstance();
    const bool known = friends != nullptr && friends->findFriend(entry.getPlayerId()) != nullptr;
    if (part == "button_all_clover_send_1") {
        if (!cloverSending || !known)
            return;
        // The answer can arrive after the dialog is gone. The callback therefore holds this shared
        // pointer instead of the dialog, and a null inside it means there is no dialog left to
        // touch.
        const std::shared_ptr<BaseWnd*> alive = _alive;
        const std::int64_t cellIndex = index;
        stagerole::stagePlayRequests().reqPresentClover(entry.getPlayerId(), [alive, cellIndex](HttpData* answer) {
            if (*alive == nullptr || answer == nullptr || answer->getSystemResultCode() != 0)
                return;
            auto* self = static_cast<UiStageBaseDialog*>(*alive);
            BaseDialog* done
                = stagerole::stagePlayRequests().createFeatureDialog("CloverPresentDoneDialog", self->stageId);
            // Runs at once when no done dialog could be made, otherwise as the callback given
            // along with it. It tests for the dialog again, since time has passed, and looks the
            // cell up by index, since the cell may no longer be there.
            const auto disable = [alive, cellIndex](EResultCode) {
                if (*alive == nullptr)
                    return;
                if (anim::Player* cellPlayer = static_cast<UiStageBaseDialog*>(*alive)->getCellPlayer(cellIndex))
                    if (cellPlayer->getPart("button_all_clover_send_1") != nullptr)
                        cellPlayer->setButtonEnabled("button_all_clover_send_1", false);
            };
            if (done == nullptr)
                disable(RESULT_OK);
            else
                self->openDialogOnTop(done, disable);
        });
        return;
    }
    if (part != "button_dummy_prof_icon")
        return;
    // The order decides. The own id wins even on a record row, a holder's profile wins over a
    // friend's, and a plain row whose player has left the friend list opens nothing.
    const char* profile = isOwnPlayer(entry.getPlayerId())    ? "ProfileDialog"
        : entry.getKind() == 1 || entry.getKind() == 2 ? "ProfileOtherDialog"
        : known                                       ? "ProfileFriendDialog"
                                                      : nullptr;
    if (profile == nullptr)
        return;
    // The row's player and kind say whose record the profile shows (a friend's, a record holder's).
    if (BaseDialog* dialog
        = stagerole::stagePlayRequests().createProfileDialog(profile, entry.getPlayerId(), entry.getKind()))
        openDialogIfActive(dialog, nullptr);
}

void UiStageBaseDialog::setActive(bool value)
{
    // While held, nothing (a closing dialog on top, the opening) makes the dialog active early.
    UiListBaseDialog::setActive(value && activationHold <= 0);
}

// With a hold of 2 the first call only lowers it to 1, and the second reaches 0 and activates. The
// count never falls below 0; a further call at 0 just activates again.
void UiStageBaseDialog::releaseActivationHold()
{
    if (activationHold > 0)
        --activationHold;
    if (activationHold == 0)
        UiListBaseDialog::setActive(true);
}
