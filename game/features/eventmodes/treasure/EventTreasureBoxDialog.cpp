// The large box cycles: ready (4) -> tap -> reward request -> opening (2) -> reward shown ->
// recompute -> scroll to the next box -> replacing (5) -> its state; or straight to tomorrow (1)
// or end (3). The dialog stays inactive from the tap until 0.5 s after the new state shows, and
// every road after a tap ends with the dialog active again or closed.
#include "game/features/eventmodes/treasure/EventTreasureBoxDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/eventmodes/EventModesCommodities.h"
#include "game/master/EventRewardMast.h"
#include "game/master/EventStageMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

// The entry type under which an event's treasure part is looked up in EventInfo.
constexpr int kTreasureEntry = 4;
using eventmodes::kCharacter;
// The system result code on which a claim is dropped: the dialog shows the end notice and then
// closes.
constexpr int kEventEnded = 10902;
constexpr int kLimitReached = PlayerData::kLimitReached;
// The day number given to a reopened event. Boxes are compared with it by index, so one with an
// index up to 99 is not held back by the day.
constexpr int kReopenedDay = 99;
// Both halves serve setOffsetTreasureBox, which centres a box cell. kHalfBoxWidth must stay half
// of kBoxCell's width (220 / 2).
constexpr float kHalfDesignWidth = 375.0f;
constexpr float kHalfBoxWidth = 110.0f;
const engine::Size kBoxCell(220, 224);
// 265 is 375 - 110, so a box placed right after the start cell is already centred with the list at
// offset 0.
const engine::Size kStartCell(265, 224);
// 485 is 375 + 110. Scrolling to the goal cell puts its left edge at 265, and 265 + 485 = 750 ends
// the content exactly at the design width.
const engine::Size kGoalCell(485, 224);
// The text parts that playTreasureBox hides before it shows those of the new state. A part missing
// here would stay visible from one state to the next.
const char* const kTextParts[] = { "ui_txt_event_treasure_short", "ui_txt_event_treasure_end",
    "ui_txt_event_treasure_tomorrow", "ui_txt_event_treasure_tap", "num_time_treasure", "systemfont" };

// Shared by the dialog, the data source and the treasure:: accessors. It outlives the dialog, so
// initWithTreasureId has to fill it anew each time.
struct Storage {
    std::vector<std::unique_ptr<EventTreasureBoxData>> boxes;
    // Day of the event counted from 1, or 0 without an event entry, or kReopenedDay.
    int today = 0;
    // Index of the next box due, not its position in the list; kGoalIndex once the track is over.
    // Written by refreshState.
    int current = 0;
};

Storage& storage()
{
    static Storage kept;
    return kept;
}

// Searches by box index. Sorting moves the owning pointers and not the boxes, so a result survives
// sortAndReload but not buildBoxList.
EventTreasureBoxData* findBox(int index)
{
    for (auto& box : storage().boxes)
        if (box->index == index)
            return box.get();
    return nullptr;
}

// Position in the list as it is ordered now, which is the table's cell number once sortAndReload
// has run; -1 if no box has the index.
int positionOf(int index)
{
    const auto& boxes = storage().boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->index == index)
            return static_cast<int>(i);
    return -1;
}

// Reads everything from storage(), so a change there shows only after the table is reloaded.
class TreasureBoxDataSource : public _ListDataSource {
public:
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(storage().boxes.size());
    }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override
    {
        const EventTreasureBoxData* box = at(index);
        if (box == nullptr)
            return kBoxCell;
        if (box->index == treasure::kStartIndex)
            return kStartCell;
        return box->index == treasure::kGoalIndex ? kGoalCell : kBoxCell;
    }
    engine::Size cellSizeForTable(TableView*) override { return kBoxCell; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        const EventTreasureBoxData* box = at(index);
        return box != nullptr ? treasure::cellAnimation(*box) : std::string();
    }
    // The start and goal cells carry no gift and no points, so they keep what their animation
    // shows.
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        const EventTreasureBoxData* box = at(index);
        if (cell == nullptr || box == nullptr || box->index == treasure::kStartIndex
            || box->index == treasure::kGoalIndex)
            return;
        // A cell has two gift parts, one for characters and one for the other commodities. The
        // unused one is hidden and the other is filled.
        const bool character = box->commodityId == kCharacter;
        cell->setPartVisible(character ? "layout_set_gift_set_gift_3" : "layout_set_gift_set_gift_quro_1", false);
        if (anim::Player* gift
            = cell->getPartPlayer(character ? "layout_set_gift_set_gift_quro_1" : "layout_set_gift_set_gift_3"))
            CommonUtil::setGiftIconWithAmount(gift, box->commodityId, box->amount, box->paramId);
        cell->play(treasure::cellAnimation(*box), 0, 0);
        if (anim::Player* number = cell->getPartPlayer("num_set_right_num_3digit_1"))
            CommonUtil::addNumberSprite(number, box->needPoint, 4);
    }

