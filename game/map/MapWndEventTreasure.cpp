// The event map's reward objects: treasure boxes (entries of type 4), reward bags (types 8 and 32)
// and the great-flag box (type 33), their states and looks, and the reward request.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/EventData.h"
#include "game/api/EventGetRewardData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/map/MapLookups.h"
#include "game/map/MapWndEvent.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/master/EventRewardMast.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/RewardDialogs.h"

#include <algorithm>
#include <memory>

namespace {

using maplookup::kEntryPoints;
// Entry type whose sub id picks the reward rows scanned by getFlagBoxState.
constexpr int kEntryGreatFlag = 33;
using maplookup::kCharacterCommodity;
// System result code on which reqGetReward shows the event-ended notice and leaves the bag records
// unmarked.
constexpr int kEventEnded = 10902;

// The two creation codes under which getTreasureBoxState holds back the box of the stage just
// played until its unlocking has been shown.
bool isReturnFromStage(ECreateCode code)
{
    return code == CREATE_FIRST_CLEAR_LATEST || code == CREATE_FIRST_CLEAR_MAP_END;
}

} // namespace

// The pointers are borrowed from the master table, which keeps ownership. Table order matters to
// callers: getNextRewardIndex and getTreasureBoxState take the front row as the box's first
// reward. The list is empty without EventInfo or without rows for the event.
std::vector<const EventRewardMast*> MapWndEvent::rewardRows(int subId, int boxId) const
{
    std::vector<const EventRewardMast*> rows;
    const EventInfo* events = EventInfo::getInstance();
    if (const auto* all = events != nullptr ? events->eventRewardMastMap.find(eventId) : nullptr)
        for (const auto& row : *all)
            if (row->eventSubId == subId && row->rewardBoxId == boxId)
                rows.push_back(row.get());
    return rows;
}

const EventRewardMast* MapWndEvent::findReward(int subId, int boxId, int index) const
{
    // The index is the row's own number, not its position in the list; if two rows share one, the
    // first in table order wins.
    for (const EventRewardMast* row : rewardRows(subId, boxId))
        if (row->index == index)
            return row;
    return nullptr;
}

bool MapWndEvent::isRewardAlreadyGot(int subId, int boxId, int index) const
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr && events->isRewardAlreadyGot(eventId, subId, boxId, index);
}

int MapWndEvent::dayNumber(const EventData& entry)
{
    // 99 puts every reward index up to 99 within reach at once, because callers only test whether
    // an index is greater than the day.
    if (entry.getDetails().reOpenFlag == 1)
        return 99;
    // The added 1 makes the start day day 1. Three days after the start this gives 4, so a reward
    // with index 4 is due and one with index 5 is not.
    return CommonUtil::getDaysSince(entry.getStartDate()) + 1;
}

// The result may be an index that has no row, once the last reward is received, so callers look it
// up with findReward and handle null. With receipts 1 and 2 for box 7 and 5 for box 8, box 7 gives
// 3.
int MapWndEvent::getNextRewardIndex(int type, int boxId) const
{
    const EventData* entry = findEntry(type);
    if (entry == nullptr)
        return 0;
    // Starts below 0 so that a received index 0 still counts as a receipt and leads to 1.
    int highest = -1;
    for (const auto& [box, index] : entry->getDetails().alreadyGetRewards)
        if (box == boxId)
            highest = std::max(highest, index);
    if (highest >= 0)
        return highest + 1;
    const std::vector<const EventRewardMast*> rows = rewardRows(entry->getEventSubId(), boxId);
    // A box placed from another sub id's rows has nothing for this entry.
    return rows.empty() ? 0 : rows.front()->index;
}

