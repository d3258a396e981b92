/*
 * Gathers event rows and shows them in three dialogs: the list of area events, the revived events
 * and the "more" buttons. The eventlist functions turn EventInfo's data into sorted rows, rewards
 * and percentages, and fillEventRow draws these for the first two dialogs. Choosing a different
 * event there writes it to GameData before closing with a result of its own, so the opener can
 * tell a change from a plain close. The "more" dialog instead works on copies of the caller's
 * buttons, held in one shared list, and hands the chosen copy back after it has closed.
 */
#include "game/features/eventmodes/events/EventListDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/MissionProgress.h"
#include "game/features/eventmodes/EventModesCommodities.h"
#include "game/map/EventButtonInfo.h"
#include "game/master/EventAreaMissionMast.h"
#include "game/master/EventRewardMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

constexpr int kAreaEvent = 1;
using eventmodes::kCharacter;
// Tells the opener that the current event has changed; picking the event that is already current
// gives RESULT_OK instead.
constexpr int kResultOtherEvent = 402;
// One day in milliseconds: 24 * 60 * 60 * 1000.
constexpr std::int64_t kGraceMs = 86400000;
constexpr int kUpdateTag = 0x6d6f7265; // the one-second refresh of a "more" row
const engine::Size kEventRow(602, 200);
constexpr char kHeadSheet[] = "event/ev_revival_head.plist";
const engine::Color3B kListInk(115, 90, 67);
constexpr float kButtonRowWidth = 156;

EventInfo* events()
{
    return EventInfo::getInstance();
}

std::int64_t now()
{
    return uirole::serverClock().getServerTime();
}

// Makes the event the current one; the event map then opens at its first page.
void chooseEvent(const std::string& eventId)
{
    GameData* game = GameData::getInstance();
    if (game == nullptr)
        return;
    // The stage is reset while event mode is switched on, then the previous mode is put back, so
    // choosing an event leaves the play mode as it was.
    const int mode = game->getPlayMode();
    game->setPlayMode(GameData::kEventMode);
    game->setCurrentStageId(0);
    game->setPlayMode(mode);
    game->setEventId(eventId);
}

// A revived entry stays open for one day past its end date, with both limits exclusive: an end of
// 1,000,000,000 keeps it open while the server time is below 1,086,400,000. An end date of 0 means
// not open, not endless.
bool isRevivedOpen(const EventData& entry)
{
    const std::int64_t t = now();
    return entry.getEndDate() != 0 && entry.getStartDate() < t && entry.getEndDate() + kGraceMs > t
        && entry.getEventSubId() == 1 && entry.getReOpenFlag() == 1;
}

// Checks the clock on each call, so an event listed earlier gives null here once its time has run
// out.
const EventData* revivedEntry(const std::string& eventId)
{
    const EventInfo* info = events();
    const EventData* entry = info != nullptr ? info->getEventDataBySubId(eventId, 1) : nullptr;
    return entry != nullptr && isRevivedOpen(*entry) ? entry : nullptr;
}

