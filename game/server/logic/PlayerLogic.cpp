// The player's resources.
#include "game/server/logic/PlayerLogic.h"

#include "engine/core/CCClock.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/logic/TitleLogic.h"
#include "game/server/logic/TutorialLogic.h"

#include <rapidjson/document.h>

#include <ctime>
#include <map>

using namespace serverlogic;

namespace {

// Creates the player's record, writes it into answers and changes the balances, items, gifts,
// characters and timed statuses in it. All of it works on the one player database held by the
// server, and most changes report through a bool or a result code and leave the data alone when
// refused. Rewards take one of two paths: addGiftbox stores them for later, while
// addCommodityByType credits them directly and refuses what would pass a limit. Purchases ask
// canPayPrice before payPrice. Timed effects are stored as end times in milliseconds and compared
// with the server's current time when they are used.
constexpr std::int32_t kBeginnerSkillLevelCondition = 9408;

// Decides which ids addCommodityByType passes on to addItem. That method checks the type of the
// master row on its own, so a new item id has to satisfy both.
bool isItemCommodity(std::int32_t id)
{
    return (id >= 301 && id <= 304) || (id >= 401 && id <= 403) || id == 2101 || id == 2200;
}

} // namespace

// Returns 15, 30 or 60 minutes in milliseconds. The 0 for other ids doubles as the test for
// whether an id is unlimited clover at all, so a new id must get a duration above 0.
std::int64_t PlayerLogic::unlimitedCloverDuration(std::int32_t id)
{
    switch (id) {
    case 109:
        return 900000;
    case 110:
        return 1800000;
    case 111:
        return 3600000;
    default:
        return 0;
    }
}

namespace {

std::int64_t deviceSeconds()
{
    // The integer division drops the fraction of the second.
    return engine::Clock::getInstance()->systemMicroseconds() / 1'000'000;
}

std::int32_t localDateNumber(std::int64_t seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm fields {};
    localtime_r(&time, &fields);
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections. 7 March 2031 becomes
    // 20310000 + 300 + 7 = 20310307, so later days always have larger numbers. The day is that of
    // the local time zone.
    return (fields.tm_year + 1900) * 10000 + (fields.tm_mon + 1) * 100 + fields.tm_mday;
}

// Times are stored unsigned but compared with a signed current time; without the cast, the
// comparison would convert the signed side and treat a negative value as huge.
std::int64_t toMs(std::uint64_t value)
{
    return static_cast<std::int64_t>(value);
}

} // namespace

std::int64_t PlayerLogic::giftExpirationDate()
{
    std::tm fields {};
    fields.tm_year = 2100 - 1900;
    fields.tm_mon = 0;
    fields.tm_mday = 1;
    // Lets mktime work out whether daylight saving applies. The result is local midnight of 1
    // January 2100, so its value in milliseconds depends on the time zone.
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields)) * 1000;
}

// --- Creation and answers ------------------------------------------------------------------------

bool PlayerLogic::makePlayerData(const std::string& playerId)
{
    // The reset comes before the player reference is taken, so that the code below fills the
    // record that remains. A player record must exist after this call, as it is dereferenced
    // without a test.
    _server->resetPlayerData(false);
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const ServerMasterTables& tables = _server->getMasterData().getTables();
    ServerPlayerEntity& player = *database.player;
    player.playerId = playerId;
    initPlayerRecord(player);

    for (const auto& [titleId, title] : tables.titleMasts) {
        // Only titles of type 10 are given at creation; the search below keeps a title that is
        // already listed from being added twice.
        if (title->type != 10)
            continue;
        if (findFirst(
                database.playerTitleList, [&, titleId = titleId](const auto& row) { return row.titleId == titleId; }))
            continue;
        auto row = std::make_unique<ServerPlayerTitleEntity>();
        row->playerId = playerId;
        row->titleId = titleId;
        database.playerTitleList.push_back(std::move(row));
    }

    // No daily mission table (or no candidate) leaves "dailyMissionLotSeq" at 0 and adds no row.
    if (auto daily = _server->getPlayerMissionLogic().lotDailyMissions(0)) {
        // Read before the next line moves the row into the list and leaves daily null.
        player.dailyMissionLotSeq = daily->dailyMissionLotSeq;
        database.playerDailyMissionProgressList.push_back(std::move(daily));
    }

    // An existing access record is kept and only its id and times are overwritten.
    if (!database.playerServerAccess)
        database.playerServerAccess = std::make_unique<ServerPlayerServerAccessEntity>();
    database.playerServerAccess->playerId = playerId;
    database.playerServerAccess->lastActionTime = static_cast<std::uint64_t>(nowMs(*_server));
    database.playerServerAccess->lastMoneySyncTime = static_cast<std::uint64_t>(nowMs(*_server));

    for (const auto& [seq, reward] : tables.makePlayerRewardMasts) {
        // Rows for other osType values are passed over. The rewards go to the gift box, so the
        // balances set to 0 above stay at 0 until the gifts are taken.
        if (reward->osType == 0 || reward->osType == 1)
            addGiftbox(reward->commodityId, reward->amount, 10, reward->quroId, 0);
    }
    // addGiftbox does not touch the badge, so it is counted once after the last gift.
    _server->getPlayerBadgeLogic().updateGiftBadge();
    return true;
}

