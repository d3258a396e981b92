// Commodity purchases, continues and the shared gacha lineup questions.
#include "game/server/logic/CommodityLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/TrialStageLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>

using namespace serverlogic;

namespace {

// Sells commodities, works out what a continue is worth and answers questions about gacha lineups.
// A purchase looks up the commodity, takes the price and then acts on the commodity's type, with
// coins going through buyCoin. Continues pass from countContinue to the record of the right stage
// kind and end in continueMoves, which may raise that record's count. Helpers report a refusal as
// a negative number, which buyCommodity turns into a result code beside the value. The lineup
// methods change nothing.
constexpr std::int32_t kOk = 0;
constexpr std::int32_t kUnhandledType = 10003;
constexpr std::int32_t kRefused = 10009;
constexpr std::int32_t kUnlimitedRunning = 10013;
constexpr std::int32_t kDinnerTicketsLeft = 10102;
constexpr std::int32_t kCoinCommodity = 501;
constexpr std::int32_t kUncountedContinue = 202;

// The continue rule every stage kind shares, on the row's star and count.
std::int32_t continueMoves(const CommodityMast& commodity, std::int32_t star, std::int32_t& continueCount, bool grow)
{
    // Widened to 64 bits so that the sums below cannot overflow before they are clamped.
    const std::int64_t n = commodity.number;
    const std::int64_t c = continueCount;
    // This commodity leaves the count as it is and has its own ceiling of 11. Counts 0 and 1 are
    // worth the same: with a number of 5, both give 5, and a count of 3 gives 7.
    if (commodity.commodityId == kUncountedContinue)
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::max<std::int64_t>(c, 1) + n - 1, 0, 11));
    // The value uses the count from before this continue: number 5 and count 2 give 7, and then
    // the count becomes 3. The ceiling is 10.
    const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(n + c, 0, 10));
    // The count grows just while the row has no star and the caller allows it.
    if (star == 0 && grow)
        continueCount = saturatingAdd(continueCount, 1);
    return value;
}

const GachaLineupMast* lineupRow(InsideServer& server, std::int32_t gachaId, std::int32_t quroId, std::int64_t nowMs)
{
    const ServerMasterDataManager& master = server.getMasterData();
    const auto* rows = master.getGachaLineupMast(gachaId);
    if (!rows)
        return nullptr;
    // The first row for the character decides. If its delivery date lies after nowMs, in
    // milliseconds, the answer is null and later rows are not tried. The returned row still
    // belongs to the master data.
    for (const auto& row : *rows)
        if (row->quroId == quroId) {
            const QuroMast* quro = master.getQuroMast(quroId);
            return quro && quro->deliverDate <= nowMs ? row.get() : nullptr;
        }
    return nullptr;
}

} // namespace

std::pair<std::int32_t, std::int32_t> CommodityLogic::buyCommodity(std::int32_t commodityId, std::int32_t coinRateId,
    std::int32_t stageKind, std::int32_t stageId, std::int32_t trialFlag, std::int32_t keepCountFlag,
    std::int32_t fixedFlag)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    ServerPlayerEntity* player = database.player.get();
    const CommodityMast* commodity = _server->getMasterData().getCommodityMast(commodityId);
    // Both pointers are used without a further check below, so this must come first.
    if (!commodity || !player)
        return { 0, kRefused };
    PlayerLogic& playerLogic = _server->getPlayerLogic();
    // Coins are priced by the coin rate row, not by the commodity's own price, so they bypass
    // payPrice.
    if (commodityId == kCoinCommodity) {
        if (buyCoin(1, coinRateId) < 0)
            return { 0, kRefused };
    } else {
        // Goods are never handed out unpaid.
        if (!playerLogic.canPayPrice(player, commodity, 1, 0))
            return { 0, kRefused };
        playerLogic.payPrice(player, commodity, 1, 0);
    }
    std::int32_t value = 0;
    switch (commodity->type) {
    case 0:
    case 5:
        break;
    case 1:
        // A refill needs an empty stock: one clover left is enough to refuse it.
        if (player->clover > 0)
            return { 0, kRefused };
        player->clover = PlayerLogic::kCloverCap;
        player->nextCloverRecoveryTime = static_cast<std::uint64_t>(nowMs(*_server));
        break;
    case 2:
        // 0 is a valid result here; just a negative one is a refusal.
        value = countContinue(*commodity, stageId, stageKind, trialFlag, keepCountFlag, fixedFlag);
        if (value < 0)
            return { 0, kRefused };
        break;
    case 51:
    case 71:
        // These types need normal map 2 unlocked and then are added like type 4, hence the
        // fallthrough.
        if (player->lastUnlockedNormalMapId < 2)
            return { 0, kRefused };
        [[fallthrough]];
    case 4:
        if (playerLogic.addItem(commodityId, commodity->number) < 0)
            return { 0, kRefused };
        break;
    case 11:
        if (!playerLogic.startUnlimitedClover(*player, commodityId))
            return { 0, kUnlimitedRunning };
        break;
    case 401:
        value = checkEventContinueItem(*commodity, stageId, stageKind);
        if (value < 0)
            return { 0, kRefused };
        break;
    case 501:
        // A missing dinner record answers with the same code as tickets left, which also guards
        // the write below. The stock is set to 5, not raised by 5.
        if (!database.playerDinnerInfo || database.playerDinnerInfo->dinnerTicketCount > 0)
            return { 0, kDinnerTicketsLeft };
        database.playerDinnerInfo->dinnerTicketCount = 5;
        break;
    default:
        return { 0, kUnhandledType };
    }
    return { value, kOk };
}