private:
    // Null for a position outside the list, which each caller turns into a default size, an empty
    // name or an untouched cell.
    static const EventTreasureBoxData* at(std::int64_t index)
    {
        const auto& boxes = storage().boxes;
        return index >= 0 && index < static_cast<std::int64_t>(boxes.size())
            ? boxes[static_cast<std::size_t>(index)].get()
            : nullptr;
    }
};

const EventData* treasureEntry(const std::string& eventId)
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getEventDataByType(eventId, kTreasureEntry) : nullptr;
}

// The message with its number conversion left out.
std::string withoutNumber(std::string format)
{
    // Erases the first "%d" and leaves the text around it, so "Clear stage %d!" becomes "Clear
    // stage !". A text without it comes back unchanged.
    const std::size_t at = format.find("%d");
    if (at != std::string::npos)
        format.erase(at, 2);
    return format;
}

// Box n opens on day n, so this number is compared directly with box indexes. Without an entry it
// is 0, which keeps boxes from index 1 up locked.
int dayOf(const EventData* entry)
{
    if (entry == nullptr)
        return 0;
    if (entry->getReOpenFlag() == 1)
        return kReopenedDay;
    // The start day itself is day 1: 0 days since the start gives 1, and 2 days since gives 3.
    return CommonUtil::getDaysSince(entry->getStartDate()) + 1;
}

} // namespace

namespace treasure {

// The live list, not a copy. It is emptied and filled again when another dialog is initialised.
const std::vector<std::unique_ptr<EventTreasureBoxData>>& boxes()
{
    return storage().boxes;
}

int today()
{
    return storage().today;
}

int current()
{
    return storage().current;
}

// The order of the tests matters. The two markers come first because their indexes are not days;
// then the day goes before the claim, and the claim before the current box. With today 3, boxes 1
// and 2 claimed and box 3 current: box 2 is opened, box 3 is set_1_ready and box 4 is locked.
std::string cellAnimation(const EventTreasureBoxData& box)
{
    const char* name = "set_2_ready";
    if (box.index == kStartIndex)
        name = "txt_start";
    else if (box.index == kGoalIndex)
        name = "txt_goal";
    else if (storage().today < box.index)
        name = "set_2_locked";
    else if (box.alreadyGot != 0)
        name = "set_2_opened";
    else if (box.index == storage().current)
        name = "set_1_ready";
    return std::string("set_treasure_inside/") + name;
}

} // namespace treasure

// The id is captured by reference, so the initialiser has to run before create returns.
EventTreasureBoxDialog* EventTreasureBoxDialog::create(const std::string& eventId, int treasureId)
{
    return makeDialogWith<EventTreasureBoxDialog>(
        [&eventId, treasureId](EventTreasureBoxDialog* d) { return d->initWithTreasureId(eventId, treasureId); });
}

// The holder part is looked up under two spellings of its name. With neither found there is no
// table, and the methods that use tableView check for that.
ListLayer* EventTreasureBoxDialog::createTableView()
{
    anim::Player* holder = player != nullptr ? player->getPartPlayer("layout_scroll_treasure_scroll__1") : nullptr;
    if (holder == nullptr && player != nullptr)
        holder = player->getPartPlayer("layout_scroll_treasure:scroll__1");
    if (holder == nullptr)
        return nullptr;
    ListLayer* table
        = UIBaseLayer::createTableView(this, new TreasureBoxDataSource(), ListLayer::Direction::HORIZONTAL, holder);
    if (table != nullptr)
        table->setBounceable(false);
    return table;
}

