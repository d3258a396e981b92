// Reward, mission, rolling, movie-bonus, ads-reward, handshake and activity protocols, with the
// map-pouch and rainbow-challenge stage information.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventGetRewardData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/MissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/QurokatuInfo.h"

using httpjson::addInt;
using httpjson::addString;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::post;
using playerlists::Reader;

namespace {

using httpinfo::state;

HttpInfo::Callback idListBody(const char* member, const std::vector<int32_t>& ids)
{
    return [member, ids](HttpData* data) {
        rapidjson::Document& body = data->getRequest();
        body.AddMember(rapidjson::StringRef(member), HttpInfo::makeIntListJson(ids, body), body.GetAllocator());
    };
}

HttpInfo::Callback movieStatusBody(int32_t movieStatus)
{
    return [movieStatus](HttpData* data) { addInt(data->getRequest(), "movieStatus", movieStatus); };
}

// A non-negative 64-bit time.
bool readTime(const rapidjson::Value& answer, const char* key, int64_t& out)
{
    uint64_t value = 0;
    if (!required(answer, key, value) || value > static_cast<uint64_t>(INT64_MAX))
        return false;
    out = static_cast<int64_t>(value);
    return true;
}

bool readRewardList(const rapidjson::Value& element, std::vector<RewardData>& out)
{
    bool present = false;
    return readList(element, "rewardList", out, present, [](const rapidjson::Value& e, RewardData& r) {
        return required(e, "commodityId", r.commodityId) && required(e, "paramId", r.paramId)
            && required(e, "rewardCount", r.amount);
    });
}

bool readPouchStages(const rapidjson::Value& answer, const char* member, std::vector<MapPouchStageEntry>& out)
{
    bool present = false;
    return readList(answer, member, out, present, [](const rapidjson::Value& e, MapPouchStageEntry& r) {
        int32_t received = 0;
        if (!optional<int64_t>(e, "mapPouchEventSeq", r.mapPouchEventSeq, 0) || !required(e, "stageId", r.stageId)
            || !required(e, "limitDate", r.limitDate) || !required(e, "receivedFlag", received)
            || !readRewardList(e, r.rewards))
            return false;
        r.received = received != 0;
        return true;
    });
}

// The optional "unlimitedCloverEndTime" of a successful answer.
Reader readUnlimitedCloverEndTime(const rapidjson::Value& answer)
{
    uint64_t end = 0;
    const bool present = checkedjson::findMember(answer, "unlimitedCloverEndTime") != nullptr;
    if (present && (!required(answer, "unlimitedCloverEndTime", end) || end > static_cast<uint64_t>(INT64_MAX)))
        return {};
    return [present, end] {
        if (present)
            state()->getPlayerData()->setUnlimitedCloverEndTime(static_cast<int64_t>(end));
    };
}

Reader readQuroActivityLineUp(const rapidjson::Value& answer)
{
    struct LineUp {
        int32_t commodityId = 0, paramId = 0, availableCount = 0, ticketCost = 0, ownCount = 0, dispOrder = 0;
    };
    std::vector<LineUp> rows;
    bool present = false;
    int64_t expireDate = 0;
    const bool hasExpire = checkedjson::findMember(answer, "quroActivityExpireDate") != nullptr;
    if ((hasExpire && !required(answer, "quroActivityExpireDate", expireDate))
        || !readList(answer, "quroActivityLineUp", rows, present, [](const rapidjson::Value& e, LineUp& r) {
               return required(e, "commodityId", r.commodityId) && required(e, "paramId", r.paramId)
                   && required(e, "availableCount", r.availableCount) && required(e, "ticketCost", r.ticketCost)
                   && required(e, "ownCount", r.ownCount) && required(e, "dispOrder", r.dispOrder);
           }))
        return {};
    return [hasExpire, expireDate, rows] {
        if (hasExpire)
            state()->getPlayerData()->setQuroActivityExpireDate(expireDate);
        QurokatuInfo* lineUp = state()->getQurokatuInfo();
        lineUp->clearLineUp();
        for (const LineUp& r : rows)
            lineUp->addLineUpData(r.commodityId, r.paramId, r.availableCount, r.ticketCost, r.ownCount, r.dispOrder);
    };
}

Reader readMapUnlockKeys(const rapidjson::Value& answer)
{
    struct Key {
        int32_t mapId = 0, order = 0;
        std::string fromPlayerId;
        uint64_t fromGiftboxSeq = 0;
    };
    std::vector<Key> keys;
    bool present = false;
    if (!readList(answer, "mapUnlockKey", keys, present, [](const rapidjson::Value& e, Key& r) {
            return required(e, "mapId", r.mapId) && required(e, "order", r.order)
                && required(e, "fromPlayerId", r.fromPlayerId) && required(e, "fromGiftboxSeq", r.fromGiftboxSeq);
        }))
        return {};
    return [keys] {
        PlayerData* player = state()->getPlayerData();
        player->clearMapUnlockKeys();
        for (const Key& key : keys)
            player->addMapUnlockKey(key.mapId, key.order, key.fromPlayerId, key.fromGiftboxSeq);
    };
}

Reader readOfferwallRewards(const rapidjson::Value& answer)
{
    struct Row {
        int32_t commodityId = 0, amount = 0;
    };
    std::vector<Row> rows;
    bool present = false;
    if (!readList(answer, "rewardList", rows, present, [](const rapidjson::Value& e, Row& r) {
            return required(e, "commodityId", r.commodityId) && required(e, "amount", r.amount);
        }))
        return {};
    return [rows] {
        auto& rewards = state()->getNoticeInfo()->offerwallRewards;
        rewards.clear();
        for (const Row& row : rows)
            if (row.amount != 0)
                rewards.emplace_back(row.commodityId, row.amount);
    };
}

Reader beginner(const rapidjson::Value& answer)
{
    return playerlists::readBeginnerMissionProgress(answer);
}

Reader activity(const rapidjson::Value& answer)
{
    return playerlists::readQuroActivityTicket(answer);
}

} // namespace

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::reqDrawLotsRolling(const Callback& callback)
{
    commonRequestProc(ROLLING_DRAW_LOTS_ROLLING, callback, nullptr, true);
}