// The row content both event lists show: header image, rewards, completion and its gauge.
void fillEventRow(const std::string& eventId, anim::Player* row, const std::string& gaugeData)
{
    if (row == nullptr)
        return;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (engine::FileUtils::getInstance()->isFileExist(kHeadSheet))
        frames->addSpriteFramesWithFile(kHeadSheet);
    // The frame name comes from the event id: "ev012" gives "ui_ev012_revival_head.png". Without
    // such a frame the row's head part is left as it is.
    if (engine::SpriteFrame* frame = frames->getSpriteFrameByName("ui_" + eventId + "_revival_head.png"))
        if (engine::Sprite* head = engine::Sprite::createWithSpriteFrame(frame)) {
            row->hidePartImage("ui_ev000_revival_head");
            // The same row can be filled more than once, so the earlier head is removed before a
            // new one is added.
            row->removePartChildByName("ui_ev000_revival_head", "head");
            row->addChildToPart("ui_ev000_revival_head", head, 0, "head");
        }

    const std::vector<eventlist::RewardEntry> rewards = eventlist::collectRewards(eventId);
    // Slots are numbered from 1 and only the first four rewards are shown, so the order given by
    // collectRewards decides which ones appear.
    for (int n = 1; n <= 4; ++n) {
        const std::string item = "reward_item_" + std::to_string(n);
        const std::string quro = "reward_quro_" + std::to_string(n);
        // Both variants of an unused slot are hidden: with two rewards, slots 3 and 4 show neither
        // an item nor a character.
        if (static_cast<std::size_t>(n) > rewards.size()) {
            row->setPartVisible(item, false);
            row->setPartVisible(quro, false);
            continue;
        }
        const eventlist::RewardEntry& reward = rewards[static_cast<std::size_t>(n - 1)];
        const bool character = reward.kind == kCharacter;
        // One of the two parts is hidden and the other shown explicitly, because a reused row may
        // still carry the opposite choice.
        row->setPartVisible(character ? item : quro, false);
        row->setPartVisible(character ? quro : item, true);
        anim::Player* slot = row->getPartPlayer(character ? quro : item);
        if (slot == nullptr)
            continue;
        CommonUtil::setGiftIconWithAmount(slot, reward.kind, 1, reward.id);
        slot->resumeFromFrame(0);
        slot->setPartVisible("ui_badge_clear", reward.cleared);
    }

    const int percent = eventlist::completionPercent(eventId);
    // The share of the event's prizes received, in the words of the map's Event button that shows it.
    row->setPartLabel("ui_systemfont_level",
        uitext::format(uirole::textSource().getText("LS_TEXT_EVENT_MISSION_RATE_EVENT_BUTTON"), { percent }), kListInk,
        1, 1, 24);
    row->setPartVisible("ui_revival_guage", false);
    // The percentage is rounded down, so this shows only at full completion: 199 prizes of 200
    // give 99 and still draw the gauge.
    row->setPartVisible("ui_revival_guage_complete", percent > 99);
    // Removed before the early return, otherwise a reused row would keep its old gauge next to the
    // complete mark.
    row->removePartChildByName("ui_revival_guage_base", "gauge");
    if (percent > 99)
        return;
    if (GaugeSprite* gauge = GaugeSprite::create(gaugeData, "ui_revival", "ui_revival_guage", "ui_revival_guage_mask")) {
        gauge->setRatePercent(percent);
        gauge->setPosition(125, 15);
        row->addChildToPart("ui_revival_guage_base", gauge, 0, "gauge");
    }
}

// Adds the project only if its data key is not registered yet, so opening a dialog again does not
// load it twice.
void ensureProject(const char* file)
{
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists(anim::ResourceManager::getDataKeyOfPath(file)))
        registry->addData(file);
}

} // namespace

// --- shared rules ----------------------------------------------------------------------------------

namespace eventlist {

// Merges mission rewards and event rewards into one entry for each pair of kind and id. Missions
// are added first, and that order survives within a kind because the final sort is stable. The
// result is empty without EventInfo.
std::vector<RewardEntry> collectRewards(const std::string& eventId)
{
    std::vector<RewardEntry> entries;
    const EventInfo* info = events();
    if (info == nullptr)
        return entries;
    const auto add = [&entries](int kind, int id, bool cleared) {
        // Drops everything except characters and the two numbered kinds; other prizes never reach
        // a row's slots.
        if (kind != kCharacter && kind != 1501 && kind != 1502)
            return;
        for (RewardEntry& entry : entries)
            if (entry.kind == kind && entry.id == id) {
                // Receiving a prize from one source is enough to mark it cleared: the same
                // character unclaimed in a mission but received from a reward box yields a single
                // cleared entry.
                entry.cleared = entry.cleared || cleared;
                return;
            }
        entries.push_back({ kind, id, cleared });
    };
    for (const EventAreaMissionMast* mission : info->getAreaMissionList(eventId, 1)) {
        const MissionProgress* progress = info->getAreaMissionProgress(mission->eventAreaMissionId);
        add(mission->rewardCommodityId, mission->rewardParamId, progress != nullptr && progress->isReceivedReward != 0);
    }
    // Rows at index 0 are left out here; that is the index at which the flag challenge dialog
    // looks for its character.
    if (const auto* rows = info->getEventRewardList(eventId))
        for (const auto& row : *rows)
            if (row->index != 0)
                add(row->commodityId, row->paramId,
                    info->isRewardAlreadyGot(eventId, row->eventSubId, row->rewardBoxId, row->index));
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.kind < b.kind; });
    return entries;
}