bool EventTreasureBoxDialog::initWithTreasureId(const std::string& eventId, int treasureId)
{
    _eventId = eventId;
    _treasureId = treasureId;
    // Boxes left by an earlier dialog go before the base init, so that nothing built there shows
    // the old track.
    storage().boxes.clear();
    if (!UiListBaseDialog::init())
        return false;
    const EventData* entry = treasureEntry(eventId);
    // Needed before buildBoxList and refreshState, which look up the reward rows by this sub id.
    _eventSubId = entry != nullptr ? entry->getEventSubId() : 0;
    // Set before refreshState and the reload, since both the state and the cell animations depend
    // on the day.
    storage().today = dayOf(entry);

    showCountdown();
    eventManager.addListenerWithFlag(
        "event_UpdateTime5Sec", [this](engine::EventCustom*) { showCountdown(); }, false);

    // The treasure id is also a stage id: the stage found by it gives the number in the message
    // for a locked box.
    const EventStageInfo* stages = EventStageInfo::getInstance();
    const EventStageMast* stage = stages != nullptr ? stages->findStageMast(treasureId) : nullptr;
    if (stage == nullptr)
        engine::log("EventTreasureBoxDialog: no event stage %d; the stage message has no number", treasureId);
    const std::string format = uirole::textSource().getText("LS_MSG_FORMAT_LETS_CLEAR_STAGE");
    const std::string message = stage != nullptr ? uitext::format(format, { stage->stageNumber }) : withoutNumber(format);
    if (engine::Label* label = CommonUtil::createLabel(message, engine::Vec2(0.5f, 0.5f), engine::Color3B::WHITE, 28))
        player->addChildToPart("systemfont", label, 0);

    // These four steps build on each other: refreshState looks for the current box in the built
    // list, the reloaded cells read that current box, and the offset needs its position after
    // sorting.
    buildBoxList();
    refreshState();
    sortAndReload();
    setOffsetTreasureBox(nullptr);
    // The result of refreshState is not used on opening; that call was needed for the current
    // index. The first state comes from initialState, which checks the stars.
    const int state = initialState();
    if (state >= 0) {
        _largeBox = anim::Player::create();
        // If the box player cannot be loaded, _largeBox stays null. No button is made then, so no
        // claim can be started.
        if (_largeBox != nullptr && _largeBox->setData("ui_menu_main")) {
            player->hidePartImageAndGetPart("treasure");
            player->addChildToPart("treasure", _largeBox, 0);
            playTreasureBox(state, nullptr);
        } else {
            _largeBox = nullptr;
        }
    }
    makeButtonWithResultCode(player, "button_common_close2_1", RESULT_OK);
    return true;
}

void EventTreasureBoxDialog::showCountdown()
{
    // Kept from going below zero, so the countdown stops at 0.
    const int left = std::max(0, CommonUtil::getTimeLeftTodayHhmmss());
    if (_countdown == nullptr) {
        _countdown = CommonUtil::makeNumberPlayer(6, left);
        if (_countdown == nullptr)
            return;
        // Set before setNumber, which also runs on the first call, so the number keeps six places
        // from the start.
        _countdown->minDigits = 6;
        player->addChildToPart("num_time_treasure", _countdown, 0);
    }
    _countdown->setNumber(left);
}

// Read from the event entry at each call, so a change of points counts at the next check. Without
// an entry it is 0.
int EventTreasureBoxDialog::eventPoints() const
{
    const EventData* entry = treasureEntry(_eventId);
    return entry != nullptr ? entry->getPoint() : 0;
}

// Uses the track id as a stage id, as the stage message does.
bool EventTreasureBoxDialog::hasClearedTrackStage() const
{
    EventStageInfo* stages = EventStageInfo::getInstance();
    return stages != nullptr && stages->findClearedPlayerStage(_treasureId) != nullptr;
}