bool PlayerLogic::initPlayerRecord(ServerPlayerEntity& player)
{
    const std::int64_t t = deviceSeconds();
    // One reading of the device clock, cut to whole seconds, feeds all timers below, so they start
    // out equal. The player id is not set here; makePlayerData assigns it beforehand.
    const auto tMs = static_cast<std::uint64_t>(t * 1000);
    player.userName.clear();
    player.pictureId = 1;
    player.androidRuby = 0;
    player.iosRuby = 0;
    player.freeRuby = 0;
    player.freeCoin = 0;
    player.coin = 0;
    player.gachaPoint = 35;
    // A new player starts with full clover, so the recovery time set next has nothing to recover
    // yet.
    player.clover = kCloverCap;
    player.nextCloverRecoveryTime = tMs;
    player.totalStageFlagCount = 0;
    player.totalStageGreatFlagCount = 0;
    player.totalStageRainbowFlagCount = 0;
    player.myQuroCount = 1;
    player.lastUnlockedNormalMapId = 1;
    player.activeSkillPoint = 0;
    player.skillBallCount = 0;
    player.nextSkillBallGetTime = tMs;
    player.nextRollingRecoveryTime = tMs;
    // -1 stands for no character, the same value expireScoreUpQuro puts back.
    player.scoreUpQuroId = -1;
    player.totalLoginDays = 0;
    player.lastStagePlaySeq = -1;
    player.lastStagePlayTime = tMs;
    player.lastStagePlayStageId = -1;
    // An end time of now means no unlimited clover is running, because the checks need the current
    // time to be below the end.
    player.unlimitedCloverEndTime = tMs;
    player.titleId = 0;
    player.todayFirstLoginDate = tMs;
    player.loginDateYesterdayBefore = tMs;
    // Takes the same reading of the clock as the timers, so the day number and the times agree
    // even around midnight.
    player.powerDailyMissionYyyymmdd = localDateNumber(t);
    return true;
}

bool PlayerLogic::writePlayerData(rapidjson::Document& doc, rapidjson::Value& object)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const ServerPlayerEntity& player = *database.player;
    auto& allocator = doc.GetAllocator();
    // Passing the allocator makes rapidjson copy the text; otherwise the answer would point into
    // the player record and break when that changes.
    object.AddMember("playerId", rapidjson::Value(player.playerId.c_str(), allocator), allocator);
    object.AddMember("userName", rapidjson::Value(player.userName.c_str(), allocator), allocator);
    object.AddMember("pictureId", player.pictureId, allocator);
    object.AddMember("pictureIdFlg", player.pictureIdFlg, allocator);
    object.AddMember("freeRuby", player.freeRuby, allocator);
    // The total includes the free part, which is also sent alone above. The paid part is iosRuby,
    // the same balance canPayPrice counts, and the sum stops at the limit of its type instead of
    // wrapping.
    object.AddMember("ruby", saturatingAdd(player.iosRuby, player.freeRuby), allocator);
    object.AddMember("freeCoin", player.freeCoin, allocator);
    object.AddMember("coin", player.coin, allocator);
    object.AddMember("gachaPoint", player.gachaPoint, allocator);
    object.AddMember("clover", player.clover, allocator);
    object.AddMember("nextCloverRecoveryTime", player.nextCloverRecoveryTime, allocator);
    object.AddMember("totalStageFlagCount", player.totalStageFlagCount, allocator);
    object.AddMember("totalStageGreatFlagCount", player.totalStageGreatFlagCount, allocator);
    object.AddMember("totalStageRainbowFlagCount", player.totalStageRainbowFlagCount, allocator);
    object.AddMember("myQuroCount", player.myQuroCount, allocator);
    object.AddMember("lastUnlockedNormalMapId", player.lastUnlockedNormalMapId, allocator);
    object.AddMember("activeSkillPoint", player.activeSkillPoint, allocator);
    object.AddMember("totalLoginDays", player.totalLoginDays, allocator);
    object.AddMember("scoreUpQuroId", player.scoreUpQuroId, allocator);
    object.AddMember("nextSkillBallGetTime", player.nextSkillBallGetTime, allocator);
    object.AddMember("nextRollingRecoveryTime", player.nextRollingRecoveryTime, allocator);
    object.AddMember("unlimitedCloverEndTime", player.unlimitedCloverEndTime, allocator);
    object.AddMember("titleId", player.titleId, allocator);

    rapidjson::Value items;
    writeItemList(items, doc);
    // AddMember moves items into the object and leaves the local value null.
    object.AddMember("item", items, allocator);
    rapidjson::Value keys;
    writeMapUnlockKeyList(keys, doc);
    object.AddMember("mapUnlockKey", keys, allocator);

    std::vector<std::int32_t> tutorials;
    for (const auto& row : database.playerTutorialProgressList)
        if (row->status == 9 || row->status == 2)
            tutorials.push_back(row->tutorialId);
    // The further ids are worked out from the player's own rows and stored first, so the list is
    // not extended while it is being read.
    const std::vector<std::int32_t> implied = _server->getTutorialLogic().getTutorialList(tutorials);
    tutorials.insert(tutorials.end(), implied.begin(), implied.end());
    rapidjson::Value tutorialLog(rapidjson::kArrayType);
    for (std::int32_t id : tutorials) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("tutorialId", id, allocator);
        tutorialLog.PushBack(entry, allocator);
    }
    object.AddMember("tutorialLog", tutorialLog, allocator);

    // The map gathers the rows by event. Rows (A, 1), (B, 4), (A, 2) become A with 1 and 2, and B
    // with 4, sorted by event id, with the row order kept inside each event.
    std::map<std::string, std::vector<std::int32_t>> eventTutorials;
    std::vector<std::string> openIds;
    for (const ServerEventDetail& event : _server->getEventLogic().getOpenMapEvents())
        openIds.push_back(event.eventId);
    for (const auto& row : database.playerEventTutorialProgressList) {
        // Tutorials of events that are not open now are left out of the answer, though their rows
        // stay in the database.
        if ((row->status == 9 || row->status == 2) && containsId(openIds, row->eventId))
            eventTutorials[row->eventId].push_back(row->eventTutorialId);
    }
    rapidjson::Value eventTutorialLog(rapidjson::kArrayType);
    for (const auto& [eventId, ids] : eventTutorials) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("eventId", rapidjson::Value(eventId.c_str(), allocator), allocator);
        rapidjson::Value list(rapidjson::kArrayType);
        for (std::int32_t id : ids)
            list.PushBack(id, allocator);
        entry.AddMember("eventTutorialIdList", list, allocator);
        eventTutorialLog.PushBack(entry, allocator);
    }
    object.AddMember("eventTutorialLog", eventTutorialLog, allocator);

    rapidjson::Value gachaCount(rapidjson::kArrayType);
    for (const auto& row : database.playerGachaCountList) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("gachaId", row->gachaId, allocator);
        entry.AddMember("count", row->count, allocator);
        gachaCount.PushBack(entry, allocator);
    }
    // This extra entry comes only when the player has some gacha count; otherwise the array stays
    // empty.
    if (!database.playerGachaCountList.empty()) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("gachaId", 1, allocator);
        entry.AddMember("count", 1, allocator);
        gachaCount.PushBack(entry, allocator);
    }
    object.AddMember("gachaCount", gachaCount, allocator);
    return true;
}

