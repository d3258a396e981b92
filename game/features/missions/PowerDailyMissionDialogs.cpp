/*
 * Shows the power daily missions in three dialogs: the list with its progress, the reward totals
 * of today and the next day, and the missions just achieved. The first and last share the
 * countdown of PowerDailyListDialog and one data source that reads the dialog's row vector by
 * reference, so they make their rows before the base init creates the table. The totals dialog
 * opens with no rows, requests the mission ids and builds its cells when the answer comes,
 * provided it still exists. The powerdaily functions work out rows, totals, cell sizes and the
 * remaining-time text without touching a dialog.
 */
#include "game/features/missions/PowerDailyMissionDialogs.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/MissionInfo.h"
#include "game/features/missions/MissionCommon.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

constexpr int kCoin = 511;
constexpr int kRuby = 512;
constexpr int kCharacter = 801;
// The totals cell names its gift parts ui_gift_1 to ui_gift_10; further kinds of reward are not
// drawn.
constexpr int kGiftSlots = 10;
using missions::kTextColor;
constexpr const char* kMissionPart = "dlg_mission_daily_new";
constexpr const char* kRewardPart = "dlg_mission_daily_new_reward";
constexpr const char* kAchievementPart = "dlg_mission_daily_new_achievem";

using missions::partPlayer;

// A reward on a gift slot: a character on its own icon part, the rest on the gift part.
void setGift(anim::Player* slot, const char* giftPart, const char* quroPart, int commodityId, int amount, int paramId)
{
    if (slot == nullptr)
        return;
    const bool character = commodityId == kCharacter;
    // Hides the part that is not used: the gift part for a character, the character part for
    // anything else.
    slot->setPartVisible(character ? giftPart : quroPart, false);
    if (anim::Player* icon = partPlayer(slot, character ? quroPart : giftPart))
        CommonUtil::setGiftIconWithAmount(icon, commodityId, amount, paramId);
    slot->resumeFromFrame(0);
}

// The mission row's text, progress and up to three rewards; `slotFormat` names the gift slots.
void fillMission(anim::Player* row, const MissionProgress& progress, const char* slotFormat, bool withState)
{
    const MissionInfo* info = MissionInfo::getInstance();
    if (row == nullptr || info == nullptr)
        return;
    // A mission without a master row gets no text and a target of 0, so with a count of 0 it
    // already reads as achieved.
    const PowerDailyMissionMast* mission = info->findPowerDailyMissionMast(progress.missionId);
    const bool achieved = powerdaily::isAchieved(*info, progress);
    row->setPartVisible("ui_dialog_subbase_black", false);
    row->setPartLabel("ui_systemfont_1", mission != nullptr ? mission->missionText : std::string(), kTextColor, 0, 1, 21);
    // The achievement list passes false, as its rows were picked for being just achieved; their
    // state images and clear badges are left as the layout has them.
    if (withState) {
        row->setPartVisible("ui_mission_img_none", !achieved);
        row->setPartVisible("ui_mission_img_done", achieved);
    }
    const std::string text = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_ACHIEVEMENT"),
        { progress.currentCount, powerdaily::targetOf(*info, progress.missionId) });
    row->setPartLabel("ui_systemfont_2", text, kTextColor, 2, 1, 21);
    const auto* rewards = info->powerDailyMissionRewardMastMap.find(progress.missionId);
    const int count = rewards != nullptr ? static_cast<int>(rewards->size()) : 0;
    // Slots without a reward are hidden, and rewards after the third are not drawn. Two rewards
    // show slots 1 and 2 and hide slot 3.
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        // The format must hold exactly one %d. For slot 3, "ui_gift_clear_%d" gives
        // "ui_gift_clear_3", which fits the 32 bytes with room to spare.
        std::snprintf(name, sizeof name, slotFormat, i);
        row->setPartVisible(name, i <= count);
        anim::Player* slot = partPlayer(row, name);
        if (slot == nullptr)
            continue;
        if (withState)
            slot->setPartVisible("ui_badge_clear", achieved);
        if (i <= count) {
            // Here rewards cannot be null, because i <= count needs a count of at least 1. Slots
            // are numbered from 1 and the vector from 0.
            const auto& reward = (*rewards)[static_cast<size_t>(i - 1)];
            setGift(slot, "layout_set_gift_set_gift_3", "layout_set_gift_set_gift_quro_1", reward->commodityId,
                reward->amount, reward->paramId);
        }
    }
}