// Fills the list unsorted, with the markers first; sortAndReload puts them in their places by
// index. Without EventInfo the two markers are all it holds.
void EventTreasureBoxDialog::buildBoxList()
{
    auto& boxes = storage().boxes;
    boxes.clear();
    for (int index : { treasure::kStartIndex, treasure::kGoalIndex }) {
        auto marker = std::make_unique<EventTreasureBoxData>();
        marker->rewardBoxId = _treasureId;
        marker->index = index;
        boxes.push_back(std::move(marker));
    }
    const EventInfo* events = EventInfo::getInstance();
    if (events == nullptr)
        return;
    const std::vector<const EventRewardMast*> rows = events->getEventRewardListByKind(_eventId, _eventSubId, _treasureId);
    if (rows.empty())
        engine::log("EventTreasureBoxDialog: track %d of %s has no reward rows", _treasureId, _eventId.c_str());
    for (const EventRewardMast* row : rows) {
        auto box = std::make_unique<EventTreasureBoxData>();
        box->eventSubId = row->eventSubId;
        box->rewardBoxId = row->rewardBoxId;
        box->index = row->index;
        box->eventText = row->eventText;
        box->needPoint = row->needPoint;
        box->commodityId = row->commodityId;
        box->paramId = row->paramId;
        box->amount = row->amount;
        // A copy of the claim state at build time. reqGetReward must set it again after a claim,
        // because the list is not rebuilt then.
        box->alreadyGot = events->isRewardAlreadyGot(_eventId, _eventSubId, _treasureId, row->index) ? 1 : 0;
        boxes.push_back(std::move(box));
    }
}

// Finds the box now due, stores it as the shared current index and returns the state to show for
// it. Needs the built list. It runs on opening and again after each claim.
int EventTreasureBoxDialog::refreshState()
{
    const EventInfo* events = EventInfo::getInstance();
    const EventData* entry = treasureEntry(_eventId);
    // Highest claimed index on this track; -1 means that nothing has been claimed yet.
    int highest = -1;
    if (entry != nullptr)
        for (const auto& [box, index] : entry->getDetails().alreadyGetRewards)
            if (box == _treasureId)
                highest = std::max(highest, index);
    std::vector<const EventRewardMast*> rows;
    if (events != nullptr)
        rows = events->getEventRewardListByKind(_eventId, _eventSubId, _treasureId);
    // A reference on purpose: assigning to it updates the index that the cells and the scrolling
    // read.
    int& current = storage().current;
    if (rows.empty()) {
        // A track without rows is over before it starts.
        engine::log("EventTreasureBoxDialog: track %d has no rows; it shows as ended", _treasureId);
        current = treasure::kGoalIndex;
        return treasure::STATE_END;
    }
    // The box after the highest claimed one is due: with 1 and 2 claimed it is 3. With no claim it
    // is the first row. This takes the indexes to run without gaps.
    current = highest >= 0 ? highest + 1 : rows.front()->index;
    // No box has the next index, so the track is finished and the goal becomes the current cell.
    if (findBox(current) == nullptr) {
        current = treasure::kGoalIndex;
        return treasure::STATE_END;
    }
    const EventRewardMast* row = nullptr;
    for (const EventRewardMast* candidate : rows)
        if (candidate->index == current)
            row = candidate;
    // Stage, day and points are tested in this order, and the first that fails decides the text.
    // With today 2, current 3 and too few points, the box shows tomorrow and not short.
    if (row == nullptr || !hasClearedTrackStage())
        return treasure::STATE_LOCKED;
    if (storage().today < current)
        return treasure::STATE_TOMORROW;
    if (eventPoints() < row->needPoint)
        return treasure::STATE_SHORT;
    const bool received = events != nullptr && events->isRewardAlreadyGot(_eventId, _eventSubId, _treasureId, current);
    return received ? treasure::STATE_END : treasure::STATE_READY;
}

