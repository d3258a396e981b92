/*
 * Builds the companion mission list and the notice for a received reward. The list's init reads
 * the running mission, its count and the player's stage progress from the shared info objects and
 * settles displayState before the base init, since that value picks the layout and the sheet part.
 * It then fills the sheet, turns the mission range into rows and scrolls to the running one. The
 * table's data source reads the rows, id and counts through a reference to the dialog, so those
 * fields must be current before a reload. Both dialogs draw the boost reward through showBoost.
 */
#include "game/features/missions/OtomoMissionDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/features/missions/MissionCommon.h"
#include "game/map/OtomoRewardWords.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

// Serves both as the cell height and in the scroll offset of makeMissionList; the centering holds
// only while the two agree.
constexpr float kRowHeight = 166;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kNameColor(84, 52, 30);

using missions::partPlayer;

// The boost reward drawn with the 30-minute face and the player's first companion on it.
void showBoost(anim::Player* host, const char* part)
{
    anim::Player* boost = partPlayer(host, part);
    if (boost == nullptr)
        return;
    // The faces for the other lengths are hidden by name, so that only the 30-minute one is left
    // on the part.
    for (const char* other : { "ui_gifticon_otomo_boost_5m", "ui_gifticon_otomo_boost_15m", "ui_gifticon_otomo_boost_1h" })
        boost->setPartVisible(other, false);
    boost->setPartVisible("ui_gifticon_otomo_boost_30m", true);
    ClientState* client = ClientState::getInstance();
    // Without player data the id is 0. With no icon service or no texture, the ch_dummy picture
    // stays as the layout has it.
    const int companion = client != nullptr && client->hasPlayerData() ? client->getPlayerData()->getFirstMyQuroId() : 0;
    if (uirole::IconServices* icons = uirole::iconServices())
        if (engine::Texture2D* texture = icons->getQuroTexture(companion))
            boost->replaceCellMapTextureAll("ch_dummy", texture);
    boost->update(0);
}

void showReward(anim::Player* host, const char* boostPart, const char* iconPart, int commodityId, bool large)
{
    if (host == nullptr)
        return;
    // Where the layout has a place for them, the reward's words with its count and unit.
    if (host->getPart("ui_systemfont_reward_name") != nullptr)
        host->setPartLabel("ui_systemfont_reward_name", otomoreward::words(commodityId), kNameColor, 1, 1, 20);
    // One of the two parts is shown and the other hidden, and both are set on each call, so a cell
    // that showed the other kind of reward before is put right.
    const bool boost = commodityId == OtomoMissionListDialog::kBoost;
    host->setPartVisible(boostPart, boost);
    host->setPartVisible(iconPart, !boost);
    if (boost)
        showBoost(host, boostPart);
    else
        CommonUtil::setRewardIcon(host, iconPart, commodityId, 0, true, false, large);
}

class EventListButtonDataSource : public _ListDataSource {
public:
    explicit EventListButtonDataSource(const OtomoMissionListDialog& dialog)
        : _dialog(dialog)
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, kRowHeight); }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(_dialog.getRows().size());
    }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        const auto& rows = _dialog.getRows();
        // An index outside the rows gets the plain look instead of a read past the vector;
        // setupCell leaves such a cell untouched.
        if (index < 0 || index >= static_cast<std::int64_t>(rows.size()))
            return "set_otomo_mission/set_mission_normal";
        return otomomission::cellAnime(rows[static_cast<size_t>(index)], index, static_cast<std::int64_t>(rows.size()),
            _dialog.getCurrentId(), _dialog.getCurrentCount(), _dialog.getCurrentTarget());
    }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        const auto& rows = _dialog.getRows();
        if (player == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows.size()))
            return;
        const otomomission::Row& row = rows[static_cast<size_t>(index)];
        if (anim::Player* number = partPlayer(player, "num_set_center_num_move_1"))
            CommonUtil::addDigitNumberSprite(number, row.number, 5);
        showReward(player, "set_gift_otomo_boost_icon_l", "ui_gifticon_dummy", row.mission->rewardCommodityId, true);
        if (player->getPart("ui_systemfont_goal") != nullptr)
            player->setPartLabel("ui_systemfont_goal",
                otomomission::goalWords(*row.mission, _dialog.getCurrentId(), _dialog.getCurrentCount()), kNameColor, 1,
                1, 20);
    }