class MissionDataSource : public _ListDataSource {
public:
    MissionDataSource(const std::vector<MissionProgress>& rows, bool achievements)
        : _rows(rows)
        , _achievements(achievements)
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 140); }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    std::string getDataKey() const override { return "ui_menu_mission_daily"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        if (_achievements)
            return "set_mission_daily_new/set_mission_daily_achievement";
        // A negative mission id marks the row that makeMissionRows adds when everything is
        // achieved. It has its own cell animation, and setupCell leaves it unfilled because no
        // mission stands behind it.
        const bool complete = index >= 0 && index < static_cast<std::int64_t>(_rows.size())
            && _rows[static_cast<size_t>(index)].missionId < 0;
        return complete ? "set_mission_complete/set_mission_complete" : "set_mission_daily_new/set_mission_daily";
    }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        if (index < 0 || index >= static_cast<std::int64_t>(_rows.size())) {
            engine::log("PowerDailyMission: row %lld of %zu", static_cast<long long>(index), _rows.size());
            return;
        }
        const MissionProgress& row = _rows[static_cast<size_t>(index)];
        if (row.missionId < 0)
            return;
        fillMission(player, row, _achievements ? "ui_gift_clear_%d" : "ui_gift_%d", !_achievements);
    }

private:
    // Refers to the dialog's own vector, so a rebuilt list is seen without a new data source. The
    // vector has to outlive the table.
    const std::vector<MissionProgress>& _rows;
    bool _achievements;
};

class MissionRewardDataSource : public _ListDataSource {
public:
    explicit MissionRewardDataSource(const EventPowerDailyMissionDetailRewardDialog& dialog)
        : _dialog(dialog)
    {
    }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override
    {
        // Height and animation suffix come from the same totalsCell result, so each cell is as
        // tall as the layout it plays.
        return engine::Size(580, powerdaily::totalsCell(totals(index)).height);
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 389); }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(_dialog.getRowKinds().size());
    }
    std::string getDataKey() const override { return "ui_menu_mission_daily"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        // Kind 0 is today and any other kind the next day. Today's totals with coins and seven
        // other rewards give "set_mission_daily_today_l" at a height of 495.
        return std::string("set_mission_daily_new_reward/set_mission_daily") + (kind(index) == 0 ? "_today" : "_tomorrow")
            + powerdaily::totalsCell(totals(index)).suffix;
    }
    void setupCell(anim::Player* row, std::int64_t index) override
    {
        if (row == nullptr)
            return;
        const std::vector<RewardValue>& list = totals(index);
        int coin = 0;
        int ruby = 0;
        // rewardTotals lists coins and rubies even at an amount of 0, so the sums, not the
        // presence of an entry, decide whether their parts stay visible.
        for (const RewardValue& total : list) {
            coin += total.commodityId == kCoin ? total.amount : 0;
            ruby += total.commodityId == kRuby ? total.amount : 0;
        }
        for (const char* part : { "ui_dailymission_reward_base_1", "ui_gifticon_coin", "num_set_right_num_6digit_1" })
            if (coin == 0)
                row->setPartVisible(part, false);
        for (const char* part : { "ui_dailymission_reward_base_2", "ui_gifticon_ruby", "num_set_right_num_4digit_1" })
            if (ruby == 0)
                row->setPartVisible(part, false);
        int slot = 1;
        for (const RewardValue& total : list) {
            if (total.commodityId == kRuby || total.commodityId == kCoin) {
                const bool shown = total.commodityId == kRuby ? ruby > 0 : coin > 0;
                const char* part = total.commodityId == kRuby ? "num_set_right_num_4digit_1" : "num_set_right_num_6digit_1";
                if (anim::Player* number = shown ? partPlayer(row, part) : nullptr)
                    CommonUtil::addNumberSprite(number, total.amount, 4);
                continue;
            }
            // Skips the gift but goes on with the loop, so a coin or ruby entry further down the
            // list would still get its number.
            if (slot > kGiftSlots)
                continue;
            const std::string name = "ui_gift_" + std::to_string(slot++);
            setGift(partPlayer(row, name), "layout_set_gift_set_gift_4", "layout_set_gift_set_gift_quro_2",
                total.commodityId, total.amount, total.paramId);
        }
        // The slot counter now stands at the first unused part: four gifts leave it at 5, and
        // parts 5 to 10 are hidden.
        for (; slot <= kGiftSlots; ++slot)
            row->setPartVisible("ui_gift_" + std::to_string(slot), false);
    }