// Integer division rounds down: 7 of 9 gives 700 / 9 = 77. No prizes, or no EventInfo, gives 0,
// which also avoids dividing by zero.
int completionPercent(const std::string& eventId)
{
    std::int32_t total = 0;
    std::int32_t done = 0;
    if (const EventInfo* info = events())
        info->getEventCompletionCounts(eventId, total, done);
    return total < 1 ? 0 : done * 100 / total;
}

// The pointers are borrowed from EventInfo's map and must not be used after it drops those
// entries. Higher display orders come first, and entries with equal orders keep the map's order.
std::vector<const EventData*> areaEvents()
{
    std::vector<const EventData*> rows;
    if (const EventInfo* info = events())
        for (const auto& [id, list] : info->getEventDataMap())
            for (const auto& entry : list)
                if (entry && entry->getType() == kAreaEvent)
                    rows.push_back(entry.get());
    std::stable_sort(rows.begin(), rows.end(),
        [](const EventData* a, const EventData* b) { return a->getDispOrder() > b->getDispOrder(); });
    return rows;
}

// Lists an event id once even if several of its entries are open. The ids are sorted so that the
// last one belongs to the area event that ends latest, which EventRevivalDialog relies on for its
// date.
std::vector<std::string> openRevivedEvents()
{
    std::vector<std::string> ids;
    if (const EventInfo* info = events())
        for (const auto& [id, list] : info->getEventDataMap())
            for (const auto& entry : list)
                if (entry && isRevivedOpen(*entry) && std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
    const auto endOf = [](const std::string& id) {
        // Reads events() without a null check: the sort compares only collected ids, and those
        // exist only if EventInfo did.
        const EventData* area = events()->getEventDataByType(id, kAreaEvent);
        return area != nullptr ? area->getEndDate() : 0;
    };
    // Earliest end first. An id without an area entry counts as ending at 0 and so leads the list,
    // and equal ends fall back to the id to keep the order fixed.
    std::sort(ids.begin(), ids.end(), [&endOf](const std::string& a, const std::string& b) {
        const std::int64_t ea = endOf(a);
        const std::int64_t eb = endOf(b);
        return ea != eb ? ea < eb : a < b;
    });
    return ids;
}

} // namespace eventlist

// --- the list of every area event ------------------------------------------------------------------

// Rows are gathered once per data source; each dialog has its own.
class ArcadeEventListDialog::ContentData : public _ListDataSource {
public:
    const std::vector<const EventData*>& rows()
    {
        // A flag rather than a test for emptiness, so that an empty result is not gathered again
        // on each call. It also keeps row indexes stable while the table is in use.
        if (!_gathered) {
            _events = eventlist::areaEvents();
            _gathered = true;
        }
        return _events;
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(rows().size()); }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t) override { return kEventRow; }
    engine::Size cellSizeForTable(TableView*) override { return kEventRow; }
    std::string getDataKey() const override { return "ui_arcade_out"; }
    std::string getAnimeKey() const override { return "anm_button_event_list/wait"; }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_event_list"); }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        const auto& events = rows();
        // The index is checked before it is cast to an unsigned type, where a negative value would
        // turn into a huge one.
        if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(events.size()))
            return;
        cell->setButtonEnabled("button_event_list", true);
        fillEventRow(events[static_cast<std::size_t>(index)]->getEventId(), cell->getPartPlayer("button_event_list"),
            "ui_event_revival");
    }

