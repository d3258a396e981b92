// The common answer lists: the members most answers carry beside their own.
#include "game/api/HttpInfo.h"

#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/MissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"

using httpjson::optional;
using httpjson::readList;
using httpjson::required;

namespace {

// Scratch record shared by several lists: readIds fills only id and leaves count at 0, while
// badges and readPairs fill both fields.
struct IdCount {
    int32_t id = 0;
    int32_t count = 0;
};

// Staging copy of one sale row. Rows are collected here first so that a malformed list is rejected
// before GameInfo drops the sales it holds.
struct SaleRecord {
    int32_t seq = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int32_t saleTarget = 0;
    int32_t shopType = 0;
    int32_t campaignType = 0;
    std::string bannerUrl;
    int32_t paramId = 0;
};

struct PenaltyRecord {
    int32_t type = 0;
    int64_t endDate = 0;
};

// Staging copy of one event row. The row pointer refers into the parsed answer rather than to a
// copy, so a record must not outlive that answer or be kept after the answer is changed.
struct EventRecord {
    std::string eventId;
    int32_t eventSubId = 0;
    int32_t type = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int32_t point = 0;
    EventData::Details details;
    // The row itself, for the fest administration data it may carry.
    const rapidjson::Value* row = nullptr;
};

// A numbered period used by the offerwall and mission reward lists. The maintenance plan reader
// fills only startDate, so seq and endDate stay 0 there.
struct SeqPeriod {
    int64_t seq = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
};

struct NameValue {
    std::string name;
    std::string value;
};

// Reads a list of plain id elements.
bool readIds(
    const rapidjson::Value& answer, const char* member, const char* key, std::vector<int32_t>& ids, bool& present)
{
    // Ids pass through IdCount records and reach the caller's vector only after the whole list has
    // been read. On failure ids keeps its old content; when the member is absent it ends up empty
    // and present is false.
    std::vector<IdCount> records;
    if (!readList(answer, member, records, present,
            [key](const rapidjson::Value& e, IdCount& r) { return required(e, key, r.id); }))
        return false;
    ids.clear();
    for (const IdCount& record : records)
        ids.push_back(record.id);
    return true;
}

// Reads rows that differ only in the name of their sequence key, which the caller passes as
// seqKey. All three fields are required, so one row without an endDate makes the whole list fail.
bool readSeqPeriods(const rapidjson::Value& answer, const char* member, const char* seqKey,
    std::vector<SeqPeriod>& records, bool& present)
{
    return readList(answer, member, records, present, [seqKey](const rapidjson::Value& e, SeqPeriod& r) {
        return required(e, seqKey, r.seq) && required(e, "startDate", r.startDate) && required(e, "endDate", r.endDate);
    });
}

// Reads a list nested inside another row, such as an event's rewards, into (first, second) pairs.
// With optionalFields a row lacking a key still yields a pair with 0 in its place: {"value": 7}
// read with "eventStageId" and "value" gives (0, 7). Without it, the same gap fails the list.
bool readPairs(const rapidjson::Value& element, const char* member, const char* first, const char* second,
    bool optionalFields, std::vector<std::pair<int32_t, int32_t>>& pairs)
{
    std::vector<IdCount> records;
    // The flag is not passed on: an absent nested list and an empty one both add no pairs and
    // count as success.
    bool present = false;
    const bool ok = readList(element, member, records, present, [&](const rapidjson::Value& e, IdCount& r) {
        if (optionalFields)
            return optional(e, first, r.id, 0) && optional(e, second, r.count, 0);
        return required(e, first, r.id) && required(e, second, r.count);
    });
    // Appends without clearing, and does so even when ok is false, so pairs has to start empty and
    // its content counts only when true is returned.
    for (const IdCount& record : records)
        pairs.emplace_back(record.id, record.count);
    return ok;
}

} // namespace

// Sets the pattern the list readers below follow: parse everything into local records, return
// false before touching shared state if a row is bad, then apply. An absent member or a null
// singleton returns true with nothing changed, so false always means a malformed answer. Badges
// are merged rather than replaced; ids not in the list are not touched here.
bool HttpInfo::receiveBadgeCountList(const rapidjson::Value& answer)
{
    std::vector<IdCount> records;
    bool present = false;
    if (!readList(answer, "badgeCountList", records, present, [](const rapidjson::Value& e, IdCount& r) {
            return required(e, "badgeId", r.id) && required(e, "badgeCount", r.count);
        }))
        return false;
    NoticeInfo* notices = NoticeInfo::getInstance();
    if (!present || !notices)
        return true;
    for (const IdCount& record : records) {
        // The event goes out only when setBadgeCount returns true, and after that call, so
        // listeners run once the new count has been handed over.
        if (notices->setBadgeCount(record.id, record.count)) {
            // Carries the badge id, not the count. It lives on the stack for this one iteration,
            // so a listener must copy the id and not keep the pointer.
            engine::Value badge(record.id);
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                "event_UpdateBadgeCount", &badge);
        }
    }
    return true;
}