private:
    int kind(std::int64_t index) const
    {
        const std::vector<int>& kinds = _dialog.getRowKinds();
        // Cells are told apart by kind and not by position: when only the next day has missions,
        // index 0 has kind 1. An index out of range reads as today.
        return index >= 0 && index < static_cast<std::int64_t>(kinds.size()) ? kinds[static_cast<size_t>(index)] : 0;
    }
    const std::vector<RewardValue>& totals(std::int64_t index) const { return _dialog.totalsOf(kind(index)); }

    const EventPowerDailyMissionDetailRewardDialog& _dialog;
};

} // namespace

// --- rows and totals -----------------------------------------------------------------------------

int powerdaily::targetOf(const MissionInfo& info, int missionId)
{
    const PowerDailyMissionMast* mission = info.findPowerDailyMissionMast(missionId);
    // An unknown mission has target 0, which makes isAchieved true for any count from 0 up.
    return mission != nullptr ? mission->targetCount : 0;
}

bool powerdaily::isAchieved(const MissionInfo& info, const MissionProgress& row)
{
    return row.currentCount >= targetOf(info, row.missionId);
}

std::vector<MissionProgress> powerdaily::makeMissionRows(const MissionInfo& info)
{
    std::vector<MissionProgress> rows;
    // The marker row is told from real missions by its negative id. It goes in first, and when all
    // the other rows are achieved the stable sort below leaves it on top.
    if (info.isPowerDailyMissionAllAchieved())
        rows.push_back({ -1, -1, 0, 0 });
    for (const auto& [id, progress] : info.getPowerDailyProgress())
        rows.push_back(progress);
    // Open missions come before achieved ones, and the stable sort keeps the progress order within
    // each group: A achieved, B open and C open become B, C, A.
    std::stable_sort(rows.begin(), rows.end(), [&info](const MissionProgress& a, const MissionProgress& b) {
        return !isAchieved(info, a) && isAchieved(info, b);
    });
    return rows;
}

std::vector<RewardValue> powerdaily::rewardTotals(const MissionInfo& info, const std::vector<int32_t>& ids)
{
    // Coins and rubies are seeded at 0 so that both entries exist even when no mission gives them;
    // totalsCell and the cell setup treat 0 as nothing to show.
    std::vector<RewardValue> totals { { kCoin, 0, 0 }, { kRuby, 0, 0 } };
    for (int32_t id : ids) {
        const auto* rewards = info.powerDailyMissionRewardMastMap.find(id);
        if (rewards == nullptr)
            continue;
        for (const auto& reward : *rewards) {
            // Rewards merge only when both commodity and parameter match, so two characters with
            // different parameters stay separate entries. Two missions giving 100 coins each, with
            // parameter 0, make one entry of 200.
            auto same = std::find_if(totals.begin(), totals.end(), [&reward](const RewardValue& total) {
                return total.commodityId == reward->commodityId && total.paramId == reward->paramId;
            });
            // Inserting may move the vector's storage, so the iterator is taken from the insert's
            // result and not from the earlier search.
            if (same == totals.end())
                same = totals.insert(totals.end(), { reward->commodityId, reward->paramId, 0 });
            same->amount += reward->amount;
        }
    }
    // Ordered by commodity and then by parameter, so the gift slots fill in the same order
    // whichever mission a reward came from.
    std::stable_sort(totals.begin(), totals.end(), [](const RewardValue& a, const RewardValue& b) {
        return a.commodityId != b.commodityId ? a.commodityId < b.commodityId : a.paramId < b.paramId;
    });
    return totals;
}

powerdaily::TotalsCell powerdaily::totalsCell(const std::vector<RewardValue>& totals)
{
    // Coins and rubies count by amount, everything else by number of entries, since each entry
    // takes a slot. With coins, five others give height 389 and six give 495; with neither coins
    // nor rubies, the same counts give 315 and 420.
    int coinsAndRubies = 0;
    int others = 0;
    for (const RewardValue& total : totals) {
        if (total.commodityId == kCoin || total.commodityId == kRuby)
            coinsAndRubies += total.amount;
        else
            ++others;
    }
    if (coinsAndRubies != 0)
        return others < 6 ? TotalsCell { "", 389 } : TotalsCell { "_l", 495 };
    return others < 6 ? TotalsCell { "_s", 315 } : TotalsCell { "_m", 420 };
}