void HttpInfo::reqGetReward(const Callback& callback, const std::vector<int32_t>& areaMissionIds)
{
    commonRequestProc(MISSION_AREA_GET_REWARD, callback, idListBody("areaMissionIdList", areaMissionIds), true);
}

void HttpInfo::reqDailyMissionLot(const Callback& callback)
{
    commonRequestProc(MISSION_DAILY_LOT, callback, nullptr, true);
}

void HttpInfo::reqGetPowerDailyMissionIdList(const Callback& callback)
{
    commonRequestProc(MISSION_POWER_DAILY_GET_POWER_DAILY_MISSION_ID_LIST, callback, nullptr, true);
}

void HttpInfo::reqGetEventAreaMissionReward(
    const Callback& callback, const std::vector<int32_t>& missionIds, const std::string& eventId)
{
    const Callback list = idListBody("eventAreaMissionIdList", missionIds);
    commonRequestProc(
        EVENT_AREA_EVENT_AREA_MISSION_GET_REWARD, callback,
        [list, eventId](HttpData* data) {
            list(data);
            addString(data->getRequest(), "eventId", eventId);
        },
        true);
}

void HttpInfo::reqCheckBadge()
{
    commonRequestProc(PLAYER_CHECK_BADGE, Callback(), nullptr, false);
}

void HttpInfo::reqTapjoyMovieBonus(int32_t movieStatus, const Callback& callback)
{
    commonRequestProc(TAPJOY_MOVIE_BONUS, callback, movieStatusBody(movieStatus), true);
}

void HttpInfo::reqMapMovieBonus(int32_t movieStatus, const Callback& callback)
{
    const bool dinner = httpplay::inMode(GameData::kDinnerMode);
    commonRequestProc(
        dinner ? TAPJOY_DINNER_MAP_MOVIE_BONUS : TAPJOY_MAP_MOVIE_BONUS, callback, movieStatusBody(movieStatus), true);
}

void HttpInfo::reqItemMovieBonus(int32_t movieStatus, int32_t commodityId, const Callback& callback)
{
    commonRequestProc(
        TAPJOY_ITEM_MOVIE_BONUS, callback,
        [movieStatus, commodityId](HttpData* data) {
            addInt(data->getRequest(), "commodityId", commodityId);
            addInt(data->getRequest(), "movieStatus", movieStatus);
        },
        true);
}

void HttpInfo::reqGetOfferWallRewardList(const Callback& callback)
{
    commonRequestProc(TAPJOY_GET_OFFER_WALL_REWARD_LIST, callback, nullptr, true);
}