private:
    // Read through on each call and not copied, so the dialog has to outlive the table that uses
    // this source.
    const OtomoMissionListDialog& _dialog;
};

} // namespace

// --- rows ----------------------------------------------------------------------------------------

std::vector<otomomission::Row> otomomission::makeRows(const std::vector<const OtomoQuroMissionMast*>& missions)
{
    std::vector<Row> rows;
    // The index counts down from the size and is used as i - 1, so the unsigned value cannot wrap
    // and an empty list gives no rows. Missions with ids 11, 12 and 13 become number 3 for id 13,
    // 2 for id 12 and 1 for id 11.
    for (size_t i = missions.size(); i > 0; --i)
        rows.push_back({ static_cast<int>(i), missions[i - 1] });
    return rows;
}

std::string otomomission::cellAnime(const Row& row, std::int64_t index, std::int64_t count, int currentId,
    int currentCount, int currentTarget)
{
    // A row without a mission counts as id 0. Ids are compared by order: with current id 12, id 11
    // shows as ended and id 13 as normal. A current id of 0 leaves the rows with positive ids
    // normal.
    const int id = row.mission != nullptr ? row.mission->otomoQuroMissionId : 0;
    if (id == currentId)
        return index == count - 1 && currentCount >= currentTarget ? "set_otomo_mission/set_mission_complete"
                                                                    : "set_otomo_mission/set_mission_act";
    return id < currentId ? "set_otomo_mission/set_mission_end" : "set_otomo_mission/set_mission_normal";
}

std::string otomomission::goalWords(const OtomoQuroMissionMast& mission, int currentId, int currentCount)
{
    const uirole::TextSource& texts = uirole::textSource();
    // The running mission's text takes two values, the count and then the target; the other text
    // takes the target alone, so the two are not interchangeable.
    if (mission.otomoQuroMissionId == currentId)
        return uitext::format(texts.getText("LS_TEXT_OTOMO_ROW_GOAL_NOW"), { currentCount, mission.targetCount });
    return uitext::format(texts.getText("LS_TEXT_OTOMO_ROW_GOAL"), { mission.targetCount });
}

// When the next stage equals the cleared one, hasMission is not looked at: cleared 40 and next 40
// give 0 if the following map has stages and 1 if not. Cleared 40 and next 41 give 0 with a
// mission and 2 without. The list's init passes 0 for both stages when there is no player data, so
// the first case applies then too.
int otomomission::displayState(bool hasMission, int nextStage, int clearedStage, bool followingMapHasStages)
{
    if (nextStage == clearedStage)
        return followingMapHasStages ? 0 : 1;
    return hasMission ? 0 : 2;
}

// --- the list ------------------------------------------------------------------------------------

OtomoMissionListDialog* OtomoMissionListDialog::create()
{
    return makeDialogWith<OtomoMissionListDialog>([](OtomoMissionListDialog* dialog) { return dialog->init(); });
}

std::string OtomoMissionListDialog::getAnimationName() const
{
    static const char* const layouts[] = { "dlg_mission_list", "dlg_mission_list_stage_clear", "dlg_mission_list_complete" };
    // The clamp keeps the index within the three names.
    return layouts[std::clamp(displayState, 0, 2)];
}

std::string OtomoMissionListDialog::getSheetPartName() const
{
    // The order has to match the layouts in getAnimationName, because both are picked by the same
    // displayState.
    static const char* const sheets[]
        = { "dlg_otomo_mission", "dlg_otomo_mission_stage_clear", "dlg_otomo_mission_complete" };
    return sheets[std::clamp(displayState, 0, 2)];
}

void OtomoMissionListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close", RESULT_OK });
}

// Looked up anew on each call and may be null, so callers check it before use.
anim::Player* OtomoMissionListDialog::sheetPlayer() const
{
    return partPlayer(player, getSheetPartName());
}

