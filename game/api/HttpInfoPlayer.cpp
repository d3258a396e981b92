// Player-data, character and gift-box protocols: their builders and answer parsers.
//
// setPlayerData reads the whole answer into a new player record and into plain lists first; only
// a well-formed answer replaces the client's record and reaches the holders beside it.
#include "game/api/HttpInfo.h"

#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/GardeningInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/LoginState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TutorialInfo.h"

using httpjson::addInt;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::post;

namespace {

constexpr int32_t kSelectionTutorial = 70301;
// A player who finished the second step tutorial without the first had it logged late.
constexpr int32_t kFirstStepTutorial = 90301;
constexpr int32_t kSecondStepTutorial = 90302;

struct EventTutorialLog {
    std::string eventId;
    std::vector<int32_t> ids;
};

bool readEventTutorialLog(const rapidjson::Value& e, EventTutorialLog& r)
{
    if (!required(e, "eventId", r.eventId))
        return false;
    const rapidjson::Value* list = checkedjson::findMember(e, "eventTutorialIdList");
    if (list == nullptr || !list->IsArray())
        return false;
    for (const auto& id : list->GetArray()) {
        if (!id.IsInt())
            return false;
        r.ids.push_back(id.GetInt());
    }
    return true;
}
constexpr int32_t kGiftTypeNoCredit = 13;

void addArray(rapidjson::Document& body, const char* key, rapidjson::Value array)
{
    body.AddMember(rapidjson::StringRef(key), array, body.GetAllocator());
}

std::vector<int64_t> toInt64(const std::vector<int32_t>& ids)
{
    return std::vector<int64_t>(ids.begin(), ids.end());
}

struct StageRecord {
    int32_t stageId = 0;
    int32_t score = 0;
    int32_t star = 0;
    int32_t continueCount = 0;
};

struct IdRecord {
    int32_t id = 0;
    int32_t count = 0;
};

struct UnlockKeyRecord {
    int32_t mapId = 0;
    int32_t order = 0;
    std::string fromPlayerId;
    uint64_t fromGiftboxSeq = 0;
};

struct SendRecord {
    std::string playerId;
    int32_t sendType = 0;
    int32_t mapId = 0;
};

bool readStageRecords(
    const rapidjson::Value& answer, const char* member, const char* idKey, std::vector<StageRecord>& records)
{
    bool present = false;
    return readList(answer, member, records, present, [idKey](const rapidjson::Value& e, StageRecord& r) {
        return required(e, idKey, r.stageId) && required(e, "score", r.score) && required(e, "star", r.star)
            && required(e, "continueCount", r.continueCount);
    });
}

bool readIds(const rapidjson::Value& object, const char* member, const char* key, std::vector<int32_t>& ids)
{
    std::vector<IdRecord> records;
    bool present = false;
    if (!readList(object, member, records, present,
            [key](const rapidjson::Value& e, IdRecord& r) { return required(e, key, r.id); }))
        return false;
    ids.clear();
    for (const IdRecord& record : records)
        ids.push_back(record.id);
    return true;
}

// Every element of a list member through a reader that applies it; false when one is refused.
template <class Apply> bool forEachElement(const rapidjson::Value& answer, const char* member, Apply apply)
{
    const rapidjson::Value* list = checkedjson::findMember(answer, member);
    if (!list)
        return true;
    if (!list->IsArray())
        return false;
    bool wellFormed = true;
    for (const auto& element : list->GetArray())
        wellFormed = apply(element) && wellFormed;
    return wellFormed;
}

bool isGiftItem(int32_t commodityId)
{
    return (commodityId >= 301 && commodityId <= 304) || (commodityId >= 401 && commodityId <= 403)
        || commodityId == 2101 || commodityId == 2200;
}

} // namespace

// --- Player data ---------------------------------------------------------------------------------

void HttpInfo::reqGetPlayerAllData(const Callback& callback)
{
    auto data = std::make_unique<HttpData>();
    data->setProtocol(PLAYER_GET_PLAYER_ALL_DATA);
    data->setCallback(callback);
    data->setBootRequest(true);
    addRequest(data.release());
}