std::string powerdaily::remainText(std::int64_t endOfToday, std::int64_t now)
{
    // Both arguments are in seconds, while getLeftTimeStr is given milliseconds: 3600 seconds left
    // are passed as 3600000.
    const std::int64_t left = endOfToday - now;
    const std::string remain = CommonUtil::getLeftTimeStr(left * 1000, {}, "LS_TEXT_FORMAT_POWERUP_DAILY_REMAIN");
    // Once the end has passed, the formatted text stands alone without the remaining-time words
    // before it; exactly 0 left still gets them.
    if (left < 0)
        return remain;
    return uirole::textSource().getText("LS_TEXT_FORMAT_REMAIN_TIME_TEXT") + " " + remain;
}

// --- the timed lists -----------------------------------------------------------------------------

anim::Player* PowerDailyListDialog::contentPlayer(const char* part) const
{
    return partPlayer(player, part);
}

void PowerDailyListDialog::writeRemainTime(anim::Player* content, const char* part)
{
    if (content == nullptr)
        return;
    // The server clock counts in milliseconds and endOfToday in seconds, hence the division.
    const std::string text = powerdaily::remainText(endOfToday, uirole::serverClock().getServerTime() / 1000);
    // The outline is set on the label just returned, and skipped when the part gives none.
    if (engine::Label* label = content->setPartLabel(part, text, engine::Color3B(118, 90, 67), 1, 1, 30))
        label->enableOutline(engine::Color4B(245, 245, 235, 255), 3);
}

// --- the mission list ----------------------------------------------------------------------------

EventPowerDailyMissionDialog* EventPowerDailyMissionDialog::create()
{
    return makeDialogWith<EventPowerDailyMissionDialog>([](EventPowerDailyMissionDialog* dialog) { return dialog->init(); });
}

void EventPowerDailyMissionDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

bool EventPowerDailyMissionDialog::init()
{
    // Made before the base init, because the table created there reads the rows. There is no table
    // to refresh yet, so reload is false.
    makeMissionList(false);
    if (!UiListBaseDialog::init())
        return false;
    if (anim::Player* content = contentPlayer(kMissionPart))
        makeButton(content, "button_all_reward_detail_1", [this](anim::CustomSprite*) {
            // Whatever result the totals dialog closes with, the list is made again from what
            // MissionInfo holds by then, and the visible cells are refreshed.
            openDialogOnTop(EventPowerDailyMissionDetailRewardDialog::create(),
                [this](EResultCode) { makeMissionList(true); });
        });
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    // Needed before the first updateRemainTime, which subtracts the clock from it. It is read
    // once, so a dialog kept open past the end of the day goes on counting against the old end.
    endOfToday = CommonUtil::getEndOfTodayTime();
    updateRemainTime();
    return true;
}

ListLayer* EventPowerDailyMissionDialog::createTableView()
{
    anim::Player* content = contentPlayer(kMissionPart);
    if (content == nullptr)
        return nullptr;
    content->update(0);
    return UIBaseLayer::createTableView(this, new MissionDataSource(rows, false), ListLayer::Direction::VERTICAL, content);
}

void EventPowerDailyMissionDialog::makeMissionList(bool reload)
{
    const MissionInfo* info = MissionInfo::getInstance();
    // Assigned into the same vector, since the data source keeps a reference to it. Without
    // MissionInfo the list is empty.
    rows = info != nullptr ? powerdaily::makeMissionRows(*info) : std::vector<MissionProgress> {};
    if (reload && tableView != nullptr)
        tableView->refreshCells();
}

void EventPowerDailyMissionDialog::updateRemainTime()
{
    writeRemainTime(contentPlayer(kMissionPart), "systemfont_1");
}

// --- the reward totals ---------------------------------------------------------------------------

EventPowerDailyMissionDetailRewardDialog* EventPowerDailyMissionDetailRewardDialog::create()
{
    return makeDialogWith<EventPowerDailyMissionDetailRewardDialog>(
        [](EventPowerDailyMissionDetailRewardDialog* dialog) { return dialog->init(); });
}

void EventPowerDailyMissionDetailRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

bool EventPowerDailyMissionDetailRewardDialog::init()
{
    if (!UiListBaseDialog::init())
        return false;
    // Sent after the base init, so that the player and the table are there when the answer fills
    // the list. Until then rowKinds is empty and the table has no cells.
    reqGetPowerDailyMissionIdList();
    return true;
}

ListLayer* EventPowerDailyMissionDetailRewardDialog::createTableView()
{
    anim::Player* content = partPlayer(player, kRewardPart);
    if (content == nullptr)
        return nullptr;
    content->update(0);
    return UIBaseLayer::createTableView(this, new MissionRewardDataSource(*this), ListLayer::Direction::VERTICAL, content);
}