private:
    std::vector<const EventData*> _events;
    bool _gathered = false;
};

ArcadeEventListDialog* ArcadeEventListDialog::create()
{
    return makeDialog<ArcadeEventListDialog>();
}

ListLayer* ArcadeEventListDialog::createTableView()
{
    anim::Player* list = player != nullptr ? player->getPartPlayer("dlg_ev_list") : nullptr;
    // Kept as a member so that the header count and the tap handler read the same rows, in the
    // same order, as the table.
    _content = new ContentData();
    return UIBaseLayer::createTableView(this, _content, ListLayer::Direction::VERTICAL, list);
}

// Returns a reference, so the case without a data source needs a static empty list; a local one
// would be gone on return.
const std::vector<const EventData*>& ArcadeEventListDialog::getRows() const
{
    static const std::vector<const EventData*> none;
    return _content != nullptr ? _content->rows() : none;
}

bool ArcadeEventListDialog::init()
{
    // The rows take their gauge from this project's data, so it is registered before the list is
    // set up.
    ensureProject("ui/ui_event_revival.abp");
    if (!UiListBaseDialog::init())
        return false;
    makeButtonWithResultCode(player, "button_common_close2_1", RESULT_OK);
    // The rows are the same area events the counts walk.
    const EventStageInfo* stages = EventStageInfo::getInstance();
    const int complete = stages != nullptr ? stages->countOpenEventsOfKindFiltered() : 0;
    // Filled with the number of complete events and then the number of rows: 3 complete among 12
    // rows passes 3 and 12.
    const std::string header = uitext::format(
        uirole::textSource().getText("LS_TEXT_EVENT_COMPLETE_RATE_EVENT_LIST_DIALOG"),
        { complete, static_cast<int>(getRows().size()) });
    if (anim::Player* list = player->getPartPlayer("dlg_ev_list"))
        // In the rows' ink: white would vanish on the list's pale body.
        list->setPartLabel("ui_systemfont_date", header, kListInk, 1, 1, 30);
    if (tableView != nullptr) {
        scrollBar = ScrollBarView::create(tableView, 2);
        tableView->setBounceable(false);
    }
    return true;
}

void ArcadeEventListDialog::tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell)
{
    const auto& rows = getRows();
    // A release that ends a drag is not a choice. The table may be null, and then only the drag
    // test is skipped.
    if (cell == nullptr || (table != nullptr && table->isTouchMoved()) || !isActive() || cell->getIdx() < 0
        || cell->getIdx() >= static_cast<std::int64_t>(rows.size()))
        return;
    const std::string eventId = rows[static_cast<std::size_t>(cell->getIdx())]->getEventId();
    const GameData* game = GameData::getInstance();
    if (game != nullptr && game->getEventId() == eventId) {
        close(RESULT_OK);
        return;
    }
    // The event is stored before closing, so whoever handles the result already finds the new id
    // in GameData.
    chooseEvent(eventId);
    close(static_cast<EResultCode>(kResultOtherEvent));
}

// --- revived events ------------------------------------------------------------------------------

namespace {

// Remembers the ids across dialogs for as long as the process runs. Set-up compares against it to
// decide whether the player's event info has to be requested again.
std::vector<std::string>& lastShown()
{
    static std::vector<std::string> ids;
    return ids;
}

} // namespace

const std::vector<std::string>& EventRevivalDialog::lastShownEventIds()
{
    return lastShown();
}

EventRevivalDialog* EventRevivalDialog::create()
{
    return makeDialog<EventRevivalDialog>();
}

void EventRevivalDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool EventRevivalDialog::init()
{
    if (!BaseDialog::init())
        return false;
    _eventIds = eventlist::openRevivedEvents();
    // With no revived event open the set-up fails, rather than showing an empty dialog. Past this
    // point the id list has a last element and EventInfo exists.
    if (_eventIds.empty())
        return false;
    anim::Player* body = player->getPartPlayer("dlg_event_revival");
    if (body != nullptr) {
        // The ids are sorted by end date, so the last one supplies the latest end for the dialog's
        // own date.
        const EventData* last = events()->getEventDataByType(_eventIds.back(), kAreaEvent);
        CommonUtil::setEndDate(body, last != nullptr ? last->getEndDate() : 0, nullptr, 28);
        // All three rows start hidden, because filling them may have to wait for a server reply.
        for (int n = 1; n <= 3; ++n)
            body->setPartVisible("button_event_list_" + std::to_string(n), false);
    }
    // The same ids as last time, in the same order, are filled at once without a request. A
    // changed list asks the server first and fills the rows in the reply.
    if (_eventIds == lastShown()) {
        fillRows();
        return true;
    }
    lastShown() = _eventIds;
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqGetPlayerEventInfo([this, alive = std::weak_ptr<BaseWnd*>(_alive)](HttpData*) {
            // The reply may arrive after the dialog is gone. The weak token is tested before
            // anything reached through this is touched.
            if (!alive.expired())
                fillRows();
        });
    return true;
}

void EventRevivalDialog::fillRows()
{
    anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_event_revival") : nullptr;
    if (body == nullptr)
        return;
    // Counts shown rows, not ids, so an event that has closed meanwhile leaves no gap: from A, B,
    // C and D with B closed, rows 1 to 3 show A, C and D.
    int n = 1;
    for (const std::string& eventId : _eventIds) {
        if (n > 3)
            break;
        if (revivedEntry(eventId) == nullptr)
            continue;
        const std::string part = "button_event_list_" + std::to_string(n);
        body->setPartVisible(part, true);
        // The callback holds its own copy of the id, since it runs long after this loop has ended.
        if (anim::CustomSprite* button
            = makeButton(body, part.c_str(), [this, eventId](anim::CustomSprite*) { chooseRow(eventId); }))
            button->setButtonEnabled(true);
        fillEventRow(eventId, body->getPartPlayer(part), "ui_event_revival");
        ++n;
    }
}

void EventRevivalDialog::chooseRow(const std::string& eventId)
{
    if (!isActive())
        return;
    // Deactivated before any of the closing paths, so a second tap on a row is stopped by the
    // check above.
    setActive(false);
    const GameData* game = GameData::getInstance();
    if (game != nullptr && game->getEventId() == eventId) {
        close(RESULT_OK);
        return;
    }
    // The event may have run out while the dialog was open. It is then not made current, and the
    // dialog closes with a plain RESULT_OK.
    if (revivedEntry(eventId) != nullptr) {
        chooseEvent(eventId);
        close(static_cast<EResultCode>(kResultOtherEvent));
        return;
    }
    close(RESULT_OK);
}

// --- the "more" list -----------------------------------------------------------------------------

