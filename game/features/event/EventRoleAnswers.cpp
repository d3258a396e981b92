/*
 * Answers the map's and the reward helpers' questions from the singletons that hold event, stage,
 * player and tutorial state. A missing singleton is turned into a plain answer such as false, 0 or
 * an empty list. The classes keep no fields, so each call reads the state as it is at that moment.
 * Master rows and rolling results are converted into the roles' own structs on the way out.
 */
#include "game/features/event/EventRoleAnswers.h"

#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/features/event/QurokorogashiResultDialog.h"
#include "game/master/EventFesRankingRewardMast.h"
#include "game/master/EventMast.h"

namespace eventfeature {
namespace {

constexpr int kRollingTutorial = 90301;

// The const view serves the queries; requestRainbowChallengeStage starts a request and fetches the
// instance itself.
const EventInfo* events()
{
    return EventInfo::getInstance();
}

// The requester's done runs only for an answer without an error.
HttpInfo::Callback onSuccess(const std::function<void()>& done)
{
    // The callback holds its own copy of done, since the answer may arrive after the requesting
    // function has returned.
    return [done](HttpData* data) {
        if (data != nullptr && data->isResultOk() && done)
            done();
    };
}

uirole::EventRewards::RankingReward toReward(const EventFesRankingRewardMast& row)
{
    // Filled by position, so the order here must follow the field order of RankingReward.
    return { row.fesTermId, row.rewardType, row.rankDispOrder, row.rewardDispOrder, row.commodityId, row.paramId,
        row.amount, row.dispRankFrom, row.dispRankTo };
}

} // namespace

// --- The map's questions ---------------------------------------------------------------------------

int EventMapState::getRainbowChallengeState() const
{
    return events() != nullptr && events()->getLotteryFlag() ? 1 : 0;
}

bool EventMapState::isRollingDrawDue() const
{
    // Both conditions must hold: the wait has run down to 0 or below, and the rolling tutorial is
    // cleared. Before the tutorial a finished wait still gives false.
    ClientState* state = ClientState::getInstance();
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    return state != nullptr && tutorials != nullptr && state->getPlayerData()->getSecondsToNextRolling() <= 0
        && tutorials->isCleared(kRollingTutorial);
}

bool EventMapState::hasEventBoostList(const std::string& eventId) const
{
    return events() != nullptr && events()->findListByEventId(eventId) != nullptr;
}

bool EventMapState::isEventBonusPending() const
{
    const EventData* bonus = events() != nullptr ? events()->getHeldEventDataByType(31, true) : nullptr;
    // Holding the entry isn't enough: with 0 points nothing is pending.
    return bonus != nullptr && bonus->getPoint() > 0;
}

bool EventMapState::findFestGraceMinutes(const std::string& eventId, int& minutes) const
{
    // The caller's minutes are written only when the result is true; for other events they keep
    // their old value.
    if (events() == nullptr || !events()->isFestEvent(eventId))
        return false;
    minutes = events()->getFestRewardMinutes();
    return true;
}

bool EventMapState::findRunningRainbowFlagEvent(int64_t& startTime, int64_t& endTime) const
{
    const RainbowFlagEvent* flag = events() != nullptr ? events()->getHeldRainbowFlagData() : nullptr;
    // Neither time is touched when no period is held, so callers must look at the result first.
    if (flag == nullptr)
        return false;
    startTime = flag->startDate;
    endTime = flag->endDate;
    return true;
}

bool EventMapState::hasEventButtonReward(int kind, const std::string& eventId) const
{
    const EventInfo* info = events();
    if (info == nullptr)
        return false;
    // Has to come before the range test, which would otherwise turn kind 20 away. Kind 20 ignores
    // the event id, kinds 18, 19 and 21 upwards give false, and kind 17 and below reach the checks
    // at the end.
    if (kind == 20)
        return info->isFixedAreaMissionCleared();
    if (kind >= 18)
        return false;
    return info->hasReceivableReward(eventId) || info->hasReceivableAreaMission(eventId, 1)
        || info->hasReceivableAllAreaMission(eventId) || info->isFestRankingRewardNotice(eventId)
        || info->hasItemUseRankingRewardNotice(eventId);
}

std::vector<const EventData*> EventMapState::getCurrentEventList() const
{
    std::vector<const EventData*> list;
    // The returned pointers are borrowed from the entries EventInfo holds and don't keep them
    // alive, so they are for immediate use rather than for storing.
    if (const EventInfo::EventDataList* top = events() != nullptr ? events()->getTopDispOrderEventDataList() : nullptr)
        for (const auto& entry : *top)
            list.push_back(entry.get());
    return list;
}

int EventMapState::getEventMasterDispOrder(const std::string& eventId) const
{
    const EventMast* row = events() != nullptr ? events()->eventMastMap.find(eventId) : nullptr;
    // An event without a master row gets 0, the same as without EventInfo.
    return row != nullptr ? row->dispOrder : 0;
}

int EventMapState::getEventCompletionRate(const std::string& eventId) const
{
    return events() != nullptr ? events()->getEventCompletionRate(eventId) : 0;
}

int EventMapState::countOpenEventMaps(int& complete) const
{
    const EventStageInfo* stages = EventStageInfo::getInstance();
    // The out value gets the filtered count and the return value the unfiltered one. Both are 0
    // without stage info, so complete is set on every path.
    complete = stages != nullptr ? stages->countOpenEventsOfKindFiltered() : 0;
    return stages != nullptr ? stages->countOpenEventsOfKind() : 0;
}

int EventMapState::getFirstRainbowChallengeStageId() const
{
    if (events() == nullptr || events()->getRainbowChallengeStageInfo().empty())
        return 0;
    // The lowest id in the map, the same entry that EventRainbowFlagDialog draws. The 0 above
    // means that there is no stage.
    return events()->getRainbowChallengeStageInfo().begin()->first;
}

std::string EventMapState::getEventImageBase(const std::string& eventId) const
{
    if (events() == nullptr)
        return eventId;
    // The kinds whose pictures a related event names (only kind 23 is ever held here).
    for (int type : { 9, 11, 23 })
        if (events()->getEventDataByType(eventId, type) != nullptr) {
            // The row depends on the event id alone, so a later kind would find the same one. That
            // is why the loop ends after the first match even when extraId is empty, and the
            // event's own id is returned.
            const EventMast* row = events()->eventMastMap.find(eventId);
            if (row != nullptr && !row->extraId.empty())
                return row->extraId;
            break;
        }
    return eventId;
}

// --- The chain after a stage -----------------------------------------------------------------------

std::vector<int> EventMapReturn::getEventMapBgm(const std::string& eventId) const
{
    int loop = 0;
    int intro = 0;
    // A loop of 0 counts as no music, even if an intro was set. Intro 5 with loop 8 gives { 5, 8 }
    // and intro 0 with loop 8 gives { 8 }, so the loop is the last element of any list that isn't
    // empty.
    if (!EventInfo::getSpecialEventBgm(loop, intro, eventId, false) || loop == 0)
        return {};
    if (intro != 0)
        return { intro, loop };
    return { loop };
}

bool EventMapReturn::hasGreatFlagEntry(const std::string& eventId) const
{
    return events() != nullptr && events()->getEventDataByType(eventId, 33) != nullptr;
}

// --- Requests and dialogs ----------------------------------------------------------------------------

void EventMapDialogs::requestRainbowChallengeStage(const std::function<void()>& done)
{
    if (EventInfo* info = EventInfo::getInstance()) {
        info->reqRainbowChallengeStageInfo(done);
        return;
    }
    // Without EventInfo no request can be sent, so done runs here to let the caller's chain go on.
    if (done)
        done();
}

void EventMapRolling::requestDrawLots(const std::function<void()>& done)
{
    // Without HttpInfo nothing is sent and done is not called, unlike in
    // requestRainbowChallengeStage.
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqDrawLotsRolling(onSuccess(done));
}

std::vector<maprole::MapRolling::Result> EventMapRolling::getResults() const
{
    std::vector<Result> results;
    if (const PlayerInfo* info = PlayerInfo::getInstance())
        for (const RollingResult& r : info->getRollingResults())
            results.push_back({ r.quroId, r.commodityId, r.countOrId, r.paramId });
    return results;
}

int EventMapRolling::getSkillLane() const
{
    const PlayerInfo* info = PlayerInfo::getInstance();
    // -1 when there is no player info, as lane 0 could not be told apart from a real answer.
    return info != nullptr ? info->getSkillLane() : -1;
}

BaseDialog* EventMapRolling::createResultDialog(int index)
{
    return QurokorogashiResultDialog::create(index);
}

// --- Reward rows -------------------------------------------------------------------------------------

bool EventRewardRows::hasFesRankingRewards(const std::string& eventId) const
{
    // Tests whether a list exists for the event, not whether it has rows.
    return events() != nullptr && events()->getFesRankingRewardMastList(eventId) != nullptr;
}

std::vector<uirole::EventRewards::RankingReward> EventRewardRows::getFesRankingRewardList(
    const std::string& eventId, int rewardType, int fesTermId, int tier) const
{
    std::vector<RankingReward> rows;
    // The rows are converted one by one, so callers don't depend on the master row type; the order
    // of the source list is kept.
    if (events() != nullptr)
        for (const EventFesRankingRewardMast* row : events()->getFesRankingRewardList(eventId, rewardType, fesTermId, tier))
            rows.push_back(toReward(*row));
    return rows;
}

std::vector<uirole::EventRewards::RankingReward> EventRewardRows::getFesLuckyRewardList(
    const std::string& eventId, int fesTermId) const
{
    std::vector<RankingReward> rows;
    if (events() != nullptr)
        for (const EventFesRankingRewardMast* row : events()->getFesLuckyRewardList(eventId, fesTermId))
            rows.push_back(toReward(*row));
    return rows;
}

int EventRewardRows::getCurrentFestTermId() const
{
    const GameData* game = GameData::getInstance();
    // The fallback 4 is the term that the fest dialogs' registration treats as the point
    // ranking's.
    return events() != nullptr && game != nullptr ? events()->getCurrentFestTermId(game->getEventId()) : 4;
}

bool EventRewardRows::getEventRewardList(const std::string& eventId, std::vector<Reward>& out) const
{
    const auto* rows = events() != nullptr ? events()->getEventRewardList(eventId) : nullptr;
    // On false the caller's list keeps its old content. A list that exists but is empty gives true
    // and leaves out empty.
    if (rows == nullptr)
        return false;
    out.clear();
    for (const auto& row : *rows)
        out.push_back({ row->commodityId, row->paramId });
    return true;
}

} // namespace eventfeature
