// The friend paths. No other player exists in this edition: the lists hold the own entry or
// nothing, and every request aimed at another player finds none.
#include "game/server/handlers/FriendHandlers.h"

#include "game/server/InsideServer.h"
#include "game/server/handlers/HandlerSupport.h"
#include "game/server/logic/PlayerLogic.h"

using namespace serverhandlers;

namespace {

// No such player or request.
constexpr std::int32_t kNoSuchPlayer = 50005;
// The friend list changed: the target is not a friend.
constexpr std::int32_t kFriendListChanged = 50007;

bool hasString(const rapidjson::Value& request, const char* key)
{
    const rapidjson::Value* value = checkedjson::findMember(request, key);
    return value != nullptr && value->IsString();
}

bool hasUint64(const rapidjson::Value& request, const char* key)
{
    const rapidjson::Value* value = checkedjson::findMember(request, key);
    return value != nullptr && value->IsUint64();
}

// The members each request must carry; then the fixed refusal.
bool refuse(const rapidjson::Document& request, rapidjson::Document& answer, std::initializer_list<const char*> ints,
    bool giftboxSeq, std::int32_t code)
{
    std::int32_t ignored = 0;
    if (!hasString(request, "targetPlayerId") || (giftboxSeq && !hasUint64(request, "giftboxSeq")))
        return fail(answer, kBadRequest);
    for (const char* key : ints)
        if (!readRequiredInt(request, key, ignored))
            return fail(answer, kBadRequest);
    // Nothing changed: a refusal needs no undo, so the handler reports success to the router.
    addResultCode(answer, code);
    return true;
}

} // namespace

bool handleFriendFriendList(InsideServer& server, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    auto& allocator = answer.GetAllocator();
    rapidjson::Value friends(rapidjson::kArrayType);
    server.getPlayerLogic().writeFriendData(answer, friends);
    answer.AddMember("friendList", friends, allocator);
    answer.AddMember("eventFriendList", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}

bool handleFriendFriendOfferList(
    InsideServer& /*server*/, const rapidjson::Document& /*request*/, rapidjson::Document& answer)
{
    auto& allocator = answer.GetAllocator();
    answer.AddMember("friendOfferList", emptyArray(), allocator);
    answer.AddMember("friendOfferedList", emptyArray(), allocator);
    answer.AddMember("friendRecommendList", emptyArray(), allocator);
    addResultCode(answer, kSuccess);
    return true;
}

bool handleFriendSearchFriend(InsideServer& /*server*/, const rapidjson::Document& request, rapidjson::Document& answer)
{
    if (!hasString(request, "friendCode"))
        return fail(answer, kBadRequest);
    answer.AddMember("playerList", emptyArray(), answer.GetAllocator());
    addResultCode(answer, kSuccess);
    return true;
}

bool handleFriendReplyFriendOffer(
    InsideServer& /*server*/, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return refuse(request, answer, { "replyType" }, false, kNoSuchPlayer);
}

bool handleFriendTargetOnly(InsideServer& /*server*/, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return refuse(request, answer, {}, false, kNoSuchPlayer);
}

bool handleFriendReplyGift(InsideServer& /*server*/, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return refuse(request, answer, { "sendType", "mapId" }, true, kNoSuchPlayer);
}

bool handleFriendCloverSend(InsideServer& /*server*/, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return refuse(request, answer, {}, false, kFriendListChanged);
}

bool handleFriendRequestMapUnlock(
    InsideServer& /*server*/, const rapidjson::Document& request, rapidjson::Document& answer)
{
    return refuse(request, answer, { "mapId" }, false, kFriendListChanged);
}