namespace {

// One list serves both the data source and the dialog, so the two agree on what an index means. It
// is emptied when a new list is built and when a dialog is destroyed, so two such dialogs cannot
// be used side by side.
std::vector<std::shared_ptr<EventButtonInfo>>& buttonRows()
{
    static std::vector<std::shared_ptr<EventButtonInfo>> rows;
    return rows;
}

// The row height together with the data key and animation of a button. The pointers refer to
// string literals, so nothing has to be released.
struct ButtonLook {
    float height;
    const char* data;
    const char* animation;
};

// Maps a button's kind to its look. The heights are only 175 or 210, and setupCell picks the
// vertical position from that difference, so a new height needs a change there too.
ButtonLook lookOf(const EventButtonInfo& button)
{
    switch (button.kind) {
    case 1:
        return { 175, "ui_menu_main", "anm_button_special/button_wait_special" };
    case 4:
        return { 175, "ui_menu_main", "anm_button_kimagure/button_act_kimagure" };
    case 6:
        return { 175, "ui_menu_main", "anm_button_rainbow/button_wait_rainbow" };
    case 7:
        return { 175, "ui_menu_main", "anm_eventbutton/button_wait" };
    case 9:
        return { 175, "ui_menu_main", "anm_button_offer/button_wait_offer" };
    case 10:
        return { 210, "ui_menu_main", "anm_button_fes/button_act_fes" };
    case 11:
        return { 175, "ui_event_revival", "anm_button_event_revival/wait" };
    case 12:
        return { 175, "ui_menu_main", "anm_button_ga-mission/button_act_ga-mission" };
    case 13:
        return { 210, "ui_menu_craft_button", "anm_button_craft/button_act_craft" };
    case 14:
        return { 210, "ui_menu_itemrank_button", "anm_button_itemrank/button_act_itemrank" };
    case 16:
        return { 175, "ui_menu_continue_cp_button", "anm_button_continue_cp/button_wait_continue_cp" };
    case 17:
        return { 175, "ui_menu_mission_daily_button", "anm_button_mission_daily_new/button_wait_mission_daily" };
    case 18:
        return { 175, "ui_menu_qurochallenge_button", "anm_button_qurochallenge/button_wait_qurochallenge" };
    case 20:
        return { 175, "ui_collabomission_button", "anm_button_collabomission/button_act_collabo" };
    case 21: {
        static const char* const kGogo[] = { "anm_button_gogo_quroquro/button_wait_gogo_quroquro_a",
            "anm_button_gogo_quroquro/button_wait_gogo_quroquro_b",
            "anm_button_gogo_quroquro/button_wait_gogo_quroquro_c" };
        // The sub kind counts from 1 while the array counts from 0: 2 picks the entry ending in
        // "_b". Anything outside 1 to 3 gives an empty animation name instead of reading past the
        // array.
        const int sub = button.extra;
        return { 175, "ui_menu_gogo_quroquro_button", sub >= 1 && sub <= 3 ? kGogo[sub - 1] : "" };
    }
    case 23:
        return { 175, "ui_menu_main", "anm_button_gree_ads/button_wait_gree_ads" };
    default: // 15, 19 and any other kind
        return { 175, "ui_menu_main", "anm_eventbutton/button_act" };
    }
}

class EventListButtonDataSource : public _ListDataSource {
public:
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(buttonRows().size()); }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override
    {
        const EventButtonInfo* button = at(index);
        // An index without a button still gets the common height of 175, in line with the default
        // data key below.
        return engine::Size(kButtonRowWidth, button != nullptr ? lookOf(*button).height : 175);
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(kButtonRowWidth, 175); }
    std::string getDataKey(std::int64_t index) const override
    {
        const EventButtonInfo* button = at(index);
        return button != nullptr ? lookOf(*button).data : "ui_menu_main";
    }
    std::string getAnimeKey(std::int64_t index) const override
    {
        const EventButtonInfo* button = at(index);
        return button != nullptr ? lookOf(*button).animation : std::string();
    }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(buttonRows().size()))
            return;
        const std::shared_ptr<EventButtonInfo>& copy = buttonRows()[static_cast<std::size_t>(index)];
        // A recycled cell drops the timer of the copy it showed before.
        cell->stopAllActionsByTag(kUpdateTag);
        copy->setPlayer(cell);
        // Updates the cell immediately, because the timer below waits a full second before its
        // first run.
        copy->update(false);
        const float height = lookOf(*copy).height;
        // For a tall row, 105 is half of 210. The exact float comparison works because the height
        // comes unchanged from a literal in lookOf.
        cell->setPosition(100, height == 210 ? 105 : 70);
        // The timer belongs to the cell and may outlast the list. A weak pointer lets the copy go
        // when the list is cleared, and the tick then does nothing.
        std::weak_ptr<EventButtonInfo> weak = copy;
        auto* tick = engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(1.0f),
            engine::CallFunc::create([weak] {
                if (const auto shown = weak.lock())
                    shown->update(false);
            }),
            nullptr));
        // The tag is what lets the next setupCell find and stop this timer; without it, timers
        // would pile up on a reused cell.
        tick->setTag(kUpdateTag);
        cell->runAction(tick);
    }