bool HttpInfo::setPlayerData(const HttpData& data)
{
    const rapidjson::Value* answer = data.getResponse();
    ClientState* state = ClientState::getInstance();
    if (!answer || !answer->IsObject())
        return false;
    const rapidjson::Value* source = checkedjson::findObject(*answer, "playerData");
    if (!source)
        return false;
    const rapidjson::Value& player = *source;

    // Everything is read into a record of its own first: a malformed answer leaves the client's
    // player as it was.
    auto fresh = std::make_unique<PlayerData>();
    std::string playerId;
    int32_t pictureId = 0, pictureIdFlg = 0, ruby = 0, freeRuby = 0, coin = 0, clover = 0;
    int32_t totalStageFlagCount = 0, myQuroCount = 0, lastUnlockedNormalMapId = 0, activeSkillPoint = 0;
    int32_t totalLoginDays = 0, scoreUpQuroId = 0, titleId = 0, gachaPoint = 0;
    uint64_t nextCloverRecoveryTime = 0, nextRollingRecoveryTime = 0, unlimitedCloverEndTime = 0;
    std::string friendCode;
    const bool hasUnlimitedClover = checkedjson::findMember(player, "unlimitedCloverEndTime") != nullptr;
    if (!required(player, "playerId", playerId) || !required(player, "pictureId", pictureId)
        || !optional(player, "pictureIdFlg", pictureIdFlg, 0) || !required(player, "ruby", ruby)
        || !required(player, "freeRuby", freeRuby) || !required(player, "coin", coin)
        || !required(player, "clover", clover) || !required(player, "totalStageFlagCount", totalStageFlagCount)
        || !required(player, "myQuroCount", myQuroCount)
        || !required(player, "nextCloverRecoveryTime", nextCloverRecoveryTime)
        || !required(player, "lastUnlockedNormalMapId", lastUnlockedNormalMapId)
        || !required(player, "activeSkillPoint", activeSkillPoint)
        || !required(player, "nextRollingRecoveryTime", nextRollingRecoveryTime)
        || !required(player, "totalLoginDays", totalLoginDays) || !required(player, "scoreUpQuroId", scoreUpQuroId)
        || !optional<uint64_t>(player, "unlimitedCloverEndTime", unlimitedCloverEndTime, 0)
        || !required(player, "titleId", titleId) || !optional(player, "gachaPoint", gachaPoint, 0)
        || !required(*answer, "friendCode", friendCode))
        return false;

    std::vector<IdRecord> items;
    std::vector<UnlockKeyRecord> keys;
    std::vector<int32_t> tutorials;
    std::vector<EventTutorialLog> eventTutorialLogs;
    std::vector<StageRecord> stages;
    std::vector<IdRecord> gachaCounts;
    std::vector<SendRecord> sendRecords;
    std::vector<int32_t> titles;
    std::vector<int32_t> pictures;
    bool present = false;
    const bool listsWellFormed = readList(player, "item", items, present,
                                     [](const rapidjson::Value& e, IdRecord& r) {
                                         return required(e, "commodityId", r.id) && required(e, "number", r.count);
                                     })
        && readList(player, "mapUnlockKey", keys, present,
            [](const rapidjson::Value& e, UnlockKeyRecord& r) {
                return required(e, "mapId", r.mapId) && required(e, "order", r.order)
                    && required(e, "fromPlayerId", r.fromPlayerId) && required(e, "fromGiftboxSeq", r.fromGiftboxSeq);
            })
        && readIds(player, "tutorialLog", "tutorialId", tutorials)
        && readList(player, "eventTutorialLog", eventTutorialLogs, present, readEventTutorialLog)
        && readStageRecords(*answer, "stageList", "stageId", stages)
        && forEachElement(
            *answer, "playerQuro", [&fresh](const rapidjson::Value& e) { return fresh->setPlayerQuroFromJson(e); })
        && forEachElement(
            *answer, "quroDeckList", [&fresh](const rapidjson::Value& e) { return fresh->setQuroDeckData(e); })
        && readList(player, "gachaCount", gachaCounts, present,
            [](const rapidjson::Value& e, IdRecord& r) {
                return required(e, "gachaId", r.id) && required(e, "count", r.count);
            })
        && readList(*answer, "playerToPlayerSend", sendRecords, present,
            [](const rapidjson::Value& e, SendRecord& r) {
                return required(e, "playerId", r.playerId) && required(e, "sendType", r.sendType)
                    && required(e, "mapId", r.mapId);
            })
        && readIds(*answer, "titleList", "titleId", titles)
        && readIds(*answer, "profilePictureList", "pictureId", pictures);
    const playerlists::Reader eventStages = playerlists::readEventStageList(*answer);
    const playerlists::Reader eventMissions = playerlists::readEventAreaMissionData(*answer);
    if (!listsWellFormed || !eventStages || !eventMissions)
        return false;
    if (!state)
        return true;

    fresh->setPlayerId(playerId);
    fresh->setPictureId(pictureId);
    fresh->setPictureIdFlg(pictureIdFlg);
    fresh->setRuby(ruby, freeRuby);
    fresh->setCoin(coin);
    fresh->setTotalStageFlagCount(totalStageFlagCount);
    fresh->setMyQuroCount(myQuroCount);
    fresh->setNextCloverRecoveryTime(static_cast<int64_t>(nextCloverRecoveryTime));
    fresh->setLastUnlockedNormalMapId(lastUnlockedNormalMapId);
    fresh->setActiveSkillPoint(activeSkillPoint);
    fresh->setNextRollingRecoveryTime(static_cast<int64_t>(nextRollingRecoveryTime));
    fresh->setTotalLoginDays(totalLoginDays);
    fresh->setScoreUpQuroId(scoreUpQuroId);
    fresh->setTitleId(titleId);
    fresh->setGachaPoint(gachaPoint);
    fresh->setFriendCode(friendCode);
    for (const IdRecord& item : items)
        fresh->setItem(item.id, item.count);
    fresh->clearMapUnlockKeys();
    for (const UnlockKeyRecord& key : keys)
        fresh->addMapUnlockKey(key.mapId, key.order, key.fromPlayerId, key.fromGiftboxSeq);
    for (const StageRecord& stage : stages)
        fresh->addStage(stage.stageId, stage.score, stage.star, stage.continueCount);
    for (const IdRecord& count : gachaCounts)
        fresh->setGachaCount(count.id, count.count);
    for (int32_t title : titles)
        fresh->addTitle(title);
    for (int32_t picture : pictures)
        fresh->addProfilePicture(picture);

    // The new record replaces the old one; the clover goes through its setter on a record that
    // held none, so a count above 0 is announced once.
    state->adoptPlayerData(std::move(fresh));
    PlayerData* current = state->getPlayerData();
    current->setCloverDirect(0);
    current->setClover(clover);
    if (hasUnlimitedClover)
        current->setUnlimitedCloverEndTime(static_cast<int64_t>(unlimitedCloverEndTime));
    current->updateCurrentStage();
    GardeningInfo* garden = state->getGardeningInfo();
    if (!garden->addQuroBackgroundData(*answer))
        engine::log("HttpInfo: the player's backgrounds are malformed; the old ones stay");
    if (!garden->addQuroGardeningData(*answer))
        engine::log("HttpInfo: the player's gardened beds are malformed; the old ones stay");
    if (!garden->addGardeningMaterialData(*answer))
        engine::log("HttpInfo: the player's garden materials are malformed; the old ones stay");

    // The answer's send records replace every earlier one, those kept since the last answer too.
    FriendInfo* friends = state->getFriendInfo();
    friends->clearPlayerToPlayerSend();
    for (const SendRecord& record : sendRecords)
        friends->addPlayerToPlayerSend(
            record.playerId, static_cast<PlayerToPlayerSendData::ESendType>(record.sendType), record.mapId);

    TutorialInfo* tutorial = state->getTutorialInfo();
    for (int32_t id : tutorials)
        tutorial->addCleared(id);
    EventTutorialInfo* eventTutorial = state->getEventTutorialInfo();
    for (const EventTutorialLog& log : eventTutorialLogs)
        for (int32_t id : log.ids)
            eventTutorial->addFinished(log.eventId, id);
    eventStages();
    eventMissions();

    // Selection repair: a first gacha draw was recorded but the selection never reached the
    // server with a raised character.
    if (!tutorial->isCleared(kSelectionTutorial) && current->getGachaCount(0) != 0
        && !current->getMyQuroIdList().empty() && !current->hasQuroAboveLevel1())
        current->setMyQuroDataToServer(
            {}, 0, [](HttpData*) {}, false);
    current->checkLinkingState();
    if (!tutorial->isCleared(kFirstStepTutorial) && tutorial->isCleared(kSecondStepTutorial))
        tutorial->reqSetTutorialLog(kFirstStepTutorial);
    return true;
}