// The order of the checks decides the state: missing data first, then the lock conditions, then
// the day, and the points last. The box id doubles as the id of the stage that guards the box.
int MapWndEvent::getTreasureBoxState(int boxId) const
{
    const EventData* entry = findEntry(kEntryPoints);
    if (entry == nullptr)
        return TreasureButton::STATE_END;
    const std::vector<const EventRewardMast*> rows = rewardRows(entry->getEventSubId(), boxId);
    // Rows of another sub id only, or none: nothing to receive here.
    if (rows.empty())
        return TreasureButton::STATE_END;
    const int day = dayNumber(*entry);
    const EventStageInfo* stages = EventStageInfo::getInstance();
    // The cast is needed because getStageFlagCount is not const, while the state functions are.
    const int flags = const_cast<MapWndEvent*>(this)->getStageFlagCount(boxId);
    // All conditions must hold to leave the lock: three flags, a cleared stage, and a day that has
    // reached the first row's index. A box whose first index is 3 stays locked on day 2 even with
    // three flags.
    if (flags < 3 || stages == nullptr || stages->findClearedPlayerStage(boxId) == nullptr || rows.front()->index > day)
        return TreasureButton::STATE_LOCKED;
    const GameData* game = GameData::getInstance();
    // Only the presence of the id in unlockShown counts, not the bool stored with it. Until the id
    // is entered, the box of the stage just played reports locked although its conditions are met.
    if (isReturnFromStage(getCreateCode()) && game != nullptr && game->getCurrentStageId() == boxId
        && unlockShown.count(boxId) == 0)
        return TreasureButton::STATE_LOCKED;
    const int next = getNextRewardIndex(kEntryPoints, boxId);
    const EventRewardMast* row = findReward(entry->getEventSubId(), boxId, next);
    // The next reward lies in the future. With rows 1 to 3, receipts 1 and 2 and day 2, next is 3
    // and its row exists, so the box is opened and waits. With rows 1 and 2 only, index 3 has no
    // row and the box is at its end.
    if (next > day)
        return row != nullptr ? TreasureButton::STATE_OPENED : TreasureButton::STATE_END;
    if (row == nullptr)
        return TreasureButton::STATE_END;
    // Exactly enough points is ready: a need of 100 with 100 points passes, with 99 it is short.
    return row->needPoint > entry->getPoint() ? TreasureButton::STATE_SHORT : TreasureButton::STATE_READY;
}

// The index is the one fixed when the bag was made. Recomputing it here would move on to the
// following reward after a receipt, and the bag would not reach its end state.
int MapWndEvent::getTreasureBagState(int boxId, int type, int index) const
{
    const EventData* entry = findEntry(type);
    if (entry == nullptr)
        return TreasureButton::STATE_END;
    if (const_cast<MapWndEvent*>(this)->getStageFlagCount(boxId) < 3)
        return TreasureButton::STATE_LOCKED;
    // Only bags recorded by makeTreasureBag can be ready. Either sign of receipt ends the bag: the
    // event's received list, or the mark that reqGetReward sets on the record.
    for (const auto& record : bagList())
        if (record->getEventSubId() == entry->getEventSubId() && record->getRewardBoxId() == boxId
            && record->getIndex() == index)
            return isRewardAlreadyGot(record->getEventSubId(), boxId, index) || record->getAlreadyGot()
                ? TreasureButton::STATE_END
                : TreasureButton::STATE_READY;
    return TreasureButton::STATE_END;
}

// One state for all rows of the entry. A reachable, unreceived reward wins over everything, then a
// condition still unmet, and the end state remains when neither is found.
int MapWndEvent::getFlagBoxState() const
{
    const EventData* entry = findEntry(kEntryGreatFlag);
    const EventStageInfo* stages = EventStageInfo::getInstance();
    if (entry == nullptr || stages == nullptr)
        return TreasureButton::STATE_END;
    const EventInfo* events = EventInfo::getInstance();
    int area = 0;
    // The first area row with sub id 1 names the map whose flags count; area stays 0 when there is
    // none.
    if (const auto* rows = events != nullptr ? events->getEventAreaOpenList(eventId) : nullptr)
        for (const auto& row : *rows)
            if (row->eventSubId == 1) {
                area = row->mapId;
                break;
            }
    int state = TreasureButton::STATE_END;
    if (const auto* all = events != nullptr ? events->eventRewardMastMap.find(eventId) : nullptr)
        for (const auto& row : *all) {
            if (row->eventSubId != entry->getEventSubId())
                continue;
            if (!stages->isStageFlaggedAbove(row->rewardBoxId, area)) {
                // The scan goes on after an unmet row, since a later row may be ready. An unmet
                // row followed by a met, unreceived one gives READY; followed by received ones
                // only, it gives UNLOCK.
                state = TreasureButton::STATE_UNLOCK;
                continue;
            }
            if (!isRewardAlreadyGot(row->eventSubId, row->rewardBoxId, row->index))
                return TreasureButton::STATE_READY;
        }
    return state;
}

void MapWndEvent::showReward(anim::Player* target, const EventRewardMast* row)
{
    // The same player is reused for each state, so the previous character has to go first or the
    // figures would pile up.
    target->removeAllPartChildren("ch");
    target->setPartVisible("ch_0000_r", false);
    // paramId selects the character here, and the gift dummy is hidden so that the icon and the
    // figure do not overlap.
    if (row->commodityId == kCharacterCommodity) {
        target->setPartVisible("ui_gifticon_dummy", false);
        if (engine::Sprite* quro = Quro::createQuroAnimeFacing(row->paramId, true))
            target->addChildToPart("ch", quro, 0);
    } else {
        CommonUtil::setGiftIconWithAmount(target, row->commodityId, 0, row->paramId);
    }
}