private:
    static const EventButtonInfo* at(std::int64_t index)
    {
        const auto& rows = buttonRows();
        return index >= 0 && index < static_cast<std::int64_t>(rows.size()) ? rows[static_cast<std::size_t>(index)].get()
                                                                            : nullptr;
    }
};

} // namespace

const std::vector<std::shared_ptr<EventButtonInfo>>& EventListButtonDialog::rows()
{
    return buttonRows();
}

EventListButtonDialog* EventListButtonDialog::create(
    const std::vector<EventButtonInfo*>& source, const ChosenCallback& onChosen)
{
    return makeDialogWith<EventListButtonDialog>([&source, &onChosen](EventListButtonDialog* d) {
        // Stored before set-up, so the callback is in place by the time the dialog can be used.
        d->_onChosen = onChosen;
        return d->initWithButtonList(source);
    });
}

EventListButtonDialog::~EventListButtonDialog()
{
    // Drops the list's hold on the copies. A chosen one survives this through the shared pointer
    // taken in closed().
    buttonRows().clear();
}

void EventListButtonDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "more_1", "button_more_close", RESULT_OK });
}

ListLayer* EventListButtonDialog::createTableView()
{
    anim::Player* holder = player != nullptr ? player->getPartPlayer(getTablePartName()) : nullptr;
    return UIBaseLayer::createTableView(this, new EventListButtonDataSource(), ListLayer::Direction::VERTICAL, holder);
}

bool EventListButtonDialog::initWithButtonList(const std::vector<EventButtonInfo*>& source)
{
    // Clears what an earlier dialog may have left. The copies have to be in place before the table
    // asks for its row count, hence before the base init.
    buttonRows().clear();
    for (const EventButtonInfo* button : source) {
        // Placeholders and the "more" button itself do not belong in the list, so row indexes can
        // differ from those of the source.
        if (button == nullptr || button->kind == EventButtonInfo::KIND_BLANK || button->kind == EventButtonInfo::KIND_MORE)
            continue;
        // Copies are used so that the rows do not depend on the lifetime of the caller's raw
        // pointers, and so that binding one to a cell leaves the source button alone.
        auto copy = std::make_shared<EventButtonInfo>(button->kind, button->name, button->order, button->startTime,
            button->endTime, nullptr, button->tapCallback);
        copy->copyFrom(*button);
        buttonRows().push_back(std::move(copy));
    }
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        tableView->reloadData();
        scrollBar = ScrollBarView::create(tableView, 1);
    }
    return true;
}

void EventListButtonDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    if (!isActive() || cell == nullptr || cell->getIdx() < 0
        || cell->getIdx() >= static_cast<std::int64_t>(buttonRows().size()))
        return;
    // Only records the choice; the callback runs later, from closed(), once the dialog has
    // finished.
    setSelectedButton(buttonRows()[static_cast<std::size_t>(cell->getIdx())]);
    close(RESULT_OK);
}

void EventListButtonDialog::closed()
{
    // The chosen copy outlives the dialog's list until its tap has run.
    const std::shared_ptr<EventButtonInfo> chosen = _selected;
    // Copied for the same reason: the base call may release the dialog, so no member is read after
    // it.
    const ChosenCallback onChosen = _onChosen;
    UiListBaseDialog::closed();
    // Closing without a choice leaves nothing selected and reports nothing. The pointer handed
    // over is valid only during the call, unless something else also holds the copy.
    if (chosen && onChosen)
        onChosen(chosen.get());
}