bool HttpInfo::receiveGetPlayerAllData(const HttpData& data)
{
    const rapidjson::Value* response = data.getResponse();
    if (!response || !response->IsObject())
        return false;
    const rapidjson::Value& answer = *response;
    // Every list is checked before the player record is replaced.
    uint64_t nextShareEnableTime = 0;
    int32_t dojoResultNoticeFlag = 0;
    const playerlists::Reader trial = playerlists::readTrialStageInfoList(answer);
    const playerlists::Reader overtake = playerlists::readStageOvertake(answer);
    const playerlists::Reader allArea = playerlists::readEventAllAreaMissionData(answer);
    const playerlists::Reader dinner = playerlists::readDinnerInfo(answer);
    const playerlists::Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    const playerlists::Reader activity = playerlists::readQuroActivityTicket(answer);
    const playerlists::Reader otomo = playerlists::readOtomoQuroMission(answer, false);
    const playerlists::Reader gogo = playerlists::readGogoQuroMission(answer);
    const playerlists::Reader friends = playerlists::readFriendList(answer, false);
    const playerlists::Reader invites = playerlists::readInviteDataList(answer);
    const playerlists::Reader boxGacha = playerlists::readBoxGachaPlayerData(answer);
    if (!invites || !boxGacha || !trial || !overtake || !allArea || !dinner || !beginner || !activity || !otomo || !gogo || !friends
        || !optional(answer, "dojoResultNoticeFlag", dojoResultNoticeFlag, 0)
        || !optional<uint64_t>(answer, "nextShareEnableTime", nextShareEnableTime, 0))
        return false;
    ClientState* state = ClientState::getInstance();
    if (state)
        state->getNoticeInfo()->clearStageOvertakes();
    if (!setPlayerData(data))
        return false;
    if (!state)
        return true;
    trial();
    friends();
    overtake();
    allArea();
    invites();
    // The overtake coins appear when their notices are shown.
    PlayerData* player = state->getPlayerData();
    player->holdBackCoin(state->getNoticeInfo()->getStageOvertakeRewardCoin());
    state->getDojoInfo()->setResultNoticeFlag(dojoResultNoticeFlag);
    player->setNextShareEnableTime(static_cast<int64_t>(nextShareEnableTime));
    dinner();
    beginner();
    activity();
    otomo();
    gogo();
    boxGacha();
    state->getGameData()->reset();
    return true;
}