bool OtomoMissionListDialog::init()
{
    const QuroInfo* quros = QuroInfo::getInstance();
    const MissionInfo* missions = MissionInfo::getInstance();
    const int missionId = quros != nullptr ? quros->getOtomoQuroMissionId() : 0;
    const OtomoQuroMissionMast* mission
        = missions != nullptr ? missions->otomoQuroMissionMastMap.find(missionId) : nullptr;
    ClientState* client = ClientState::getInstance();
    const PlayerData* me = client != nullptr && client->hasPlayerData() ? client->getPlayerData() : nullptr;
    const int cleared = me != nullptr ? me->getHighestClearedStageId() : 0;
    nextStage = me != nullptr ? me->getNextPlayableStageId(cleared) : 0;
    bool following = false;
    if (nextStage == cleared) {
        const StageInfo* stages = StageInfo::getInstance();
        const StageMast* row = stages != nullptr ? stages->findStageMast(nextStage) : nullptr;
        // A found row implies that stages is not null, so the second half needs no check of its
        // own. A stage id without a row counts as having no following map.
        following = row != nullptr && !stages->getStageListByMapId(row->mapId + 1).empty();
    }
    displayState = otomomission::displayState(mission != nullptr, nextStage, cleared, following);
    // Must come after displayState is worked out: raised earlier, nextStage would differ from the
    // cleared stage and the mission check would decide the look. Cleared 40 with a following map
    // becomes 41 here.
    if (nextStage == cleared && following)
        ++nextStage;

    // The sheet and the table can be reached only after this call, while the choice of layout has
    // to be settled before it.
    if (!UiListBaseDialog::init())
        return false;
    currentId = missionId;
    anim::Player* sheet = sheetPlayer();
    if (sheet != nullptr) {
        sheet->setPartVisible("num_time_treasure_num_time_mis_1", false);
        updateRemainTime();
        // The character whose pieces count: the team's first, drawn at once. With no team
        // character the stand-in picture would name no one.
        const int companion = me != nullptr ? me->getFirstMyQuroId() : 0;
        uirole::IconServices* icons = uirole::iconServices();
        engine::Texture2D* texture = icons != nullptr && companion > 0 ? icons->getQuroTexture(companion) : nullptr;
        if (texture != nullptr) {
            sheet->replaceCellMapTexture("ch_dummy", texture);
            sheet->update(0);
        }
        sheet->setPartVisible("ch_dummy", texture != nullptr);
        if (displayState == 0)
            if (anim::Player* number = partPlayer(sheet, "num_set_l_num_prepare_stage_1")) {
                // Draws the stage number from the stage's row; when the id has no row, the id
                // itself is drawn.
                const StageInfo* stages = StageInfo::getInstance();
                const StageMast* row = stages != nullptr ? stages->findStageMast(nextStage) : nullptr;
                CommonUtil::addDigitNumberSprite(number, row != nullptr ? row->stageNumber : nextStage, 5);
            }
    }
    // Without a running mission the count and target stay 0, and the gauge, count and reward parts
    // are left as the layout has them.
    if (mission != nullptr && sheet != nullptr) {
        currentCount = quros != nullptr ? quros->getOtomoQuroMissionCount() : 0;
        currentTarget = mission->targetCount;
        sheet->setPartLabel("ui_systemfont_count",
            CommonUtil::getCommaNumberStr(currentCount) + "/" + CommonUtil::getCommaNumberStr(currentTarget), kWhite, 1,
            1, 20);
        if (anim::CustomSprite* holder = sheet->getPart("ui_dlg_otomo_mission_gauge")) {
            // Only the part's own image is hidden. The part itself stays as the parent, so the
            // gauge appears in its place.
            sheet->hidePartImage("ui_dlg_otomo_mission_gauge");
            if (GaugeSprite* gauge = GaugeSprite::create(
                    "ui_menu_main", "ui_otomo_mission", "ui_dlg_otomo_mission_gauge", "ui_dlg_otomo_mission_gauge_mask")) {
                // A count or target below 1 gives an empty gauge, which also keeps a zero target
                // out of the division. The casts keep the fraction: 3 of 12 gives 0.25, where
                // whole numbers would give 0.
                gauge->setRate(currentCount < 1 || currentTarget < 1
                        ? 0.0f
                        : static_cast<float>(currentCount) / static_cast<float>(currentTarget));
                holder->addChild(gauge);
            }
        }
        showReward(sheet, "set_gift_otomo_boost_icon", "ui_gifticon_dummy", mission->rewardCommodityId, false);
    }
    if (tableView != nullptr)
        tableView->setBounceable(false);
    // Runs once the current id, count and target are set, because the reloaded cells take their
    // look and goal text from them.
    makeMissionList();
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

// During the base init the rows are still empty; makeMissionList fills them later and reloads the
// table.
ListLayer* OtomoMissionListDialog::createTableView()
{
    anim::Player* sheet = sheetPlayer();
    if (sheet == nullptr)
        return nullptr;
    sheet->update(0);
    return UIBaseLayer::createTableView(this, new EventListButtonDataSource(*this), ListLayer::Direction::VERTICAL, sheet);
}

void OtomoMissionListDialog::makeMissionList()
{
    const MissionInfo* missions = MissionInfo::getInstance();
    const std::vector<const OtomoQuroMissionMast*> range
        = missions != nullptr ? missions->getCurrentOtomoMissionList() : std::vector<const OtomoQuroMissionMast*> {};
    // Replaced before the reload, and also when there is no table, so getRows is right either way.
    rows = otomomission::makeRows(range);
    if (tableView == nullptr)
        return;
    tableView->reloadData();
    // The current mission's row to the middle; a missing one counts as past the list, whose
    // offset the list keeps in its bounds.
    const auto found = std::find_if(range.begin(), range.end(),
        [this](const OtomoQuroMissionMast* mission) { return mission->otomoQuroMissionId == currentId; });
    // Counted in the ascending range and not in the reversed rows, so n is the number of rows
    // below the current one. With a view height of 600 and n = 2 the offset is 300 - 83 - 332 =
    // -115; the row's middle, 415 up in the container, then lands at 300, half the view.
    const float n = static_cast<float>(found - range.begin());
    const float view = tableView->getViewSize().height;
    tableView->setContainerOffset(engine::Vec2(0, view / 2 - kRowHeight / 2 - n * kRowHeight));
}

void OtomoMissionListDialog::updateRemainTime()
{
    anim::Player* sheet = sheetPlayer();
    const QuroInfo* quros = QuroInfo::getInstance();
    if (sheet == nullptr || quros == nullptr)
        return;
    // The difference is in milliseconds, the unit getLeftTimeStr is also given by
    // powerdaily::remainText.
    const std::string text
        = CommonUtil::getLeftTimeStr(quros->getOtomoQuroMissionEndDate() - uirole::serverClock().getServerTime());
    sheet->setPartLabel("ui_systemfont_count_down", text, kWhite, 1, 1, 20);
}

// --- the reward notice ---------------------------------------------------------------------------

OtomoMissionRewardGetDialog* OtomoMissionRewardGetDialog::create(int rewardCommodityId)
{
    return makeDialogWith<OtomoMissionRewardGetDialog>(
        [rewardCommodityId](OtomoMissionRewardGetDialog* dialog) { return dialog->initWithReward(rewardCommodityId); });
}

std::string OtomoMissionRewardGetDialog::rewardWords(int rewardCommodityId)
{
    return otomoreward::words(rewardCommodityId);
}

bool OtomoMissionRewardGetDialog::initWithReward(int rewardCommodityId)
{
    if (!BaseDialog::init())
        return false;
    // What was received, in words under its icon, as the other reward notices name theirs.
    if (player != nullptr && player->getPart("ui_systemfont_reward_name") != nullptr)
        player->setPartLabel("ui_systemfont_reward_name", rewardWords(rewardCommodityId), kNameColor, 1, 1, 26);
    // The boost is drawn on its own part with the companion's picture. Other rewards hide that
    // part and put their icon at otomo_rewards_position.
    if (rewardCommodityId == OtomoMissionListDialog::kBoost) {
        showBoost(player, "set_gift_otomo_boost_icon_l");
    } else if (player != nullptr) {
        player->setPartVisible("set_gift_otomo_boost_icon_l", false);
        CommonUtil::setRewardIcon(player, "otomo_rewards_position", rewardCommodityId, 0, true, false, true);
    }
    return true;
}

bool OtomoMissionRewardGetDialog::onTouchBegan(engine::Touch*, engine::Event*)
{
    // The notice closes once; later touches are swallowed and do nothing.
    if (!closing) {
        // Set before the call to close, so a touch arriving while the notice goes away finds the
        // flag already up.
        closing = true;
        close(RESULT_OK);
    }
    return true;
}