// The state when the dialog opens, worked out from the built boxes. It returns -1 if the current
// index has no box, and then no large box is made.
int EventTreasureBoxDialog::initialState() const
{
    const int current = storage().current;
    // Tested before the lookup, because the goal marker is itself in the list and would be found
    // as a box.
    if (current == treasure::kGoalIndex)
        return treasure::STATE_END;
    const EventTreasureBoxData* box = findBox(current);
    if (box == nullptr)
        return -1;
    // Opening asks for all three stars of the track's stage, not just a clear.
    EventStageInfo* stages = EventStageInfo::getInstance();
    // rewardBoxId is the track id, which doubles as the id of the stage to be cleared.
    const PlayerEventStage* record = stages != nullptr ? stages->findPlayerStage(box->rewardBoxId) : nullptr;
    if (record == nullptr || record->star != 3)
        return treasure::STATE_LOCKED;
    if (storage().today < box->index)
        return treasure::STATE_TOMORROW;
    if (box->alreadyGot != 0)
        return treasure::STATE_END;
    return eventPoints() < box->needPoint ? treasure::STATE_SHORT : treasure::STATE_READY;
}

void EventTreasureBoxDialog::sortAndReload()
{
    auto& boxes = storage().boxes;
    // Boxes with equal indexes keep the order in which they were added.
    std::stable_sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a->index < b->index; });
    if (tableView == nullptr)
        return;
    // The offset is put back after the reload, so the list stays where the player had it and an
    // animated scroll starts from there.
    const engine::Vec2 offset = tableView->getContentOffset();
    tableView->reloadData();
    tableView->setContentOffset(offset, false);
}

// Without a callback the list jumps to the current box; with one it glides there in half a second
// and then calls it. Without a table the callback runs at once.
void EventTreasureBoxDialog::setOffsetTreasureBox(const std::function<void()>& callback)
{
    if (tableView == nullptr) {
        if (callback)
            callback();
        return;
    }
    const int at = positionOf(storage().current);
    // The callback is not called on this path. updateTreasureBox tests for the same case and does
    // the work itself.
    if (at < 0)
        return;
    const float cellX = tableView->cellAtIndexOffset(at).x;
    // Centres the box: for a cell at x = 705 the offset is 375 - 705 - 110 = -440, which puts its
    // middle (815) at 375. The upper bound of 0 keeps the list from being pulled right of its
    // start.
    const engine::Vec2 target(std::min(kHalfDesignWidth - cellX - kHalfBoxWidth, 0.0f), 0.0f);
    if (!callback) {
        tableView->setContentOffset(target, false);
        return;
    }
    auto* move = engine::EaseInOut::create(engine::MoveTo::create(0.5f, target), 5.0f);
    // The callback works on the dialog, so it is skipped if the dialog has gone before the scroll
    // ends.
    auto* done = engine::CallFunc::create([callback, alive = std::weak_ptr<BaseWnd*>(_alive)] {
        if (!alive.expired())
            callback();
    });
    tableView->runScrollAction(engine::Sequence::create(move, done, nullptr));
}

// Shows a state on the large box and in the texts, and binds a new button to it. If a callback is
// given, it runs when the animation ends.
void EventTreasureBoxDialog::playTreasureBox(int state, const std::function<void()>& callback)
{
    // Indexed by the state number, so the order must follow the state constants. Tomorrow (1) and
    // end (3) share the opened box.
    static const char* const kAnimations[] = { "anm_treasure/locked", "anm_treasure/opened", "anm_treasure/open",
        "anm_treasure/opened", "anm_treasure/ready", "anm_treasure/replace", "anm_treasure/short" };
    // Returns without calling the callback, so a caller that waits for it needs a large box and a
    // valid state.
    if (_largeBox == nullptr || state < 0 || state > treasure::STATE_SHORT)
        return;
    _shownState = state;
    // The old button is bound to the previous state. It has to leave both the dialog's list and
    // the box before a new one is made.
    if (_boxButton != nullptr) {
        buttons.erase(std::remove(buttons.begin(), buttons.end(), _boxButton), buttons.end());
        _largeBox->removeAllButtons();
        _boxButton = nullptr;
    }
    if (callback) {
        _largeBox->setPlayEndCallback([callback](anim::Player* ended) {
            // Cleared before the callback runs: the callback may start the next animation with an
            // end callback of its own, which clearing afterwards would remove.
            ended->setPlayEndCallback(nullptr);
            callback();
        });
    } else {
        _largeBox->setPlayEndCallback(nullptr);
    }
    // Opening and replacing lead on to another state through their end callback, so they play
    // once. The others stay until the next change.
    const bool once = state == treasure::STATE_OPENING || state == treasure::STATE_REPLACING;
    _largeBox->play(kAnimations[state], once ? 1 : 0, 0);
    // The state is captured by value, so a tap is judged by the state that was showing when the
    // button was made.
    _boxButton = makeButton(
        _largeBox, "button_dummy_treasure", [this, state](anim::CustomSprite*) { onLargeBoxTapped(state); });
    // Everything is hidden first and the switch shows what belongs to the state. Opening and
    // replacing show no text.
    for (const char* part : kTextParts)
        player->setPartVisible(part, false);
    switch (state) {
    case treasure::STATE_LOCKED:
        player->setPartVisible("systemfont", true);
        break;
    case treasure::STATE_TOMORROW:
        player->setPartVisible("ui_txt_event_treasure_tomorrow", true);
        player->setPartVisible("num_time_treasure", true);
        break;
    case treasure::STATE_END:
        player->setPartVisible("ui_txt_event_treasure_end", true);
        break;
    case treasure::STATE_READY:
        player->setPartVisible("ui_txt_event_treasure_tap", true);
        break;
    case treasure::STATE_SHORT:
        player->setPartVisible("ui_txt_event_treasure_short", true);
        break;
    default:
        break;
    }
}