// --- Characters and decks ------------------------------------------------------------------------

void HttpInfo::reqSetMyQuro(
    const Callback& callback, const std::vector<int32_t>& quroIds, int32_t backgroundId, bool showWait)
{
    commonRequestProc(
        QURO_SET_MY_QURO, callback,
        [quroIds, backgroundId](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addArray(body, "myQuroIdList", httpjson::makeJsonInt64Array(toInt64(quroIds), body.GetAllocator()));
            addInt(body, "backgroundId", backgroundId);
        },
        showWait);
}

void HttpInfo::reqQuroDeckSave(
    const Callback& callback, int32_t deckId, const std::vector<int32_t>& quroIds, int32_t backgroundId)
{
    commonRequestProc(
        QURO_QURO_DECK_SAVE, callback,
        [deckId, quroIds, backgroundId](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addInt(body, "deckId", deckId);
            addArray(body, "quroIdList", httpjson::makeJsonInt64Array(toInt64(quroIds), body.GetAllocator()));
            addInt(body, "backgroundId", backgroundId);
        },
        true);
}

void HttpInfo::reqLevelUpQuro(const Callback& callback, int32_t quroId, bool halfPriceSale)
{
    commonRequestProc(
        QURO_LEVEL_UP_QURO, callback,
        [quroId, halfPriceSale](HttpData* data) {
            addInt(data->getRequest(), "quroId", quroId);
            addInt(data->getRequest(), "halfPriceSaleFlg", halfPriceSale ? 1 : 0);
        },
        true);
}