void PlayerLogic::writeItemList(rapidjson::Value& out, rapidjson::Document& doc)
{
    auto& allocator = doc.GetAllocator();
    // SetArray discards whatever out held, so callers can pass a fresh or a used value.
    out.SetArray();
    for (const auto& row : _server->getPlayerDatabase().playerItemList) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", row->commodityId, allocator);
        entry.AddMember("number", row->number, allocator);
        out.PushBack(entry, allocator);
    }
}

void PlayerLogic::writeItemData(rapidjson::Value& out, rapidjson::Document& doc)
{
    // Wraps the same list in an object under "item", the form in which writePlayerData carries it
    // too.
    rapidjson::Value items;
    writeItemList(items, doc);
    out.SetObject();
    out.AddMember("item", items, doc.GetAllocator());
}

void PlayerLogic::writeMapUnlockKeyList(rapidjson::Value& out, rapidjson::Document& doc)
{
    auto& allocator = doc.GetAllocator();
    out.SetArray();
    // Each key is an entry of its own, so a map with three keys appears three times with different
    // order values.
    for (const auto& row : _server->getPlayerDatabase().playerMapUnlockKeyList) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("mapId", row->mapId, allocator);
        entry.AddMember("order", row->order, allocator);
        entry.AddMember("fromPlayerId", rapidjson::Value(row->fromPlayerId.c_str(), allocator), allocator);
        entry.AddMember("fromGiftboxSeq", row->fromGiftboxSeq, allocator);
        out.PushBack(entry, allocator);
    }
}

bool PlayerLogic::writeFriendData(rapidjson::Document& doc, rapidjson::Value& array)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    const ServerPlayerEntity& player = *database.player;
    auto& allocator = doc.GetAllocator();
    // Without an auth record the key is sent as empty text, so the member is present either way.
    const std::string providerKey = database.commonPlayerAuth ? database.commonPlayerAuth->providerKey : "";
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("playerId", rapidjson::Value(player.playerId.c_str(), allocator), allocator);
    entry.AddMember("providerKey", rapidjson::Value(providerKey.c_str(), allocator), allocator);
    entry.AddMember("userName", rapidjson::Value(player.userName.c_str(), allocator), allocator);
    entry.AddMember("pictureId", player.pictureId, allocator);
    entry.AddMember("pictureIdFlg", player.pictureIdFlg, allocator);
    entry.AddMember("titleId", player.titleId, allocator);
    entry.AddMember("rank", 1, allocator);
    entry.AddMember("totalLoginDays", player.totalLoginDays, allocator);
    entry.AddMember("stageId", player.progressStageId, allocator);
    // The flag is 1 when the furthest stage is already cleared, and 0 while the player is still
    // working on it.
    entry.AddMember("onBridgeFlag", player.clearedStageId == player.progressStageId ? 1 : 0, allocator);
    entry.AddMember("stageFlagCount", player.totalStageFlagCount, allocator);
    entry.AddMember("stageGreatFlagCount", player.totalStageGreatFlagCount, allocator);
    entry.AddMember("stageRainbowFlagCount", player.totalStageRainbowFlagCount, allocator);
    // Both dates are the moment of the answer, not stored values, so the entry reads as active
    // right now.
    entry.AddMember("friendDate", nowMs(*_server), allocator);
    entry.AddMember("lastActiveDate", nowMs(*_server), allocator);
    entry.AddMember("myBackgroundQuroId", 0, allocator);
    // The dinner record may be missing; the counts are then sent as 0.
    const ServerPlayerDinnerInfoEntity* dinner = database.playerDinnerInfo.get();
    entry.AddMember("totalDinnerStageClearCount", dinner ? dinner->totalStageClearCount : 0, allocator);
    entry.AddMember("totalDinnerStageChallengeStarCount", dinner ? dinner->totalChallengeStarCount : 0, allocator);
    rapidjson::Value myQuro(rapidjson::kArrayType);
    for (const ServerPlayerQuroEntity* quro : _server->getPlayerQuroLogic().getMyQuroList()) {
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("quroId", quro->quroId, allocator);
        myQuro.PushBack(item, allocator);
    }
    entry.AddMember("myQuroIdList", myQuro, allocator);
    // Appends to the caller's array, so entries already in it are kept.
    array.PushBack(entry, allocator);
    return true;
}