void MapWndEvent::makeHitButton(TreasureButton* button)
{
    anim::Player* target = button->getPlayer();
    if (target == nullptr)
        return;
    // The handler reads tap when pressed, not when the button is made. The isActive test drops
    // presses while reqGetReward has the window inactive. The captured button belongs to
    // treasureButtons and must outlive the handler.
    makeButtonScroll(target, "button_hit_area", [this, button] {
        if (isActive() && button->tap)
            button->tap();
    });
}

anim::Player* MapWndEvent::makeTreasureBox(int boxId)
{
    // Making a box again under the same id destroys the earlier TreasureButton, and with it the
    // object its callbacks point to.
    auto& slot = treasureButtons[boxId];
    slot = std::make_unique<TreasureButton>();
    TreasureButton* button = slot.get();
    anim::Player* target = anim::Player::create();
    target->setData(getMenuDataName());
    button->setPlayer(target);
    button->getState = [this, boxId] { return getTreasureBoxState(boxId); };
    button->applyState = [this, boxId, button](int state, const std::function<void()>& onEnd) {
        // Indexed by the state, so the order must match the STATE_ values 0 to 5; a new state
        // needs its name here and a wider range check below.
        static const char* const kNames[] = { "locked", "unlock", "short", "ready", "opened", "end" };
        anim::Player* box = button->getPlayer();
        if (box == nullptr)
            return;
        const std::string name = state >= 0 && state <= 5 ? kNames[state] : "";
        if (onEnd) {
            const auto after = guarded(onEnd);
            box->setPlayEndCallback([after](anim::Player* ended) {
                ended->setPlayEndCallback(nullptr);
                after();
            });
        } else {
            // Removes a callback left from an earlier state, which would otherwise fire at the end
            // of this animation.
            box->setPlayEndCallback(nullptr);
        }
        // Looked up anew on each application, so after a receipt the box shows the following
        // reward. The bags differ: they keep the index they were made with.
        const EventData* entry = findEntry(kEntryPoints);
        const int next = getNextRewardIndex(kEntryPoints, boxId);
        const EventRewardMast* row = entry != nullptr ? findReward(entry->getEventSubId(), boxId, next) : nullptr;
        box->removeAllPartChildren("ch");
        // Without a next reward the end animation plays whatever the state says.
        const std::string anime = row != nullptr ? "ma_treasure/" + name : "ma_treasure/end";
        if (!box->hasAnime(anime) && onEnd) {
            // A box without its animation would never go on.
            engine::log("MapWndEvent: no animation %s; the box goes on at once", anime.c_str());
            // The callback is cleared before onEnd is called directly, so the continuation cannot
            // run a second time.
            box->setPlayEndCallback(nullptr);
            onEnd();
        }
        const bool once
            = row != nullptr && (state == TreasureButton::STATE_UNLOCK || state == TreasureButton::STATE_END);
        box->play(anime, once ? 1 : 0, 0);
        if (row != nullptr) {
            showReward(box, row);
            if (state == TreasureButton::STATE_LOCKED || state == TreasureButton::STATE_OPENED) {
                // A row is found only through an entry, so entry is not null here. The clouds
                // cover a reward of a later day: next 3 on day 2 shows them, next 2 does not.
                const bool later = next > dayNumber(*entry);
                box->setPartVisible("ma_ev_treasure_cloud_2", later);
                box->setPartVisible("ma_ev_treasure_cloud_3", later);
            }
        } else {
            box->setPartVisible("ui_gifticon_dummy", false);
            box->setPartVisible("ch_0000_r", false);
        }
        box->resumeFromFrame(0);
        makeHitButton(button);
    };
    button->tap = [this, boxId, button] {
        openDialogOnMap(maprole::mapDialogs().createTreasureBoxDialog(eventId, boxId),
            [this, button](EResultCode result) {
                // The state is computed again after the dialog, and the other objects are
                // refreshed once this box's animation ends. All boxes compare their needs with the
                // same entry's points, so a change there can alter several of them.
                if (result == RESULT_OK && button->applyState)
                    button->applyState(button->getState(), [this] { refreshTreasureButtons(); });
            });
    };
    button->refresh();
    return target;
}