void HttpInfo::reqCloverAllPresent(int32_t movieStatus, const Callback& callback)
{
    commonRequestProc(TAPJOY_CLOVER_ALL_PRESENT, callback, movieStatusBody(movieStatus), true);
}

void HttpInfo::reqMapUnlockKeyMovieBonus(int32_t movieStatus, const Callback& callback, int32_t mapId)
{
    commonRequestProc(
        TAPJOY_MAP_UNLOCK_KEY_MOVIE_BONUS, callback,
        [movieStatus, mapId](HttpData* data) {
            addInt(data->getRequest(), "mapId", mapId);
            addInt(data->getRequest(), "movieStatus", movieStatus);
        },
        true);
}

void HttpInfo::reqGetGreeAdsRewardList(const Callback& callback)
{
    commonRequestProc(GREE_ADS_REWARD_GET_GREE_ADS_REWARD_LIST, callback, nullptr, true);
}

void HttpInfo::reqHandshake(const Callback& callback, bool ignoreMaintenance, bool showLoading)
{
    commonRequestProc(
        HANDSHAKE_HANDSHAKE, callback,
        [ignoreMaintenance](
            HttpData* data) { addInt(data->getRequest(), "ignoreMaintenance", ignoreMaintenance ? 1 : 0); },
        showLoading);
}

void HttpInfo::addRewardTargets(HttpData* data, const std::vector<EventGetRewardData>& targets)
{
    rapidjson::Document& body = data->getRequest();
    auto& allocator = body.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (const EventGetRewardData& target : targets) {
        rapidjson::Value object(rapidjson::kObjectType);
        object.AddMember("eventSubId", target.getEventSubId(), allocator);
        object.AddMember("rewardBoxId", target.getRewardBoxId(), allocator);
        object.AddMember("index", target.getIndex(), allocator);
        list.PushBack(object, allocator);
    }
    body.AddMember("targetList", list, allocator);
}

void HttpInfo::reqEventGetReward(
    const Callback& callback, const std::string& eventId, const std::vector<EventGetRewardData>& targets)
{
    commonRequestProc(
        EVENT_GET_REWARD, callback,
        [eventId, targets](HttpData* data) {
            addString(data->getRequest(), "eventId", eventId);
            addRewardTargets(data, targets);
        },
        true);
}

void HttpInfo::reqGetAllAreaMissionReward(
    const Callback& callback, const std::vector<int32_t>& missionIds, const std::string& eventId)
{
    const Callback list = idListBody("eventAllAreaMissionIdList", missionIds);
    commonRequestProc(
        EVENT_ALL_AREA_MISSION_GET_REWARD, callback,
        [list, eventId](HttpData* data) {
            list(data);
            addString(data->getRequest(), "eventId", eventId);
        },
        true);
}

void HttpInfo::reqGetBeginnerMissionReward(const Callback& callback, const std::vector<int32_t>& missionIds)
{
    commonRequestProc(MISSION_BEGINNER_GET_REWARD, callback, idListBody("missionIdList", missionIds), true);
}

int HttpInfo::reqShareNameCard()
{
    // The name-card share earns nothing on the server: protocol 101 is never sent.
    return 0;
}

void HttpInfo::reqGetQuroActivityInfo(const Callback& callback)
{
    commonRequestProc(
        ACTIVITY_GET_QURO_ACTIVITY_INFO, callback,
        [](HttpData* data) {
            addInt(data->getRequest(), "quroActivityId", state() ? state()->getPlayerData()->getQuroActivityId() : 0);
        },
        true);
}

void HttpInfo::reqUseQuroActivityTicket(
    const Callback& callback, int32_t commodityId, int32_t paramId, int32_t getCount)
{
    commonRequestProc(
        ACTIVITY_USE_QURO_ACTIVITY_TICKET, callback,
        [commodityId, paramId, getCount](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addInt(body, "quroActivityId", state() ? state()->getPlayerData()->getQuroActivityId() : 0);
            addInt(body, "commodityId", commodityId);
            addInt(body, "paramId", paramId);
            addInt(body, "getCount", getCount);
        },
        true);
}

void HttpInfo::reqRainbowChallengeStageInfo(const Callback& callback)
{
    commonRequestProc(EVENT_RAINBOW_CHALLENGE_STAGE_INFO, callback, nullptr, false);
}

