/*
 * Tracks the one running tutorial as a copy of its current step plus the id of its head. Starting
 * looks up both and logs the start; nextStep follows the nextId links until no row is found. The
 * end travels as an event: event_TutorialEnd reaches the listener set at the start, which logs the
 * end, clears the running id and posts event_TutorialCompleted. The remaining queries compare the
 * current step's normal head, or a given id, with fixed ids and ranges.
 */
#include "game/features/tutorial/TutorialManager.h"

#include "engine/core/CCLog.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/CommodityInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/api/TutorialTables.h"
#include "game/master/CommodityMast.h"
#include "game/master/TutorialMast.h"
#include "game/ui/LocalFlags.h"

#include <vector>

namespace {

constexpr int kPuzzleTrigger = 2;
constexpr int kSelectQuroType = 11;
constexpr int kItemListKind = 3;

// Copies the row's values, so the current step doesn't depend on the table row staying in place; a
// null row becomes an empty step.
std::optional<TutorialManager::Step> copyOf(const TutorialMast* row)
{
    if (row == nullptr)
        return std::nullopt;
    return TutorialManager::Step { row->tutorialId, row->type, row->trigger, row->stage, row->nextId };
}

void post(const char* name, int value)
{
    // The value lives on the stack and is passed by pointer, so listeners must copy what they need
    // during the dispatch.
    engine::Value data(value);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &data);
}

// Both ends belong to the range.
bool within(int id, int low, int high)
{
    return id >= low && id <= high;
}

// The commodity ids of a kind, in table order.
std::vector<int> commodityIdsOfKind(int kind)
{
    std::vector<int> ids;
    if (const CommodityInfo* commodities = CommodityInfo::getInstance())
        for (const auto& [id, row] : commodities->commodityMastMap)
            if (row->type == kind)
                ids.push_back(id);
    return ids;
}

} // namespace

TutorialManager* TutorialManager::getInstance()
{
    // Created on first use and never deleted, so the pointer stays valid until the program ends.
    static TutorialManager* instance = new TutorialManager();
    return instance;
}

TutorialManager::~TutorialManager() = default;

bool TutorialManager::isDinnerTicketHeld() const
{
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    return tutorials != nullptr && tutorials->isDinnerTutorialPending();
}

// The flag is stored in TutorialInfo, not here; without that object the call has no effect and the
// getter answers false.
void TutorialManager::setDinnerTicketHeld(bool held)
{
    if (TutorialInfo* tutorials = TutorialInfo::getInstance())
        tutorials->setDinnerTutorialPending(held);
}

void TutorialManager::reset()
{
    _current.reset();
    _runningId = 0;
    _hub.removeAllListeners();
    // Removing all listeners also removed this one, so the pointer must be cleared or the next
    // start would try to remove it again.
    _endListener = nullptr;
}

void TutorialManager::startTutorial(int stepId)
{
    _current = copyOf(tutorialtables::findStep(stepId));
    const TutorialMast* head = tutorialtables::headOf(stepId);
    if (head == nullptr) {
        _runningId = 0;
        return;
    }
    _runningId = head->tutorialId;
    tutorialtables::sendStartLog(_runningId);
    // A step with this trigger has its start logged and its running id set, but gets no end
    // listener from this start.
    if (_current && _current->trigger == kPuzzleTrigger)
        return;
    // A second start replaces the end listener still pending from the first, so that one end
    // is logged and completed once.
    if (_endListener != nullptr)
        _hub.removeListener(_endListener);
    _endListener = _hub.addListener("event_TutorialEnd", [this](engine::EventCustom*) { onTutorialEnd(); });
}

void TutorialManager::onTutorialEnd()
{
    engine::EventListenerCustom* fired = _endListener;
    // Cleared before anything else runs, so that a tutorial started by a listener of the last
    // event doesn't remove this listener a second time.
    _endListener = nullptr;
    _hub.removeListener(fired);
    const int logged = _runningId;
    tutorialtables::sendEndLog(logged);
    // The id is cleared before the completion event and sent from the local copy. A listener may
    // start the next tutorial at once, and clearing afterwards would wipe its new id.
    _runningId = 0;
    post("event_TutorialCompleted", logged);
}

void TutorialManager::nextStep()
{
    if (!_current)
        return;
    _current = copyOf(tutorialtables::findStep(_current->nextId));
    // The step is already empty when the end is posted, so listeners find no current step, and an
    // endTutorial call from one of them returns without posting again.
    if (!_current)
        post("event_TutorialEnd", _runningId);
}

void TutorialManager::endTutorial(bool postEnd)
{
    if (!_current)
        return;
    _current.reset();
    // Without the event onTutorialEnd isn't triggered from here, so the running id stays set.
    if (postEnd)
        post("event_TutorialEnd", _runningId);
}

// Gives 0 when there is no step or no head, which equals none of the ids the callers compare with.
int TutorialManager::normalHeadOfCurrent() const
{
    if (!_current)
        return 0;
    const TutorialMast* head = tutorialtables::normalHeadOf(_current->tutorialId);
    return head != nullptr ? head->tutorialId : 0;
}

bool TutorialManager::isItemTutorialFor(int listIndex) const
{
    if (!_current || listIndex < 0)
        return false;
    // The index counts only commodities of this kind, in the order of the master map, so it must
    // come from a list built the same way.
    const std::vector<int> items = commodityIdsOfKind(kItemListKind);
    if (static_cast<size_t>(listIndex) >= items.size())
        return false;
    const int commodityId = items[static_cast<size_t>(listIndex)];
    if (!within(commodityId, 301, 304))
        return false;
    // 301 -> 110101, 302 -> 120101, 303 -> 130101, 304 -> 140101.
    const int itemTutorial = 110101 + (commodityId - 301) * 10000;
    return normalHeadOfCurrent() == itemTutorial;
}

bool TutorialManager::isSpecialStageTutorial() const
{
    const int head = normalHeadOfCurrent();
    return head == 150201 || head == 160201 || head == 170201;
}

bool TutorialManager::isCharacterTutorial() const
{
    const int head = normalHeadOfCurrent();
    return head == 401101 || head == 801101;
}

bool TutorialManager::isSkippedTutorial(int id)
{
    if (!isTutorialSkipAll())
        return false;
    if (id == 101 || id == 201 || id == 301)
        return true;
    // Of these exceptions only 10305 lies inside a range tested below, so this line has to come
    // first: 10305 gives false while 10304 and 10306 give true. Ids between the ranges, such as
    // 80000, give false.
    if (within(id, 401, 405) || id == 601 || id == 701 || within(id, 801, 804) || id == 811 || id == 901 || id == 10305)
        return false;
    return within(id, 10101, 70203) || within(id, 90201, 200201);
}

// Lists what can't be skipped and allows the rest, whatever the skip-all flag says: 70300 can be
// skipped, 70301 can't, and an unknown id counts as skippable.
bool TutorialManager::canSkipTutorial(int id)
{
    return !(within(id, 70301, 80203) || within(id, 401, 405) || within(id, 801, 804) || id == 811
        || within(id, 10305, 10307) || within(id, 200301, 200303));
}