void PlayerLogic::writeFreeItemInfo(rapidjson::Value& out, rapidjson::Document& doc)
{
    auto& allocator = doc.GetAllocator();
    out.SetArray();
    const std::int64_t now = nowMs(*_server);
    for (const auto& row : _server->getPlayerDatabase().playerSpecialStatusInfoList) {
        // Only rows of statusType 1 are free items, and for them extraId holds the commodity id. A
        // row that expires exactly now is still listed. Expired rows are skipped but not removed.
        if (row->statusType != 1 || toMs(row->expireDate) < now)
            continue;
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("commodityId", row->extraId, allocator);
        entry.AddMember("expireDate", row->expireDate, allocator);
        out.PushBack(entry, allocator);
    }
}

std::int64_t PlayerLogic::getOtomoQuroDelCountDouble()
{
    // Returns the end time of the first row of statusType 2, even when it has passed, and 0
    // without a row, so the caller has to compare it with the current time.
    const auto* status = findFirst(
        _server->getPlayerDatabase().playerSpecialStatusInfoList, [](const auto& row) { return row.statusType == 2; });
    return status ? toMs(status->expireDate) : 0;
}

// --- Clover and timers ---------------------------------------------------------------------------

void PlayerLogic::recoverClover()
{
    ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    // Full clover leaves the recovery time as it is.
    if (!player || player->clover >= kCloverCap)
        return;
    const std::int64_t n = nowMs(*_server);
    const std::int64_t next = toMs(player->nextCloverRecoveryTime);
    if (n < next)
        return;
    // The + 1 counts the clover that fell due at next itself. With a period P and next two and a
    // half periods ago, (n - next) / P is 2, so 3 are due.
    std::int64_t due = (n - next) / kCloverRecoveryMs + 1;
    // Limits the gain to the free room, which also keeps the narrowing cast below within range
    // after a very long absence.
    due = std::min<std::int64_t>(due, kCloverCap - player->clover);
    player->clover += static_cast<std::int32_t>(due);
    // At the cap the surplus waiting time is dropped and the timer is set to now. Below it, next
    // moves on by whole periods only, so time already waited counts towards the next clover: in
    // the example above, half a period remains.
    if (player->clover >= kCloverCap)
        player->nextCloverRecoveryTime = static_cast<std::uint64_t>(n);
    else
        player->nextCloverRecoveryTime = static_cast<std::uint64_t>(next + due * kCloverRecoveryMs);
}

void PlayerLogic::expireScoreUpQuro(ServerPlayerEntity& player)
{
    // The rolling recovery time also ends the score bonus; at the exact millisecond the character
    // is still kept.
    if (toMs(player.nextRollingRecoveryTime) < nowMs(*_server))
        player.scoreUpQuroId = -1;
}

void PlayerLogic::addClover(std::int32_t count, std::int32_t giftType)
{
    ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    if (!player || count <= 0)
        return;
    // The lower bound of 0 matters when clover is already above the cap: a negative room would
    // make the addition below take clover away.
    const std::int32_t room = std::max(0, kCloverCap - player->clover);
    const std::int32_t fits = std::min(count, room);
    player->clover += fits;
    // What does not fit goes to the gift box as commodity 101 and is not lost. With 2 places free
    // and a count of 5, 2 are added and 3 are sent.
    if (count > fits)
        addGiftbox(101, count - fits, giftType, 0, 0);
}

bool PlayerLogic::startUnlimitedClover(ServerPlayerEntity& player, std::int32_t commodityId)
{
    const std::int64_t n = nowMs(*_server);
    const std::int64_t duration = unlimitedCloverDuration(commodityId);
    // A duration of 0 means the id is not unlimited clover. A running period refuses a second one,
    // so periods never overlap and the commodity can be kept for later.
    if (duration == 0 || n < toMs(player.unlimitedCloverEndTime))
        return false;
    // Clover is filled up as well, so the player has a full stock when the period ends, less
    // whatever is taken in the meantime.
    player.clover = kCloverCap;
    player.unlimitedCloverEndTime = static_cast<std::uint64_t>(n + duration);
    return true;
}