bool HttpInfo::receiveSetMyQuro(const rapidjson::Value& answer)
{
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    PlayerData* player = state->getPlayerData();
    // Each element is checked before it is applied, so a malformed one is the only one skipped.
    const bool quros = player->readPlayerQuroList(answer);
    const bool decks = receiveQuroDeckSave(answer);
    GardeningInfo* garden = state->getGardeningInfo();
    const bool backgrounds = garden->addQuroBackgroundData(answer);
    const bool beds = garden->addQuroGardeningData(answer);
    const bool materials = garden->addGardeningMaterialData(answer);
    return quros && decks && backgrounds && beds && materials;
}

bool HttpInfo::receiveQuroDeckSave(const rapidjson::Value& answer)
{
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    PlayerData* player = state->getPlayerData();
    return forEachElement(
        answer, "quroDeckList", [player](const rapidjson::Value& e) { return player->setQuroDeckData(e); });
}

// --- Gift box ------------------------------------------------------------------------------------

void HttpInfo::reqGetGiftBoxList(const Callback& callback)
{
    commonRequestProc(
        GIFTBOX_GET_GIFT_BOX_LIST, callback,
        [](HttpData* data) { addInt(data->getRequest(), "langId", ClientState::sessionHost()->getLangId()); }, true);
}

void HttpInfo::reqGetGift(const Callback& callback, const std::vector<uint64_t>& giftSeqs, int32_t paramId)
{
    commonRequestProc(
        GIFTBOX_GET_GIFT, callback,
        [giftSeqs, paramId](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            rapidjson::Value list(rapidjson::kArrayType);
            for (uint64_t seq : giftSeqs)
                list.PushBack(rapidjson::Value(seq), body.GetAllocator());
            addArray(body, "giftSeqList", std::move(list));
            addInt(body, "paramId", paramId);
        },
        true);
}

bool HttpInfo::receiveGetGiftBoxList(const rapidjson::Value& answer)
{
    int32_t clover = 0;
    uint64_t nextCloverRecoveryTime = 0;
    int32_t dinnerTicketCnt = 0;
    const bool hasClover
        = checkedjson::findMember(answer, "clover") && checkedjson::findMember(answer, "nextCloverRecoveryTime");
    const bool hasTickets = checkedjson::findMember(answer, "dinnerTicketCnt") != nullptr;
    std::vector<GiftboxData> gifts;
    bool present = false;
    if ((hasClover
            && (!required(answer, "clover", clover)
                || !required(answer, "nextCloverRecoveryTime", nextCloverRecoveryTime)))
        || (hasTickets && !required(answer, "dinnerTicketCnt", dinnerTicketCnt))
        || !readList(answer, "giftList", gifts, present, [](const rapidjson::Value& e, GiftboxData& r) {
               uint64_t receiveDate = 0;
               uint64_t limitDate = 0;
               const bool ok = required(e, "giftboxSeq", r.giftboxSeq) && required(e, "type", r.type)
                   && required(e, "sendPlayerId", r.sendPlayerId) && optional(e, "paramId", r.paramId, 0)
                   && required(e, "quroId", r.quroId) && required(e, "mapId", r.mapId)
                   && required(e, "displayName", r.displayName) && required(e, "pictureId", r.pictureId)
                   && optional(e, "pictureIdFlg", r.pictureIdFlg, 0) && required(e, "titleId", r.titleId)
                   && required(e, "commodityId", r.commodityId) && required(e, "number", r.number)
                   && required(e, "receiveDate", receiveDate) && required(e, "limitDate", limitDate)
                   && optional<std::string>(e, "giftboxMessage", r.giftboxMessage, "");
               r.receiveDate = static_cast<int64_t>(receiveDate);
               r.limitDate = static_cast<int64_t>(limitDate);
               return ok;
           }))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    PlayerData* player = state->getPlayerData();
    if (hasClover) {
        player->setClover(clover);
        player->setNextCloverRecoveryTime(static_cast<int64_t>(nextCloverRecoveryTime));
        post("event_UpdateClover");
    }
    if (hasTickets) {
        player->setDinnerTicketCount(dinnerTicketCnt);
        post("event_UpdateDinnerTicket");
    }
    PlayerInfo* info = state->getPlayerInfo();
    info->clearGiftList();
    for (const GiftboxData& gift : gifts)
        info->addGiftData(gift);
    return true;
}