// Starts a claim only from the ready state of an active dialog, and checks the points again at the
// tap.
void EventTreasureBoxDialog::onLargeBoxTapped(int boundState)
{
    if (!isActive() || boundState != treasure::STATE_READY)
        return;
    const EventTreasureBoxData* due = findBox(storage().current);
    if (due == nullptr || eventPoints() < due->needPoint)
        return;
    // Set before anything is opened or sent, so a second tap cannot claim the same box again.
    setActive(false);
    // A copy, because the question and the request finish later, while the pointer leads into the
    // shared list.
    const EventTreasureBoxData box = *due;
    const int kind = box.commodityId;
    // Gifts of these three kinds are claimed only after the player has agreed in a question.
    if (kind == 109 || kind == 110 || kind == 111) {
        BaseDialog* ask = createFeatureDialog("GiftGetCloverEndlessAskDialog");
        if (ask == nullptr) {
            // Nothing to ask with: as after a neutral close, the box stays shut.
            engine::log("EventTreasureBoxDialog: no unlimited-clover question; the box stays shut");
            setActive(true);
            return;
        }
        openDialogOnTop(ask, [this, box, alive = std::weak_ptr<BaseWnd*>(_alive)](EResultCode result) {
            if (alive.expired())
                return;
            // With any other result nothing is sent: the box stays ready and can be tapped again.
            if (result == RESULT_OK)
                openDueBox(box);
            else
                setActive(true);
        });
        return;
    }
    openDueBox(box);
}

void EventTreasureBoxDialog::openDueBox(const EventTreasureBoxData& box)
{
    const PlayerData* data = ClientState::getInstance() != nullptr ? ClientState::getInstance()->getPlayerData() : nullptr;
    // Checked before the request, because the answer adds the gift to the player data and would
    // change the result.
    const bool overLimit = data != nullptr && data->checkCommodityLimit(box.commodityId, box.amount) == kLimitReached;
    reqGetReward({ EventGetRewardData(_eventSubId, _treasureId, box.index) },
        [this, box, overLimit] { showReward(box, overLimit); });
}