bool PlayerLogic::startUnlimitedDinnerTicket(ServerPlayerDinnerInfoEntity* dinnerInfo,
    ServerPlayerDinnerUnlimitedDinnerTicketInfoEntity* ticketInfo, std::int32_t commodityId, bool refuseWhileRunning)
{
    // dinnerInfo only has to exist; nothing in it is read or changed.
    if (!dinnerInfo || !ticketInfo || (commodityId != 6010 && commodityId != 6011))
        return false;
    const std::int64_t n = nowMs(*_server);
    if (refuseWhileRunning && n < toMs(ticketInfo->unlimitedDinnerTicketEndTime))
        return false;
    // The end is counted from now, not from the previous end. When refuseWhileRunning is false, a
    // running period is therefore replaced: 6010 sets the end to 30 minutes from now, and 6011 to
    // 60.
    ticketInfo->unlimitedDinnerTicketEndTime
        = static_cast<std::uint64_t>(n + (commodityId == 6010 ? 1800000 : 3600000));
    return true;
}

// --- Currencies ------------------------------------------------------------------------------------

std::int32_t PlayerLogic::getRuby(const ServerPlayerEntity& player, std::int32_t platform)
{
    const std::int32_t paid = getPaidRuby(player, platform);
    // -1 marks an unknown platform and must not be taken for a balance.
    return paid < 0 ? -1 : saturatingAdd(player.freeRuby, paid);
}

std::int32_t PlayerLogic::getPaidRuby(const ServerPlayerEntity& player, std::int32_t platform)
{
    // Platform 1 reads iosRuby and 2 reads androidRuby; the two paid balances are kept apart,
    // while freeRuby is shared.
    if (platform == 1)
        return player.iosRuby;
    if (platform == 2)
        return player.androidRuby;
    return -1;
}

std::int32_t PlayerLogic::useRuby(ServerPlayerEntity& player, std::int32_t platform, std::int32_t cost)
{
    std::int32_t* paid = platform == 1 ? &player.iosRuby : platform == 2 ? &player.androidRuby : nullptr;
    // The return value tells only whether the platform is known. A cost that cannot be covered
    // changes nothing and still gives 1, so the balance has to be checked beforehand, as payPrice
    // does.
    if (!paid)
        return 0;
    const std::int32_t rest = useFreeRuby(player, *paid, cost);
    // The rest is what the free ruby did not cover, and -1 means that nothing was taken at all.
    if (rest != -1)
        *paid -= rest;
    return 1;
}

bool PlayerLogic::usePaidRuby(ServerPlayerEntity& player, std::int32_t platform, std::int32_t amount)
{
    std::int32_t* paid = platform == 1 ? &player.iosRuby : platform == 2 ? &player.androidRuby : nullptr;
    // Free ruby is not used as a substitute here: the paid balance must cover the whole amount. A
    // negative amount is refused because subtracting it would add ruby.
    if (!paid || amount < 0 || *paid < amount)
        return false;
    *paid -= amount;
    return true;
}

std::int32_t PlayerLogic::useFreeRuby(ServerPlayerEntity& player, std::int32_t paidRuby, std::int32_t cost)
{
    // The whole cost is checked against both balances before anything is taken, in 64 bits so that
    // the sum cannot wrap.
    if (cost < 0 || static_cast<std::int64_t>(player.freeRuby) + paidRuby < cost)
        return -1;
    // Free ruby goes first. With 30 free, 100 paid and a cost of 50, the free balance drops to 0
    // and 20 is returned for the caller to take from the paid one. The lower bound keeps a
    // negative free balance from being made larger.
    const std::int32_t fromFree = std::min(cost, std::max(0, player.freeRuby));
    player.freeRuby -= fromFree;
    return cost - fromFree;
}

bool PlayerLogic::addRuby(
    ServerPlayerEntity& player, std::int32_t platform, std::int32_t commodityId, std::int32_t amount)
{
    if (amount < 0)
        return false;
    // 502 is paid ruby and needs a known platform; 512 is free ruby, for which the platform does
    // not matter.
    if (commodityId == 502) {
        std::int32_t* paid = platform == 1 ? &player.iosRuby : platform == 2 ? &player.androidRuby : nullptr;
        if (!paid)
            return false;
        *paid = saturatingAdd(*paid, amount);
        return true;
    }
    if (commodityId == 512) {
        player.freeRuby = saturatingAdd(player.freeRuby, amount);
        return true;
    }
    return false;
}

bool PlayerLogic::useCoin(ServerPlayerEntity& player, std::int32_t amount)
{
    if (amount < 0 || player.coin < amount)
        return false;
    player.coin -= amount;
    // freeCoin is the part of coin that was free, so it may not exceed the total. The paid part is
    // used up first: from coin 100 with freeCoin 40, spending 50 leaves 50 and 40, and spending 70
    // leaves 30 and 30.
    if (player.freeCoin > player.coin)
        player.freeCoin = player.coin;
    return true;
}

bool PlayerLogic::addCoin(std::int32_t commodityId, std::int32_t amount)
{
    ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    if (!player || amount < 0)
        return false;
    if (commodityId == 501) {
        player->coin = saturatingAdd(player->coin, amount);
        return true;
    }
    if (commodityId == 511) {
        // Free coin raises both fields, because coin is the total and spending checks that one
        // alone. Paid coin, 501, raises only the total.
        player->freeCoin = saturatingAdd(player->freeCoin, amount);
        player->coin = saturatingAdd(player->coin, amount);
        return true;
    }
    return false;
}

bool PlayerLogic::useGachaPoint(ServerPlayerEntity* player, std::int32_t amount)
{
    // Spending 0 points succeeds, whereas addGachaPoint answers false for 0.
    if (!player || amount < 0 || player->gachaPoint < amount)
        return false;
    player->gachaPoint -= amount;
    return true;
}