// Returns the coin total after the purchase, or -1. The checks all stand before the first change,
// so a refusal leaves coins and rubies as they were.
std::int32_t CommodityLogic::buyCoin(std::int32_t platform, std::int32_t coinRateId)
{
    ServerPlayerEntity* player = _server->getPlayerDatabase().player.get();
    const CoinRateMast* rate = _server->getMasterData().getCoinRateMast(coinRateId);
    // Rates with a campaign type are not sold here, and negative amounts are refused so that the
    // split below works on values of 0 or more.
    if (!player || !rate || rate->campaignType != 0 || rate->ruby < 0 || rate->coin < 0)
        return -1;
    PlayerLogic& playerLogic = _server->getPlayerLogic();
    const std::int32_t total = playerLogic.getRuby(*player, platform);
    if (total < rate->ruby)
        return -1;
    // Paid rubies are spent before free ones. With 30 rubies in total, 20 of them free, and a
    // price of 15, paid is 10 and p is 10.
    const std::int32_t paid = total - player->freeRuby;
    const std::int32_t p = std::min(rate->ruby, paid);
    if (p > 0) {
        // Coins bought with paid rubies are booked as 501, the rest of the rate as 511. If
        // kCoinPerPaidRuby were 10, a p of 10 and a rate of 180 coins would give 100 and 80. The
        // floor of 0 applies when the paid share alone exceeds the rate.
        const std::int64_t paidCoin = static_cast<std::int64_t>(p) * kCoinPerPaidRuby;
        playerLogic.addCoin(501, clampToInt32(paidCoin));
        playerLogic.addCoin(511, clampToInt32(std::max<std::int64_t>(0, rate->coin - paidCoin)));
        playerLogic.useRuby(*player, platform, p);
        // The free rubies cover what the paid ones could not: 5 in the example of 15.
        if (rate->ruby > paid)
            playerLogic.useRuby(*player, platform, rate->ruby - p);
    } else {
        // No paid ruby is involved, or the price is 0, so the whole amount is booked as 511.
        playerLogic.addCoin(511, rate->coin);
        playerLogic.useRuby(*player, platform, rate->ruby);
    }
    return player->coin;
}

std::int32_t CommodityLogic::countContinue(const CommodityMast& commodity, std::int32_t stageId, std::int32_t stageKind,
    std::int32_t trialFlag, std::int32_t keepCountFlag, std::int32_t fixedFlag)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    switch (stageKind) {
    case 0:
        return countStageContinue(commodity, stageId, trialFlag, keepCountFlag, fixedFlag);
    case 1: {
        const EventStageMast* stage = _server->getMasterData().getEventStageMast(stageId);
        if (!stage)
            return -1;
        // An event stage needs a record on the map its master row names; without one the continue
        // is refused. A missing record of stage kind 0 or 3 gives 0 instead, which buyCommodity
        // accepts.
        auto* row = findFirst(database.playerEventStageList,
            [&](const auto& r) { return r.eventStageId == stageId && r.mapId == stage->mapId; });
        return row ? continueMoves(commodity, row->star, row->continueCount, true) : -1;
    }
    case 3:
        return countDinnerStageContinue(commodity, stageId);
    default:
        return -1;
    }
}

