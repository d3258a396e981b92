// The character activity paths: the exchange screen's information and a ticket exchange.
#include "game/server/handlers/ServerHandlers.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/LogicSupport.h"

using namespace serverhandlers;
using namespace serverlogic;

namespace {

// An exchange tells its refusals apart by code: 18000 without a ticket record for the activity,
// 18001 when the balance is below the cost, 18002 when the row's limit would be passed. The
// information handler shares the first of them.
constexpr std::int32_t kNoTicketRecord = 18000;
constexpr std::int32_t kTooFewTickets = 18001;
constexpr std::int32_t kExchangeLimitReached = 18002;
constexpr std::int32_t kGrantChunk = 10;
// More than any ticket balance of the game pays for; it bounds the grant loop of a free row.
constexpr std::int32_t kMaxExchangeCount = 999;

// Both handlers build their success answer here. The balance comes in as a parameter, so the
// exchange can hand in the one left after paying.
void addActivityMembers(InsideServer& server, rapidjson::Document& answer, std::int32_t ticketCount)
{
    auto& allocator = answer.GetAllocator();
    addResultCode(answer, kSuccess);
    answer.AddMember("quroActivityId", ActivityLogic::kActivityId, allocator);
    answer.AddMember("ticketCount", ticketCount, allocator);
    rapidjson::Value lineup;
    server.getActivityLogic().writeActivityLineup(answer, ActivityLogic::kActivityId, lineup);
    answer.AddMember("quroActivityLineUp", lineup, allocator);
    answer.AddMember("quroActivityExpireDate", ActivityLogic::getActivityExpireDate(server.getNow()), allocator);
}

} // namespace

bool handleActivityGetQuroActivityInfo(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t activityId = 0;
    if (!readOptionalInt(request, "quroActivityId", 0, activityId))
        return fail(answer, kBadRequest);
    const auto* ticket = findLast(server.getPlayerDatabase().playerQuroActivityTicketList,
        [](const auto& row) { return row.quroActivityId == ActivityLogic::kActivityId; });
    if (!ticket)
        return fail(answer, kNoTicketRecord);
    addActivityMembers(server, answer, ticket->ticketCount);
    return true;
}

bool handleActivityUseQuroActivityTicket(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer)
{
    std::int32_t activityId = 0;
    std::int32_t commodityId = -1;
    std::int32_t paramId = -1;
    std::int32_t count = 0;
    if (!readOptionalInt(request, "quroActivityId", 0, activityId)
        || !readOptionalInt(request, "commodityId", -1, commodityId)
        || !readOptionalInt(request, "paramId", -1, paramId) || !readOptionalInt(request, "getCount", 0, count))
        return fail(answer, kBadRequest);
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    auto* ticket = findFirst(database.playerQuroActivityTicketList,
        [](const auto& row) { return row.quroActivityId == ActivityLogic::kActivityId; });
    if (!ticket)
        return fail(answer, kNoTicketRecord);
    const MastList<QuroActivityMast>* lineup = server.getMasterData().getQuroActivityMast(ActivityLogic::kActivityId);
    // Borrowed from the master list, never owned. It stays null when there is no lineup or no
    // entry matches both ids, and the exchange is then refused.
    const QuroActivityMast* row = nullptr;
    if (lineup)
        for (const auto& candidate : *lineup)
            if (candidate->commodityId == commodityId && candidate->paramId == paramId) {
                row = candidate.get();
                break;
            }
    if (!row)
        return fail(answer, kNoRecord);
    // Nothing is handed out for no ticket: at least one exchange per request.
    if (count < 1 || count > kMaxExchangeCount)
        return fail(answer, kBadRequest);

    auto* exchange = findFirst(database.playerQuroActivityInfoList,
        [&](const auto& info) { return info.commodityId == row->commodityId && info.paramId == row->paramId; });
    if (!exchange) {
        auto made = std::make_unique<ServerPlayerQuroActivityInfoEntity>();
        made->playerId = accountPlayerId(database);
        made->quroActivityId = ActivityLogic::kActivityId;
        made->commodityId = row->commodityId;
        made->paramId = row->paramId;
        // The raw pointer is taken before the move, because made is empty after push_back while
        // the entity keeps its address.
        exchange = made.get();
        database.playerQuroActivityInfoList.push_back(std::move(made));
    }
    // A limitCount of 0 means no limit. With a limit of 5 and 3 exchanges done, a count of 2 gives
    // 5 and passes, while 3 gives 6 and is refused. The sum is widened to 64 bits so that it
    // cannot wrap below the limit.
    if (row->limitCount != 0 && static_cast<std::int64_t>(exchange->exchangeCount) + count > row->limitCount)
        return fail(answer, kExchangeLimitReached);
    // The product can exceed 32 bits, so it is formed in 64. A free row costs 0 and passes even
    // with an empty balance.
    const std::int64_t cost = static_cast<std::int64_t>(count) * row->ticketCost;
    if (cost < 0 || ticket->ticketCount < cost)
        return fail(answer, kTooFewTickets);
    // Here cost lies between 0 and the balance, so the balance cannot go negative. No refusal
    // follows this line, so a paid exchange always reaches its grants.
    ticket->ticketCount -= static_cast<std::int32_t>(cost);
    exchange->exchangeCount = saturatingAdd(exchange->exchangeCount, count);

    ActivityLogic& activity = server.getActivityLogic();
    std::int32_t left = count;
    // A count of 25 becomes grants of 10, 10 and 5. The largest count, 999, makes 99 full grants
    // and one of 9.
    while (left >= kGrantChunk) {
        activity.grantActivityReward(*row, kGrantChunk);
        left -= kGrantChunk;
    }
    if (left > 0)
        activity.grantActivityReward(*row, left);

    addActivityMembers(server, answer, ticket->ticketCount);
    // Saving comes last, so tickets, exchange count and grants are stored together.
    server.savePlayerData(server.getNow());
    return true;
}