bool HttpInfo::receiveSaleEventList(const rapidjson::Value& answer)
{
    std::vector<SaleRecord> records;
    bool present = false;
    if (!readList(answer, "saleEventList", records, present, [](const rapidjson::Value& e, SaleRecord& r) {
            return required(e, "shopSaleEventSeq", r.seq) && required(e, "startDate", r.startDate)
                && required(e, "endDate", r.endDate) && required(e, "saleTarget", r.saleTarget)
                && required(e, "shopType", r.shopType) && required(e, "campaignType", r.campaignType)
                && required(e, "bannerUrl", r.bannerUrl) && required(e, "paramId", r.paramId);
        }))
        return false;
    GameInfo* game = GameInfo::getInstance();
    if (!present || !game)
        return true;
    // Replaces the whole set. A present but empty list therefore clears the sales, while an absent
    // member has already returned above and leaves them alone.
    game->clearSaleEvents();
    for (const SaleRecord& r : records)
        game->addSaleEvent(
            r.seq, r.startDate, r.endDate, r.saleTarget, r.shopType, r.campaignType, r.bannerUrl, r.paramId);
    return true;
}

bool HttpInfo::receivePenaltyList(const rapidjson::Value& answer)
{
    std::vector<PenaltyRecord> records;
    bool present = false;
    if (!readList(answer, "penaltyList", records, present, [](const rapidjson::Value& e, PenaltyRecord& r) {
            return required(e, "penaltyType", r.type) && required(e, "endDate", r.endDate);
        }))
        return false;
    PlayerInfo* player = PlayerInfo::getInstance();
    if (!present || !player)
        return true;
    // Old statuses go first, so a penalty the server no longer lists disappears. An empty list is
    // how all of them are lifted; an absent one keeps them.
    player->clearLoginStatus();
    for (const PenaltyRecord& r : records)
        player->setLoginStatus(r.type, r.endDate);
    return true;
}

// Reads each event with its two nested lists, then replaces the stored events. A bad row inside a
// nested list fails the event and with it the whole eventList, in which case the stored events
// stay as they were.
bool HttpInfo::receiveEventList(const rapidjson::Value& answer)
{
    std::vector<EventRecord> records;
    bool present = false;
    if (!readList(answer, "eventList", records, present, [](const rapidjson::Value& e, EventRecord& r) {
            // The flag arrives as an integer and is stored as a bool, hence the detour through a
            // local. Absent reads as 0, so false; any other integer than 0 gives true.
            int32_t notice = 0;
            const bool ok = required(e, "eventId", r.eventId) && required(e, "eventSubId", r.eventSubId)
                && required(e, "type", r.type) && required(e, "startDate", r.startDate)
                && required(e, "endDate", r.endDate) && required(e, "reOpenFlag", r.details.reOpenFlag)
                && required(e, "eventButtonFlag", r.details.eventButtonFlag) && required(e, "point", r.point)
                && required(e, "maxPoint", r.details.maxPoint) && optional(e, "fesRankingRewardNoticeFlag", notice, 0)
                && readPairs(e, "alreadyGetRewardList", "rewardBoxId", "index", false, r.details.alreadyGetRewards)
                && readPairs(e, "extInfoList", "eventStageId", "value", true, r.details.extInfos)
                && optional(e, "dispOrder", r.details.dispOrder, 0)
                && optional(e, "aggregateTime", r.details.aggregateTime, 0);
            r.details.fesRankingRewardNotice = notice != 0;
            // Set whatever the outcome of the reads, so the dereference in the apply loop finds a
            // valid pointer as long as answer is alive.
            r.row = &e;
            return ok;
        }))
        return false;
    EventInfo* events = EventInfo::getInstance();
    if (!present || !events)
        return true;
    events->clearEventData();
    for (const EventRecord& r : records) {
        // For type 28 the extInfoList entries also name gift stages: pairs (101, 1) and (102, 4)
        // push stages 101 and 102 for this event. The second number is not used here but still
        // reaches addEventData inside details.
        if (r.type == 28)
            for (const auto& ext : r.details.extInfos)
                events->pushNpcCloverGift(r.eventId, ext.first);
        events->addEventData(r.eventId, r.eventSubId, r.type, r.startDate, r.endDate, r.point, r.details);
        // Takes the raw JSON row because the fest data is not copied into EventRecord. It runs
        // after addEventData for the same event.
        events->updateAdminFestInfoFromJson(*r.row);
    }
    return true;
}