void EventPowerDailyMissionDetailRewardDialog::opened()
{
    UiListBaseDialog::opened();
    // Undoes the setActive(false) made by the request during init. It does not wait for the
    // answer, so a slow or failed request still leaves the dialog active once it has opened.
    setActive(true);
}

void EventPowerDailyMissionDetailRewardDialog::reqGetPowerDailyMissionIdList()
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    setActive(false);
    // The callback's this does not keep the dialog alive. The weak pointer lets a late answer find
    // out that the dialog is gone before any member is touched.
    std::weak_ptr<BaseWnd*> alive = _alive;
    http->reqGetPowerDailyMissionIdList([this, alive](HttpData* answer) {
        const std::shared_ptr<BaseWnd*> self = alive.lock();
        if (self == nullptr || *self == nullptr) {
            engine::log("EventPowerDailyMissionDetailRewardDialog: the id-list answer came after it closed");
            return;
        }
        // Only a system result code of 0 builds the list; with no answer or another code the rows
        // stay as they were.
        if (answer != nullptr && answer->getSystemResultCode() == 0)
            makeRewardList();
    });
}

void EventPowerDailyMissionDetailRewardDialog::makeRewardList()
{
    // Cleared first, so building the list again does not add the same kinds twice.
    clearRewardList();
    const MissionInfo* info = MissionInfo::getInstance();
    if (info != nullptr && !info->powerDailyMissionIds.empty()) {
        // A day without mission ids gets no cell. Today is added before the next day, so it comes
        // first when both are present.
        rowKinds.push_back(0);
        todayTotals = powerdaily::rewardTotals(*info, info->powerDailyMissionIds);
    }
    if (info != nullptr && !info->nextDayPowerDailyMissionIds.empty()) {
        rowKinds.push_back(1);
        nextDayTotals = powerdaily::rewardTotals(*info, info->nextDayPowerDailyMissionIds);
    }
    if (tableView != nullptr) {
        tableView->reloadData();
        // Follows the reload, because the number and height of the cells may have changed.
        refreshScrollBar();
    }
}

void EventPowerDailyMissionDetailRewardDialog::clearRewardList()
{
    rowKinds.clear();
    todayTotals.clear();
    nextDayTotals.clear();
}

// --- the achievements ----------------------------------------------------------------------------

EventPowerDailyMissionAchievementDialog* EventPowerDailyMissionAchievementDialog::create()
{
    return makeDialogWith<EventPowerDailyMissionAchievementDialog>(
        [](EventPowerDailyMissionAchievementDialog* dialog) { return dialog->init(); });
}

EventPowerDailyMissionAchievementDialog::~EventPowerDailyMissionAchievementDialog()
{
    // The marks are dropped when the dialog goes away, however it was closed, so the same missions
    // are not picked again by a later init. The rows are copies and do not depend on the marks.
    if (MissionInfo* info = MissionInfo::getInstance())
        info->resetPowerDailyMissionJustAchieved();
}

void EventPowerDailyMissionAchievementDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok", RESULT_CANCEL });
}

bool EventPowerDailyMissionAchievementDialog::init()
{
    // Filled before the base init for the table created there. Only entries marked as just
    // achieved are taken, in the order of the progress map, with no sorting and no marker row.
    rows.clear();
    if (const MissionInfo* info = MissionInfo::getInstance())
        for (const auto& [id, progress] : info->getPowerDailyProgress())
            if (progress.isJustAchieved != 0)
                rows.push_back(progress);
    if (!UiListBaseDialog::init())
        return false;
    endOfToday = CommonUtil::getEndOfTodayTime();
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    if (anim::Player* content = contentPlayer(kAchievementPart)) {
        // These layout parts are hidden because the countdown is written as text on
        // ui_systemfont_4 by updateRemainTime.
        content->setPartVisible("num_time_num_time_daily_1", false);
        content->setPartVisible("ui_dailymission_txt_limit", false);
    }
    updateRemainTime();
    return true;
}

ListLayer* EventPowerDailyMissionAchievementDialog::createTableView()
{
    anim::Player* content = contentPlayer(kAchievementPart);
    if (content == nullptr)
        return nullptr;
    content->update(0);
    return UIBaseLayer::createTableView(this, new MissionDataSource(rows, true), ListLayer::Direction::VERTICAL, content);
}

void EventPowerDailyMissionAchievementDialog::updateRemainTime()
{
    writeRemainTime(contentPlayer(kAchievementPart), "ui_systemfont_4");
}