bool PlayerLogic::addGachaPoint(ServerPlayerEntity* player, std::int32_t amount)
{
    if (!player || amount <= 0)
        return false;
    player->gachaPoint = saturatingAdd(player->gachaPoint, amount);
    return true;
}

namespace {

std::int64_t commodityCost(const CommodityMast& commodity, std::int32_t count, std::int32_t useDiscount)
{
    // The unit price is held in 64 bits, so the multiplication by count is too. Only a useDiscount
    // of exactly 1 selects the discount price.
    const std::int64_t unit = useDiscount == 1 ? commodity.discountPrice : commodity.price;
    return unit * count;
}

} // namespace

bool PlayerLogic::canPayPrice(
    const ServerPlayerEntity* player, const CommodityMast* commodity, std::int32_t count, std::int32_t useDiscount)
{
    if (!player || !commodity)
        return false;
    const std::int64_t cost = commodityCost(*commodity, count, useDiscount);
    // A negative count or price gives a negative cost, which any balance would cover and which
    // would add to it when subtracted.
    if (cost < 0)
        return false;
    switch (commodity->priceType) {
    case 0:
        // Type 0 accepts free and paid ruby together, added in 64 bits; type 1 needs paid ruby
        // alone.
        return static_cast<std::int64_t>(player->freeRuby) + player->iosRuby >= cost;
    case 1:
        return player->iosRuby >= cost;
    case 10:
        return player->coin >= cost;
    case 20:
        return player->gachaPoint >= cost;
    default:
        return false;
    }
}

std::int64_t PlayerLogic::payPrice(
    ServerPlayerEntity* player, const CommodityMast* commodity, std::int32_t count, std::int32_t useDiscount)
{
    if (!commodity)
        return -1;
    const std::int64_t cost = commodityCost(*commodity, count, useDiscount);
    const int priceType = commodity->priceType;
    // Types are tested before the balance, so -1 means the purchase makes no sense, not that the
    // player is short.
    if (priceType != 0 && priceType != 1 && priceType != 10 && priceType != 20)
        return -1;
    // The cost is returned although nothing was paid. A caller that needs to know whether the
    // payment went through has to call canPayPrice first.
    if (!player || !canPayPrice(player, commodity, count, useDiscount))
        return cost;
    const auto amount = static_cast<std::int32_t>(cost);
    switch (priceType) {
    case 0:
        // Platform 1 takes free ruby first and then iosRuby, the same pair canPayPrice added up
        // for this type.
        useRuby(*player, 1, amount);
        break;
    case 1:
        player->iosRuby -= amount;
        break;
    case 10:
        // Goes through useCoin and not a plain subtraction, so that freeCoin is trimmed along with
        // the total.
        useCoin(*player, amount);
        break;
    default:
        player->gachaPoint -= amount;
        break;
    }
    return cost;
}

// --- Items, commodities and gifts ------------------------------------------------------------------

std::int32_t PlayerLogic::addItem(std::int32_t commodityId, std::int32_t amount)
{
    const CommodityMast* commodity = _server->getMasterData().getCommodityMast(commodityId);
    if (!commodity || amount < 0)
        return -1;
    const int type = commodity->type;
    // Only these commodity types are kept as item rows; others give -1, as do an unknown id and a
    // negative amount.
    if (type != 3 && type != 4 && type != 51 && type != 71)
        return -1;
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    ServerPlayerItemEntity* row
        = findFirst(database.playerItemList, [&](const auto& item) { return item.commodityId == commodityId; });
    const std::int64_t total = static_cast<std::int64_t>(row ? row->number : 0) + amount;
    // An amount that passes the cap is refused as a whole and not filled up to it: with one place
    // left, adding 2 changes nothing. The total is in 64 bits, so a large amount cannot slip under
    // the cap by wrapping.
    if (total > kItemCap)
        return -1;
    if (row) {
        row->number = static_cast<std::int32_t>(total);
        // On success the new number held is returned, so 0 is a valid result and only a negative
        // value means failure.
        return row->number;
    }
    // The first units of an item create its row; the search above keeps it to one row for each
    // commodity.
    auto item = std::make_unique<ServerPlayerItemEntity>();
    item->playerId = playerRecordId(database);
    item->commodityId = commodityId;
    item->number = amount;
    database.playerItemList.push_back(std::move(item));
    return amount;
}

std::int32_t PlayerLogic::addCommodity(std::int32_t commodityId, std::int32_t amount)
{
    return addCommodityByType(commodityId, amount, false);
}