void HttpInfo::reqMapPouchStageInfo(const Callback& callback)
{
    commonRequestProc(EVENT_MAP_POUCH_STAGE_INFO, callback, nullptr, false);
}

void HttpInfo::reqDinnerMapPouchStageInfo(const Callback& callback)
{
    commonRequestProc(EVENT_DINNER_MAP_POUCH_STAGE_INFO, callback, nullptr, false);
}

// --- Answers -------------------------------------------------------------------------------------

bool HttpInfo::receiveUnlimitedCloverEndTime(const HttpData* data)
{
    if (!data || !data->getResponse() || data->getSystemResultCode() != 0)
        return true;
    return playerlists::applyAll({ readUnlimitedCloverEndTime(*data->getResponse()) });
}

bool HttpInfo::receiveDrawLotsRolling(const rapidjson::Value& answer)
{
    int32_t skillLane = 0, scoreUpQuroId = 0;
    int64_t nextRecovery = 0;
    std::vector<RollingResult> results;
    bool present = false;
    if (!readList(answer, "RollingResultList", results, present,
            [](const rapidjson::Value& e, RollingResult& r) {
                return optional(e, "paramId", r.paramId, 0) && required(e, "quroId", r.quroId)
                    && required(e, "commodityId", r.commodityId) && required(e, "countOrId", r.countOrId);
            })
        || !required(answer, "SkillLane", skillLane) || !readTime(answer, "NextRollingRecoveryTime", nextRecovery)
        || !required(answer, "ScoreUpQuroId", scoreUpQuroId))
        return false;
    if (!state())
        return true;
    PlayerInfo* info = state()->getPlayerInfo();
    info->clearRollingResults();
    for (const RollingResult& r : results)
        info->addRollingResult(r.quroId, r.commodityId, r.countOrId, r.paramId);
    info->setSkillLane(skillLane);
    state()->getPlayerData()->setNextRollingRecoveryTime(nextRecovery);
    state()->getPlayerData()->setScoreUpQuroId(scoreUpQuroId);
    return true;
}

bool HttpInfo::receiveGetReward(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readUnlimitedCloverEndTime(answer), beginner(answer), activity(answer) });
}

bool HttpInfo::receiveGetPowerDailyMissionIdList(const rapidjson::Value& answer)
{
    struct Id {
        int32_t missionId = 0;
    };
    std::vector<Id> today, nextDay;
    bool present = false;
    const auto read = [](const rapidjson::Value& e, Id& r) { return required(e, "missionId", r.missionId); };
    if (!readList(answer, "missionIdList", today, present, read)
        || !readList(answer, "nextDayMissionIdList", nextDay, present, read))
        return false;
    if (!state())
        return true;
    MissionInfo* missions = state()->getMissionInfo();
    missions->powerDailyMissionIds.clear();
    missions->nextDayPowerDailyMissionIds.clear();
    for (const Id& id : today)
        missions->powerDailyMissionIds.push_back(id.missionId);
    for (const Id& id : nextDay)
        missions->nextDayPowerDailyMissionIds.push_back(id.missionId);
    return true;
}

bool HttpInfo::receiveEventAreaMissionGetReward(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readUnlimitedCloverEndTime(answer), beginner(answer), activity(answer) });
}

bool HttpInfo::receiveTapjoyMovieBonus(const rapidjson::Value& answer)
{
    int32_t clover = 0, giftBoxFlag = 0;
    int64_t nextRecovery = 0;
    if (!required(answer, "clover", clover))
        return false;
    if (clover > 0
        && (!readTime(answer, "nextCloverRecoveryTime", nextRecovery) || !required(answer, "giftBoxFlag", giftBoxFlag)))
        return false;
    const Reader progress = beginner(answer);
    if (!progress)
        return false;
    if (!state())
        return true;
    if (clover > 0) {
        PlayerData* player = state()->getPlayerData();
        player->setCloverDirect(clover);
        player->setNextCloverRecoveryTime(nextRecovery);
        // With the flag set the clovers went to the gift box.
        if (giftBoxFlag != 1)
            post("event_AddCloverByTapjoy");
    }
    progress();
    return true;
}