bool HttpInfo::receiveRainbowFlagEventList(const rapidjson::Value& answer)
{
    std::vector<RainbowFlagEvent> records;
    bool present = false;
    if (!readList(answer, "rainbowFlagEventList", records, present, [](const rapidjson::Value& e, RainbowFlagEvent& r) {
            return required(e, "rainbowFlagEventSeq", r.seq) && required(e, "startDate", r.startDate)
                && required(e, "endDate", r.endDate) && required(e, "stageCnt", r.stageCnt);
        }))
        return false;
    EventInfo* events = EventInfo::getInstance();
    if (!present || !events)
        return true;
    // Reached only with a fully read list, so the stored events are swapped for the new ones or,
    // on failure, left untouched.
    events->clearRainbowFlagEvents();
    for (const auto& r : records)
        events->addRainbowFlagEvent(r);
    return true;
}

// A row may omit eventType, which then becomes 1, and limitDate, which becomes 0. The dates and
// the sequence number must be there.
bool HttpInfo::receiveMapPouchEventList(const rapidjson::Value& answer)
{
    std::vector<MapPouchEvent> records;
    bool present = false;
    if (!readList(answer, "mapPouchEventList", records, present, [](const rapidjson::Value& e, MapPouchEvent& r) {
            return required(e, "mapPouchEventSeq", r.seq) && optional(e, "eventType", r.eventType, 1)
                && required(e, "startDate", r.startDate) && required(e, "endDate", r.endDate)
                && optional<int64_t>(e, "limitDate", r.limitDate, 0);
        }))
        return false;
    EventInfo* events = EventInfo::getInstance();
    if (!present || !events)
        return true;
    events->clearMapPouchEvents();
    for (const auto& r : records)
        events->addMapPouchEvent(r);
    return true;
}

// Adds to the player's titles and clears nothing, since the list carries only new ones. Absent and
// empty lists have the same effect: none.
bool HttpInfo::receiveNewlyAcquiredTitleList(const rapidjson::Value& answer)
{
    std::vector<int32_t> ids;
    bool present = false;
    if (!readIds(answer, "newlyAcquiredTitleList", "titleId", ids, present))
        return false;
    ClientState* state = ClientState::getInstance();
    if (present && state)
        for (int32_t id : ids)
            state->getPlayerData()->addTitle(id);
    return true;
}

bool HttpInfo::receiveNewlyAcquiredProfilePictureList(const rapidjson::Value& answer)
{
    std::vector<int32_t> ids;
    bool present = false;
    if (!readIds(answer, "newlyAcquiredProfilePictureList", "pictureId", ids, present))
        return false;
    ClientState* state = ClientState::getInstance();
    if (present && state)
        for (int32_t id : ids)
            state->getPlayerData()->addProfilePicture(id);
    return true;
}

// Hands each pack over separately with no clear beforehand, so packs the list does not name are
// not touched here. A row without buyCount counts as 0 bought, but limitCount is required.
bool HttpInfo::receivePackSaleDataList(const rapidjson::Value& answer)
{
    std::vector<PackSaleData> records;
    bool present = false;
    if (!readList(answer, "packSaleList", records, present, [](const rapidjson::Value& e, PackSaleData& r) {
            return required(e, "packSaleId", r.packSaleId) && required(e, "purchaseId", r.purchaseId)
                && required(e, "startDate", r.startDate) && required(e, "endDate", r.endDate)
                && optional(e, "buyCount", r.buyCount, 0) && required(e, "limitCount", r.limitCount);
        }))
        return false;
    PurchaseProductInfo* products = PurchaseProductInfo::getInstance();
    if (present && products)
        for (const auto& r : records)
            products->setPackSaleData(r);
    return true;
}