anim::Player* MapWndEvent::makeTreasureBag(int boxId, int type)
{
    // The slot is filled before the reward lookup, so the id stays taken even when null is
    // returned, and placeEventBags skips later rows of the same box.
    auto& slot = treasureButtons[boxId];
    slot = std::make_unique<TreasureButton>();
    TreasureButton* button = slot.get();
    const int next = getNextRewardIndex(type, boxId);
    const EventData* entry = findEntry(type);
    const EventRewardMast* row = entry != nullptr ? findReward(entry->getEventSubId(), boxId, next) : nullptr;
    if (row == nullptr)
        return nullptr;
    // The record must be in the list before the refresh below: getTreasureBagState reports the end
    // state for a bag it cannot find there, and the bag would be hidden.
    auto record = std::make_unique<EventGetRewardData>(row->eventSubId, boxId, next);
    record->setAlreadyGot(isRewardAlreadyGot(row->eventSubId, boxId, next));
    bagList().push_back(std::move(record));
    anim::Player* target = anim::Player::create();
    target->setData(getMenuDataName());
    button->setPlayer(target);
    button->getState = [this, boxId, type, next] { return getTreasureBagState(boxId, type, next); };
    button->applyState = [this, boxId, type, next, button](int state, const std::function<void()>& onEnd) {
        // UNLOCK leaves the bag's look alone and only runs onEnd. getTreasureBagState does not
        // return it, so it can only come from a caller.
        if (state != TreasureButton::STATE_UNLOCK) {
            if (anim::Player* bag = button->getPlayer()) {
                bag->setPlayEndCallback(nullptr);
                const EventData* owner = findEntry(type);
                const EventRewardMast* reward
                    = owner != nullptr ? findReward(owner->getEventSubId(), boxId, next) : nullptr;
                bag->play(state == TreasureButton::STATE_READY ? "ma_rewardbag/ready" : "ma_rewardbag/wait", 0, 0);
                if (reward != nullptr) {
                    showReward(bag, reward);
                    bag->resumeFromFrame(0);
                } else {
                    bag->setPartVisible("ui_gifticon_dummy", false);
                    bag->setPartVisible("ch_0000_r", false);
                }
                // A received bag disappears from the page, while a treasure box stays and shows
                // its end animation.
                bag->setVisible(state != TreasureButton::STATE_END);
                makeHitButton(button);
            }
        }
        // Runs at once, without waiting for the looks set above; the box and the great-flag box
        // wait for their animation's end instead.
        if (onEnd)
            onEnd();
    };
    button->tap = [this, boxId, type, next, button] {
        const EventData* owner = findEntry(type);
        if (owner == nullptr)
            return;
        // The state is read at the press. A ready bag requests its one reward; in any other state
        // the press only lists all the rewards of the box.
        if (button->getState() == TreasureButton::STATE_READY) {
            std::vector<RewardValue> got;
            const EventInfo* events = EventInfo::getInstance();
            if (const EventRewardMast* reward
                = events != nullptr ? events->findEventReward(eventId, owner->getEventSubId(), boxId, next) : nullptr)
                got.push_back({ reward->commodityId, reward->paramId, reward->amount });
            reqGetReward({ EventGetRewardData(owner->getEventSubId(), boxId, next) }, type, [this, button, got] {
                refreshTreasureButtons();
                openDialogOnMap(RewardBagGetListDialog::create(got), [button](EResultCode) { button->refresh(); });
            });
            return;
        }
        std::vector<RewardValue> rewards;
        for (const EventRewardMast* reward : rewardRows(owner->getEventSubId(), boxId))
            rewards.push_back({ reward->commodityId, reward->paramId, reward->amount });
        // The box names the stage its flags are counted on.
        openDialogOnTop(RewardBagListDialog::create(0, boxId, rewards), nullptr);
    };
    button->refresh();
    return target;
}

anim::Player* MapWndEvent::makeTreasureFlagBox(int id)
{
    const EventInfo* events = EventInfo::getInstance();
    const EventStageInfo* stages = EventStageInfo::getInstance();
    int area = 0;
    if (const auto* rows = events != nullptr ? events->getEventAreaOpenList(eventId) : nullptr)
        for (const auto& row : *rows)
            if (row->eventSubId == 1) {
                area = row->mapId;
                break;
            }
    // Left before the slot is touched, so unlike a bag, a refused flag box leaves no entry under
    // its id.
    if (stages == nullptr || !stages->isMapAllFlagged(area))
        return nullptr;
    auto& slot = treasureButtons[id];
    slot = std::make_unique<TreasureButton>();
    TreasureButton* button = slot.get();
    anim::Player* target = anim::Player::create();
    target->setData(getMenuDataName());
    button->setPlayer(target);
    button->getState = [this] { return getFlagBoxState(); };
    button->applyState = [this, button](int state, const std::function<void()>& onEnd) {
        anim::Player* box = button->getPlayer();
        if (box == nullptr)
            return;
        // UNLOCK and all remaining states share the wait look.
        const char* name = state == TreasureButton::STATE_READY ? "ready"
            : state == TreasureButton::STATE_END                ? "end"
                                                                : "wait";
        if (onEnd) {
            const auto after = guarded(onEnd);
            box->setPlayEndCallback([after](anim::Player* ended) {
                ended->setPlayEndCallback(nullptr);
                after();
            });
        } else {
            box->setPlayEndCallback(nullptr);
        }
        box->play(std::string("ma_treasure_event_flag/") + name, 0, 0);
        makeHitButton(button);
    };
    button->tap = [this, button] {
        openDialogOnTop(maprole::mapDialogs().createFeatureDialog("EventFlagChallengeMissionDialog", eventId),
            [this, button](EResultCode result) {
                if (result == RESULT_OK && button->applyState)
                    button->applyState(button->getState(), [this] { refreshTreasureButtons(); });
            });
    };
    button->refresh();
    return target;
}