bool HttpInfo::receiveMapMovieBonus(const rapidjson::Value& answer)
{
    int32_t commodityId = 0, amount = 0;
    if (!required(answer, "commodityId", commodityId) || (commodityId != 0 && !required(answer, "amount", amount)))
        return false;
    const Reader progress = beginner(answer);
    if (!progress)
        return false;
    if (!state())
        return true;
    if (commodityId != 0)
        ClientState::sessionHost()->setPendingMovieReward(commodityId, amount);
    progress();
    return true;
}

bool HttpInfo::receiveGetOfferwallRewardList(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readOfferwallRewards(answer) });
}

bool HttpInfo::receiveGetGreeAdsRewardList(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readOfferwallRewards(answer) });
}

bool HttpInfo::receiveMapUnlockKeyMovieBonus(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readMapUnlockKeys(answer), beginner(answer) });
}

bool HttpInfo::receiveGetAllAreaMissionReward(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readUnlimitedCloverEndTime(answer), beginner(answer), activity(answer) });
}

bool HttpInfo::receiveGetBeginnerMissionReward(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readUnlimitedCloverEndTime(answer), beginner(answer) });
}

bool HttpInfo::receiveQuroActivityLineUp(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ readQuroActivityLineUp(answer) });
}

bool HttpInfo::receiveGetQuroActivityInfo(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ activity(answer), readQuroActivityLineUp(answer) });
}

bool HttpInfo::receiveRainbowChallengeStageInfo(const rapidjson::Value& answer)
{
    struct Stage {
        int32_t stageId = 0, clearFlag = 0;
    };
    std::vector<Stage> stages;
    bool present = false;
    // The flag is read when present: this edition's server answers with empty lists only.
    int32_t lotteryFlag = 0;
    if (!optional(answer, "lotteryFlag", lotteryFlag, 0)
        || !readList(answer, "rainbowFlagStageList", stages, present, [](const rapidjson::Value& e, Stage& r) {
               return required(e, "stageId", r.stageId) && required(e, "clearFlag", r.clearFlag);
           }))
        return false;
    if (!state())
        return true;
    EventInfo* events = state()->getEventInfo();
    events->setLotteryFlag(lotteryFlag != 0);
    for (const Stage& stage : stages)
        events->setRainbowChallengeStageInfo(stage.stageId, stage.clearFlag != 0);
    return true;
}

bool HttpInfo::receiveMapPouchStageInfo(const rapidjson::Value& answer)
{
    std::vector<MapPouchStageEntry> stages;
    int32_t settingFlag = 0;
    if (!optional(answer, "settingFlag", settingFlag, 0) || !readPouchStages(answer, "mapPouchStageList", stages))
        return false;
    if (!state())
        return true;
    EventInfo* events = state()->getEventInfo();
    events->setSettingFlag(settingFlag != 0);
    for (const MapPouchStageEntry& stage : stages)
        events->mapPouchStages[stage.stageId] = stage;
    return true;
}

bool HttpInfo::receiveDinnerMapPouchStageInfo(const rapidjson::Value& answer)
{
    std::vector<MapPouchStageEntry> stages;
    int32_t settingFlag = 0;
    if (!optional(answer, "settingFlag", settingFlag, 0) || !readPouchStages(answer, "mapPouchDinnerStageList", stages))
        return false;
    if (!state())
        return true;
    DinnerInfo* dinner = state()->getDinnerInfo();
    dinner->setSettingFlag(settingFlag != 0);
    for (const MapPouchStageEntry& stage : stages)
        dinner->setMapPouchStageData(stage);
    return true;
}

Reader playerlists::readMapPouchGetData(const rapidjson::Value& answer)
{
    std::vector<MapPouchStageEntry> contents;
    bool present = false;
    if (!readList(
            answer, "mapPouchEventInfoList", contents, present, [](const rapidjson::Value& e, MapPouchStageEntry& r) {
                return required(e, "mapPouchEventSeq", r.mapPouchEventSeq) && required(e, "stageId", r.stageId)
                    && readRewardList(e, r.rewards);
            }))
        return {};
    return [contents] {
        auto& pouches = state()->getEventInfo()->mapPouchContents;
        pouches.clear();
        for (const MapPouchStageEntry& entry : contents)
            pouches[entry.stageId] = entry;
    };
}

bool HttpInfo::receiveMapPouchGetData(const rapidjson::Value& answer)
{
    return playerlists::applyAll({ playerlists::readMapPouchGetData(answer) });
}