std::int32_t CommodityLogic::countStageContinue(const CommodityMast& commodity, std::int32_t stageId,
    std::int32_t trialFlag, std::int32_t keepCountFlag, std::int32_t fixedFlag)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    if (trialFlag) {
        // The trial flag wins over the fixed flag. The lowest bit of keepCountFlag stops the count
        // from growing.
        auto* row = _server->getTrialStageLogic().findTrialStageById(stageId);
        return row ? continueMoves(commodity, row->star, row->continueCount, (keepCountFlag & 1) == 0) : 0;
    }
    // A fixed continue is worth the plain number and touches no record.
    if (fixedFlag)
        return commodity.number;
    auto* row = findFirst(database.playerStageList, [&](const auto& r) { return r.stageId == stageId; });
    return row ? continueMoves(commodity, row->star, row->continueCount, true) : 0;
}

std::int32_t CommodityLogic::countDinnerStageContinue(const CommodityMast& commodity, std::int32_t stageId)
{
    auto* row = findFirst(
        _server->getPlayerDatabase().playerDinnerStageList, [&](const auto& r) { return r.stageId == stageId; });
    return row ? continueMoves(commodity, row->star, row->continueCount, true) : 0;
}

std::int32_t CommodityLogic::checkEventContinueItem(
    const CommodityMast& commodity, std::int32_t stageId, std::int32_t stageKind)
{
    // Besides the id range, an open continue campaign is needed, and for stage kind 0 a known
    // stage outside map 1. No count is read or raised: the value is the plain number.
    if (commodity.commodityId < 211 || commodity.commodityId > 214)
        return -1;
    if (!_server->getEventLogic().getOpenContinueCampaign(0))
        return -1;
    if (stageKind == 0) {
        const StageMast* stage = _server->getMasterData().getStageMast(stageId);
        if (!stage || stage->mapId == 1)
            return -1;
    } else if (stageKind != 1 && stageKind != 3) {
        return -1;
    }
    return commodity.number;
}

std::int32_t CommodityLogic::getLineupWeight(std::int32_t gachaId, std::int32_t quroId, std::int64_t nowMs)
{
    // -1 stands for a character that is not in the lineup or not yet delivered, which keeps it
    // apart from a weight of 0.
    const GachaLineupMast* row = lineupRow(*_server, gachaId, quroId, nowMs);
    return row ? row->weight : -1;
}

std::int32_t CommodityLogic::getLineupBadgeFlg(std::int32_t gachaId, std::int32_t quroId, std::int64_t nowMs)
{
    const GachaLineupMast* row = lineupRow(*_server, gachaId, quroId, nowMs);
    return row ? row->badgeFlg : -1;
}

std::int32_t CommodityLogic::countOpenGachas(const std::vector<std::int32_t>& gachaIds)
{
    std::set<std::int32_t> owned;
    for (const auto& quro : _server->getPlayerDatabase().playerQuroList)
        owned.insert(quro->quroId);
    // Starting from 1 makes an empty id list answer 1.
    std::int32_t m = 1;
    for (std::int32_t id : gachaIds)
        m = std::max(m, id);
    std::int32_t result = 1;
    // Gachas open in order, each by owning enough characters of the one before: 18 of the first,
    // 27 of any later one. With 18, 27 and 26 owned the walk stops at the third and the result is
    // 3. A gacha without a lineup is skipped, but an empty lineup ends the walk.
    for (std::int32_t g = 1; g <= m; ++g) {
        const auto* rows = _server->getMasterData().getGachaLineupMast(g);
        if (!rows)
            continue;
        if (rows->empty())
            break;
        std::int32_t count = 0;
        for (const auto& row : *rows)
            count += owned.count(row->quroId) ? 1 : 0;
        if (g == 1) {
            if (count <= 17)
                break;
            result = 2;
        } else {
            if (count < 27)
                break;
            result = g + 1;
        }
    }
    // Passing the last known gacha would name one beyond it, so the highest id is the ceiling:
    // with m at 2, a result of 3 becomes 2.
    return std::min(result, m);
}

std::set<std::int32_t> CommodityLogic::getLineupQuroIdSet()
{
    // Characters in several lineups appear once. Delivery dates are not checked here, unlike in
    // lineupRow.
    std::set<std::int32_t> ids;
    const ServerMasterDataManager& master = _server->getMasterData();
    for (const auto& [gachaId, gacha] : master.getTables().gachaMasts)
        if (const auto* rows = master.getGachaLineupMast(gachaId))
            for (const auto& row : *rows)
                ids.insert(row->quroId);
    return ids;
}