void MapWndEvent::placeEventBags(anim::Player* page, const std::vector<const EventRewardMast*>& rows, int type)
{
    const EventStageInfo* stages = EventStageInfo::getInstance();
    if (page == nullptr || stages == nullptr)
        return;
    for (const EventRewardMast* row : rows) {
        const int box = row->rewardBoxId;
        const EventStageMast* stage = stages->findStageMast(box);
        // Ids 0 and 1 get no bag, nor does an id without a stage. The last test lets the first row
        // of a box win: three rows for one box give one bag, and a box that already has another
        // object keeps it.
        if (box == 0 || box == 1 || stage == nullptr || treasureButtons.count(box) != 0)
            continue;
        // The page part is named by the stage's number, not its id: stage number 12 goes to
        // "rewardbag_12". Without such a part no bag and no record is made.
        const std::string name = "rewardbag_" + std::to_string(stage->stageNumber);
        if (page->getPart(name) == nullptr)
            continue;
        if (anim::Player* bag = makeTreasureBag(box, type))
            page->addChildToPart(name, bag, 0);
        // The placeholder is hidden even when no bag could be made, so the spot is then left
        // empty.
        page->setPartVisible("dummy_" + name, false);
    }
}

void MapWndEvent::refreshTreasureButtons()
{
    for (auto& [id, button] : treasureButtons)
        button->refresh();
}

void MapWndEvent::reqGetReward(const std::vector<EventGetRewardData>& targets, int type, const Continuation& done)
{
    // Blocks presses on the reward objects while the request runs, so one bag is not requested
    // twice.
    setActive(false);
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr) {
        engine::log("MapWndEvent: no API client for the event reward");
        // Nothing was sent, so the window accepts presses again and done is not run.
        setActive(true);
        return;
    }
    // The guarded continuation takes no arguments, so the answer reaches it through this shared
    // slot, which the response callback fills just before calling it.
    auto answer = std::make_shared<HttpData*>(nullptr);
    const auto onAnswer = guarded([this, answer, targets, type, done] {
        const HttpData* data = *answer;
        if (data != nullptr && data->getSystemResultCode() == kEventEnded) {
            openDialogOnTop(EventEndDialog::create(), [done](EResultCode) {
                if (done)
                    done();
            });
            return;
        }
        // The entry can be gone by the time the answer arrives; then no record is marked and done
        // runs without a presentation.
        if (findEntry(type) == nullptr) {
            if (done)
                done();
            return;
        }
        // Sub id, box and index must all match. The mark turns the bag's state to its end at the
        // next refresh, which done is expected to start, so it has to be set before done runs.
        for (const auto& record : bagList())
            for (const EventGetRewardData& target : targets)
                if (record->getEventSubId() == target.getEventSubId()
                    && record->getRewardBoxId() == target.getRewardBoxId() && record->getIndex() == target.getIndex())
                    record->setAlreadyGot(true);
        anim::Player* open = anim::Player::create();
        // Without the opening animation no end callback would come, so done is called directly;
        // otherwise it waits until the animation has played.
        if (!open->setData(getMenuDataName()) || !open->hasAnime("anm_rewardbag/open_event")) {
            engine::log("MapWndEvent: no bag opening; the reward shows at once");
            if (done)
                done();
            return;
        }
        addChild(open);
        open->setPlayEndCallback([done](anim::Player* ended) {
            ended->setPlayEndCallback(nullptr);
            if (done)
                done();
        });
        open->play("anm_rewardbag/open_event", 1, 0);
    });
    http->reqEventGetReward(
        [answer, onAnswer](HttpData* data) {
            *answer = data;
            onAnswer();
        },
        eventId, targets);
}