// Claims the targets, records them locally in the player data, the event info and the box list,
// then plays the opening. The callback runs when that animation ends.
void EventTreasureBoxDialog::reqGetReward(
    const std::vector<EventGetRewardData>& targets, const std::function<void()>& callback)
{
    setActive(false);
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr) {
        // No answer will come, so the dialog is made active here.
        setActive(true);
        return;
    }
    http->reqEventGetReward(
        [this, targets, callback, alive = std::weak_ptr<BaseWnd*>(_alive)](HttpData* answer) {
            if (alive.expired())
                return;
            // Nothing is recorded in this case. The dialog stays inactive under the notice and
            // closes with it.
            if (answer != nullptr && answer->getSystemResultCode() == kEventEnded) {
                openDialogOnTop(EventEndDialog::create(), [this, alive](EResultCode) {
                    if (!alive.expired())
                        close(RESULT_CANCEL);
                });
                return;
            }
            EventInfo* events = EventInfo::getInstance();
            PlayerData* data = ClientState::getInstance() != nullptr ? ClientState::getInstance()->getPlayerData() : nullptr;
            for (const EventGetRewardData& target : targets) {
                // The gift and its amount come from the reward row, since a target holds only ids.
                // Without a row nothing is added, but the claim is still recorded.
                const EventRewardMast* row = nullptr;
                if (events != nullptr)
                    for (const EventRewardMast* candidate :
                        events->getEventRewardListByKind(_eventId, target.getEventSubId(), target.getRewardBoxId()))
                        if (candidate->index == target.getIndex())
                            row = candidate;
                if (row != nullptr && data != nullptr)
                    data->addCommodity(row->commodityId, row->amount);
                // The answer's event list is not read back: the claim is recorded here, so that the
                // next due box follows it.
                if (events != nullptr)
                    events->addAlreadyGotReward(_eventId, target.getEventSubId(), target.getRewardBoxId(), target.getIndex());
                bool marked = false;
                // Brings the copy in the list up to date, so that the reload after the reward
                // shows the box as opened.
                for (auto& box : storage().boxes)
                    if (box->eventSubId == target.getEventSubId() && box->index == target.getIndex()) {
                        box->alreadyGot = 1;
                        marked = true;
                    }
                if (!marked)
                    engine::log("EventTreasureBoxDialog: claimed box %d is not on the track", target.getIndex());
            }
            // Sent after the gifts and claims are recorded, so that listeners read the new values.
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateEventPoint");
            playTreasureBox(treasure::STATE_OPENING, callback);
        },
        _eventId, targets);
}

// Shows one of three things: the limit message, the character scene or the reward dialog. Each of
// them leads to updateTreasureBox, which makes the dialog active again.
void EventTreasureBoxDialog::showReward(const EventTreasureBoxData& box, bool overLimit)
{
    const auto next = [this, alive = std::weak_ptr<BaseWnd*>(_alive)](EResultCode result) {
        if (!alive.expired())
            updateTreasureBox(result);
    };
    if (overLimit) {
        const std::string message = uirole::textSource().getText("LS_MSG_OVERFLOW_ITEM");
        const std::string title = uirole::textSource().getText("LS_TEXT_ACCEPT_ITEM");
        openDialogOnTop(CommonDialog::createWithText(message, title, 0), next);
        return;
    }
    if (box.commodityId == kCharacter) {
        CommonUtil::onGetQuro(this, box.paramId, [next](int) { next(RESULT_OK); });
        return;
    }
    BaseDialog* reward = RewardGetDialog::create(box.commodityId, box.amount, box.paramId);
    // With no dialog to wait for, the cycle goes on at once; otherwise the dialog would stay
    // inactive.
    if (reward == nullptr) {
        next(RESULT_OK);
        return;
    }
    openDialogOnTop(reward, next);
}

// Moves on to the next box. The result is ignored, because the claim is already recorded however
// the reward dialog was closed.
void EventTreasureBoxDialog::updateTreasureBox(EResultCode)
{
    // Goes first, because the reloaded cells and the scroll target both use the current index it
    // sets.
    const int state = refreshState();
    sortAndReload();
    // Keeps taps out during the scroll and the replacing animation; reactivate ends this half a
    // second after it is called.
    setActive(false);
    const auto reactivate = [this] {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
            engine::CallFunc::create([this] { setActive(true); }), nullptr));
    };
    setOffsetTreasureBox([this, state, reactivate] {
        // Both states show the opened box, which is what the opening leaves behind, so there is no
        // new box to bring in.
        if (state == treasure::STATE_TOMORROW || state == treasure::STATE_END) {
            reactivate();
            playTreasureBox(state, nullptr);
            return;
        }
        // A next box that is ready, short or locked is brought in by the replacing animation
        // first. Its state shows when that ends, and the half second starts then.
        playTreasureBox(treasure::STATE_REPLACING, [this, state, reactivate] {
            reactivate();
            playTreasureBox(state, nullptr);
        });
    });
    // The current box may have left the list: nothing scrolls, so nothing would come back.
    if (positionOf(storage().current) < 0) {
        reactivate();
        playTreasureBox(state, nullptr);
    }
}