bool HttpInfo::receiveGetGift(const rapidjson::Value& answer)
{
    struct Receipt {
        uint64_t giftboxSeq = 0;
        int32_t commodityId = 0;
        int32_t paramId = 0;
        int32_t number = 0;
        const rapidjson::Value* quro = nullptr;
    };
    std::vector<Receipt> receipts;
    std::vector<GiftboxFailData> failures;
    bool present = false;
    if (!readList(answer, "giftList", receipts, present,
            [](const rapidjson::Value& e, Receipt& r) {
                r.quro = checkedjson::findObject(e, "quro");
                return required(e, "giftboxSeq", r.giftboxSeq) && required(e, "commodityId", r.commodityId)
                    && optional(e, "paramId", r.paramId, 0) && required(e, "number", r.number);
            })
        || !readList(answer, "giftErrorList", failures, present, [](const rapidjson::Value& e, GiftboxFailData& r) {
               return required(e, "giftboxSeq", r.giftboxSeq) && required(e, "errorCode", r.errorCode)
                   && optional<int64_t>(e, "intervalDate", r.intervalDate, 0);
           }))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    PlayerData* player = state->getPlayerData();
    PlayerInfo* info = state->getPlayerInfo();
    for (const Receipt& receipt : receipts) {
        // A seq the list no longer holds (reloaded meanwhile) counts as a gift of no special type
        // and is not listed as received.
        const GiftboxData* gift = info->getGiftData(receipt.giftboxSeq);
        if (!gift)
            engine::log(
                "HttpInfo: gift %llu is not in the gift box", static_cast<unsigned long long>(receipt.giftboxSeq));
        const bool noCredit = gift && gift->type == kGiftTypeNoCredit;
        const int32_t id = receipt.commodityId;
        const int32_t number = receipt.number;
        if (id == 101) {
            if (!noCredit)
                player->addClover(number);
        } else if (isGiftItem(id)) {
            player->setItemCount(id, player->getItemCount(id) + number);
        } else if (id == 501 || id == 511) {
            player->setCoin(player->getCoin() + number);
        } else if (id == 502) {
            player->setRuby(player->getRuby() + number, player->getFreeRuby());
        } else if (id == 503) {
            player->setGachaPoint(player->getGachaPoint() + number);
        } else if (id == 512) {
            player->setRuby(player->getRuby() + number, player->getFreeRuby() + number);
        } else if (id >= 631 && id <= 633) {
            if (receipt.quro && !player->setPlayerQuroFromJson(*receipt.quro))
                engine::log("HttpInfo: the character of gift %llu is malformed",
                    static_cast<unsigned long long>(receipt.giftboxSeq));
        } else if (id == 701) {
            if (!noCredit && gift) {
                int32_t held = 0;
                for (const PlayerMapUnlockKeyData& key : player->getMapUnlockKeys())
                    held += key.mapId == gift->mapId ? 1 : 0;
                player->addMapUnlockKey(gift->mapId, held + 1, gift->sendPlayerId, gift->giftboxSeq);
            }
        } else if (id == 1101) {
            GardeningInfo* garden = state->getGardeningInfo();
            garden->setMaterialCount(receipt.paramId, garden->getMaterialCount(receipt.paramId) + number);
        } else if (id == 6000) {
            player->addDinnerTicket(number);
        } else if ((id >= 7000 && id <= 7006) || id == 7010) {
            state->getSugorokuInfo()->getData().addItemAmount(id, number);
        }
        if (gift)
            info->addReceivedGift(receipt.giftboxSeq);
    }
    player->setUnlimitedCloverEndTime(answer);
    player->setUnlimitedDinnerTicketEndTime(answer);
    for (const GiftboxFailData& failure : failures)
        info->addGiftFailData(failure.giftboxSeq, failure.errorCode, failure.intervalDate);
    return true;
}