bool HttpInfo::receiveOfferwallEventList(const rapidjson::Value& answer)
{
    std::vector<SeqPeriod> records;
    bool present = false;
    if (!readSeqPeriods(answer, "offerWallEventList", "offerWallEventSeq", records, present))
        return false;
    EventInfo* events = EventInfo::getInstance();
    // There is no clear step: an empty list leaves the current offerwall event in place, and
    // several rows are passed on in list order.
    if (present && events)
        for (const auto& r : records)
            events->setOfferwallEvent({ r.seq, r.startDate, r.endDate });
    return true;
}

// Rows without targetMapType get 1. The stored events are replaced as a set, so an empty list
// removes them all.
bool HttpInfo::receiveStageRewardEventList(const rapidjson::Value& answer)
{
    std::vector<StageRewardEvent> records;
    bool present = false;
    if (!readList(answer, "stageRewardEventList", records, present, [](const rapidjson::Value& e, StageRewardEvent& r) {
            return required(e, "stageRewardEventSeq", r.seq) && optional(e, "targetMapType", r.targetMapType, 1)
                && required(e, "startDate", r.startDate) && required(e, "endDate", r.endDate)
                && required(e, "rewardType", r.rewardType) && required(e, "commodityId", r.commodityId)
                && required(e, "timesCount", r.timesCount);
        }))
        return false;
    StageInfo* stages = StageInfo::getInstance();
    if (!present || !stages)
        return true;
    stages->clearStageRewardEvents();
    for (const auto& r : records)
        stages->addStageRewardEvent(r);
    return true;
}

namespace {

// Shared by the daily and dinner mission lists. The same kind goes to the clear and to each add,
// which keeps a refresh of one list addressed to its own events; a new caller needs a kind of its
// own.
bool readMissionRewardEvents(const rapidjson::Value& answer, const char* member, const char* seqKey, int32_t kind)
{
    std::vector<SeqPeriod> records;
    bool present = false;
    if (!readSeqPeriods(answer, member, seqKey, records, present))
        return false;
    MissionInfo* missions = MissionInfo::getInstance();
    if (!present || !missions)
        return true;
    missions->clearRewardEvents(kind);
    for (const auto& r : records)
        missions->addRewardEvent(kind, { r.seq, r.startDate, r.endDate });
    return true;
}

} // namespace

bool HttpInfo::receiveDailyMissionRewardEventList(const rapidjson::Value& answer)
{
    return readMissionRewardEvents(answer, "dailyMissionRewardEventList", "dailyMissionRewardEventSeq", 0);
}

// Uses the same record and sequence key as mapPouchEventList but is stricter: eventType and
// limitDate have no default here, so a row lacking either fails the list. The result goes to
// DinnerInfo, not EventInfo.
bool HttpInfo::receiveMapDinnerPouchEventList(const rapidjson::Value& answer)
{
    std::vector<MapPouchEvent> records;
    bool present = false;
    if (!readList(answer, "mapDinnerPouchEventList", records, present, [](const rapidjson::Value& e, MapPouchEvent& r) {
            return required(e, "mapPouchEventSeq", r.seq) && required(e, "eventType", r.eventType)
                && required(e, "startDate", r.startDate) && required(e, "endDate", r.endDate)
                && required(e, "limitDate", r.limitDate);
        }))
        return false;
    DinnerInfo* dinner = DinnerInfo::getInstance();
    if (!present || !dinner)
        return true;
    dinner->clearMapDinnerPouchEvents();
    for (const auto& r : records)
        dinner->addMapDinnerPouchEvent(r);
    return true;
}

bool HttpInfo::receiveDinnerDailyMissionRewardEventList(const rapidjson::Value& answer)
{
    return readMissionRewardEvents(answer, "dinnerDailyMissionRewardEventList", "dinnerDailyMissionRewardEventSeq", 3);
}

bool HttpInfo::receiveGreeAdsRewardFlg(const rapidjson::Value& answer)
{
    const rapidjson::Value* value = checkedjson::findMember(answer, "greeAdsRewardFlg");
    if (!value)
        return true;
    // The member is a single number, not a list. A present value of another type, such as true or
    // "1", is reported as malformed before anything is stored.
    if (!value->IsInt())
        return false;
    if (EventInfo* events = EventInfo::getInstance())
        events->setGreeAdsRewardFlg(value->GetInt() != 0);
    return true;
}

