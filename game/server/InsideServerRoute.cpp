// The path router: open paths, the player check, the day's bookkeeping, the path's handler, the
// undo of a failed handler and the lists every successful answer carries.
#include "game/server/InsideServer.h"

#include "game/server/ServerHandler.h"
#include "game/server/ServerJson.h"
#include "game/server/records/ServerPlayerDatabase.h"

namespace {

constexpr std::int32_t kNoHandlerResult = 980001;
constexpr std::int32_t kTicketActivityId = 999999;

const ServerPath* findPath(std::span<const ServerPath> paths, std::string_view url)
{
    for (const ServerPath& path : paths) {
        if (InsideServer::isPath(url, path.path))
            return &path;
    }
    return nullptr;
}

void addResultCode(rapidjson::Document& answer, std::int32_t code)
{
    answer.AddMember("systemResultCode", code, answer.GetAllocator());
}

// The ids as an array of {name: id}, ascending; the set is emptied.
void appendIdList(rapidjson::Document& answer, const char* listName, const char* idName, std::set<std::int32_t>& ids)
{
    if (ids.empty())
        return;
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    for (std::int32_t id : ids) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember(rapidjson::StringRef(idName), id, allocator);
        list.PushBack(entry, allocator);
    }
    answer.AddMember(rapidjson::StringRef(listName), list, allocator);
    ids.clear();
}

} // namespace

template <class JsonDocument>
void InsideServer::route(const JsonDocument& request, JsonDocument& answer, std::string_view url)
{
    if (const ServerPath* open = findPath(openServerPaths(), url)) {
        if (open->handler)
            open->handler(*this, request, answer);
        else
            addResultCode(answer, kNoHandlerResult);
        return;
    }

    ServerPlayerDatabase& database = *_playerDatabase;
    if (!database.commonPlayerAuth || !database.player || database.commonPlayerAuth->playerId.empty()
        || database.commonPlayerAuth->playerId != database.player->playerId)
        return;
    ServerPlayerEntity& player = *database.player;

    const std::int64_t nowMs = _now * 1000;
    if (!_dateTimeUtil->isSameDay(nowMs, static_cast<std::int64_t>(player.todayFirstLoginDate))) {
        player.loginDateYesterdayBefore = player.todayFirstLoginDate;
        player.todayFirstLoginDate = static_cast<std::uint64_t>(nowMs);
    }

    database.newlyAcquiredTitleIds.clear();
    database.newlyAcquiredProfilePictureIds.clear();

    bool hasTicketRecord = false;
    for (const auto& ticket : database.playerQuroActivityTicketList)
        hasTicketRecord = hasTicketRecord || ticket->quroActivityId == kTicketActivityId;
    if (!hasTicketRecord) {
        auto ticket = std::make_unique<ServerPlayerQuroActivityTicketEntity>();
        ticket->playerId = player.playerId;
        ticket->quroActivityId = kTicketActivityId;
        database.playerQuroActivityTicketList.push_back(std::move(ticket));
    }

    const ServerPath* routed = findPath(routedServerPaths(), url);
    if (!routed || !routed->handler) {
        addResultCode(answer, kNoHandlerResult);
    } else {
        const bool succeeded = routed->handler(*this, request, answer);
        if (!succeeded && routed->resultUsed) {
            (void)rollbackPlayerData();
            return;
        }
    }
    appendCommonLists(answer);
}

template <class JsonDocument>
void InsideServer::appendCommonLists(JsonDocument& answer)
{
    ServerPlayerDatabase& database = *_playerDatabase;
    appendIdList(answer, "newlyAcquiredTitleList", "titleId", database.newlyAcquiredTitleIds);
    appendIdList(answer, "newlyAcquiredProfilePictureList", "pictureId", database.newlyAcquiredProfilePictureIds);
}

template void InsideServer::route<rapidjson::Document>(
    const rapidjson::Document& request, rapidjson::Document& answer, std::string_view url);