std::int32_t PlayerLogic::addCommodityByType(std::int32_t commodityId, std::int32_t amount, bool noUnlimitedClover)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    ServerPlayerEntity* player = database.player.get();
    // kNotHandled means the request cannot be served here, while kRefusedAtLimit means that it
    // could be at another time, when there is room or the running period is over.
    if (!player || amount < 0)
        return kNotHandled;
    const std::int64_t n = nowMs(*_server);
    if (commodityId == 101) {
        // Unlike addClover, nothing spills into the gift box: either the whole amount fits or
        // nothing is added.
        if (static_cast<std::int64_t>(player->clover) + amount > kCloverCap)
            return kRefusedAtLimit;
        player->clover += amount;
        return kReceived;
    }
    if (unlimitedCloverDuration(commodityId) > 0) {
        // Lets a caller shut out unlimited clover; addCommodity passes false and so allows it.
        if (noUnlimitedClover)
            return kNotHandled;
        if (n < toMs(player->unlimitedCloverEndTime))
            return kRefusedAtLimit;
        // Fills the clover and counts the period from now, under the same condition as
        // startUnlimitedClover. The amount plays no part, so one call starts one period.
        player->clover = kCloverCap;
        player->unlimitedCloverEndTime = static_cast<std::uint64_t>(n + unlimitedCloverDuration(commodityId));
        return kReceived;
    }
    if (isItemCommodity(commodityId)) {
        const auto* row
            = findFirst(database.playerItemList, [&](const auto& item) { return item.commodityId == commodityId; });
        // addItem checks the cap as well but answers -1 for every failure. Testing it here first
        // is what lets the caller see kRefusedAtLimit.
        if (static_cast<std::int64_t>(row ? row->number : 0) + amount > kItemCap)
            return kRefusedAtLimit;
        return addItem(commodityId, amount) < 0 ? kNotHandled : kReceived;
    }
    switch (commodityId) {
    case 501:
    case 511:
        // The result can be ignored: the player and the amount were checked above and both ids are
        // known to addCoin.
        addCoin(commodityId, amount);
        return kReceived;
    case 502:
        // There is no platform parameter on this path; paid ruby is credited to iosRuby, the
        // balance that canPayPrice and payPrice use.
        player->iosRuby = saturatingAdd(player->iosRuby, amount);
        return kReceived;
    case 512:
        player->freeRuby = saturatingAdd(player->freeRuby, amount);
        return kReceived;
    case 503:
        addGachaPoint(player, amount);
        return kReceived;
    default:
        return kNotHandled;
    }
}

bool PlayerLogic::addMapUnlockKey(std::int32_t mapId, std::int32_t count, std::int64_t fromGiftboxSeq)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    ServerPlayerEntity* player = database.player.get();
    // A key is refused for a map at or below the last unlocked one, where it would have no use.
    if (!player || count < 0 || player->lastUnlockedNormalMapId >= mapId)
        return false;
    std::int32_t held = 0;
    for (const auto& row : database.playerMapUnlockKeyList)
        held += row->mapId == mapId ? 1 : 0;
    // The limit covers the keys already held for this map, and a count that passes it adds none of
    // them.
    if (held + count > kMapUnlockKeysPerMap)
        return false;
    for (std::int32_t i = 1; i <= count; ++i) {
        auto key = std::make_unique<ServerPlayerMapUnlockKeyEntity>();
        key->playerId = player->playerId;
        key->mapId = mapId;
        // Numbering continues after the keys held: with 1 held and a count of 2, the new keys get
        // order 2 and 3.
        key->order = held + i;
        key->fromPlayerId = player->playerId;
        key->fromGiftboxSeq = fromGiftboxSeq;
        database.playerMapUnlockKeyList.push_back(std::move(key));
    }
    return true;
}

void PlayerLogic::addGiftbox(
    std::int32_t commodityId, std::int32_t number, std::int32_t type, std::int32_t quroId, std::int32_t mapId)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    // The new sequence is one above the highest in the box, and 1 for an empty box. The whole list
    // is searched, so its order does not matter. A number can come back once the gift with the
    // highest one is removed.
    std::int64_t highest = 0;
    for (const auto& gift : database.playerGiftboxList)
        highest = std::max(highest, gift->giftboxSeq);
    auto gift = std::make_unique<ServerPlayerGiftboxEntity>();
    gift->giftboxSeq = highest + 1;
    gift->playerId = accountPlayerId(database);
    // The player is entered as sender too, since these gifts come from the game itself.
    gift->sendPlayerId = accountPlayerId(database);
    gift->type = type;
    gift->commodityId = commodityId;
    gift->number = number;
    gift->quroId = quroId;
    gift->mapId = mapId;
    // The badge compares this date with the last look. The count is not renewed here, so callers
    // that want it shown at once call updateGiftBadge afterwards.
    gift->receiveDate = static_cast<std::uint64_t>(nowMs(*_server));
    gift->expirationDate = static_cast<std::uint64_t>(giftExpirationDate());
    database.playerGiftboxList.push_back(std::move(gift));
}

void PlayerLogic::sendGift(std::int32_t commodityId, std::int32_t number, std::int32_t type)
{
    // The zeros mean that no character or map is attached to the gift.
    addGiftbox(commodityId, number, type, 0, 0);
}

void PlayerLogic::sendGiftWithNumber(
    std::int32_t commodityId, std::int32_t number, std::int32_t type, std::int32_t quroId, std::int32_t mapId)
{
    addGiftbox(commodityId, number, type, quroId, mapId);
}

// --- Characters ------------------------------------------------------------------------------------

