// Small helpers of the request handlers: result codes and checked reads of request lists.
#pragma once

#include "game/json/CheckedJson.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <vector>

class InsideServer;
class ServerMasterDataManager;
struct PlayedGimmick;

namespace serverhandlers {

constexpr std::int32_t kSuccess = 0;
constexpr std::int32_t kNoRecord = 10001;
constexpr std::int32_t kBadRequest = 10009;
inline constexpr std::int32_t kNoMasterRow = 10002;
inline constexpr std::int32_t kNotFreeItem = 10040;
inline constexpr std::int32_t kEmptyMatchString = 10123;

// Mission conditions that several play paths count.
inline constexpr std::int32_t kSkillUseCondition = 600;
inline constexpr std::int32_t kItemUseCondition = 800;
inline constexpr std::int32_t kContinueCondition = 9402;

// How long after an event closes its plays still count.
inline constexpr std::int64_t kEventGraceMs = 600000;

// The coins a new high score sends, and the gift type they arrive as.
inline constexpr std::int32_t kHighScoreGiftCoins = 50;
inline constexpr std::int32_t kHighScoreGiftType = 29;

inline void addResultCode(rapidjson::Document& answer, std::int32_t code)
{
    answer.AddMember("systemResultCode", code, answer.GetAllocator());
}

// Fails with 10009 (and returns false) so that a handler can `return fail(answer)`.
inline bool fail(rapidjson::Document& answer, std::int32_t code)
{
    addResultCode(answer, code);
    return false;
}

inline rapidjson::Value emptyArray()
{
    return rapidjson::Value(rapidjson::kArrayType);
}

// A required int member; false when it is absent or of another type.
inline bool readRequiredInt(const rapidjson::Value& request, const char* key, std::int32_t& out)
{
    if (!checkedjson::hasInt(request, key))
        return false;
    out = checkedjson::getInt(request, key);
    return true;
}

// An optional int member: absent gives the fallback, another type is a bad request.
inline bool readOptionalInt(const rapidjson::Value& request, const char* key, std::int32_t fallback, std::int32_t& out)
{
    const rapidjson::Value* value = checkedjson::findMember(request, key);
    if (value && !value->IsInt())
        return false;
    out = value ? value->GetInt() : fallback;
    return true;
}

inline bool readOptionalInt64(const rapidjson::Value& request, const char* key, std::int64_t& out)
{
    const rapidjson::Value* value = checkedjson::findMember(request, key);
    if (value && !value->IsInt64())
        return false;
    out = value ? value->GetInt64() : 0;
    return true;
}

// The mission ids of a claim: a list of ints that is not empty.
inline bool readClaimIds(const rapidjson::Value& request, const char* key, std::vector<std::int32_t>& ids)
{
    return checkedjson::readIntArray(request, key, ids) && !ids.empty();
}

inline rapidjson::Value intArray(const std::vector<std::int32_t>& ids, rapidjson::Document& answer)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (std::int32_t id : ids)
        array.PushBack(id, answer.GetAllocator());
    return array;
}

// "playGimmickList" when present: objects of int "gimmickId", "quroId" and a count of 0 or more;
// false for any other form.
bool readPlayedGimmicks(const rapidjson::Value& request, std::vector<PlayedGimmick>& out);

// A stage with a boss gimmick among its missions.
bool isBossStage(const ServerMasterDataManager& master, std::int32_t stageId);

// The answer members several stage and mission paths share.
void addItemData(InsideServer& server, rapidjson::Document& answer);
void addBeginnerProgress(InsideServer& server, rapidjson::Document& answer, const std::vector<std::int32_t>& just);
// "quroActivityId" and "ticketCount": the player's activity tickets (0 and 0 without a record).
void addActivityTickets(InsideServer& server, rapidjson::Document& answer);
// The balances a purchase answers: ["clover"], "freeRuby", "ruby", "freeCoin", "coin", "unlimitedCloverEndTime".
void addPurchaseBalances(InsideServer& server, rapidjson::Document& answer, bool withClover);

} // namespace serverhandlers