bool HttpInfo::receiveFreeItemInfo(const rapidjson::Value& answer)
{
    std::vector<FreeItemDisplay> records;
    bool present = false;
    if (!readList(answer, "freeItemInfo", records, present, [](const rapidjson::Value& e, FreeItemDisplay& r) {
            return required(e, "commodityId", r.commodityId) && required(e, "expireDate", r.expireDate);
        }))
        return false;
    FreeItemInfo* items = FreeItemInfo::getInstance();
    // Updates per commodity without clearing. If a commodityId appears twice, set is called for
    // both rows in list order.
    if (present && items)
        for (const auto& r : records)
            items->set(r.commodityId, r.expireDate);
    return true;
}

bool HttpInfo::receiveOtomoQuroDelCountDouble(const rapidjson::Value& answer)
{
    const rapidjson::Value* value = checkedjson::findMember(answer, "otomoQuroDelCountDouble");
    if (!value)
        return true;
    // IsInt64 also accepts small integers, so 5 passes, while 5.5 or "5" is rejected and the
    // stored value stays unchanged.
    if (!value->IsInt64())
        return false;
    if (QuroInfo* quros = QuroInfo::getInstance())
        quros->setOtomoQuroDelCountDouble(value->GetInt64());
    return true;
}

// Replaces the whole configuration: a name absent from a present list is gone afterwards.
// receiveCommonLists does not call this reader, nor the maintenance one below, so callers have to
// invoke them directly.
bool HttpInfo::receiveConfigList(const rapidjson::Value& answer)
{
    std::vector<NameValue> records;
    bool present = false;
    if (!readList(answer, "configList", records, present, [](const rapidjson::Value& e, NameValue& r) {
            return required(e, "configName", r.name) && required(e, "configString", r.value);
        }))
        return false;
    if (!present)
        return true;
    ConfigInfo* config = ConfigInfo::getInstance();
    config->clear();
    for (const auto& r : records)
        config->set(r.name, r.value);
    return true;
}

bool HttpInfo::receiveMaintenancePlanList(const rapidjson::Value& answer)
{
    std::vector<SeqPeriod> records;
    bool present = false;
    if (!readList(answer, "maintenancePlanList", records, present,
            [](const rapidjson::Value& e, SeqPeriod& r) { return required(e, "startDate", r.startDate); }))
        return false;
    NoticeInfo* notices = NoticeInfo::getInstance();
    if (!present || !notices)
        return true;
    const int64_t now = ClientState::sessionHost()->getServerTime();
    // 0 doubles as "none found yet" and as the value passed on when no plan lies ahead, including
    // for an empty list, so an earlier start date is overwritten.
    int64_t next = 0;
    for (const auto& r : records)
        if (next == 0 && r.startDate > now)
            next = r.startDate;
    notices->setMaintenanceStartDate(next);
    return true;
}

// Runs each reader in the table on the same answer. They fail independently: a false result means
// at least one member was malformed, yet the well-formed ones have already been applied and are
// not rolled back.
bool HttpInfo::receiveCommonLists(const rapidjson::Value& answer)
{
    using Parser = bool (*)(const rapidjson::Value&);
    // Plain function pointers, so a reader added here must be a static member taking only the
    // answer.
    static constexpr Parser kParsers[] = {
        &HttpInfo::receiveBadgeCountList,
        &HttpInfo::receiveSaleEventList,
        &HttpInfo::receivePenaltyList,
        &HttpInfo::receiveEventList,
        &HttpInfo::receiveRainbowFlagEventList,
        &HttpInfo::receiveMapPouchEventList,
        &HttpInfo::receiveNewlyAcquiredTitleList,
        &HttpInfo::receiveNewlyAcquiredProfilePictureList,
        &HttpInfo::receivePackSaleDataList,
        &HttpInfo::receiveOfferwallEventList,
        &HttpInfo::receiveStageRewardEventList,
        &HttpInfo::receiveDailyMissionRewardEventList,
        &HttpInfo::receiveMapDinnerPouchEventList,
        &HttpInfo::receiveDinnerDailyMissionRewardEventList,
        &HttpInfo::receiveGreeAdsRewardFlg,
        &HttpInfo::receiveFreeItemInfo,
        &HttpInfo::receiveOtomoQuroDelCountDouble,
    };
    bool wellFormed = true;
    // The call stands left of && on purpose: with the operands swapped, the first failure would
    // short-circuit and skip the remaining readers. If the second reader fails, the third still
    // runs, and wellFormed stays false to the end.
    for (Parser parser : kParsers)
        wellFormed = parser(answer) && wellFormed;
    return wellFormed;
}