std::int32_t PlayerLogic::grantQuro(std::int32_t quroId, std::vector<std::int32_t>& justAchieved)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    ServerPlayerEntity* player = database.player.get();
    const ServerMasterDataManager& master = _server->getMasterData();
    ServerPlayerQuroEntity* owned
        = findFirst(database.playerQuroList, [&](const auto& row) { return row.quroId == quroId; });
    // A character the player already has raises its skill level, or is converted when that is at
    // its maximum; a second row is never added here.
    if (owned) {
        const QuroMast* quro = master.getQuroMast(quroId);
        if (!quro || !player)
            return kNotHandled;
        if (owned->skillLevel < quro->maxSkillLv) {
            owned->skillLevel += 1;
            // Each level gained counts once towards the beginner missions, and missions completed
            // by it are reported through justAchieved. addQuroSkillLevel does the same and the two
            // should stay in step.
            _server->getPlayerMissionLogic().countBeginnerMissions(kBeginnerSkillLevelCondition, 1, justAchieved);
            return kReceived;
        }
        // A maxed duplicate turns into coin or free ruby; without the conversion row nothing changes.
        const CommodityMast* conversion = quro->deliverFlag == 1 ? master.getCommodityMast(20)
            : quro->deliverFlag == 2                             ? master.getCommodityMast(10)
                                                                 : nullptr;
        if (!conversion)
            return kNotHandled;
        // The price field of the conversion row serves as the amount handed out: commodity 20 for
        // coin, commodity 10 for free ruby.
        const std::int32_t value = conversion->price;
        if (value >= 0) {
            if (quro->deliverFlag == 1) {
                // Both coin fields rise together, as in addCoin for 511, so the free part stays
                // within the total.
                player->freeCoin = saturatingAdd(player->freeCoin, value);
                player->coin = saturatingAdd(player->coin, value);
            } else {
                player->freeRuby = saturatingAdd(player->freeRuby, value);
            }
        }
        return kReceived;
    }
    std::unique_ptr<ServerPlayerQuroEntity> created = _server->getPlayerQuroLogic().createQuro(quroId);
    // Nothing has been changed when creation fails, so the title and the list stay as they were.
    if (!created)
        return kNotHandled;
    // The new row is not in the list yet, hence the + 1: with 9 characters owned, the title check
    // is given 10.
    _server->getTitleLogic().addTitle(20, static_cast<std::int64_t>(database.playerQuroList.size()) + 1);
    database.playerQuroList.push_back(std::move(created));
    return kReceived;
}

std::int32_t PlayerLogic::addQuroSkillLevel(std::int32_t quroId, std::vector<std::int32_t>& justAchieved)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    ServerPlayerQuroEntity* owned
        = findFirst(database.playerQuroList, [&](const auto& row) { return row.quroId == quroId; });
    const QuroMast* quro = _server->getMasterData().getQuroMast(quroId);
    // A character at its maximum is refused and not converted into coin or ruby, which is the
    // difference from grantQuro.
    if (!owned || !quro || owned->skillLevel >= quro->maxSkillLv)
        return kNotHandled;
    owned->skillLevel += 1;
    _server->getPlayerMissionLogic().countBeginnerMissions(kBeginnerSkillLevelCondition, 1, justAchieved);
    return kReceived;
}

std::int32_t PlayerLogic::raiseQuroLevel(std::int32_t itemId, std::int32_t quroId)
{
    // The highest level at which the item still works, not the level it leads to: 631 can take a
    // character from 8 to 9 but does nothing at 9.
    std::int32_t highestLevel = 0;
    switch (itemId) {
    case 631:
        highestLevel = 8;
        break;
    case 632:
        highestLevel = 14;
        break;
    case 633:
        highestLevel = 18;
        break;
    default:
        return kNotHandled;
    }
    ServerPlayerQuroEntity* owned
        = findFirst(_server->getPlayerDatabase().playerQuroList, [&](const auto& row) { return row.quroId == quroId; });
    const QuroMast* quro = _server->getMasterData().getQuroMast(quroId);
    if (!owned || !quro || owned->level < 1 || owned->level > highestLevel)
        return kNotHandled;
    // The second limit belongs to the character. With maxLv 10 and addLimitLevel 2, level 11 may
    // rise to 12, and 12 is refused. The additions are done in 64 bits so that they cannot
    // overflow.
    if (static_cast<std::int64_t>(owned->level) + 1 > static_cast<std::int64_t>(quro->maxLv) + owned->addLimitLevel)
        return kNotHandled;
    // One call raises one level. Using up the item is left to the caller.
    owned->level += 1;
    return kReceived;
}

// --- Special statuses ------------------------------------------------------------------------------

void PlayerLogic::addSpecialStatus(std::int32_t extraId, std::int32_t minutes, std::int32_t statusType)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    // Widened before multiplying, because 32 bits would overflow from 35792 minutes on.
    const std::int64_t duration = static_cast<std::int64_t>(minutes) * 60000;
    const std::int64_t now = nowMs(*_server);
    // Type and extraId together identify a status, so the same type can run for several
    // commodities side by side.
    ServerPlayerSpecialStatusInfoEntity* row = findFirst(database.playerSpecialStatusInfoList,
        [&](const auto& status) { return status.statusType == statusType && status.extraId == extraId; });
    if (row) {
        // Extends from the later of now and the old end. With now at 1000000 and 10 minutes to
        // add, an end at 1300000 moves to 1900000, while one that passed at 900000 moves to
        // 1600000, so remaining time is kept and expired time is not charged.
        row->expireDate = static_cast<std::uint64_t>(std::max(now, toMs(row->expireDate)) + duration);
        return;
    }
    // Only a status without a row gets here. An expired row is reused above, so repeated use does
    // not make the list grow.
    auto status = std::make_unique<ServerPlayerSpecialStatusInfoEntity>();
    status->playerId = playerRecordId(database);
    status->statusType = statusType;
    status->extraId = extraId;
    status->expireDate = static_cast<std::uint64_t>(now + duration);
    database.playerSpecialStatusInfoList.push_back(std::move(status));
}
